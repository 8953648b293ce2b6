// Integration tests: real transfers against the content server on a loopback port.
#include "engine/net/web_request.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/net/transfer.h"
#include "engine/net/url.h"
#include "engine/testing/world.h"
#include "tools/content-server/content_server.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a running content server, a world to step and an empty folder of its own. Tests
// send through the world, then call Await, since results appear only when a frame starts.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        base = server.baseUrl();
        // Process id and test name keep parallel runs apart; an old folder is removed first
        // because process ids come round again.
        dir = fs::temp_directory_path() / ("plenivo-net-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Steps frames until the request is done; the short real wait lets the socket work.
    bool Await(const std::shared_ptr<WebRequest>& request, int maxFrames = 3000) {
        // Frames can run much faster than the network answers, so each unsuccessful check sleeps 2
        // ms: 3000 frames allow at least about 6 s. The result is false when the frames run out,
        // so callers assert it before they read the results.
        return world.RunUntil(
            [&] {
                if (request->isDone()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            maxFrames);
    }

    std::vector<std::string> FilesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // The directory iterator promises no order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members are destroyed in reverse order, so the world goes before the server its transfers
    // talk to.
    tools::ContentServer server{PLENIVO_CONTENT_TESTDATA};
    testing::World world;
    std::string base;
    fs::path dir;
};

TEST_F(WebRequestTest, GetsTheManifestWithItsSpaceEscapedAndPlusKept) {
    auto request = WebRequest::Get(base + tools::ContentServer::kManifestPath);
    // The constant path holds a raw space; url() already shows the normalized form before anything
    // is sent.
    EXPECT_NE(request->url().find("copy4%20(3).txt"), std::string::npos);
    EXPECT_NE(request->url().find("Data+copy4"), std::string::npos);
    request->Send();
    EXPECT_FALSE(request->isDone());  // results arrive at a later frame start, never inside Send
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    // rfind with position 0 looks only at the very start, so this is a prefix check.
    EXPECT_EQ(request->text().rfind("mainlist,", 0), 0u);
    EXPECT_EQ(request->GetResponseHeader("content-type").value_or(""), "text/plain; charset=utf-8");
    EXPECT_EQ(request->downloadedBytes(), request->text().size());
    EXPECT_EQ(server.CountRequests("GET", "/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt"), 1);
}

TEST_F(WebRequestTest, HeadProbeSendsNoBodyRequest) {
    auto request = WebRequest::Head(base + tools::ContentServer::kProbePaths[0]);
    request->SetTimeout(3);
    request->Send();
    ASSERT_TRUE(Await(request));
    // 204 counts as a success although it is not 200 and brings no body.
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 204);
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(server.CountRequests("HEAD", tools::ContentServer::kProbePaths[0]), 1);
}

TEST_F(WebRequestTest, ResultKindsAndErrorTexts) {
    struct Case {
        std::string url;
        int redirectLimit;
        WebRequestResult result;
        long code;
        std::string error;
    };
    // Starting and stopping a second server yields a port that was just free, so connecting to it
    // should find no listener.
    tools::ContentServer stopped(PLENIVO_CONTENT_TESTDATA);
    int deadPort = stopped.Start();
    stopped.Stop();
    const Case cases[] = {
        {base + "/Games/PV_Refactoring/AssetBundles/missing.bundle", 32, WebRequestResult::ProtocolError, 404,
         "HTTP/1.1 404 Not Found"},
        {base + "/test/status/500", 32, WebRequestResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
        {base + "/test/redirect?to=/probe/search", 32, WebRequestResult::Success, 200, ""},
        {base + "/test/redirect?to=/probe/search", 0, WebRequestResult::ConnectionError, 302,
         "Redirect limit exceeded"},
        {"http://127.0.0.1:" + std::to_string(deadPort) + "/json", 32, WebRequestResult::ConnectionError, 0,
         "Cannot connect to destination host"},
        {"ftp://127.0.0.1/file", 32, WebRequestResult::ConnectionError, 0, "Unsupported protocol"},
    };
    // The same redirect ends in two ways: with a limit of 32 it is followed and the code is the
    // target's 200, with 0 it stops and the code stays 302. A code of 0 means that no HTTP answer
    // came at all.
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->SetRedirectLimit(c.redirectLimit);
        request->Send();
        ASSERT_TRUE(Await(request)) << c.url;
        EXPECT_EQ(request->result(), c.result) << c.url << " " << request->error();
        EXPECT_EQ(request->responseCode(), c.code) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
    }
}

TEST_F(WebRequestTest, TimesOutOnAServerThatNeverAnswers) {
    auto request = WebRequest::Get(base + tools::ContentServer::kHangPath);
    // One second is well inside the 6 s or more that Await allows, so the request's own timeout
    // ends the wait.
    request->SetTimeout(1);
    request->Send();
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
}

TEST_F(WebRequestTest, StreamsADownloadIntoItsFileWithProgress) {
    const fs::path target = dir / "stream.bin";
    // 262144 bytes in chunks of 16384 make 16 pieces, and the delays spread them over several
    // frames, so more than one progress call can be expected. The total is below the default limit
    // of 1048576 bytes, so no SetMaxBytes is needed.
    auto request = WebRequest::Get(base + "/test/stream?bytes=262144&chunk=16384&delayMs=3");
    request->DownloadToFile(target);
    std::vector<uint64_t> seen;
    int64_t announced = 0;
    std::thread::id completedOn;
    request->progressChanged.Add([&](uint64_t got, int64_t total) {
        seen.push_back(got);
        announced = total;
    });
    request->completed.Add([&](WebRequest&) { completedOn = std::this_thread::get_id(); });
    request->Send();
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    // The test thread steps the world, so it is the main thread here; a callback on the network
    // thread would show another id.
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Finish reports outstanding bytes before it fires completed, so the last value seen is the
    // full size.
    EXPECT_EQ(seen.back(), 262144u);
    EXPECT_EQ(announced, 262144);
    EXPECT_EQ(request->downloadProgress(), 1.f);
    EXPECT_TRUE(request->text().empty());
    EXPECT_EQ(fs::file_size(target), 262144u);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"stream.bin"});
}

TEST_F(WebRequestTest, FailedOrAbortedDownloadsLeaveNoPartialFile) {
    const fs::path target = dir / "sample.bundle";
    {
        // The braces close the stream, so the old content is on disk before the download starts.
        std::ofstream old(target);
        old << "previous copy";
    }
    auto missing = WebRequest::Get(base + "/Games/PV_Refactoring/AssetBundles/missing.bundle");
    missing->DownloadToFile(target);
    missing->Send();
    ASSERT_TRUE(Await(missing));
    EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(Read(target), "previous copy");

    const fs::path big = dir / "big.bin";
    auto aborted = WebRequest::Get(base + "/test/stream?bytes=10000000&chunk=8192&delayMs=20");
    // The body is larger than the default limit of 1048576 bytes; without this the request would
    // end as DataProcessingError and not by the abort.
    aborted->SetMaxBytes(10000000);
    aborted->DownloadToFile(big);
    aborted->Send();
    // Waits for the first bytes, so that the abort meets a transfer that is really streaming. At
    // 8192 bytes every 20 ms the whole body would take over 20 s, so it cannot finish first.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return aborted->downloadedBytes() > 0;
        },
        3000));
    EXPECT_EQ(FilesIn(dir).size(), 2u);  // the temporary file exists while the body streams
    aborted->Abort();
    // Abort only raises a flag; the result and the error text are there once a later frame has
    // delivered the transfer.
    ASSERT_TRUE(Await(aborted));
    EXPECT_EQ(aborted->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(aborted->error(), "Request aborted");
    EXPECT_FALSE(fs::exists(big));
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"sample.bundle"});
}

TEST_F(WebRequestTest, EveryResponseStopsAtItsMaximumSize) {
    // The rows cross announced and unannounced lengths with memory and file targets. The last two
    // deliver exactly 1000 bytes under a limit of 1000, which shows that the limit itself is still
    // allowed.
    struct Case {
        const char* query;
        uint64_t maxBytes;  // 0: the default
        bool toFile;
        bool ok;
    } cases[] = {
        {"bytes=50000000&chunk=65536&chunked=1", 256 * 1024, false, false},  // endless, no length announced
        {"bytes=50000000&chunk=65536", 256 * 1024, false, false},            // announced length over the limit
        {"bytes=50000000&chunk=65536&chunked=1", 256 * 1024, true, false},
        {"bytes=3000000&chunk=65536&chunked=1", 0, false, false},
        {"bytes=1000&chunk=100&chunked=1", 1000, false, true},
        {"bytes=1000&chunk=100", 1000, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // A new capture for each row, so a warning from an earlier row cannot satisfy the check.
        LogCapture log;
        auto request = WebRequest::Get(base + "/test/stream?" + c.query);
        // A 0 leaves the default in place, so the row with 3000000 bytes must stop at 1048576.
        if (c.maxBytes) request->SetMaxBytes(c.maxBytes);
        const fs::path target = dir / "capped.bin";
        if (c.toFile) request->DownloadToFile(target);
        request->Send();
        ASSERT_TRUE(Await(request));
        uint64_t limit = c.maxBytes ? c.maxBytes : WebRequest::kDefaultMaxBytes;
        // The byte count stays within the limit even when far more was on its way.
        EXPECT_LE(request->downloadedBytes(), limit);
        if (c.ok) {
            EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
            EXPECT_EQ(c.toFile ? fs::file_size(target) : request->text().size(), 1000u);
        } else {
            EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
            EXPECT_EQ(request->error(), "Response larger than " + std::to_string(limit) + " bytes");
            EXPECT_TRUE(request->text().empty());
            EXPECT_TRUE(log.Contains("[WebRequest] " + request->url() + ": Response larger than"));
        }
        // Clears away the file of a successful row; after a refused one there must be nothing left
        // to remove.
        fs::remove(target);
        EXPECT_TRUE(FilesIn(dir).empty());
    }
}

TEST_F(WebRequestTest, AwaitingTransfersMakesTheNextFrameDeliverThem) {
    auto& net = world.System<NetSystem>();
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(WebRequest::Get(base + "/test/stream?bytes=20000&chunk=1000&delayMs=2"));
        requests.back()->Send();
    }
    // Returns when all three results lie in the inbox. None of the requests is done yet, and the
    // single frame that follows delivers them together.
    ASSERT_TRUE(net.AwaitTransfers(10));
    world.Frame();
    for (auto& r : requests) EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(net.AwaitTransfers(0));  // nothing running

    auto hung = WebRequest::Get(base + tools::ContentServer::kHangPath);
    hung->Send();
    // One request is running and the inbox is empty, so the wait uses up its 0.05 s and reports
    // false.
    EXPECT_FALSE(net.AwaitTransfers(0.05));
}

TEST_F(WebRequestTest, LockstepAnswersAtTheNextFrameInTheOrderSent) {
    // The switch is process-wide. It is turned off again before the checks, with no ASSERT in
    // between that could leave the test early and keep it on for later tests.
    NetSystem::SetLockstep(true);
    std::vector<std::string> order;
    // The first request is the slow one: the network thread finishes the second long before it.
    auto slow = WebRequest::Get(base + "/test/stream?bytes=20000&chunk=1000&delayMs=15");
    auto fast = WebRequest::Get(base + tools::ContentServer::kManifestPath);
    slow->completed.Add([&](WebRequest&) { order.push_back("slow"); });
    fast->completed.Add([&](WebRequest&) { order.push_back("fast"); });
    slow->Send();
    fast->Send();
    // This one frame blocks until both transfers are in the inbox, then sorts them by sending
    // order before any callback runs.
    world.Frame();
    NetSystem::SetLockstep(false);
    EXPECT_TRUE(slow->isDone());
    EXPECT_TRUE(fast->isDone());
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast"}));
}

TEST_F(WebRequestTest, DroppingARunningRequestAbortsItSilently) {
    const fs::path target = dir / "dropped.bin";
    bool called = false;
    {
        auto request = WebRequest::Get(base + "/test/stream?bytes=10000000&chunk=8192&delayMs=20");
        request->SetMaxBytes(10000000);
        request->DownloadToFile(target);
        // Captures the flag and not the request: a handler holding the shared pointer would keep
        // the request alive past the closing brace, and nothing would be aborted.
        request->completed.Add([&](WebRequest&) { called = true; });
        request->Send();
        // Dropping the request before the first bytes would leave the case with an open temporary
        // file untested.
        world.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return request->downloadedBytes() > 0;
            },
            3000);
    }
    // The network thread removes the temporary file once it sees the abort.
    bool clean = world.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return FilesIn(dir).empty();
        },
        3000);
    EXPECT_TRUE(clean);
    // Frames kept running after the drop, so a callback would have had its chance to fire.
    EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, ServerFileNamesAreCheckedBeforeUse) {
    auto request = WebRequest::Get(base + tools::ContentServer::kNamesPath);
    request->Send();
    ASSERT_TRUE(Await(request));
    std::istringstream lines(request->text());
    std::vector<std::string> accepted;
    // Starts after the transfer is over, so the capture holds the messages from SafeJoin and not
    // those from the request.
    LogCapture log;
    for (std::string name; std::getline(lines, name);) {
        if (auto path = SafeJoin(dir, name, "GameItemUI")) accepted.push_back(path->filename().string());
    }
    EXPECT_EQ(accepted, (std::vector<std::string>{"sample.bundle", "ok-name_2.bundle"}));
    // With the two accepted names this accounts for 8 lines; an empty line would count as a
    // rejected name too.
    EXPECT_EQ(log.Count("[GameItemUI] Rejected file name"), 6);
}

TEST_F(WebRequestTest, PostsAFormAndReadsTheEcho) {
    // The list of pairs selects the overload that builds a form body and sets its content type.
    auto request = WebRequest::Post(base + tools::ContentServer::kEchoPath, {{"name", "Pop It"}, {"score", "10&up"}});
    request->Send();
    ASSERT_TRUE(Await(request));
    // The echo gives method, content type and body on separate lines. The '&' in the second value
    // arrives as %26, so it cannot be taken for the separator between fields.
    EXPECT_EQ(request->text(), "POST\napplication/x-www-form-urlencoded\nname=Pop+It&score=10%26up");
}

// Sends from inside a coroutine and notes how many frames the await took; -1 means that it has not
// resumed yet.
class Fetcher : public Behaviour {
public:
    std::string url;
    std::string got;
    int framesWaited = -1;
    Routine Fetch() {
        // The coroutine keeps this pointer while it is suspended, so the request is not aborted
        // during the wait.
        auto request = WebRequest::Get(url);
        int start = Time::frameCount();
        co_await request->Send();
        // No suspension lies between this line and the next, so a test that sees framesWaited at 0
        // or more also finds got filled in.
        framesWaited = Time::frameCount() - start;
        got = request->text();
    }
    void Start() override { StartCoroutine(Fetch()); }
};

TEST_F(WebRequestTest, RoutinesAwaitTheResult) {
    auto* fetcher = world.CreateObject("Fetcher")->AddComponent<Fetcher>();
    // Must be set before Start runs, because the routine builds its request from this address.
    fetcher->url = base + "/json";
    bool done = world.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return fetcher->framesWaited >= 0;
        },
        3000);
    ASSERT_TRUE(done);
    // The answer is delivered at a frame start after the one in which the request was sent, so the
    // count cannot be 0.
    EXPECT_GE(fetcher->framesWaited, 1);
    EXPECT_NE(fetcher->got.find("\"country\":\"United States\""), std::string::npos);
}

// Uses no fixture because WebRequestTest owns a world, and Send would then hand the transfer to
// the network thread.
TEST(WebRequestWithoutWorld, SendCompletesBeforeReturning) {
    tools::ContentServer server(PLENIVO_CONTENT_TESTDATA);
    ASSERT_GT(server.Start(), 0);
    // Guards the premise: with a world left current, the checks below would exercise the wrong
    // path.
    ASSERT_EQ(World::Current(), nullptr);
    auto request = WebRequest::Get(server.baseUrl() + tools::ContentServer::kRemoteConfigPath);
    int completions = 0;
    // Must be attached before Send, which here fires completed and empties the event before it
    // returns.
    request->completed.Add([&](WebRequest&) { ++completions; });
    request->Send();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(request->text().find("ads_network"), std::string::npos);
}

}  // namespace
}  // namespace engine
