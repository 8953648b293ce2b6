// The country lookup against the content host: the JSON answer, the United States event, failures
// and the time-out, and the Russia rule.
#include "shell/geo_country.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/dynamic_games.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

class GeoCountryTest : public ::testing::Test {
protected:
    // The content host must point at this server before a lookup reads its address, and the reset
    // makes the event counts start from zero.
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        platform::Services::Reset();
    }
    // Start may have switched the process-wide log off; later tests need it back on.
    void TearDown() override { engine::Log::SetEnabled(true); }

    // Starts a lookup and runs frames (with a short real wait while the socket works) until it ends.
    GeoCountry* Lookup(int timeoutSeconds = 10, bool silenceLog = true) {
        auto* go = engine::GameObject::Create("GeoCountry");
        // Kept inactive until both fields are set, so that Start reads these values and not the
        // defaults.
        go->SetActive(false);
        auto* geo = go->AddComponent<GeoCountry>();
        geo->lookupTimeoutSeconds = timeoutSeconds;
        geo->switchLogOutputOff = silenceLog;
        go->SetActive(true);
        // The cap keeps a lookup that never ends from hanging the test: 4,000 rounds with a 2 ms
        // sleep give it at least 8 seconds.
        for (int i = 0; i < 4000 && !geo->lookupDone(); ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(geo->lookupDone());
        return geo;
    }

    // Members are destroyed in reverse order, so the server outlives the world whose requests it
    // answers.
    tools::ContentServer server{std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    std::optional<platform::ScopedSettings> settings;
    engine::testing::World world;
    engine::LogCapture log;
};

// Bad input gives the same empty result at two points: text that is not a JSON object stops first,
// and an object whose country is missing or not a string stops second. The number 42 in the
// country member takes the second way.
TEST(GeoCountryJson, ReadsTheCountryMemberOnly) {
    struct Case {
        const char* body;
        const char* country;
    } cases[] = {
        {R"({"status":"success","country":"United States","countryCode":"US"})", "United States"},
        {R"({"country":"Russian Federation"})", "Russian Federation"},
        {R"({"countryCode":"IN","country":"India"})", "India"},
        {R"({"status":"fail","message":"reserved range"})", ""},
        {R"({"country":42})", ""},
        {R"(["country","India"])", ""},
        {"status,country:India", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GeoCountry::CountryFromJson(c.body), c.country) << c.body;
    // An answer nested 100,000 levels deep is refused before anything is built.
    std::string deep = R"({"country":"India","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(GeoCountry::CountryFromJson(deep), "");
}

// The rules are tested alone: countryName is filled in by hand on an inactive object, so no lookup
// runs.
TEST(GeoCountryRules, RussiaAndIndiaNeedTheManifestRuleAndAKnownCountry) {
    engine::testing::World world;
    auto* manifest = engine::GameObject::Create("manifest")->AddComponent<DynamicControl::DynamicGames>();
    auto* go = engine::GameObject::Create("geo");
    go->SetActive(false);
    auto* geo = go->AddComponent<GeoCountry>();
    // Matching is by part of the text: "Russian Federation" contains "Russia", and " true "
    // contains "true". Case matters for the flag, so "TRUE" leaves the rule off, and a rule that
    // is on still needs a matching name.
    struct Case {
        const char* country;
        const char* rule;
        bool russia;
    } cases[] = {{"Russia", "true", true},   {"Russian Federation", "true", true},
                 {"russia", " true ", true}, {"Russia", "false", false},
                 {"Russia", "TRUE", false},  {"", "true", false},
                 {"Belarus", "true", false}};
    for (const auto& c : cases) {
        geo->countryName = c.country;
        manifest->isRussiaCheckTrue = c.rule;
        EXPECT_EQ(geo->isCountryRussia(), c.russia) << c.country << " / " << c.rule;
    }
    geo->countryName = "India";
    manifest->isIndiaCheckTrue = "true";
    EXPECT_TRUE(geo->isCountryIndia());
    engine::DestroyImmediate(manifest->gameObject());
    // A matching name is set so that the false result can come only from the destroyed manifest.
    geo->countryName = "Russia";
    EXPECT_FALSE(geo->isCountryRussia());  // no manifest holder: no rule
}

TEST_F(GeoCountryTest, AUsaAnswerSendsOneDirectEventToBothServicesAndSilencesTheLog) {
    auto* geo = Lookup();
    EXPECT_EQ(geo->countryName, "United States");
    EXPECT_EQ(GeoCountry::ins.get(), geo);
    EXPECT_FALSE(engine::Log::Enabled());
    auto& services = platform::Services::Get();
    EXPECT_EQ(services.simDesignAnalytics()->eventsLogged, 1);
    EXPECT_EQ(services.simBackend()->eventsLogged, 1);
    EXPECT_EQ(server.CountRequests("GET", tools::ContentServer::kGeoPath), 1);
}

TEST_F(GeoCountryTest, FailuresAndTimeOutsLeaveNoCountry) {
    // A 503 answer reaches the error branch in Request, which returns before countryName or the
    // events are touched.
    server.SetStatus(tools::ContentServer::kGeoPath, 503);
    auto* failed = Lookup();
    EXPECT_TRUE(failed->countryName.empty());
    EXPECT_FALSE(failed->isCountryRussia());
    EXPECT_EQ(platform::Services::Get().simDesignAnalytics()->eventsLogged, 0);
    engine::Destroy(failed->gameObject());
    world.Frame();

    server.ClearSwitches();
    server.SetHang(tools::ContentServer::kGeoPath);
    auto start = std::chrono::steady_clock::now();
    auto* hung = Lookup(1);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(hung->countryName.empty());
    // The limit lies well under the default 10 seconds, so passing shows that the 1 second set on
    // this instance was used.
    EXPECT_LT(waited, 5.0);
    server.ClearSwitches();
    engine::Destroy(hung->gameObject());
    world.Frame();

    // A host that never stops answering is cut off at the answer's limit.
    platform::Settings::Set("/net/geoPath", "/test/stream?bytes=2000000000&chunk=65536&chunked=1");
    // Start of the earlier lookups turned the log off. The capture needs it on, and this lookup
    // passes false so that it stays on.
    engine::Log::SetEnabled(true);
    auto* endless = Lookup(10, false);
    EXPECT_TRUE(endless->countryName.empty());
    EXPECT_TRUE(
        log.Contains("[GeoCountry] Response larger than " + std::to_string(GeoCountry::kMaxAnswerBytes) + " bytes"));
}

}  // namespace
}  // namespace shell
