// The consent flow against the content host's probe pages and a scripted consent service.
#include "shell/gdpr.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/ad_overlay.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/internet_checker.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

// Members are destroyed in reverse order, so the world goes before the settings and the server.
class GdprTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        InternetChecker::ResetTestUrls();
        // Gives every test a fresh simulated service, with its counters and configuration at their
        // starting values.
        platform::Services::Reset();
    }
    void TearDown() override { InternetChecker::ResetTestUrls(); }

    // Looked up on each call and not stored, since a test may reset the services halfway through.
    platform::SimConsentService& consent() { return *platform::Services::Get().simConsent(); }

    // Returns once either branch has left its mark: an update request when online, the stored key
    // when offline. 2000 rounds of at least 2 ms allow four real seconds or more.
    void Start() {
        engine::GameObject::Create("GDPR")->AddComponent<GDPR>();
        // The probe is on the wire for a moment; then the flow runs on the world clock.
        for (int i = 0; i < 2000 && consent().updates == 0 && !engine::PlayerPrefs::HasKey(GDPR::kConsentStatusKey);
             ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    tools::ContentServer server{std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    std::optional<platform::ScopedSettings> settings;
    engine::testing::World world;
    engine::LogCapture log;
};

TEST_F(GdprTest, WithoutAConnectionTheFlowIsSkippedAndRemembered) {
    for (const char* path : tools::ContentServer::kProbePaths) server.SetStatus(path, 500);
    Start();
    EXPECT_EQ(consent().updates, 0);
    // The default of -1 tells a missing key from the stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GDPR::kConsentStatusKey, -1), 0);
    EXPECT_TRUE(log.Contains("No valid internet connection — skipping GDPR consent initialization."));
}

TEST_F(GdprTest, TheFormIsShownWhileConsentIsRequiredUntilThePlayerAnswers) {
    consent().config.statusAfterUpdate = platform::ConsentStatus::Required;
    consent().config.answerSeconds = 1.5f;
    Start();
    EXPECT_FALSE(consent().lastUnderAgeTag);
    // The form appears only after the update and the load, so the test waits for the overlay and
    // not for a fixed time.
    ASSERT_TRUE(world.RunUntil([&] { return platform::AdOverlayModel::Get().showing(); }, 120));
    EXPECT_EQ(consent().formsShown, 1);
    // Twice the 1.5 seconds the scripted player takes to answer, which leaves time for the second
    // load.
    world.RunFor(3);
    EXPECT_EQ(consent().consentStatus(), platform::ConsentStatus::Obtained);
    EXPECT_EQ(consent().formsLoaded, 2);  // loaded again after the answer, not shown again
    EXPECT_EQ(consent().formsShown, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GDPR::kConsentStatusKey));
}

TEST_F(GdprTest, ConsentErrorsWarnAndOnlyTheOfflineCodeTakesTheFallback) {
    struct Case {
        int code;
        bool fallback;
    } cases[] = {{3, true}, {1, false}};
    for (const auto& c : cases) {
        // The first case stores the key. Left there, it would end Start's wait at once and make
        // the second case look like a fallback.
        engine::PlayerPrefs::DeleteAll();
        platform::Services::Reset();
        // Set after the reset, which would otherwise discard it.
        consent().config.updateError = platform::FormError{c.code, "unreachable"};
        log.Clear();
        Start();
        world.RunFor(1);
        EXPECT_TRUE(log.Contains("Consent update failed: unreachable (Code: " + std::to_string(c.code) + ")"));
        EXPECT_EQ(engine::PlayerPrefs::HasKey(GDPR::kConsentStatusKey), c.fallback) << c.code;
        EXPECT_EQ(consent().formsLoaded, 0);
    }
}

}  // namespace
}  // namespace shell
