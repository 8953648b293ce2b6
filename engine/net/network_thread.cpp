// The network thread: one curl multi handle that runs every transfer of the process.
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/net/transfer.h"

namespace engine::detail {
namespace {

// libcurl's global setup must run once before any handle exists. The network thread and
// PerformBlocking, through Setup, can both get here first, so call_once settles the race.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loopback never goes through a proxy, whatever the environment says about the rest.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // CURLOPT_NOPROXY overrides libcurl's own reading of these variables, so their value is
    // appended by hand. The lower-case name wins and an empty one counts as unset: with no_proxy
    // empty and NO_PROXY set to "a.test", the list ends in "::1,a.test".
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ',';
            list += v;
            break;
        }
    }
    return list;
}

// Returning anything but n makes libcurl end the transfer with CURLE_WRITE_ERROR; the flags tell
// Complete why. The limit is inclusive: with maxBytes 10 and 6 received, a chunk of 4 is accepted
// and one of 5 is refused before any of it is stored.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t.received.load(std::memory_order_relaxed) + n > t.maxBytes) {
        t.tooLarge = true;
        return 0;
    }
    if (t.out) {
        if (std::fwrite(data, 1, n, t.out) != n) {
            t.writeFailed = true;
            return 0;
        }
    } else {
        t.body.append(data, n);
    }
    t.received.fetch_add(n, std::memory_order_relaxed);
    return n;
}

// Runs once for each header line, status lines and the closing blank line included. "X-A:  b"
// becomes the pair "X-A" and "b"; repeated names stay separate entries in arrival order, and a
// line with no name before a colon is dropped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a 100 Continue) replaces the previous one's headers.
        t.statusLine = line;
        t.responseHeaders.clear();
        // The counters describe the current response only, so progress and the size limit start
        // afresh with it.
        t.received.store(0, std::memory_order_relaxed);
        t.total.store(-1, std::memory_order_relaxed);
    } else if (size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        std::string value = line.substr(colon + 1);
        size_t first = value.find_first_not_of(" \t");
        value = first == std::string::npos ? std::string() : value.substr(first);
        t.responseHeaders.emplace_back(line.substr(0, colon), value);
    }
    return n;
}

// libcurl calls this throughout a transfer, and a non-zero return ends it with
// CURLE_ABORTED_BY_CALLBACK. That is how an abort stops a transfer run by PerformBlocking. A
// dltotal of 0 means no length is known yet, so total is left alone.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (dltotal > 0) t.total.store(static_cast<int64_t>(dltotal), std::memory_order_relaxed);
    // An announced length over the limit ends the transfer before its body arrives.
    if (dltotal > 0 && static_cast<uint64_t>(dltotal) > t.maxBytes && t.method != "HEAD") {
        t.tooLarge = true;
        return 1;
    }
    return t.abort.load(std::memory_order_relaxed) ? 1 : 0;
}

// The temporary file sits beside its target so that the rename in Complete stays within one
// folder. Process id and counter keep concurrent downloads apart: the first one for "a.zip" in
// process 42 is written to "a.zip.42-1.temp".
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    static std::atomic<uint64_t> seq{0};
    std::string name = target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                       std::to_string(seq.fetch_add(1) + 1) + ".temp";
    return target.parent_path() / name;
}

// Prepares the easy handle; false when the transfer already ended (the result is filled in).
bool Setup(Transfer& t) {
    GlobalInit();
    if (t.file) {
        std::error_code ec;
        // An error here is not reported by itself: if the folder is still missing, the fopen below
        // fails and ends the transfer.
        if (!t.file->parent_path().empty()) std::filesystem::create_directories(t.file->parent_path(), ec);
        t.temp = TempPathFor(*t.file);
        t.out = std::fopen(t.temp.c_str(), "wb");
        if (!t.out) {
            t.result = WebRequestResult::DataProcessingError;
            t.error = "Cannot open file for writing: " + t.temp.string();
            return false;
        }
    }
    CURL* e = curl_easy_init();
    if (!e) {
        t.result = WebRequestResult::ConnectionError;
        t.error = "Cannot create a network handle";
        return false;
    }
    t.easy = e;
    static const std::string noProxy = NoProxyList();
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(t.redirectLimit));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    // A HEAD reply may announce a length but carries no body, so the limit must not refuse it;
    // OnProgress makes the same exception.
    if (t.method != "HEAD") curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, Application::productName().c_str());  // libcurl keeps a copy
    // libcurl keeps raw pointers to this buffer and to t, so the Transfer must stay at its address
    // until the handle is cleaned up.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (t.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so requestBody must stay unchanged until the transfer
        // ends. The explicit size allows zero bytes inside it.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
    } else if (t.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    }
    for (const auto& [name, value] : t.requestHeaders) {
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    // The handle refers to this list without owning it; Complete frees the list after the handle.
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

void SetConnectionError(Transfer& t, CURLcode code) {
    t.result = WebRequestResult::ConnectionError;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            t.error = "Cannot resolve destination host";
            return;
        case CURLE_COULDNT_CONNECT:
            t.error = "Cannot connect to destination host";
            return;
        case CURLE_OPERATION_TIMEDOUT:
            t.error = "Request timeout";
            return;
        case CURLE_TOO_MANY_REDIRECTS:
            t.error = "Redirect limit exceeded";
            return;
        case CURLE_UNSUPPORTED_PROTOCOL:
            t.error = "Unsupported protocol";
            return;
        case CURLE_URL_MALFORMAT:
            t.error = "Malformed URL";
            return;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            t.error = "Unable to complete SSL connection";
            return;
        default:
            break;
    }
    // Other codes use the detail libcurl left in errorBuffer, or its general text for the code
    // when the buffer is empty.
    t.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
}

// Fills in the result, closes the file and moves it into place or removes it.
void Complete(Transfer& t, CURLcode code) {
    // Has to be read while the handle still exists.
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
    if (t.out) {
        // Buffered data may fail to reach the disk only now, so the file is closed before the
        // result is decided.
        if (std::fclose(t.out) != 0) t.writeFailed = true;
        t.out = nullptr;
    }
    if (t.result != WebRequestResult::InProgress) {
        // Set up failed: the result is already there.
    } else if (t.abort.load() && (code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_OK || code == CURLE_WRITE_ERROR)) {
        // An abort wins over a success or write error that raced with it, but other codes, such as
        // a failed host lookup, keep their own message.
        t.result = WebRequestResult::ConnectionError;
        t.error = "Request aborted";
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // OnProgress's refusal arrives as CURLE_ABORTED_BY_CALLBACK and OnBody's as
        // CURLE_WRITE_ERROR, so the flag has to be tested ahead of those codes.
        t.tooLarge = true;
        t.result = WebRequestResult::DataProcessingError;
        t.error = "Response larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (code == CURLE_WRITE_ERROR || (code == CURLE_OK && t.writeFailed)) {
        t.result = WebRequestResult::DataProcessingError;
        t.error = "Failed to write the received data";
    } else if (code != CURLE_OK) {
        SetConnectionError(t, code);
    } else if (t.responseCode >= 400) {
        t.result = WebRequestResult::ProtocolError;
        t.error = t.statusLine.empty() ? "HTTP/1.1 " + std::to_string(t.responseCode) : t.statusLine;
    } else {
        t.result = WebRequestResult::Success;
    }
    if (t.file && !t.temp.empty()) {
        std::error_code ec;
        if (t.result == WebRequestResult::Success) {
            // The rename replaces an existing target in one step, so readers see the old file or
            // the complete new one. A failed transfer, an HTTP error included, leaves the target
            // untouched.
            std::filesystem::rename(t.temp, *t.file, ec);
            if (ec) {
                t.result = WebRequestResult::DataProcessingError;
                t.error = "Cannot move the download into place: " + ec.message();
                std::filesystem::remove(t.temp, ec);
            }
        } else {
            std::filesystem::remove(t.temp, ec);
        }
    }
    if (t.easy) {
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
}

// The last step of a queued transfer. The inbox mutex publishes the plain fields Complete wrote to
// whichever thread takes the transfer, so this thread must not write to it afterwards. If the
// inbox is gone, the result is dropped.
void Deliver(const std::shared_ptr<Transfer>& t) {
    if (auto inbox = t->inbox.lock()) {
        std::lock_guard lock(inbox->mutex);
        inbox->finished.push_back(t);
    }
}

// Owns the multi handle and the thread that drives it. Other threads only append to incoming_
// under mutex_ and call curl_multi_wakeup, which libcurl allows from any thread. Once the thread
// has started, all other work on multi_ belongs to Run, until the destructor has joined it.
class NetworkThread {
public:
    NetworkThread() {
        GlobalInit();
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    ~NetworkThread() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // stop_ is set before the wakeup so that the woken loop sees it. The join precedes the
        // cleanup because Run still removes its remaining handles from multi_.
        curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(std::shared_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        curl_multi_wakeup(multi_);
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    void Run() {
        std::vector<std::shared_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> fresh;
            bool stopping;
            {
                std::lock_guard lock(mutex_);
                // The queue is emptied by a swap so that Setup's file work runs without the lock
                // and Add never waits for it.
                fresh.swap(incoming_);
                stopping = stop_;
            }
            for (auto& t : fresh) {
                if (stopping || t->abort.load() || !Setup(*t)) {
                    // Complete keeps a result that Setup filled in; otherwise this flag and the
                    // code give "Request aborted".
                    t->abort = true;
                    Complete(*t, CURLE_ABORTED_BY_CALLBACK);
                    Deliver(t);
                    continue;
                }
                curl_multi_add_handle(multi_, t->easy);
                active.push_back(std::move(t));
            }
            for (auto it = active.begin(); it != active.end();) {
                auto& t = *it;
                if (stopping || t->abort.load()) {
                    t->abort = true;
                    // The handle must leave the multi before Complete cleans it up.
                    curl_multi_remove_handle(multi_, t->easy);
                    Complete(*t, CURLE_ABORTED_BY_CALLBACK);
                    Deliver(t);
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            if (stopping) return;
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Removing the handle invalidates msg, so its contents are copied first.
                CURL* e = msg->easy_handle;
                CURLcode code = msg->data.result;
                auto it = std::find_if(active.begin(), active.end(), [e](const auto& t) { return t->easy == e; });
                curl_multi_remove_handle(multi_, e);
                if (it == active.end()) continue;
                std::shared_ptr<Transfer> t = *it;
                active.erase(it);
                Complete(*t, code);
                Deliver(t);
            }
            // Sleeps for at most a second, less when a socket is ready, a libcurl timer is due or
            // a wakeup arrives. A wakeup sent while the loop is busy is not lost: it makes the
            // next poll return at once.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    bool stop_ = false;
    std::thread thread_;
};

NetworkThread& Thread() {
    static NetworkThread thread;
    return thread;
}

}  // namespace

void StartTransfer(std::shared_ptr<Transfer> transfer) { Thread().Add(std::move(transfer)); }

void WakeNetworkThread() { Thread().Wake(); }

// Uses the same Setup and Complete as queued transfers but neither the multi handle nor the inbox:
// the result is in t on return.
void PerformBlocking(Transfer& t) {
    if (t.abort.load() || !Setup(t)) {
        t.abort = true;
        Complete(t, CURLE_ABORTED_BY_CALLBACK);
        return;
    }
    CURLcode code = curl_easy_perform(t.easy);
    Complete(t, code);
}

}  // namespace engine::detail
