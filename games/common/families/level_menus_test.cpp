// What the level games' menus share: the rate prompt's cadence, the support mail with its fields
// escaped, links that are only logged and reported on the desktop, and the counters.
#include "games/common/families/level_menus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "platform/settings.h"

namespace games::kit {
namespace {

class LevelMenusTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The platform is set for the whole application, so a test that turned it to iOS or
        // Android would otherwise hand that on to the next one.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        // The listener holds `this`, so it has to go before the fixture does.
        LevelLinkOpened().Remove(listening);
    }
    engine::testing::World world;
    engine::LogCapture log;
    std::vector<std::string> opened;
    int listening = 0;
    void Record() {
        listening = LevelLinkOpened().Add([this](std::string a) { opened.push_back(std::move(a)); });
    }
};

// Launches of the app with one visit of a level game's menu each, then a second visit in one run.
TEST_F(LevelMenusTest, TheRatePromptComesOnEveryOtherLaunchAtMostOnceAndNeverAfterRating) {
    // Four launches plus the extra visit in the last one give five entries. The local flag starts
    // false on each launch, while the cadence itself lives on in PlayerPrefs.
    std::vector<bool> shown;
    for (int launch = 0; launch < 4; ++launch) {
        bool isRateusEnabled = false;  // per run of the app
        shown.push_back(RatePromptCadence(isRateusEnabled));
        if (launch == 3) shown.push_back(RatePromptCadence(isRateusEnabled));
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
    // Counted from 0, five visits flip the flag five times: 1, 0, 1, 0, 1.
    EXPECT_TRUE(engine::PlayerPrefs::GetInt("RateUsCanShow") == 1) << "the second visit still flips the flag";
    RatePromptDone();
    // Two launches are needed: the cadence alone would show the prompt on one of two successive
    // launches, so a single refusal would prove nothing.
    for (int launch = 0; launch < 2; ++launch) {
        bool isRateusEnabled = false;
        EXPECT_FALSE(RatePromptCadence(isRateusEnabled)) << "rated: never again";
    }
}

TEST_F(LevelMenusTest, TheRateLinkAndTheLegalPagesAreReportedNotOpened) {
    Record();
    platform::ScopedSettings links(nlohmann::json{{"links", {{"store", "https://store.example/app"}}}});
    RatePromptOpenStore();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RateusClicked"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RateUs"), 1);
    LevelSettingsManager settings;
    settings.OpenPrivacyPolicy();
    settings.OpenTermsOfUse();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://store.example/app");
    EXPECT_TRUE(log.Contains("[LevelLinks] Would open: https://store.example/app"));
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a b", "plenivodl://game/x", ""})
        EXPECT_FALSE(OpenLevelLink(bad)) << bad;
    // The count is still 3, so a refused address raises no report besides returning false.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(LevelMenusTest, TheSupportMailEscapesItsFieldsAndNamesTheDevice) {
    // A space becomes %20 rather than a plus, and the plus, ampersand, equals sign and question
    // mark are coded too, since bare ones could be read as the address's own syntax.
    EXPECT_EQ(SupportMailer::Escape("a+b c&d=e\n?"), "a%2Bb%20c%26d%3De%0A%3F");
    SupportMailer mailer;
    mailer.supportEmail = "help@example.org";
    mailer.subject = "Hi & bye";
    // A bare # would start the address's fragment and cut the body short, so it must arrive as
    // %23.
    mailer.body = "x=1; rm -rf / #";
    EXPECT_EQ(mailer.MailAddress(),
              "mailto:help@example.org?subject=Hi%20%26%20bye&body=x%3D1%3B%20rm%20-rf%20%2F%20%23");
    Record();
    mailer.SendFeedback();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], mailer.MailAddress());

    // On iOS the model code is looked up with exact case, so iphone14,5 finds nothing; on Android
    // the model comes back as it was given.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(SupportMailer::GetPlatformName(), "iOS");
    EXPECT_EQ(SupportMailer::GetReadableDeviceName("iPhone14,5"), "iPhone 13");
    EXPECT_EQ(SupportMailer::GetReadableDeviceName("iPad8,3"), "iPad Pro 11-inch (1st gen, 2018)");
    EXPECT_EQ(SupportMailer::GetReadableDeviceName("iphone14,5"), "Unknown Model");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(SupportMailer::GetReadableDeviceName("SM-G991B"), "SM-G991B");
}

TEST_F(LevelMenusTest, TheSupportMailIsBuiltOnceAtStartWithTheBuildsAddress) {
    platform::ScopedSettings links(nlohmann::json{{"links", {{"feedbackEmail", "care@example.org"}}}});
    auto* mailer = engine::GameObject::Create("Mail")->AddComponent<SupportMailer>();
    // The mail's fields are filled during this frame, so the settings have to be in place before
    // it runs.
    world.Frame();
    EXPECT_EQ(mailer->supportEmail, "care@example.org");
    EXPECT_EQ(mailer->subject, engine::Application::productName() + " (LinuxPlayer) - Feedback");
    // Searching backwards from position 0 can match at index 0 alone, so a result of 0 means that
    // the body starts with this text.
    EXPECT_EQ(mailer->body.rfind("This information will help us to find your issue.\nAndroid Version : ", 0), 0u);
    EXPECT_NE(mailer->body.find("\nBuild Version: " + engine::Application::version()), std::string::npos);
}

TEST_F(LevelMenusTest, TheNumberCounterCountsFromZeroAfterItsRealTimeDelay) {
    auto* go = engine::GameObject::Create("Counter");
    auto* text = go->AddComponent<engine::Text>();
    auto* counter = go->AddComponent<TextNumberAnimator>();
    counter->targetText = text;
    world.RunFor(0.45f);
    EXPECT_EQ(text->text, "");
    ASSERT_TRUE(world.RunUntil([&] { return !text->text.empty(); }, 10));
    EXPECT_EQ(text->text, " 0");
    world.RunFor(0.75f);
    counter->AnimateToNumber(10, 0.5f);  // restarts from 0
    world.Frame();
    // stoi skips the label's leading space. A number under 3 shows that the count began afresh.
    EXPECT_LT(std::stoi(text->text), 3);
    world.RunFor(1.f);
    EXPECT_EQ(text->text, " 10");
    EXPECT_EQ(counter->targetNumber, 100) << "the fields stay as they were";
}

TEST_F(LevelMenusTest, TheActionListsRunOnShowAndHideAndTheDelayedOneOnlyWhileSwitchedOn) {
    auto* go = engine::GameObject::Create("Panel");
    // The panel is inactive while its lists are filled, so that the first show finds the actions
    // in place.
    go->SetActive(false);
    auto* lists = go->AddComponent<OnEnableDisable>();
    std::vector<std::string> ran;
    lists->onEnableEvent = {[&] { ran.push_back("shown"); }};
    lists->onDisableEvent = {[&] { ran.push_back("hidden"); }};
    lists->onEnableEventWithDelay = {[&] { ran.push_back("later"); }};
    lists->CallFuntionAfterDelay = true;
    go->SetActive(true);
    world.RunFor(0.2f);
    go->SetActive(false);
    go->SetActive(true);
    // The second show happened with the switch on, so the missing second "later" shows that the
    // switch is read when the delay is up, not when the panel appears.
    lists->CallFuntionAfterDelay = false;
    world.RunFor(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"shown", "later", "hidden", "shown"}));
    engine::DestroyImmediate(go);  // its hide runs now, while the list it writes to lives
    EXPECT_EQ(ran.back(), "hidden");
}

}  // namespace
}  // namespace games::kit
