// The network choice on the fixed clock with a scripted backend: pre-selection from the cache,
// the remote value, time-outs and the fallbacks.
#include <regex>

#include "ads/ads_test_support.h"
#include "shell/firebase_manager.h"

namespace ads {
namespace {

using testing_support::AdsTest;

// Builds the component under test on AdsTest's world, log, preferences and scripted backend. Tests
// that loop over start-up cases make a fresh world for each row and create the component
// themselves, because a resolved choice would carry over from one row to the next.
class NetworkChoiceTest : public AdsTest {
protected:
    AdNetworkExperimentManager* Make(bool autoStart = true) {
        auto* go = engine::GameObject::Create("AdNetworkExperimentManager");
        // The object stays off while the component is added, so autoInitializeOnStart is set
        // before activation can run the component's start-up.
        go->SetActive(false);
        auto* m = go->AddComponent<AdNetworkExperimentManager>();
        m->autoInitializeOnStart = autoStart;
        go->SetActive(true);
        return m;
    }
    AdNetworkExperimentManager* Resolve() {
        auto* m = Make();
        EXPECT_TRUE(world.RunUntil([m] { return m->IsReady; }, 60 * 40));
        return m;
    }
    std::string Cached() const {
        return engine::PlayerPrefs::GetString(AdNetworkExperimentManager::CachedNetworkPrefsKey, "<none>");
    }
};

TEST_F(NetworkChoiceTest, NormalisationTable) {
    // Each row gives a raw value, the configured default and the result. An unknown value warns
    // and the default is then normalised: "mediation" with " MAX " gives "max". When the default
    // is unknown too, as in "unity" with "something", the result is "admob". Plain blanks or an
    // absent value take a well-formed default without a warning.
    struct Case {
        const char* raw;  // null: absent
        const char* defaultNetwork;
        const char* expected;
        bool warns;
    } cases[] = {
        {" AppLovin ", "admob", "max", false},
        {"GOOGLE_ADS", "admob", "admob", false},
        {"max", "admob", "max", false},
        {"app_lovin_max", "admob", "max", false},
        {"ApplovinMax", "admob", "max", false},
        {"google", "max", "admob", false},
        {"googleads", "admob", "admob", false},
        {"mediation", "admob", "admob", true},
        {"mediation", " MAX ", "max", true},
        {"", "admob", "admob", false},
        {"   ", "admob", "admob", false},
        {nullptr, "admob", "admob", false},
        {"", "max", "max", false},
        {"", " MAX ", "max", true},  // the blank value takes the default untrimmed, which matches nothing
        {"", "", "admob", true},
        {"unity", "", "admob", true},
        {"unity", "something", "admob", true},
    };
    auto* m = Make(false);
    for (const auto& c : cases) {
        m->defaultNetwork = c.defaultNetwork;
        // The string only stands in for the failure message when the value is absent;
        // NormalizeNetwork itself gets a null pointer then, which is a different case from an
        // empty string.
        std::string raw = c.raw ? c.raw : "";
        // Cleared for each row, otherwise a warning from an earlier row would satisfy or break the
        // check below.
        log.Clear();
        EXPECT_EQ(m->NormalizeNetwork(c.raw ? &raw : nullptr), c.expected)
            << "'" << raw << "' / '" << c.defaultNetwork << "'";
        EXPECT_EQ(log.Contains("[AdExperiment] Unknown ad network value: "), c.warns) << "'" << raw << "'";
    }
}

TEST_F(NetworkChoiceTest, RemoteValueSelectsAndIsCachedNormalised) {
    struct Case {
        const char* remote;
        RuntimeAdNetwork network;
        const char* cached;
    } cases[] = {{" AppLovin ", RuntimeAdNetwork::AppLovinMax, "max"},
                 {"GOOGLE_ADS", RuntimeAdNetwork::AdMob, "admob"},
                 {"mediation", RuntimeAdNetwork::AdMob, "admob"}};
    for (const auto& c : cases) {
        engine::testing::World fresh;  // a new run for each value
        // The fixture's store is attached again after the new world is made and then emptied, so a
        // network cached by the previous row cannot preselect this one.
        engine::PlayerPrefs::SetStore(prefs);
        engine::PlayerPrefs::DeleteAll();
        platform::Services::Reset();
        backend().config.remoteValues["ads_network"] = c.remote;
        auto* go = engine::GameObject::Create("choice");
        auto* m = go->AddComponent<AdNetworkExperimentManager>();
        ASSERT_TRUE(fresh.RunUntil([m] { return m->IsReady; }, 60 * 30));
        EXPECT_EQ(m->CurrentNetwork, c.network) << c.remote;
        EXPECT_EQ(m->ResolveSource, AdExperimentResolveSource::FirebaseRemoteConfig);
        EXPECT_TRUE(m->UsedFirebaseValue);
        // The raw text is kept as it was received, blanks and case included, while the cache holds
        // the normalised name: " AppLovin " stays as it is here but is cached as "max".
        EXPECT_EQ(m->LastRawRemoteValue, c.remote);
        EXPECT_EQ(Cached(), c.cached);
        EXPECT_TRUE(
            std::regex_match(m->LastCachedFetchTimeUtc, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)")))
            << m->LastCachedFetchTimeUtc;
    }
}

// IsMaxSelected reports the preselected network at once, whereas ShouldUseMaxAds also demands
// IsReady. The gap between the two is what this test holds open.
TEST_F(NetworkChoiceTest, ACachedChoicePreselectsButRoutesNowhereUntilReady) {
    engine::PlayerPrefs::SetString(AdNetworkExperimentManager::CachedNetworkPrefsKey, "max");
    backend().config.dependencySeconds = 3;  // the backend is slow to start
    auto* m = Make();
    // Checked before the world takes a step, so the cache must be read while the object is being
    // switched on.
    EXPECT_TRUE(m->IsMaxSelected());
    EXPECT_EQ(m->ResolveSource, AdExperimentResolveSource::StartupCache);
    EXPECT_TRUE(m->UsedCachedValue);
    EXPECT_FALSE(m->IsReady);
    EXPECT_FALSE(AdmobAds::ShouldUseMaxAds());
    world.RunFor(2);
    EXPECT_FALSE(AdmobAds::ShouldUseMaxAds());
    // Set after two seconds, before the backend's three-second start ends, so the later fetch
    // still finds it.
    backend().config.remoteValues["ads_network"] = "max";
    ASSERT_TRUE(world.RunUntil([m] { return m->IsReady; }, 60 * 30));
    EXPECT_TRUE(AdmobAds::ShouldUseMaxAds());
}

// No manager is made here: WaitUntilReady has to create it. The wait must end because the choice
// became ready at ten seconds, not because its own longer limit ran out.
TEST_F(NetworkChoiceTest, ABackendThatNeverStartsTimesOutAfterTenSecondsWithoutCaching) {
    backend().config.dependencySeconds = 1000;
    bool ended = false;
    double endedAt = 0;
    auto* host = engine::GameObject::Create("host")->AddComponent<AdmobAds>();
    host->SetEnabled(false);  // only lends its routines
    // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
    // coroutine frame, while captures would be lost with the temporary lambda at the first
    // suspension.
    host->StartCoroutine([](bool* done, double* at) -> engine::Routine {
        co_await AdNetworkExperimentManager::WaitUntilReady(4);
        *done = true;
        *at = engine::Time::unscaledTimeAsDouble();
    }(&ended, &endedAt));
    // Read straight after StartCoroutine, so the routine's first part, which creates the manager,
    // must run inside that call.
    auto* m = AdNetworkExperimentManager::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->GetEffectiveWaitUntilReadyTimeout(4), 27.f);
    world.RunFor(9.9f);
    EXPECT_FALSE(m->IsReady);
    ASSERT_TRUE(world.RunUntil([&] { return ended; }, 60 * 30));
    EXPECT_NEAR(endedAt, 10.0, 0.1);
    EXPECT_TRUE(m->IsReady);
    EXPECT_EQ(m->ResolveSource, AdExperimentResolveSource::FirebaseManagerTimeout);
    EXPECT_EQ(m->CurrentNetwork, RuntimeAdNetwork::AdMob);
    EXPECT_EQ(m->LastFirebaseManagerWaitStatus, "FirebaseManager wait timeout after 10.0s.");
    // A default taken after a time-out is not written to the cache, so it cannot preselect a
    // network in the next run.
    EXPECT_EQ(Cached(), "<none>");
}

TEST_F(NetworkChoiceTest, FailuresFallBackToTheCacheWhateverItsAgeElseTheDefault) {
    // Each row scripts one failure, with or without a cached network. With a cache the source is
    // FailureCache whichever step failed; without one it tells a failed fetch (FailureDefault)
    // from a backend that did not start (FirebaseManagerTimeout).
    struct Case {
        const char* what;
        std::function<void(platform::SimBackend&)> script;
        const char* cache;  // null: none
        AdExperimentResolveSource source;
        RuntimeAdNetwork network;
    } cases[] = {
        {"fetch fails, no cache", [](auto& b) { b.config.fetchFails = true; }, nullptr,
         AdExperimentResolveSource::FailureDefault, RuntimeAdNetwork::AdMob},
        {"fetch fails, cache", [](auto& b) { b.config.fetchFails = true; }, "max",
         AdExperimentResolveSource::FailureCache, RuntimeAdNetwork::AppLovinMax},
        {"fetch slower than 4 s", [](auto& b) { b.config.fetchSeconds = 5; }, nullptr,
         AdExperimentResolveSource::FailureDefault, RuntimeAdNetwork::AdMob},
        {"backend failed", [](auto& b) { b.config.dependencyStatus = platform::DependencyStatus::UnavailableMissing; },
         nullptr, AdExperimentResolveSource::FirebaseManagerTimeout, RuntimeAdNetwork::AdMob},
        {"backend failed, cache", [](auto& b) { b.config.dependencyFault = "boom"; }, "max",
         AdExperimentResolveSource::FailureCache, RuntimeAdNetwork::AppLovinMax},
    };
    for (const auto& c : cases) {
        engine::testing::World fresh;
        engine::PlayerPrefs::SetStore(prefs);
        engine::PlayerPrefs::DeleteAll();
        platform::Services::Reset();
        c.script(backend());
        // The remote value is "max" in every row, so a row that ends on AdMob shows that the
        // remote value was not used.
        backend().config.remoteValues["ads_network"] = "max";
        if (c.cache) {
            engine::PlayerPrefs::SetString(AdNetworkExperimentManager::CachedNetworkPrefsKey, c.cache);
            // A fetch time far in the past shows that the fallback does not reject an old cache
            // entry.
            engine::PlayerPrefs::SetString(AdNetworkExperimentManager::CachedFetchTimePrefsKey,
                                           "2001-01-01T00:00:00.0000000Z");
        }
        auto* m = engine::GameObject::Create("choice")->AddComponent<AdNetworkExperimentManager>();
        ASSERT_TRUE(fresh.RunUntil([m] { return m->IsReady; }, 60 * 30)) << c.what;
        EXPECT_EQ(m->ResolveSource, c.source) << c.what;
        EXPECT_EQ(m->CurrentNetwork, c.network) << c.what;
        EXPECT_EQ(Cached(), c.cache ? c.cache : "<none>") << c.what;
        // A late answer changes nothing.
        fresh.RunFor(3);
        // Three more seconds cover the slow fetch: it takes five seconds against a limit of four,
        // so its answer comes about one second after the choice was made.
        EXPECT_EQ(m->CurrentNetwork, c.network) << c.what;
        EXPECT_EQ(Cached(), c.cache ? c.cache : "<none>") << c.what;
    }
}

TEST_F(NetworkChoiceTest, WaitBoundsAndOneResolutionForEveryCaller) {
    auto* m = Make(false);
    // While the manager also waits for the backend, the limit is at least 27 seconds: 4 becomes 27
    // and 40 stays 40. With that wait off the caller's value counts, with a floor of 0.05 for
    // zero.
    EXPECT_FLOAT_EQ(m->GetEffectiveWaitUntilReadyTimeout(4), 27.f);
    EXPECT_FLOAT_EQ(m->GetEffectiveWaitUntilReadyTimeout(40), 40.f);
    m->waitForFirebaseManagerBeforeRemoteConfig = false;
    EXPECT_FLOAT_EQ(m->GetEffectiveWaitUntilReadyTimeout(4), 4.f);
    EXPECT_FLOAT_EQ(m->GetEffectiveWaitUntilReadyTimeout(0), 0.05f);
    m->waitForFirebaseManagerBeforeRemoteConfig = true;

    // The start-up, two waits and the component's own start all share one resolution; the backend
    // starts once.
    int readyEvents = 0;
    m->OnReady.Add([&](RuntimeAdNetwork) { ++readyEvents; });
    // The throwing listener comes second. Its fault must end up in the log, without stopping the
    // resolution or raising the event again.
    m->OnReady.Add([](RuntimeAdNetwork) { throw std::runtime_error("listener fault"); });
    m->StartCoroutine(m->Resolve());
    m->StartCoroutine(AdNetworkExperimentManager::WaitUntilReady(4));
    m->StartCoroutine(AdNetworkExperimentManager::WaitUntilReady(4));
    ASSERT_TRUE(world.RunUntil([m] { return m->IsReady; }, 60 * 30));
    world.RunFor(1);
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(backend().dependencyChecks, 1);
    EXPECT_TRUE(log.Contains("listener fault"));

    // A ready choice ends a wait at once, without a message.
    bool ended = false;
    log.Clear();
    m->StartCoroutine([](bool* done) -> engine::Routine {
        co_await AdNetworkExperimentManager::WaitUntilReady(4);
        *done = true;
    }(&ended));
    // No world step lies between the start and this check, so the wait has to finish inside
    // StartCoroutine.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(log.Contains("WaitUntilReady timeout"));
}

TEST_F(NetworkChoiceTest, LocalOverrideAndTheForcingDiagnostics) {
    auto* go = engine::GameObject::Create("choice");
    go->SetActive(false);
    auto* m = go->AddComponent<AdNetworkExperimentManager>();
    // Both override fields are set while the object is off, since the choice is made during
    // start-up.
    m->useLocalDebugOverride = true;
    m->localDebugNetwork = RuntimeAdNetwork::AppLovinMax;
    go->SetActive(true);
    ASSERT_TRUE(world.RunUntil([m] { return m->IsReady; }, 10));
    EXPECT_EQ(m->ResolveSource, AdExperimentResolveSource::LocalDebugOverride);
    EXPECT_TRUE(m->IsMaxSelected());
    // The override neither writes the cache nor starts the backend, so a debugging choice does not
    // leak into a later run.
    EXPECT_EQ(Cached(), "<none>");
    EXPECT_EQ(backend().dependencyChecks, 0);

    // Unlike the override, forcing a network does write the cache, which DebugClearCache then
    // empties together with the fetch time.
    m->DebugForceAdMob();
    EXPECT_EQ(Cached(), "admob");
    EXPECT_TRUE(m->IsAdMobSelected());
    m->DebugClearCache();
    EXPECT_EQ(Cached(), "<none>");
    EXPECT_TRUE(m->LastCachedFetchTimeUtc.empty());
    EXPECT_NE(m->GetDebugStatus().find("ResolveSource: LocalDebugOverride"), std::string::npos);
}

}  // namespace
}  // namespace ads
