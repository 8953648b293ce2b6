#pragma once
// Inside the net module: one transfer as the network thread sees it, and the per-world system that
// hands finished transfers back to their requests on the main thread.
#include <atomic>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/web_request.h"

namespace engine {
namespace detail {

struct TransferInbox {
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> finished;
};

struct Transfer {
    // Fixed at Send.
    std::string method;
    std::string url;
    WebRequest::Headers requestHeaders;
    std::string requestBody;
    long timeoutMs = 0;
    int redirectLimit = 32;
    uint64_t maxBytes = WebRequest::kDefaultMaxBytes;
    std::optional<std::filesystem::path> file;
    std::weak_ptr<WebRequest> owner;
    std::weak_ptr<TransferInbox> inbox;

    // Live, read by the main thread while the transfer runs.
    std::atomic<uint64_t> received{0};
    std::atomic<int64_t> total{-1};
    std::atomic<bool> abort{false};

    // Written by the network thread before the transfer is handed back.
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
    WebRequest::Headers responseHeaders;
    std::string statusLine;

    // Network thread only.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    FILE* out = nullptr;
    bool writeFailed = false;
    bool tooLarge = false;
    std::filesystem::path temp;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Queues a transfer on the network thread.
void StartTransfer(std::shared_ptr<Transfer> transfer);
// Tells the network thread to look at abort flags now.
void WakeNetworkThread();
// Runs a transfer to its end on the calling thread.
void PerformBlocking(Transfer& transfer);

}  // namespace detail

// Per world: finished transfers wait here until the next frame start.
class NetSystem : public WorldSystem {
public:
    NetSystem();
    ~NetSystem() override;
    void OnFrameStart() override;
    int order() const override { return -100; }

    void Track(const std::shared_ptr<WebRequest>& request);
    // For tests that step a world on its own clock: blocks until every running transfer has ended on
    // the network thread (at most maxSeconds of real time, false past that), so that the next frame
    // delivers them all and a request takes the same frames however busy the machine is.
    bool AwaitTransfers(double maxSeconds);
    // Lockstep (headless runs): each frame start first waits for every running transfer, so a request
    // is answered at the first frame after it was sent, in the order sent, however long the network took.
    static void SetLockstep(bool on);
    static bool lockstep();
    const std::shared_ptr<detail::TransferInbox>& inbox() const { return inbox_; }
    size_t activeCount() const { return active_.size(); }

private:
    std::shared_ptr<detail::TransferInbox> inbox_;
    std::vector<std::weak_ptr<WebRequest>> active_;
    bool lockstepGaveUp_ = false;  // a transfer outlived the lockstep wait: this world stops waiting
};

}  // namespace engine
