/*
 * Carries a request from its settings to its callbacks. Send copies the settings into a Transfer
 * shared with the network thread, which counts bytes in it and leaves it in the inbox when it
 * ends. OnFrameStart empties that inbox on the main thread and calls Finish, which moves the
 * results into the request and fires the events. The system holds only weak pointers, so a request
 * lives as long as its users keep it. With no current world, Send does all of this before it
 * returns.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/transfer.h"
#include "engine/net/url.h"

namespace engine {
namespace {

// Folds ASCII letters only, so the answer does not depend on the locale; other bytes must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Header names and values never carry line breaks into the request.
bool CleanHeaderText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

const char* WebRequestResultName(WebRequestResult r) {
    switch (r) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

// An unsent request would never become done, so awaiting it goes straight on instead of waiting
// forever.
bool WebRequestAwaiter::await_ready() const noexcept { return !request || !request->sent() || request->isDone(); }

void WebRequestAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // The wait condition owns a share of the request, so polling it cannot touch a destroyed
    // object.
    auto held = request;
    detail::SetWait(detail::TaskOf(h), WaitKind::Until, 0, [held] { return held->isDone(); });
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string_view url) {
    return std::make_shared<WebRequest>(Key{}, "GET", url);
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string_view url) {
    return std::make_shared<WebRequest>(Key{}, "HEAD", url);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string_view url, const Headers& formFields) {
    std::string body;
    for (const auto& [name, value] : formFields) {
        // Each field adds at least "=", so an empty body means the first field: {name, Pop It},
        // {score, 10&up} gives name=Pop+It&score=10%26up.
        if (!body.empty()) body += '&';
        body += EscapeURL(name) + "=" + EscapeURL(value);
    }
    return Post(url, std::move(body), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string_view url, std::string body, std::string contentType) {
    auto request = std::make_shared<WebRequest>(Key{}, "POST", url);
    request->requestBody_ = std::move(body);
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

WebRequest::WebRequest(Key, std::string method, std::string_view url)
    : method_(std::move(method)), url_(NormalizeUrl(url)) {}

WebRequest::~WebRequest() {
    // Finish clears transfer_, so this applies only to a transfer still under way. The flag sits
    // in the shared Transfer, which can outlive this object.
    if (transfer_ && !done_) {
        transfer_->abort = true;
        detail::WakeNetworkThread();
    }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A colon inside the name would move the point where the value begins. Only the header is
    // dropped; the request can still be sent.
    if (name.empty() || !CleanHeaderText(name) || !CleanHeaderText(value) || name.find(':') != std::string::npos) {
        Log::Warning("[WebRequest] Ignored a malformed request header for " + url_);
        return;
    }
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::DownloadToFile(std::filesystem::path path) {
    if (sent_) {
        Log::Warning("[WebRequest] DownloadToFile after Send is ignored: " + url_);
        return;
    }
    downloadPath_ = std::move(path);
}

WebRequestAwaiter WebRequest::Send() {
    auto self = shared_from_this();
    if (sent_) {
        Log::Warning("[WebRequest] A request is sent only once: " + url_);
        return {self};
    }
    sent_ = true;
    // The transfer works on copies, so setters called after this point do not change it.
    auto t = std::make_shared<detail::Transfer>();
    t->method = method_;
    t->url = url_;
    t->requestHeaders = requestHeaders_;
    t->requestBody = requestBody_;
    // A positive millisecond timeout wins over the one in seconds: SetTimeout(3) gives 3000, with
    // SetTimeoutMilliseconds(250) as well it gives 250, and 0 for both means no limit.
    t->timeoutMs = timeoutMs_ > 0 ? timeoutMs_ : static_cast<long>(timeoutSeconds_) * 1000;
    t->redirectLimit = redirectLimit_;
    t->maxBytes = maxBytes_;
    t->file = downloadPath_;
    t->owner = self;
    t->abort = abortBeforeSend_;
    transfer_ = t;

    World* world = World::Current();
    // Callbacks run inside Send on this path, so they must be attached before it; the returned
    // awaiter is ready at once.
    if (!world) {
        detail::PerformBlocking(*t);
        Finish(*t);
        return {self};
    }
    auto& system = world->System<NetSystem>();
    // The inbox and the tracking must be in place before StartTransfer, after which the network
    // thread may finish the transfer at any moment.
    t->inbox = system.inbox();
    system.Track(self);
    detail::StartTransfer(std::move(t));
    return {self};
}

void WebRequest::Abort() {
    if (done_) return;
    if (!sent_) {
        abortBeforeSend_ = true;
        return;
    }
    // Only asks for the end: isDone() stays false until the stopped transfer comes back through
    // Finish.
    if (transfer_) {
        transfer_->abort = true;
        detail::WakeNetworkThread();
    }
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
        if (EqualsIgnoreCase(it->first, name)) return it->second;
    }
    return std::nullopt;
}

uint64_t WebRequest::downloadedBytes() const {
    if (done_) return finalBytes_;
    return transfer_ ? transfer_->received.load(std::memory_order_relaxed) : 0;
}

float WebRequest::downloadProgress() const {
    if (done_) return 1.f;
    if (!transfer_) return 0.f;
    int64_t total = transfer_->total.load(std::memory_order_relaxed);
    // Covers both an unknown length (-1) and an announced length of 0, which would otherwise be a
    // division by zero.
    if (total <= 0) return 0.f;
    uint64_t got = transfer_->received.load(std::memory_order_relaxed);
    return std::min(1.f, static_cast<float>(static_cast<double>(got) / static_cast<double>(total)));
}

void WebRequest::FirePendingProgress() {
    uint64_t got = downloadedBytes();
    // The last count starts at 0, so an empty body causes no progress call.
    if (got == lastReportedBytes_) return;
    lastReportedBytes_ = got;
    int64_t total = done_ ? finalTotal_ : (transfer_ ? transfer_->total.load(std::memory_order_relaxed) : -1);
    progressChanged.Invoke(got, total);
}

void WebRequest::Finish(detail::Transfer& t) {
    if (done_) return;
    finalBytes_ = t.received.load();
    finalTotal_ = t.total.load();
    result_ = t.result;
    responseCode_ = t.responseCode;
    error_ = std::move(t.error);
    body_ = std::move(t.body);
    // A body cut off at the limit is not offered as text; finalBytes_ still tells how much
    // arrived.
    if (t.tooLarge) body_.clear();
    responseHeaders_ = std::move(t.responseHeaders);
    // Set before any callback, so handlers already see the final result, byte count and progress.
    done_ = true;
    if (t.tooLarge) Log::Warning("[WebRequest] " + url_ + ": " + error_ + "; the transfer was stopped");
    // A handler may drop the last outside pointer; without this one the events would be destroyed
    // while still in use below.
    auto keepAlive = shared_from_this();
    transfer_.reset();
    // Reports the last bytes before completed fires, so progress never follows completion.
    FirePendingProgress();
    completed.Invoke(*this);
    // Releases what the handlers captured; one that holds its own request would otherwise keep it
    // alive for good.
    progressChanged.RemoveAll();
    completed.RemoveAll();
}

// ---------------------------------------------------------------- NetSystem

namespace {
// One switch for the whole process, shared by every NetSystem.
bool g_lockstep = false;
constexpr double kLockstepWait = 60.0;  // seconds; a transfer longer than this has hung
}  // namespace

void NetSystem::SetLockstep(bool on) { g_lockstep = on; }
bool NetSystem::lockstep() { return g_lockstep; }

NetSystem::NetSystem() : inbox_(std::make_shared<detail::TransferInbox>()) {}

NetSystem::~NetSystem() {
    for (auto& weak : active_) {
        if (auto request = weak.lock()) request->Abort();
    }
}

void NetSystem::Track(const std::shared_ptr<WebRequest>& request) { active_.push_back(request); }

// Waits until the inbox holds as many transfers as there are unfinished requests, and leaves
// delivery to OnFrameStart. With 3 running and 2 in the inbox it sleeps on; with none running it
// returns true even for maxSeconds 0, since the counts are compared before the deadline.
bool NetSystem::AwaitTransfers(double maxSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    for (;;) {
        size_t running = 0, finished = 0;
        for (auto& weak : active_) {
            auto request = weak.lock();
            if (request && !request->isDone()) ++running;
        }
        {
            std::lock_guard lock(inbox_->mutex);
            finished = inbox_->finished.size();
        }
        if (finished >= running) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void NetSystem::OnFrameStart() {
    if (g_lockstep && !lockstepGaveUp_ && !AwaitTransfers(kLockstepWait)) {
        // Remembered so that a hung transfer holds up one frame for 60 s and not each frame after
        // it.
        lockstepGaveUp_ = true;
        Log::Warning("[WebRequest] A transfer is still running after 60 s; its answer arrives when it comes");
    }
    std::vector<std::shared_ptr<detail::Transfer>> finished;
    {
        // Swapping keeps the lock short, and the callbacks below run without it.
        std::lock_guard lock(inbox_->mutex);
        finished.swap(inbox_->finished);
    }
    if (g_lockstep) {
        // The order sent, not the order the network thread happened to finish them in.
        auto sentIndex = [&](const std::shared_ptr<detail::Transfer>& t) {
            auto owner = t->owner.lock();
            for (size_t i = 0; i < active_.size(); ++i)
                if (owner && active_[i].lock() == owner) return i;
            return active_.size();
        };
        // Track appends in sending order, so the index in active_ is that order. Transfers whose
        // request is gone get active_.size() and sort last.
        std::stable_sort(finished.begin(), finished.end(),
                         [&](const auto& a, const auto& b) { return sentIndex(a) < sentIndex(b); });
    }
    for (auto& t : finished) {
        // A dropped request no longer locks, so its result is discarded without callbacks.
        if (auto request = t->owner.lock()) request->Finish(*t);
    }
    // Goes by index because a progress handler may send another request, and that push_back could
    // invalidate iterators.
    for (size_t i = 0; i < active_.size(); ++i) {
        auto request = active_[i].lock();
        if (request && !request->isDone()) request->FirePendingProgress();
    }
    std::erase_if(active_, [](const std::weak_ptr<WebRequest>& weak) {
        auto request = weak.lock();
        return !request || request->isDone();
    });
}

}  // namespace engine
