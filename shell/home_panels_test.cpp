/*
 * Runs the home screen's panels in a small test world: what the builders create and wire, how a
 * pick and an apply change the language, whether the panel texts exist in the listed languages,
 * and how the panels catch up with a localisation manager that wakes late. Each test makes a
 * HomeFixture, which resets the process-wide language state and sets up canvas and controllers;
 * Build() then adds the panels. Taps are simulated by invoking onClick directly, and frames pass
 * when the test asks the world for them. The last test draws to a headless context and saves
 * pictures.
 */
#include "shell/home_panels.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/world.h"
#include "platform/services.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Text;

// These statics outlive a test's objects, so a language applied in one test would carry over into
// the next. The instance pointer is cleared, the id goes back to -1, and both the applied and the
// picked language return to English.
void ResetLanguageState() {
    LocalizationTable::Shared().Reset();
    Localizationmanager::ins = nullptr;
    Localizationmanager::languageid = -1;
    LanguageSelection::languageselectedNumber = Localizationmanager::kEnglish;
    LanguageSelection::currentSelection = Localizationmanager::kEnglish;
}

std::string Table(const char* key, const char* language) {
    const std::string* cell = LocalizationTable::Shared().Cell(key, language);
    return cell ? *cell : std::string();
}

// The component must have a child object named "Text"; a null component gives null, which the
// caller can assert on.
Text* LabelOf(engine::Component* c) {
    return c ? c->transform()->Find("Text")->gameObject()->GetComponent<Text>() : nullptr;
}

// A home screen's canvas, its controller, the localisation manager and the panels.
struct HomeFixture {
    // The resets come before the managers are created, so these do not wake into what an earlier
    // test left. Passing false for withLocalisation leaves that manager out, so a test can create
    // it later. Build() is a separate call, which lets a test set preferences or handlers first.
    explicit HomeFixture(int width = 1080, int height = 1920, bool withLocalisation = true) {
        engine::Screen::SetResolution(width, height, 400);
        engine::Application::SetPersistentDataPath(::testing::TempDir());
        platform::Services::Reset();
        ResetLanguageState();
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        canvasGo->AddComponent<engine::GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        root = engine::RectTransform::Of(canvasGo);
        if (withLocalisation) localisation = GameObject::Create("Localisation")->AddComponent<Localizationmanager>();
        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    // This body runs before the members are destroyed, so the static instance pointer is cleared
    // while the world still exists.
    ~HomeFixture() {
        ResetLanguageState();
        engine::Screen::SetResolution(1080, 1920);
    }
    void Build() { panels = BuildHomePanels(root, ui); }

    engine::testing::World world;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
    Localizationmanager* localisation = nullptr;
    UIManager* ui = nullptr;
    HomePanels panels;
};

TEST(HomePanels, BuildersCreateTheWidgetsAndWireTheManager) {
    HomeFixture home;
    std::vector<std::string> opened;
    // The handler records each address in place of opening it and reports success. It captures the
    // local vector by reference, so it has to be removed again before the test returns.
    engine::SetUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    home.Build();
    HomePanels& p = home.panels;
    for (auto* panel : {p.settingsPanel.get(), p.languagePanel.get(), p.ratePanel.get(), p.toast.get()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf()) << panel->name << " starts hidden";
        EXPECT_EQ(panel->transform()->parent(), home.root);
    }
    EXPECT_EQ(home.ui->RatePanel.get(), p.ratePanel.get());
    EXPECT_EQ(home.ui->NoiternetToast.get(), p.toast.get());
    EXPECT_EQ(home.localisation->Bottomtext.get(), p.bottomText.get());
    EXPECT_EQ(p.bottomText->text, "Our <color=#009DFF>Terms</color> and <color=#009DFF>Privacy Policy</color>");

    struct Labelled {
        engine::Button* button;
        const char* text;
    } labelled[] = {{p.soundButton, "Sound"},
                    {p.vibrationButton, "Vibration"},
                    {p.languageButton, "Language"},
                    {p.rateButton, "Rate Us"},
                    {p.privacyButton, "Privacy Policy"},
                    {p.termsButton, "Terms of Use"},
                    {p.feedbackButton, "Feedback"},
                    {p.applyButton, "Apply"},
                    {p.rateNowButton, "Rate Us"},
                    {p.rateLaterButton, "Later"}};
    for (const Labelled& l : labelled) {
        ASSERT_NE(l.button, nullptr) << l.text;
        ASSERT_NE(LabelOf(l.button), nullptr) << l.text;
        EXPECT_EQ(LabelOf(l.button)->text, l.text);
    }

    // Asserted, since the loop below indexes both vectors with 0 to 18 and would read past the end
    // of a shorter one. The language id is the index in both, and in Languages() too.
    ASSERT_EQ(p.languageButtons.size(), 19u);
    ASSERT_EQ(p.languageList->selectionImage.size(), 19u);
    for (int id = 0; id < 19; ++id) {
        EXPECT_EQ(p.languageButtons[id]->transform()->Find("Name")->gameObject()->GetComponent<Text>()->text,
                  Languages()[id].nativeName);
        EXPECT_EQ(p.languageList->selectionImage[id]->transform()->parent(), p.languageButtons[id]->transform());
    }

    // The controls reach the manager and the panels.
    p.settingsPanel->SetActive(true);
    p.languageButton->onClick.Invoke();
    EXPECT_TRUE(p.languagePanel->activeSelf());
    p.languageCloseButton->onClick.Invoke();
    EXPECT_FALSE(p.languagePanel->activeSelf());
    // Each of these taps records one address and the rate button further down adds the fourth, so
    // the order checked below is privacy, terms, feedback, store.
    p.privacyButton->onClick.Invoke();
    p.termsButton->onClick.Invoke();
    p.feedbackButton->onClick.Invoke();
    p.ratePanel->SetActive(true);
    p.rateNowButton->onClick.Invoke();
    EXPECT_FALSE(p.ratePanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kRateDoneKey), 1);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], UIManager::Link("privacy"));
    EXPECT_EQ(opened[1], UIManager::Link("terms"));
    // rfind with start position 0 can match at the very beginning alone, so this tests the prefix
    // and leaves the subject's wording open.
    EXPECT_EQ(opened[2].rfind("mailto:" + UIManager::Link("feedbackEmail") + "?subject=", 0), 0u);
    EXPECT_EQ(opened[3], UIManager::Link("store"));

    // The sound toggle: the shown settings read the state, a tap flips it.
    EXPECT_EQ(PlayerPrefs::GetInt(Soundmanager::kSoundKey), 1);
    p.soundButton->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt(Soundmanager::kSoundKey), 2);
    EXPECT_EQ(p.soundButton->GetComponent<engine::Image>()->color, Soundmanager::kOffTint);
    // On and off look different: the switch's colour and its knob's end.
    const Soundmanager& sm = *p.soundmanager;
    EXPECT_EQ(sm.soundSwitch.track->color, Soundmanager::kOffTrack);
    EXPECT_EQ(sm.vibrationSwitch.track->color, Soundmanager::kOnTrack);
    // The knob sits left of the centre when off and right of it when on. Vibration is still on
    // here, which shows that the sound tap left the other switch alone.
    EXPECT_LT(sm.soundSwitch.knob->anchoredPosition().x, 0.f);
    EXPECT_GT(sm.vibrationSwitch.knob->anchoredPosition().x, 0.f);
    p.vibrationButton->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt(Soundmanager::kVibrationKey), 2);
    EXPECT_EQ(sm.vibrationSwitch.track->color, Soundmanager::kOffTrack);
    EXPECT_LT(sm.vibrationSwitch.knob->anchoredPosition().x, 0.f);
    // A frame is run so that the button's own colour transition gets a chance to act before the
    // tint is read again.
    home.world.Frame();
    EXPECT_EQ(p.soundButton->GetComponent<engine::Image>()->color, Soundmanager::kOffTint)
        << "the button's own tint leaves the state tint alone";
    p.settingsCloseButton->onClick.Invoke();
    EXPECT_FALSE(p.settingsPanel->activeSelf());
    engine::SetUrlHandler(nullptr);
}

TEST(HomePanels, PickingMarksAndApplyingRelocalises) {
    HomeFixture home;
    home.Build();
    HomePanels& p = home.panels;
    auto markShown = [&](int id) { return p.languageList->selectionImage[id]->activeSelf(); };
    // A list shown for the first time scrolls to the applied language too.
    LanguageSelection::languageselectedNumber = 18;
    // Language 18 is the last entry, so its position is 1 - 18/18 = 0, the bottom of the list.
    // Showing the panel just marks the scroll as pending; the frame that follows runs LateUpdate,
    // which does the scrolling.
    p.languagePanel->SetActive(true);
    home.world.Frame();
    EXPECT_NEAR(p.languageScroll->verticalNormalizedPosition(), 0.f, 0.01f);
    p.languagePanel->SetActive(false);
    LanguageSelection::languageselectedNumber = Localizationmanager::kEnglish;
    EXPECT_EQ(&UIManager::currentSelection, &LanguageSelection::currentSelection);
    p.languagePanel->SetActive(true);
    EXPECT_TRUE(markShown(1));

    // Picking only moves the mark; reopening shows the applied language again.
    p.languageButtons[13]->onClick.Invoke();
    EXPECT_TRUE(markShown(13));
    EXPECT_FALSE(markShown(1));
    EXPECT_EQ(LabelOf(p.applyButton)->text, "Apply");
    p.languagePanel->SetActive(false);
    p.languagePanel->SetActive(true);
    EXPECT_TRUE(markShown(1));
    EXPECT_FALSE(markShown(13));

    struct Case {
        int id;
        const char* table;
        bool rtl;
    } cases[] = {{13, "Japan", false}, {0, "Arabic", true}, {2, "French", false}};
    // The cases share one world, so each starts from the language applied by the one before.
    // French comes after Arabic, which also checks that the right-to-left mark goes away again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        p.languagePanel->SetActive(true);
        p.languageButtons[c.id]->onClick.Invoke();
        p.applyButton->onClick.Invoke();
        EXPECT_FALSE(p.languagePanel->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt(Localizationmanager::kLanguageKey), c.id);
        const std::string prefix = c.rtl ? std::string(Localizationmanager::kRightToLeftMark) : "";
        EXPECT_EQ(LabelOf(p.soundButton)->text, prefix + Table("Sound", c.table));
        EXPECT_EQ(LabelOf(p.applyButton)->text, prefix + Table("Apply", c.table));
        EXPECT_EQ(LabelOf(p.rateLaterButton)->text, prefix + Table("Later", c.table));
        EXPECT_EQ(p.toast->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text,
                  prefix + Table("No Internet Connection", c.table));
        // The legal line puts colour markup around its terms, so the translated term is searched
        // for inside it and not compared with the whole text.
        EXPECT_NE(p.bottomText->text.find(Table("Privacy Policy", c.table)), std::string::npos);
        p.languagePanel->SetActive(true);
        EXPECT_TRUE(markShown(c.id));
        home.world.Frame();
        // The 19 entries have 18 steps between them, and 1 is the top: Arabic (0) expects 1,
        // French (2) about 0.89 and Japanese (13) about 0.28.
        EXPECT_NEAR(p.languageScroll->verticalNormalizedPosition(), 1.f - c.id / 18.f, 0.01f)
            << "the applied language is scrolled into view";
        p.languagePanel->SetActive(false);
    }
}

TEST(HomePanels, EveryLanguageHasEveryPanelText) {
    HomeFixture home;
    home.Build();
    HomePanels& p = home.panels;
    for (const LanguageInfo& language : Languages()) {
        SCOPED_TRACE(language.tableName);
        // A new capture for each language, so a missing translation is reported under the language
        // it belongs to and not under the later ones as well.
        engine::LogCapture log;
        p.languagePanel->SetActive(true);
        p.languageButtons[language.id]->onClick.Invoke();
        p.applyButton->onClick.Invoke();
        EXPECT_EQ(LocalizationTable::Shared().currentLanguage(), language.tableName);
        EXPECT_FALSE(log.Contains("Translation not found")) << "a panel text lacks this language";
        if (language.id != Localizationmanager::kEnglish) {
            EXPECT_NE(LabelOf(p.applyButton)->text, "Apply");
        }
    }
}

TEST(HomePanels, PanelsBuiltBeforeTheLocalisationManagerFollowItOnceItWakes) {
    PlayerPrefs::SetInt(Localizationmanager::kLanguageKey, 2);
    HomeFixture home(1080, 1920, false);
    // The preference has to be in place when the manager is created further down, so it is written
    // once more after the fixture has set up its world.
    PlayerPrefs::SetInt(Localizationmanager::kLanguageKey, 2);  // a French player's next launch
    home.Build();
    HomePanels& p = home.panels;
    EXPECT_EQ(LabelOf(p.applyButton)->text, "Apply");
    // Time passes without a manager, so the waiting texts have to be kept over frames and not
    // dropped after a first attempt.
    home.world.RunFor(0.1f);
    auto* manager = GameObject::Create("Localisation")->AddComponent<Localizationmanager>();
    home.world.Frame();
    EXPECT_EQ(LabelOf(p.applyButton)->text, Table("Apply", "French"));
    EXPECT_EQ(manager->Bottomtext.get(), p.bottomText.get());
    EXPECT_NE(p.bottomText->text.find(Table("Privacy Policy", "French")), std::string::npos);
    // A second change of language shows that the handed-over texts stay registered and were not
    // just translated once.
    p.languagePanel->SetActive(true);
    p.languageButtons[13]->onClick.Invoke();
    p.applyButton->onClick.Invoke();
    EXPECT_EQ(LabelOf(p.soundButton)->text, Table("Sound", "Japan"));
    EXPECT_NE(p.bottomText->text.find(Table("Terms", "Japan")), std::string::npos);
}

// ---------------------------------------------------------------- screenshots

class HomePanelsScreenshot : public ::testing::Test {
protected:
    // The skip ends the test before its body where no context can be made, so a machine without
    // graphics reports it as skipped and not as failed. TearDown still runs after that.
    void SetUp() override {
        std::string why;
        if (!engine::GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    }
    void TearDown() override { engine::GraphicsContext::Shutdown(); }
};

// Tiles of a few games under the panels, as the home screen shows them.
void HomeBackdrop(engine::RectTransform* root) {
    auto* bg = GameObject::Create("Background", root)->AddComponent<engine::RectTransform>();
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSizeDelta({0, 0});
    bg->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.93f, 0.9f, 1.f, 1);
    auto* title = GameObject::Create("Title", root)->AddComponent<engine::RectTransform>();
    title->SetAnchoredPosition({0, 840});
    title->SetSizeDelta({900, 120});
    auto* titleText = title->gameObject()->AddComponent<Text>();
    titleText->text = "Plenivo";
    titleText->fontSize = 80;
    titleText->color = engine::Color(0.25f, 0.2f, 0.5f, 1);
    titleText->alignment = engine::TextAnchor::MiddleCenter;
    const char* games[] = {"Popit Deluxe", "Slime",  "Fidget Spinner", "Bubble Wrap",
                           "Piano",        "Zipper", "Stress Ball",    "Sand Cutting"};
    for (int i = 0; i < 8; ++i) {
        auto* tile = GameObject::Create(games[i], root)->AddComponent<engine::RectTransform>();
        // Integer division makes two columns of four rows: tile 5 gets x 250 and y 560 - 400 * 2 =
        // -240.
        tile->SetAnchoredPosition({i % 2 ? 250.f : -250.f, 560.f - 400.f * (i / 2)});
        tile->SetSizeDelta({460, 360});
        tile->gameObject()->AddComponent<engine::Image>()->color =
            engine::Color::HSVToRGB(static_cast<float>(i) / 8.f, 0.45f, 0.95f);
        auto* label = GameObject::Create("Name", tile)->AddComponent<engine::RectTransform>();
        label->SetAnchors({0, 0}, {1, 0});
        label->SetPivot({0.5f, 0});
        label->SetSizeDelta({0, 90});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->fontSize = 44;
        text->color = engine::Color(0.1f, 0.1f, 0.2f, 1);
        text->alignment = engine::TextAnchor::MiddleCenter;
        // Uses the manager's instance directly, so the fixture must have been built with
        // localisation. Registering the names lets them change with the language between the
        // pictures.
        Localizationmanager::ins->SetAndRegister(text, games[i]);
    }
}

TEST_F(HomePanelsScreenshot, SettingsAndLanguageScreensInEnglishArabicJapanese) {
    // Half the 1080 x 1920 reference in both directions, so the layout keeps its proportions while
    // the pictures have a quarter of the pixels.
    HomeFixture home(540, 960);
    HomeBackdrop(home.root);
    home.Build();
    HomePanels& p = home.panels;
    struct Shot {
        int id;
        const char* name;
    } shots[] = {{1, "english"}, {0, "arabic"}, {13, "japanese"}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        p.languagePanel->SetActive(true);
        p.languageButtons[s.id]->onClick.Invoke();
        p.applyButton->onClick.Invoke();
        p.settingsPanel->SetActive(true);
        // The round before ended with the toast started, and it must not appear in this round's
        // settings picture.
        p.toast->SetActive(false);
        const bool soundOff = s.id == 0;  // one shot shows the switched-off tint
        if (soundOff) p.soundButton->onClick.Invoke();
        home.world.RunFor(0.1f);
        auto settings = engine::ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->SaveToPNG(::testing::TempDir() + "home_settings_" + s.name + ".png"));
        if (soundOff) p.soundButton->onClick.Invoke();

        p.settingsPanel->SetActive(false);
        p.languagePanel->SetActive(true);
        p.ratePanel->SetActive(false);
        home.world.RunFor(0.1f);
        auto language = engine::ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(language);
        EXPECT_TRUE(language->SaveToPNG(::testing::TempDir() + "home_language_" + s.name + ".png"));

        p.languagePanel->SetActive(false);
        p.ratePanel->SetActive(true);
        p.showToast->OnGameIconClick();
        // The longer wait gives the toast's clip, started by OnGameIconClick, time to play before
        // the picture is taken.
        home.world.RunFor(0.6f);
        auto rate = engine::ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(rate);
        EXPECT_TRUE(rate->SaveToPNG(::testing::TempDir() + "home_rate_" + s.name + ".png"));
        p.ratePanel->SetActive(false);
    }
}

}  // namespace
}  // namespace shell
