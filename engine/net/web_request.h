#pragma once
// HTTP requests over libcurl. Transfers run on one network thread; their results are handed to the
// main thread at the start of a frame, where isDone() turns true and the completion callbacks run.
//
//   auto request = engine::WebRequest::Get(url);
//   request->SetTimeout(3);
//   co_await request->Send();                       // inside a routine
//   if (request->result() == engine::WebRequestResult::Success) Use(request->text());
//
// Without a running world, Send() performs the transfer at once on the calling thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* WebRequestResultName(WebRequestResult r);

namespace detail {
struct Transfer;
}

class WebRequest;

// What `co_await request->Send()` waits on; a small value so that the request itself is never copied.
struct WebRequestAwaiter {
    std::shared_ptr<WebRequest> request;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Key {};

public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<WebRequest> Get(std::string_view url);
    static std::shared_ptr<WebRequest> Head(std::string_view url);
    // application/x-www-form-urlencoded body from the fields, in order.
    static std::shared_ptr<WebRequest> Post(std::string_view url, const Headers& formFields);
    static std::shared_ptr<WebRequest> Post(std::string_view url, std::string body, std::string contentType);

    WebRequest(Key, std::string method, std::string_view url);
    ~WebRequest();  // a running transfer is aborted; its callbacks never run
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, before Send. Timeout covers the whole transfer; 0 means none.
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }
    int timeout() const { return timeoutSeconds_; }
    void SetTimeoutMilliseconds(long ms) { timeoutMs_ = ms < 0 ? 0 : ms; }
    // The largest body accepted, enforced while receiving: a response that announces or delivers
    // more ends at once as a DataProcessingError. Every request has one.
    static constexpr uint64_t kDefaultMaxBytes = 1u << 20;
    void SetMaxBytes(uint64_t bytes) { maxBytes_ = bytes; }
    uint64_t maxBytes() const { return maxBytes_; }
    // Redirects are followed up to this many; 0 refuses any redirect.
    void SetRedirectLimit(int limit) { redirectLimit_ = limit < 0 ? 0 : limit; }
    int redirectLimit() const { return redirectLimit_; }
    void SetRequestHeader(std::string name, std::string value);
    // Streams the body into a temporary file beside path, moved onto path only when the whole body
    // arrived with a success status; any other end removes it and leaves path untouched.
    void DownloadToFile(std::filesystem::path path);
    const std::optional<std::filesystem::path>& downloadPath() const { return downloadPath_; }

    // Starts the transfer (once); co_await the result to wait for completion.
    WebRequestAwaiter Send();
    // Ends a running transfer as a connection error "Request aborted".
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool sent() const { return sent_; }
    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    // The body of a request that keeps it in memory (not of a file download).
    const std::string& text() const { return body_; }
    const Headers& responseHeaders() const { return responseHeaders_; }
    // Case-insensitive; the last header of that name.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    // Live while the transfer runs (readable from the main thread at any time).
    uint64_t downloadedBytes() const;
    // 0..1 of the announced length; 0 while it is unknown, 1 once done.
    float downloadProgress() const;

    // Both fire on the main thread: progress at frame starts when more bytes arrived (received,
    // total or -1), completed once at the end, after which both are emptied.
    Event<uint64_t, int64_t> progressChanged;
    Event<WebRequest&> completed;

private:
    friend class NetSystem;
    void Finish(detail::Transfer& transfer);
    void FirePendingProgress();

    std::string method_;
    std::string url_;
    Headers requestHeaders_;
    std::string requestBody_;
    int timeoutSeconds_ = 0;
    long timeoutMs_ = 0;
    int redirectLimit_ = 32;
    uint64_t maxBytes_ = kDefaultMaxBytes;
    std::optional<std::filesystem::path> downloadPath_;

    bool sent_ = false;
    bool done_ = false;
    bool abortBeforeSend_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    Headers responseHeaders_;
    uint64_t finalBytes_ = 0;
    int64_t finalTotal_ = -1;
    uint64_t lastReportedBytes_ = 0;
    std::shared_ptr<detail::Transfer> transfer_;
};

}  // namespace engine
