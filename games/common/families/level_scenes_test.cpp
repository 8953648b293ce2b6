// The level games' scenes load inside the game's own tree: progress with held activation, restarts
// of the game's own scene, the sound component and the connectivity checker kept across the game's
// loads and gone with it, the menu's back key, exit and frame rate, and the dot switcher's loading
// screen, which goes once the level or the menu is back.
#include "games/common/families/level_scenes.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/synth.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"
#include "engine/ui/builders.h"
#include "games/common/families/level_menus.h"
#include "games/common/families/level_sound.h"
#include "games/common/game_canvas.h"
#include "games/common/registration.h"
#include "games/common/settings.h"
#include "games/common/sounds.h"
#include "games/common/testing/game_world.h"

namespace games::kit {
namespace {

using engine::GameObject;

class TrialMenu : public LevelMainMenu<Spyglen::Database> {
public:
    // Starting does nothing but set the frame rate, which gives the first test a setting to see
    // changed on entry (60) and given back on leaving.
    void Start() override { SetFPS(); }
};

// A made-up level game: a menu scene (sound with music, checker, switcher, menu with its exit
// panel) and a gameplay scene.
void RegisterTrialGame() {
    // The fixture calls this once per test, while the registry outlives a single test, so a second
    // call has to stop here instead of registering the same game twice.
    if (shell::GameRegistry::Find("Level Kit Trial")) return;
    engine::Assets::RegisterTemplate("LevelKitTrial/Menu", [](engine::TemplateBuilder& b) {
        GameObject* menu = b.Object("Menu");
        GameObject* sound = b.Child(menu, "Sound");
        auto* manager = sound->AddComponent<LevelSoundManager>();
        // Both sources start without a clip: effects are handed over per call by `PlaySFX`, and
        // the music clip is set by the fade-in. Only the music source loops.
        manager->sfxSource = AddSound(sound, nullptr);
        manager->musicSource = AddSound(sound, nullptr, {.loop = true});
        manager->buttonClick = engine::synth::Click();
        b.Child(menu, "Checker")->AddComponent<Spyglen::InternetChecker>();
        GameObject* canvas = b.Child(menu, "Canvas");
        AddGameCanvas(canvas);
        auto* switcher = canvas->AddComponent<Spyglen::SceneSwitcher>();
        GameObject* loading = engine::ui::MakeRect(canvas, "Loading", engine::ui::Fill())->gameObject();
        // Hidden in the template, so a visible screen later in the test can only come from a load
        // request.
        loading->SetActive(false);
        switcher->loadingScreen = loading;
        switcher->loadingText = engine::ui::MakeLabel(loading, "Percent", engine::ui::Fill(), "", 40);
        auto* menuManager = canvas->AddComponent<TrialMenu>();
        canvas->AddComponent<shell::GameBackKey>();
        auto panel = engine::ui::MakePanel(canvas, "ExitPanel", {600, 400});
        menuManager->exitPanel = panel.root;
        return menu;
    });
    engine::Assets::RegisterTemplate("LevelKitTrial/Play", [](engine::TemplateBuilder& b) {
        GameObject* play = b.Object("Play");
        GameObject* canvas = b.Child(play, "Canvas");
        AddGameCanvas(canvas);
        // This switcher has no loading screen, bar or text, so the restart and the way back to the
        // menu are also tried with those references empty. Its `Awake` takes over `Instance`, and
        // the menu switcher's `OnDestroy` leaves that alone because it clears only its own entry.
        canvas->AddComponent<Spyglen::SceneSwitcher>();
        return play;
    });
    RegisterGame(
        {.name = "Level Kit Trial",
         .build =
             [](engine::TemplateBuilder& b) {
                 GameObject* root = b.Object("LevelKitTrial");
                 auto* group = root->AddComponent<LevelSceneGroup>();
                 group->scenes = {{"01_MainMenu", "LevelKitTrial/Menu"}, {"02_Gameplay", "LevelKitTrial/Play"}};
                 group->startScene = "01_MainMenu";
                 return root;
             },
         .homeCategory = shell::MiniGameData::Category::Puzzle},
        "levels");
}

class LevelScenesTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so this has to stay above `w`. The
    // comma expression runs the registration and then yields true.
    bool registered = (RegisterTrialGame(), true);  // before the world builds the home's tiles
    testing::GameWorld w;
};

TEST_F(LevelScenesTest, ScenesLoadInsideTheGameAndWhatIsKeptGoesWithIt) {
    ASSERT_TRUE(w.AtHome()) << w.failure();
    // Taken at home, before the game has touched anything, so the comparison at the end covers the
    // whole visit.
    const SettingsSnapshot before = SettingsSnapshot::Capture();
    const std::string homeScene = engine::SceneManager::GetActiveScene().name();
    GameObject* tree = w.EnterFromTile("Level Kit Trial");
    ASSERT_TRUE(tree) << w.failure();
    auto* group = tree->GetComponent<LevelSceneGroup>();
    ASSERT_TRUE(group && group->IsLoaded("01_MainMenu"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // Held as `Ref`s, not raw pointers: after the exit they are expected to test false, which a
    // raw pointer to a destroyed component could not show.
    engine::Ref<LevelSoundManager> sound = LevelSoundManager::instance;
    engine::Ref<Spyglen::InternetChecker> checker = Spyglen::InternetChecker::Instance;
    ASSERT_TRUE(sound && checker);
    // The template puts the sound object under "Menu", so finding it below the keep area shows
    // that its `Awake` moved it there.
    EXPECT_TRUE(sound->transform()->IsChildOf(group->KeepArea()->transform()));
    sound->PlayMusicWithFade(engine::synth::Tone({.seconds = 2}, "TrialMusic"));
    w.Frame();
    EXPECT_TRUE(sound->musicSource->isPlaying());

    // The gameplay scene: the bar counts up, and the scene comes only once the text reads 100%.
    auto* switcher = Spyglen::SceneSwitcher::Instance.get();
    ASSERT_TRUE(switcher);
    // The text belongs to the menu scene and goes with it when the single load replaces that
    // scene, hence the `Ref` and the check before each read.
    engine::Ref<engine::Text> percent = switcher->loadingText;
    switcher->LoadGameplay();
    EXPECT_TRUE(switcher->loadingScreen->activeSelf());
    std::vector<std::string> seen;
    // Each sample is taken before its frame runs. The first is therefore the text just as
    // `LoadGameplay` left it, and the last is what stood right before the gameplay scene came.
    while (!group->IsLoaded("02_Gameplay") && seen.size() < 120) {
        if (percent) seen.push_back(percent->text);
        w.Frame();
    }
    ASSERT_TRUE(group->IsLoaded("02_Gameplay"));
    EXPECT_FALSE(group->IsLoaded("01_MainMenu"));
    // With `loadSeconds` at 0.4 the load spans several frames, and fewer than three samples would
    // mean the scene came without visible progress.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "0%");
    EXPECT_EQ(seen.back(), "100%");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), homeScene) << "the home is never unloaded";
    EXPECT_TRUE(sound) << "kept across the game's own loads";
    EXPECT_TRUE(checker);

    // A restart reloads the game's own scene; back on the menu, the menu's own sound copy goes.
    Spyglen::SceneSwitcher::Instance->RestartScene();
    // The gameplay scene is already the active one, so this condition can hold before the reload
    // is done. The second that follows leaves room for the 0.4 second load.
    ASSERT_TRUE(w.RunUntil([&] { return group->ActiveScene() == "02_Gameplay" && Spyglen::SceneSwitcher::Instance; }));
    w.RunFor(1.f);
    // A single load replaces the group's scenes even when it reloads the same one, so the name is
    // listed once, not twice.
    EXPECT_EQ(group->LoadedScenes(), std::vector<std::string>{"02_Gameplay"});
    Spyglen::SceneSwitcher::Instance->LoadMainMenuScene();
    ASSERT_TRUE(w.RunUntil([&] { return group->IsLoaded("01_MainMenu"); }));
    // The fresh menu's sound copy asks for its own destruction in `Awake`, and this frame lets
    // that take effect before the copies are counted.
    w.Frame();
    EXPECT_EQ(LevelSoundManager::instance.get(), sound.get());
    EXPECT_EQ(group->KeepArea()->GetComponentsInChildren<LevelSoundManager>().size(), 1u);
    EXPECT_EQ(Spyglen::InternetChecker::Instance.get(), checker.get());

    // The back key is the menu's: it toggles the exit panel, and the game stays.
    auto* menu = tree->GetComponentInChildren<TrialMenu>();
    ASSERT_TRUE(menu && menu->exitPanel);
    // Two presses: the first shows the panel, the second hides it. The key is released for a frame
    // in between so that the second counts as a new press.
    for (bool shown : {true, false}) {
        w.input().KeyDown(engine::KeyCode::Escape);
        w.Frame();
        w.input().KeyUp(engine::KeyCode::Escape);
        w.Frame();
        EXPECT_EQ(menu->exitPanel->activeSelf(), shown);
        EXPECT_EQ(w.game(), tree);
    }
    // The exit panel leaves the game, not the app.
    menu->ExitGame();
    ASSERT_TRUE(w.RunUntil([&] { return w.AtHome(); }, 600));
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(sound) << "no game music over the home";
    EXPECT_FALSE(checker);
    // The looping track started above was never stopped by the test, so a source that outlived the
    // tree would still hold a voice here.
    EXPECT_EQ(w.Count().voices, 0);
    EXPECT_EQ(before.Differences(SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the frame rate given back";
}

TEST_F(LevelScenesTest, LeavingFromALoadingScreenLeavesTheHomeIntact) {
    ASSERT_TRUE(w.AtHome()) << w.failure();
    GameObject* tree = w.EnterFromTile("Level Kit Trial");
    ASSERT_TRUE(tree) << w.failure();
    Spyglen::SceneSwitcher::Instance->LoadGameplay();
    // One frame is far less than the 0.4 second load, so the player leaves while the operation is
    // still pending.
    w.Frame();
    ASSERT_TRUE(w.PressHome()) << w.failure();
    ASSERT_TRUE(w.RunUntil([&] { return w.AtHome(); }, 600));
    // Longer than the load would have needed, so a pending load that had survived the exit would
    // have had time to build its scene.
    w.RunFor(1.f);
    EXPECT_TRUE(w.AtHome());
    // The template's object name and the scene's name are both looked up, so a leftover shows
    // under either.
    EXPECT_EQ(w.Find("Play"), nullptr);
    EXPECT_EQ(w.Find("02_Gameplay"), nullptr) << "a load in flight goes with the game";
    EXPECT_EQ(w.Errors(), std::vector<std::string>{});
}

// The dot game's switcher: its loading screen goes once the level stands again or the menu is back,
// and after a time-out when neither comes.
TEST(DotSceneSwitcher, TheLoadingScreenGoesOnceTheLevelOrTheMenuIsBack) {
    engine::testing::World world;
    engine::LogCapture log;
    auto* host = GameObject::Create("Host");
    auto* screen = GameObject::Create("Loading", host->transform());
    screen->SetActive(false);
    auto* switcher = host->AddComponent<Pipweave::SceneSwitcher>();
    switcher->loadingScreen = screen;
    bool levelStands = false, menuShown = false;
    int rebuilt = 0, backs = 0;
    // Returning true tells the switcher that a level manager took the request, so it then waits
    // for `levelReady`.
    switcher->rebuildLevel = [&] {
        ++rebuilt;
        return true;
    };
    switcher->backToMenu = [&] {
        ++backs;
        return true;
    };
    switcher->levelReady = [&] { return levelStands; };
    switcher->menuReady = [&] { return menuShown; };

    switcher->LoadScene("02_Gameplay");
    EXPECT_EQ(rebuilt, 1);
    // One second is past the 0.3 second minimum and short of the 5 second time-out, so only
    // `levelReady` can be holding the screen up.
    world.RunFor(1.f);
    EXPECT_TRUE(screen->activeSelf()) << "the level is not there yet";
    levelStands = true;
    world.Frame();
    world.Frame();
    EXPECT_FALSE(screen->activeSelf());

    // Index 0 leads to the menu, where "02_Gameplay" led to a rebuild.
    switcher->LoadScene(0);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(screen->activeSelf());
    menuShown = true;
    // The menu counts as back at once, but the screen still owes its 0.3 second minimum; 0.4
    // seconds covers that.
    world.RunFor(0.4f);
    EXPECT_FALSE(screen->activeSelf());

    // Still true from the first part, this would let the screen go early and the time-out would
    // not be reached.
    levelStands = false;
    switcher->RestartScene();
    world.RunFor(switcher->readyTimeoutSeconds + 0.2f);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(log.Contains("did not come back in time"));

    switcher->rebuildLevel = nullptr;  // no level manager yet
    switcher->LoadGameplay();
    // `levelStands` is still false and the 5 second time-out is far off, so the screen goes
    // because nobody handled the request.
    world.RunFor(0.4f);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(log.Contains("No level manager"));
}

TEST(LevelSceneBits, TheFakeBarFillsInItsTimeAndTheSoundFadesFollowTheClock) {
    engine::testing::World world;
    auto* go = GameObject::Create("Bits");
    auto* text = go->AddComponent<engine::Text>();
    auto* bar = go->AddComponent<FakeLoadingBar>();
    // No slider is set, so the bar has to work with the text alone. After 1 of its 3 seconds the
    // text reads 33%, and after 3.1 seconds 100%.
    bar->progressText = text;
    world.RunFor(1.f);
    EXPECT_EQ(text->text, "33%");
    world.RunFor(2.1f);
    EXPECT_EQ(text->text, "100%");

    auto* sound = go->AddComponent<LevelSoundManager>();
    sound->musicSource = AddSound(go, nullptr);
    sound->PlayMusicWithFade(engine::synth::Tone({.seconds = 5}));
    EXPECT_TRUE(sound->musicSource->isPlaying());
    // The fade takes its first step inside the call: with a 1 second fade and a frame of 0.02
    // seconds, the volume is already 0.02.
    EXPECT_NEAR(sound->musicSource->volume, world.time().deltaTime / sound->fadeDuration, 1e-4);
    world.RunFor(1.05f);
    EXPECT_EQ(sound->musicSource->volume, 1.f);
    sound->PlayMusicWithFade(engine::synth::Tone({.seconds = 5}, "Second"));
    // Half of the 1 second fade-out leaves the volume near 0.5, with the old clip still in place.
    world.RunFor(0.5f);
    EXPECT_LT(sound->musicSource->volume, 0.6f) << "the old music fades out first";
    EXPECT_NE(sound->musicSource->clip->name, "Second");
    // Together with the half second before, this makes 2.1 seconds, enough for one second out and
    // one second in.
    world.RunFor(1.6f);
    EXPECT_EQ(sound->musicSource->clip->name, "Second");
    EXPECT_EQ(sound->musicSource->volume, 1.f);
    sound->StopMusicWithFade();
    world.RunFor(1.05f);
    EXPECT_FALSE(sound->musicSource->isPlaying());
    // Stopping puts the volume back to full, so the source is not left silent for its next use.
    EXPECT_EQ(sound->musicSource->volume, 1.f);
}

TEST(LevelSoundSettings, TheSwitchesStoreTheMixerLevelAndShowTheirIcons) {
    engine::testing::World world;
    auto* go = GameObject::Create("Settings");
    auto* settings = go->AddComponent<LevelSettingsManager>();
    LevelMixers mixers = MakeLevelMixers("Trial");
    settings->musicAudioMixer = mixers.music;
    settings->sfxAudioMixer = mixers.sfx;
    settings->musicOn = GameObject::Create("MusicOn");
    settings->musicOff = GameObject::Create("MusicOff");
    settings->soundOn = GameObject::Create("SoundOn");
    settings->soundOff = GameObject::Create("SoundOff");
    // The panel's `Start` runs in this frame and sets the icons; with nothing stored, both
    // switches read as on.
    world.Frame();
    EXPECT_TRUE(settings->musicOn->activeSelf());
    EXPECT_FALSE(settings->musicOff->activeSelf());
    EXPECT_TRUE(settings->soundOn->activeSelf());
    settings->SetMusicVolume(false);
    EXPECT_EQ(Pipweave::Database::music(), -80.f);
    // Starts at 0, the level for on, so -80 can only have come from the mixer.
    float level = 0;
    ASSERT_TRUE(mixers.music->GetFloat("volume", level));
    EXPECT_EQ(level, -80.f);
    EXPECT_FALSE(settings->musicOn->activeSelf());
    EXPECT_TRUE(settings->musicOff->activeSelf());
    EXPECT_TRUE(settings->soundOn->activeSelf());
    // Off comes first, so the 0 read below shows that the second call replaced a stored -80.
    settings->SetSFXVolume(false);
    settings->SetSFXVolume(true);
    EXPECT_EQ(Spyglen::Database::sfx(), 0.f);
}

}  // namespace
}  // namespace games::kit
