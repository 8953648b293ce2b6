// The backend stand-in: polled tasks finishing on later frames, remote configuration against the
// content server, analytics as JSON lines, push messaging.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/core/core.h"
#include "platform/endpoints.h"
#include "platform/test_support.h"
#include "tools/content-server/content_server.h"

namespace platform {
namespace {

using testing_support::PlatformTest;

// The accessors look the backend up on each call because Services::Reset() replaces it; a
// reference kept across a reset would point at the old one.
class BackendTest : public PlatformTest {
protected:
    SimBackend& backend() { return *Services::Get().simBackend(); }
    RemoteConfig& remote() { return backend().remoteConfig(); }

    // Faulted and canceled tasks count as completed too, so a true result says only that the task
    // has ended and the caller must check how.
    template <class T>
    bool AwaitTask(const std::shared_ptr<Task<T>>& task, bool realSocket = false) {
        return world.RunUntil(
            [&] {
                if (task->isCompleted()) return true;
                // Simulated frames pass far faster than a socket answers, so real requests get a
                // short sleep per check, and a larger limit below.
                if (realSocket) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            realSocket ? 3000 : 600);
    }
};

TEST_F(BackendTest, DependencyCheckFinishesOnALaterFrameWithTheScriptedOutcome) {
    struct Case {
        DependencyStatus status;
        std::string fault;
        bool canceled;
        TaskStatus expected;
    };
    // An unavailable dependency is an ordinary result of a completed check; only the fault text
    // and the cancel flag end the task in another way.
    const Case cases[] = {
        {DependencyStatus::Available, "", false, TaskStatus::Completed},
        {DependencyStatus::UnavailableUpdating, "", false, TaskStatus::Completed},
        {DependencyStatus::Available, "Play services missing", false, TaskStatus::Faulted},
        {DependencyStatus::Available, "", true, TaskStatus::Canceled},
    };
    for (const Case& c : cases) {
        // Gives each case a new backend, so no scripted outcome carries over.
        Services::Reset();
        backend().config.dependencyStatus = c.status;
        backend().config.dependencyFault = c.fault;
        backend().config.dependencyCanceled = c.canceled;
        auto task = backend().CheckAndFixDependencies();
        int64_t asked = world.time().frameCount;
        // The outcome must not be there inside the call itself, even when it is already scripted.
        EXPECT_FALSE(task->isCompleted());
        ASSERT_TRUE(AwaitTask(task));
        EXPECT_GT(world.time().frameCount, asked);
        EXPECT_EQ(task->status(), c.expected);
        if (c.expected == TaskStatus::Completed) {
            EXPECT_EQ(task->result(), c.status);
        }
        if (c.expected == TaskStatus::Faulted) {
            EXPECT_EQ(task->exception(), c.fault);
        }
    }
}

TEST_F(BackendTest, RemoteConfigTasksFinishOnLaterFramesAndActivateOnce) {
    // The spaces around the value are deliberate: the check after activation expects them back,
    // which shows that values are not trimmed.
    backend().config.remoteValues = {{"ads_network", " AppLovin "}};
    std::vector<std::shared_ptr<Task<Unit>>> steps = {remote().SetConfigSettings({8000, 3600000}),
                                                      remote().SetDefaults({{"ads_network", "admob"}})};
    for (auto& t : steps) EXPECT_FALSE(t->isCompleted());
    // One frame is enough because taskSeconds defaults to 0, which still means the next frame and
    // not the call itself.
    world.Frame();
    for (auto& t : steps) EXPECT_TRUE(t->isCompletedSuccessfully());
    EXPECT_EQ(remote().GetString("ads_network"), "admob");  // the default until activated

    auto fetch = remote().Fetch(3600000);
    // Shorter than the default fetchSeconds of 0.3, so the fetch must still be running.
    world.RunFor(0.2f);
    EXPECT_FALSE(fetch->isCompleted());
    ASSERT_TRUE(AwaitTask(fetch));
    EXPECT_TRUE(fetch->isCompletedSuccessfully());
    // A finished fetch only sets the values aside, so the default is still visible.
    EXPECT_EQ(remote().GetString("ads_network"), "admob");

    auto activate = remote().Activate();
    ASSERT_TRUE(AwaitTask(activate));
    EXPECT_TRUE(activate->result());
    EXPECT_EQ(remote().GetString("ads_network"), " AppLovin ");
    EXPECT_EQ(remote().GetString("missing"), "");
    // Nothing was fetched since the first activation, so the second one has nothing to replace and
    // reports false.
    auto again = remote().Activate();
    ASSERT_TRUE(AwaitTask(again));
    EXPECT_FALSE(again->result());
}

TEST_F(BackendTest, FailedFetchFaultsAndKeepsTheOldValues) {
    backend().config.fetchFails = true;
    remote().SetDefaults({{"ads_network", "admob"}});
    // No earlier fetch succeeded in this test, so the activation below finds no stored values and
    // must report false.
    auto fetch = remote().Fetch(0);
    ASSERT_TRUE(AwaitTask(fetch));
    EXPECT_TRUE(fetch->isFaulted());
    EXPECT_EQ(remote().lastFetchStatus(), LastFetchStatus::Failure);
    auto activate = remote().Activate();
    ASSERT_TRUE(AwaitTask(activate));
    EXPECT_FALSE(activate->result());
    EXPECT_EQ(remote().GetString("ads_network"), "admob");
}

TEST_F(BackendTest, FetchesFromTheContentHostAndHonoursTheCacheExpiration) {
    tools::ContentServer server(PLENIVO_CONTENT_TESTDATA);
    ASSERT_GT(server.Start(), 0);
    ScopedSettings host(nlohmann::json{{"net", {{"contentHost", server.baseUrl()}}}});
    // The URL is read from the settings when the backend is built, so the reset has to follow the
    // change of host.
    Services::Reset();
    EXPECT_EQ(backend().config.remoteConfigUrl, server.baseUrl() + "/remote-config.json");

    auto fetch = remote().Fetch(3600000);
    ASSERT_TRUE(AwaitTask(fetch, true));
    ASSERT_TRUE(fetch->isCompletedSuccessfully()) << fetch->exception();
    auto activate = remote().Activate();
    ASSERT_TRUE(AwaitTask(activate));
    EXPECT_EQ(remote().GetString("ads_network"), "admob");

    // The age of the stored values is far below 3600 seconds, so the server's count stays at 1.
    auto cached = remote().Fetch(3600000);  // within the expiration: no request
    ASSERT_TRUE(AwaitTask(cached));
    EXPECT_EQ(server.CountRequests("GET", "/remote-config.json"), 1);
    // An expiration of 0 bypasses the cache, which brings the count to 2.
    auto fresh = remote().Fetch(0);
    ASSERT_TRUE(AwaitTask(fresh, true));
    EXPECT_EQ(server.CountRequests("GET", "/remote-config.json"), 2);

    server.SetStatus("/remote-config.json", 404);
    // Again 0, as the values stored by the last success would otherwise be served and the 404
    // never seen.
    auto failed = remote().Fetch(0);
    ASSERT_TRUE(AwaitTask(failed, true));
    EXPECT_TRUE(failed->isFaulted());
    EXPECT_EQ(failed->exception(), "Fetch failed: HTTP/1.1 404 Not Found");

    server.SetHang("/remote-config.json");
    // The 300 millisecond timeout takes effect within the call; the frame after it only lets the
    // returned task finish.
    remote().SetConfigSettings({300, 0});
    world.Frame();
    auto slow = remote().Fetch(0);
    ASSERT_TRUE(AwaitTask(slow, true));
    // The hanging request has to end through its own timeout, before AwaitTask gives up.
    EXPECT_EQ(slow->exception(), "Fetch failed: Request timeout");
}

TEST_F(BackendTest, HostileConfigurationsFailTheFetchAndKeepTheActiveValues) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary folder apart.
    fs::path root = fs::temp_directory_path() / ("plenivo-config-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // 100,000 levels in 200 KB: copying or printing it recurses once per level.
    std::ofstream(root / "remote-config.json")
        << R"({"ads_network":"max","x":)" << std::string(100000, '[') << std::string(100000, ']') << "}";
    tools::ContentServer server(root);
    ASSERT_GT(server.Start(), 0);
    ScopedSettings host(nlohmann::json{{"net", {{"contentHost", server.baseUrl()}}}});
    Services::Reset();
    remote().SetDefaults({{"ads_network", "admob"}});

    auto deep = remote().Fetch(0);
    ASSERT_TRUE(AwaitTask(deep, true));
    // The document is about 200 KB, below the limit of 262144 bytes, so it is the depth check that
    // refuses it and not the size check.
    EXPECT_EQ(deep->exception(), "Fetch failed: the configuration is nested deeper than 64 levels.");

    // The stream would send 2,000,000,000 bytes. A chunked response carries no Content-Length, so
    // the limit has to act on the bytes as they arrive.
    Settings::Set("/net/remoteConfigPath", "/test/stream?bytes=2000000000&chunk=65536&chunked=1");
    // Rebuilds the backend so that it picks up the new path.
    Services::Reset();
    auto endless = remote().Fetch(0);
    ASSERT_TRUE(AwaitTask(endless, true));
    EXPECT_EQ(endless->exception(), "Fetch failed: Response larger than 262144 bytes");
    auto activate = remote().Activate();
    ASSERT_TRUE(AwaitTask(activate));
    // Neither the deep nor the endless answer may leave anything behind to activate.
    EXPECT_FALSE(activate->result());
    fs::remove_all(root);
}

// Runs the whole sequence from a coroutine: each co_await resumes after its task has ended, so
// value stays empty until both steps are done.
class ConfigReader : public engine::Behaviour {
public:
    std::string value;
    engine::Routine Read() {
        auto& rc = Services::Get().backend().remoteConfig();
        co_await rc.Fetch(0);
        co_await rc.Activate();
        value = rc.GetString("ads_network");
    }
    void Start() override { StartCoroutine(Read()); }
};

TEST_F(BackendTest, RoutinesAwaitTasks) {
    backend().config.remoteValues = {{"ads_network", "max"}};
    auto* reader = world.CreateObject("Reader")->AddComponent<ConfigReader>();
    // Covers the default 0.3 second fetch and the activation that follows it.
    world.RunFor(0.5f);
    EXPECT_EQ(reader->value, "max");
}

TEST_F(BackendTest, AnalyticsEventsAreJsonLinesInTheDataFolder) {
    engine::LogCapture log;
    // One parameter for each type that EventParamValue can hold, so both the text branch and the
    // number branch of LogEvent run.
    backend().LogEvent("Ref_PopIt_enter",
                       {{"type", std::string("playtimevents")}, {"count", int64_t{3}}, {"ratio", 0.5}});
    // Invalid twice over: it starts with a digit and contains a space.
    backend().LogEvent("9bad name");
    backend().SetAnalyticsCollectionEnabled(false);
    backend().LogEvent("Ref_ignored");
    // Design events are still recorded although collection was just switched off on the backend;
    // the switch covers only the backend's own events.
    Services::Get().designAnalytics().NewDesignEvent("USA_Country_Detected");
    Services::Get().designAnalytics().NewDesignEvent("Level:Start", 2.f);
    Services::Get().designAnalytics().NewDesignEvent("a::b");

    auto lines = JsonLines("analytics.jsonl");
    // One backend event and two design events: the invalid name, the event logged while collection
    // was off and "a::b" leave no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "backend");
    EXPECT_EQ(lines[0]["event"], "Ref_PopIt_enter");
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"type", "playtimevents"}, {"count", 3}, {"ratio", 0.5}}));
    EXPECT_TRUE(lines[0].contains("time"));
    EXPECT_EQ(lines[1]["service"], "design");
    EXPECT_EQ(lines[1]["event"], "USA_Country_Detected");
    // An event sent without a number has no "value" key at all, rather than a zero.
    EXPECT_FALSE(lines[1].contains("value"));
    EXPECT_EQ(lines[2]["value"], 2.0);
    EXPECT_TRUE(log.Contains("[Backend] Dropped an analytics event with an invalid name: 9bad name"));
    EXPECT_TRUE(log.Contains("[DesignAnalytics] Dropped a design event"));
}

TEST_F(BackendTest, TheAnalyticsRecordIsRotatedAtItsCap) {
    const uintmax_t cap = 1000;
    // The lines take 18 to 20 bytes each with their newline, about 3,900 bytes in all, so a cap of
    // 1000 forces several rotations.
    for (int i = 0; i < 200; ++i) AppendJsonLine("capped.jsonl", {{"event", "Ref_" + std::to_string(i)}}, cap);
    const auto file = dataDir / "capped.jsonl";
    const auto older = dataDir / "capped.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    // The extra 100 bytes leave room for a file that passes the cap by a line or so. Two files of
    // this size cannot hold all 200 events, so the oldest ones are gone by now.
    EXPECT_LT(std::filesystem::file_size(file), cap + 100);
    EXPECT_LT(std::filesystem::file_size(older), cap + 100);
    // The newest event is the last line of the current file, and no line is cut.
    auto lines = JsonLines("capped.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "Ref_199");
    EXPECT_FALSE(JsonLines("capped.jsonl.1").empty());
}

TEST_F(BackendTest, TheAnalyticsRecordHoldsWholeLinesAndIsNeverDeletedToRotate) {
    engine::LogCapture log;
    const auto file = dataDir / "record.jsonl";
    // Reads plain text instead of parsing, because the cut line is not valid JSON.
    auto rawLines = [&] {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    };
    // A line an earlier run cut short stays alone on its line.
    std::ofstream(file) << "{\"event\":\"Ref_cut";
    // The file does not end in a newline, so the writer has to add one first or the two records
    // would merge into one broken line.
    AppendJsonLine("record.jsonl", {{"event", "Ref_next"}});
    EXPECT_EQ(rawLines(), (std::vector<std::string>{"{\"event\":\"Ref_cut", "{\"event\":\"Ref_next\"}"}));

    // A disk that fills up mid-line (here a file size limit): none of the line stays, and it is said.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; when it is ignored, a write past the limit fails with
    // an error that the writer can handle.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    // Only the soft limit is lowered, so it can be raised again. Ten bytes leave room for the
    // start of the 117 byte line but not for its end, which is the partial write under test.
    tight.rlim_cur = std::filesystem::file_size(file) + 10;
    setrlimit(RLIMIT_FSIZE, &tight);
    AppendJsonLine("record.jsonl", {{"event", "Ref_" + std::string(100, 'x')}});
    AppendJsonLine("record.jsonl", {{"event", "Ref_" + std::string(100, 'y')}});
    // The limit applies to every file the process writes, so it is lifted before the checks.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(rawLines().size(), 2u);
    // Two writes failed but the message is expected once, so a full disk does not flood the log.
    EXPECT_EQ(log.Count("[Platform] Cannot write a line to " + file.string()), 1);
    // Writing has to work again once there is room; the earlier failures must not switch the
    // record off.
    AppendJsonLine("record.jsonl", {{"event", "Ref_after"}});
    EXPECT_EQ(rawLines().back(), "{\"event\":\"Ref_after\"}");

    // The older record's place is taken by a folder: the record is kept and it is said.
    std::filesystem::create_directories(dataDir / "record.jsonl.1" / "inside");
    // The file is already over 50 bytes long, so a cap of 100 is soon reached and rotation is then
    // tried over and over.
    for (int i = 0; i < 50; ++i) AppendJsonLine("record.jsonl", {{"event", "Ref_" + std::to_string(i)}}, 100);
    // The oldest line is still first, so no failed rotation replaced or emptied the file.
    EXPECT_EQ(rawLines().front(), "{\"event\":\"Ref_cut");
    EXPECT_EQ(log.Count("[Platform] Cannot rotate " + file.string()), 1);
}

TEST_F(BackendTest, AFifoInTheRecordsPlaceIsMovedAsideWithoutWaiting) {
    engine::LogCapture log;
    const auto file = dataDir / "analytics.jsonl";
    // Opening a FIFO for writing normally blocks until a reader appears, and there is none here,
    // so a plain open would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    Services::Get().designAnalytics().NewDesignEvent("USA_Country_Detected");
    EXPECT_TRUE(log.Contains("analytics.jsonl is not a regular file; moved it aside"));
    // The event that met the FIFO is not lost: it is the first line of the regular file that took
    // its place.
    auto lines = JsonLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "USA_Country_Detected");
}

TEST_F(BackendTest, PushTokenAndInjectedMessagesReachListenersOnTheMainThread) {
    std::vector<std::string> got;
    // Adding the first token listener is what starts the 0.5 second token delay.
    int tokenId = backend().AddTokenListener([&](const std::string& t) { got.push_back("token " + t); });
    backend().AddMessageListener([&](const PushMessage& m) {
        EXPECT_TRUE(OnMainThread());
        got.push_back("message from " + m.from +
                      (m.notification && m.notification->title ? " " + *m.notification->title : ""));
    });
    // 0.45 seconds is just short of the delay, and the 0.1 after it brings the total to 0.55, just
    // past it.
    world.RunFor(0.45f);
    EXPECT_TRUE(got.empty());
    world.RunFor(0.1f);
    EXPECT_EQ(got, std::vector<std::string>{"token sim-push-token"});

    PushMessage message;
    message.from = "/topics/all";
    message.notification = PushNotification{"Hello", std::nullopt};
    backend().InjectMessage(message);
    // Still only the token: an injected message waits for the next frame and is not delivered
    // inside the call.
    EXPECT_EQ(got.size(), 1u);
    world.Frame();
    EXPECT_EQ(got.back(), "message from /topics/all Hello");

    // Listeners can come and go from other threads.
    std::thread([&] { backend().RemoveTokenListener(tokenId); }).join();
    EXPECT_EQ(backend().tokenListenerCount(), 0u);
    backend().InjectToken("next");
    world.Frame();
    // The injected token finds no listener, so the token and the message from before remain the
    // only entries.
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace platform
