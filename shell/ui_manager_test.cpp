/*
 * Drives the home screen, its settings toggles and the toast in a simulated engine world, moving
 * time by hand and checking panels, saved values and opened addresses. A shared fixture catches
 * addresses in a list instead of opening them and puts the global engine state back afterwards.
 * Tests that launch the screen rely on the engine's order: Awake runs while the component is
 * added, Start on the first frame, so objects that Start reads are assigned in between. Boundary
 * values sit in small case tables, and SCOPED_TRACE names the case that failed.
 */
#include "shell/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "platform/device_info.h"
#include "platform/services.h"
#include "shell/ad_gateway.h"
#include "shell/home_panels.h"
#include "shell/loading.h"
#include "shell/reward_hooks.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// The URL handler, the screen and the listener's volume are global, so a test that left them
// changed would affect the next one.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        engine::Application::SetPersistentDataPath(::testing::TempDir());
        platform::Services::Reset();
        // Records the address and reports success, so code under test behaves as if the link had
        // opened.
        engine::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // 720 by 1280 at 320 dpi is about 4.59 inches, below the tablet limit, so tests that set
        // no screen of their own run as a phone.
        engine::Screen::SetResolution(720, 1280, 320);
    }
    ~UIManagerTest() override {
        // The handler holds a pointer to this fixture; left installed, it would write into a
        // destroyed list on the next opened address.
        engine::SetUrlHandler(nullptr);
        engine::Screen::SetResolution(1080, 1920);
        engine::AudioListener::SetVolume(1);
    }

    // One start of the home screen with a hidden rating prompt.
    UIManager* Launch() {
        ratePanel = GameObject::Create("RatePanel");
        // Starts hidden, so finding it active later can only come from the prompt.
        ratePanel->SetActive(false);
        // Awake has already run when AddComponent returns, so the launch is counted by now. Start
        // has not, which leaves the caller room to set fields.
        UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->RatePanel = ratePanel;
        return ui;
    }
    // Immediate destruction runs OnDestroy before the next Launch registers its hooks. The saved
    // counter stays, which is what makes the next Launch count as a further one.
    void EndLaunch(UIManager* ui) {
        engine::Object::DestroyImmediate(ui->gameObject());
        engine::Object::DestroyImmediate(ratePanel.get());
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so the world exists while both of them change the engine's state.
    engine::testing::World world;
    std::vector<std::string> opened;
    engine::Ref<GameObject> ratePanel;
};

TEST_F(UIManagerTest, RatingPromptOnEvenLaunchesUntilRated) {
    // Launch 2 prompts and is not rated, so 4 prompts again. Rating at 4 must silence 6, which its
    // even number alone would allow.
    struct Step {
        int launch;
        bool rateNow;  // the player rates from this launch's prompt
        bool shown;
    } steps[] = {{1, false, false}, {2, false, true},  {3, false, false},
                 {4, true, true},   {5, false, false}, {6, false, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE("launch " + std::to_string(s.launch));
        UIManager* ui = Launch();
        EXPECT_EQ(ui->LaunchCounter, s.launch);
        EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kLaunchCounterKey), s.launch);
        // 1.9 s stops short of the 2 s delay and the further 0.2 s passes it, so the prompt must
        // appear between 1.9 and 2.1 s.
        world.RunFor(1.9f);
        EXPECT_FALSE(ratePanel->activeSelf()) << "the prompt waits 2 s";
        world.RunFor(0.2f);
        EXPECT_EQ(ratePanel->activeSelf(), s.shown);
        if (s.rateNow) {
            ui->RateGame();
            EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kRateDoneKey), 1);
            // Calling back() on an empty vector is undefined, so the test has to stop here if
            // nothing was opened.
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back(), UIManager::Link("store"));
        }
        EndLaunch(ui);
    }
    // The bare rule with the same even count twice, so only the rated flag can make the
    // difference.
    EXPECT_TRUE(UIManager::ShouldShowRatePrompt(8, 0));
    EXPECT_FALSE(UIManager::ShouldShowRatePrompt(8, 1));
}

TEST_F(UIManagerTest, TabletRuleAndLayout) {
    // 1152 by 864 has a diagonal of exactly 1440 pixels, and 1440 / 240 = 6, which pins that the
    // limit itself counts as a tablet. 1150 by 860 lands just under it.
    struct Case {
        int w, h;
        float dpi;
        float inches;
        bool tablet;
    } cases[] = {
        {1080, 2340, 400, 6.44f, true},                                    // a tall phone counts as a tablet
        {720, 1280, 320, 4.59f, false},     {1152, 864, 240, 6.0f, true},  // exactly 6 inches
        {1150, 860, 240, 5.98f, false},     {320, 480, 0, 6.01f, true},    // no dpi reported: 96
        {46341, 46341, 1000, 65.54f, true},                                // w*w+h*h overflows 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
        EXPECT_NEAR(UIManager::ScreenDiagonalInches(c.w, c.h, c.dpi), c.inches, 0.01f);
        // The same case again, now through the global screen, which is where IsTablet takes its
        // numbers from.
        engine::Screen::SetResolution(c.w, c.h, c.dpi);
        EXPECT_EQ(UIManager::IsTablet(), c.tablet);
        EXPECT_EQ(UIManager::IsPhone(), !c.tablet);
    }

    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        engine::Screen::SetResolution(tablet ? 1080 : 720, tablet ? 2340 : 1280, tablet ? 400 : 320);
        auto* parent = GameObject::Create("Parent")->AddComponent<engine::RectTransform>();
        auto* image = parent->gameObject()->AddComponent<engine::Image>();
        // Neither white nor near it, so a phone run that repaints the image would be noticed.
        image->color = engine::Color(0.2f, 0.3f, 0.4f, 1);
        auto* mask = GameObject::Create("Bannermask")->AddComponent<engine::RectTransform>();
        mask->SetSizeDelta({1080, 300});
        UIManager* ui = Launch();
        ui->Parent = parent;
        ui->Bannermask = mask;
        // The first frame runs Start and with it the layout step, so Parent and Bannermask have to
        // be assigned before it.
        world.Frame();
        EXPECT_EQ(image->color == engine::Color(1, 1, 1, 1), tablet);
        // On a tablet 300 - 120 = 180; only the height may change, which the next check confirms
        // for the width.
        EXPECT_FLOAT_EQ(mask->sizeDelta().y, tablet ? 180.f : 300.f);
        EXPECT_FLOAT_EQ(mask->sizeDelta().x, 1080.f);
        EndLaunch(ui);
    }
}

TEST_F(UIManagerTest, EscapeAndFeedbackMail) {
    // Covers both meanings of a plus: a space must end as %20 and a typed '+' as %2B. Non-ASCII
    // letters are escaped byte by byte in UTF-8, so "Ü" turns into two escapes.
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"x&y=z?", "x%26y%3Dz%3F"},
        {"Ünï", "%C3%9Cn%C3%AF"},
        {"line\nnext", "line%0Anext"},
        {"keep-_.~", "keep-_.~"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIManager::MyEscapeURL(c.text), c.escaped) << c.text;

    // The slash comes before the space here, so the name is cut at the slash; the device text
    // further down is cut at a space.
    EXPECT_EQ(UIManager::BuildFeedbackBody("Linux/6.1 x86_64", "Desk", "1.0"),
              "This information will help us to find your issue.\nAndroid Version : Linux\n Device Type : Desk\n "
              "Build Version: 1.0");

    platform::SimDeviceInfo* device = platform::Services::Get().simDeviceInfo();
    ASSERT_NE(device, nullptr);
    // Set before the first frame, because Start reads the device once and builds the body from it.
    device->data.operatingSystem = "Android OS 14 / API-34";
    device->data.deviceModel = "Pixel 7";
    UIManager* ui = Launch();
    // A set address takes precedence, so the expected mail does not depend on the settings.
    ui->Email = "help@plenivo.example";
    // The '&' shows that a subject cannot break out into a further query field.
    ui->Subject = "Bug report & more";
    world.Frame();
    ui->SendFeedBack();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0],
        "mailto:help@plenivo.example?subject=Bug%20report%20%26%20more&body=This%20information%20will%20help%20us%20"
        "to%20find%20your%20issue.%0AAndroid%20Version%20%3A%20Android%0A%20Device%20Type%20%3A%20Pixel%207%0A%20"
        "Build%20Version%3A%20" +
            UIManager::MyEscapeURL(engine::Application::version()));
    EndLaunch(ui);
}

TEST_F(UIManagerTest, LinksOpenTheirSettings) {
    UIManager* ui = Launch();
    ui->MoreGames();
    ui->PrivacyPolicy();
    ui->TermOfUse();
    ui->AboutUs();
    GameObject* update = GameObject::Create("UpdatePopup");
    ui->OnUpdateVersionClicked(update);
    EXPECT_FALSE(update->activeSelf());
    ASSERT_EQ(opened.size(), 5u);
    // Listed in the order of the calls above, since the index pairs each name with the address it
    // opened.
    const char* names[] = {"developerPage", "privacy", "terms", "about", "store"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(UIManager::Link(names[i]).empty()) << names[i];
        EXPECT_EQ(opened[i], UIManager::Link(names[i]));
        // With a start position of 0, rfind can only match at the very beginning, so this is a
        // prefix check.
        EXPECT_EQ(opened[i].rfind("https://", 0), 0u);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kRateDoneKey), 0) << "only the prompt's rate marks the app rated";
    EndLaunch(ui);
}

TEST_F(UIManagerTest, FortuneGiftMysteryBoxAndRegistry) {
    UIManager* ui = Launch();
    auto* parent = GameObject::Create("Parent")->AddComponent<engine::RectTransform>();
    parent->SetSizeDelta({1080, 1920});
    GameObject* popup = GameObject::Create("FortuneRewardpopup");
    popup->SetActive(false);
    GameObject* gift = GameObject::Create("FortuneGift");
    auto* giftRect = gift->AddComponent<engine::RectTransform>();
    giftRect->SetAnchors({0, 0}, {1, 1});
    // With the anchors stretched over the parent, a size of 50 gives non-zero offsets, so the
    // zeros checked on the copy prove that they were reset.
    giftRect->SetSizeDelta({50, 50});
    gift->SetActive(false);
    ui->Parent = parent;
    ui->FortuneRewardpopup = popup;
    ui->FortuneGift = gift;

    // The rewarded request goes through the ad gateway with no callbacks of its own.
    struct AskedAds : AdGateway {
        std::vector<std::string> asked;
        void ShowInterstitialOnGameStart(Callback, Callback) override {}
        void ShowInterstitialOnGameBack(Callback, Callback) override {}
        void ShowInterstitialOnSpecificGameBackandStart(Callback, Callback) override {}
        void RequestBanner() override {}
        // Keeps the type and calls none of the callbacks, so the gift cannot appear before the
        // test runs the reward hook itself.
        void ShowRewardedAd(const std::string& type, Callback, Callback, Callback) override { asked.push_back(type); }
    } ads;
    AdGateway::Install(&ads);
    // A guard object, because a failed ASSERT returns early and would leave the gateway pointing
    // to a dead local. Declared after ads, it is destroyed first, while ads still exists.
    struct Uninstall {
        AdGateway* gateway;
        ~Uninstall() { AdGateway::Uninstall(gateway); }
    } uninstall{&ads};
    const std::vector<std::string>& asked = ads.asked;
    engine::LogCapture log;
    ui->CookieCliked();
    EXPECT_TRUE(popup->activeSelf());
    ui->showRewardedVideo();
    EXPECT_EQ(asked, std::vector<std::string>{"main"});
    // UIManager passes the bare event name; the Ref_ prefix is added behind Analytics::LogEvent.
    EXPECT_TRUE(log.Contains("Logging Event → Ref_FortuneCookieReward_clicked"));

    // The ad layer pays the reward of type "main" through the reward hooks.
    ASSERT_TRUE(RewardHooks::Run("main"));
    EXPECT_FALSE(popup->activeSelf());
    // Exactly one child: one payment makes one gift.
    ASSERT_EQ(parent->childCount(), 1);
    auto* clone = engine::RectTransform::Of(parent->GetChild(0)->gameObject());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(clone->offsetMax(), engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(clone->localPosition().z, 0.f);

    GameObject* panel = GameObject::Create("MysteryBoxPanel");
    panel->SetActive(false);
    ui->MysteryBoxPanel = panel;
    std::vector<std::string> titles;
    int titled = UIManager::mysteryPanelTitled.Add([&](GameObject*, const std::string& t) { titles.push_back(t); });
    // The locked-game path comes first, while the list is still empty, so a title raised by
    // mistake would show at once.
    ui->ShowMysteryBox(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(titles.empty());
    ui->ShowMysteryBox(false);
    EXPECT_EQ(titles, std::vector<std::string>{"Mystery Box"});
    EXPECT_TRUE(log.Contains("Ref_MysteryBox_Clicked"));
    // The event is static and outlives this test, while its listener writes to a local list.
    UIManager::mysteryPanelTitled.Remove(titled);
    // Exactly the one listener this launch added; a count above 1 would mean an earlier screen had
    // left its own behind.
    ASSERT_EQ(Loading::hiding.Count(), 1);
    Loading::hiding.Invoke();
    EXPECT_FALSE(panel->activeSelf());

    GameObject* box = GameObject::Create("GiftBox");
    ui->RegisterGameObject("Slime", box);
    ui->RegisterGameObject("Slime", GameObject::Create("GiftBoxFavourite"));
    auto found = ui->FindGameObjectsWithName("Slime");
    ASSERT_EQ(found.size(), 2u);
    // Registration order is part of what callers can rely on.
    EXPECT_EQ(found[0].get(), box);
    found.clear();
    EXPECT_EQ(ui->FindGameObjectsWithName("Slime").size(), 2u) << "callers get a copy";
    EXPECT_TRUE(ui->FindGameObjectsWithName("Zipper").empty());

    // A destroyed home screen leaves no hooks that reach it.
    EndLaunch(ui);
    EXPECT_EQ(Loading::hiding.Count(), 0);
    EXPECT_FALSE(RewardHooks::Has("main"));
}

TEST_F(UIManagerTest, SoundAndVibrationToggles) {
    // An absent value counts as on and is stored as 1. The 7 shows as on but must survive the
    // click unchanged, since only 1 and 2 can be flipped.
    struct Case {
        int saved;  // 0: absent
        bool iconWhite;
        float volume;
        int afterClick;
    } cases[] = {{0, true, 1, 2}, {1, true, 1, 2}, {2, false, 0, 1}, {7, true, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        // The first case needs both keys missing, and the later ones must not see what the
        // previous click stored.
        PlayerPrefs::DeleteAll();
        if (c.saved) {
            PlayerPrefs::SetInt(Soundmanager::kSoundKey, c.saved);
            PlayerPrefs::SetInt(Soundmanager::kVibrationKey, c.saved);
        }
        GameObject* settings = GameObject::Create("Settings");
        // Inactive while it is being assembled, so Awake and OnEnable wait until the icons are
        // assigned and then run on activation.
        settings->SetActive(false);
        auto* sound = settings->AddComponent<Soundmanager>();
        auto* soundIcon = GameObject::Create("SoundIcon", settings->transform())->AddComponent<engine::Image>();
        auto* vibrationIcon = GameObject::Create("VibrationIcon", settings->transform())->AddComponent<engine::Image>();
        // A colour that neither state paints, so an icon left untouched can be told from one
        // painted white.
        soundIcon->color = vibrationIcon->color = engine::Color(0.1f, 0.9f, 0.1f, 1);
        sound->soundIcon = soundIcon;
        sound->vibrationIcon = vibrationIcon;
        settings->SetActive(true);  // the settings are shown

        EXPECT_EQ(PlayerPrefs::GetInt(Soundmanager::kSoundKey), c.saved ? c.saved : 1);
        EXPECT_EQ(soundIcon->color, c.iconWhite ? engine::Color(1, 1, 1, 1) : Soundmanager::kOffTint);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
        // The vibration icon is only ever greyed when shown.
        EXPECT_EQ(vibrationIcon->color, c.saved == 2 ? Soundmanager::kOffTint : engine::Color(0.1f, 0.9f, 0.1f, 1));

        sound->OnSoundClick();
        sound->OnvibrationClick();
        EXPECT_EQ(PlayerPrefs::GetInt(Soundmanager::kSoundKey), c.afterClick);
        EXPECT_EQ(PlayerPrefs::GetInt(Soundmanager::kVibrationKey), c.afterClick);
        // The saved 7 enters neither branch: for it only the unchanged values above are checked.
        if (c.afterClick == 2) {
            EXPECT_EQ(soundIcon->color, Soundmanager::kOffTint);
            EXPECT_EQ(vibrationIcon->color, Soundmanager::kOffTint);
            EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
        } else if (c.afterClick == 1) {
            EXPECT_EQ(soundIcon->color, engine::Color(1, 1, 1, 1));
            EXPECT_EQ(vibrationIcon->color, engine::Color(1, 1, 1, 1));
            EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.f);
        }
        engine::Object::DestroyImmediate(settings);
    }
}

TEST_F(UIManagerTest, ToastFadesAndSwitchesItselfOff) {
    auto* root = GameObject::Create("Root")->AddComponent<engine::RectTransform>();
    UIManager* ui = Launch();
    HomePanels panels;
    BuildNoInternetToast(root, ui, panels);
    ASSERT_TRUE(panels.toast && panels.showToast);
    EXPECT_EQ(ui->NoiternetToast.get(), panels.toast.get());
    EXPECT_FALSE(panels.toast->activeSelf());
    auto* group = panels.toast->GetComponent<engine::CanvasGroup>();
    // The second round shows that a toast which has switched itself off can be started again and
    // fades in from the beginning.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        panels.showToast->OnGameIconClick();
        EXPECT_TRUE(panels.toast->activeSelf());
        // The samples fall 0.1, 1.0 and 2.2 s after the tap: still fading in, fully visible, and
        // finished.
        world.RunFor(0.1f);
        EXPECT_LT(group->alpha(), 0.8f) << "fades in from the start";
        world.RunFor(0.9f);
        EXPECT_TRUE(panels.toast->activeSelf());
        EXPECT_NEAR(group->alpha(), 1.f, 0.01f);
        world.RunFor(1.2f);
        EXPECT_FALSE(panels.toast->activeSelf()) << "the fade's end switches the toast off";
    }
    // No time passes between these calls, so it is the direct call that hides the toast and not
    // the end of the fade.
    panels.showToast->OnGameIconClick();
    panels.showToast->OnAnimationComplete();
    EXPECT_FALSE(panels.toast->activeSelf());
    EndLaunch(ui);
}

}  // namespace
}  // namespace shell
