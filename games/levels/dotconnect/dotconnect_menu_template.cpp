// Dot Connect's menu screens and their designer data: the main menu with its story board, rate
// prompt and exit panel, and the level selection's four panels of five level buttons.
#include <string>

#include "games/common/kit.h"
#include "games/levels/dotconnect/dotconnect_art.h"
#include "games/levels/dotconnect/dotconnect_flow.h"
#include "games/levels/dotconnect/dotconnect_menu.h"

namespace games::Pipweave {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

const Color kInk(0.18f, 0.16f, 0.32f);
const Color kGreen(0.3f, 0.78f, 0.42f);
const Color kBlue(0.3f, 0.6f, 1.f);
const Color kRed(0.95f, 0.36f, 0.4f);
const Color kOrange(1.f, 0.62f, 0.2f);
// One colour per panel, indexed by the p given to BuildLevelPage, so a fifth panel would need a
// fifth entry here.
const Color kPanelColours[4] = {Color(1.f, 0.45f, 0.5f), Color(0.3f, 0.8f, 0.95f), Color(0.45f, 0.85f, 0.45f),
                                Color(1.f, 0.78f, 0.3f)};

// Common look of the text buttons: a tinted pill with a white bold label filling it. The callback
// is moved into the button, so whatever it captures has to outlive this call; the callers below
// capture Refs.
engine::Button* PillButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                           const std::string& label, Color colour, std::function<void()> onClick) {
    auto* b = ui::MakeButton(parent, name, place, art::Pill(), colour, std::move(onClick));
    ui::MakeLabel(b->transform(), "Label", ui::Fill(12), label, 58,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 24});
    return b;
}

// Shared frame of the exit, rate and story panels. Callers put their content on the returned card
// and hand the root to the menu manager, which can then show or hide the whole panel.
ui::Panel Panel(engine::Transform* parent, const std::string& name, engine::Vector2 size) {
    return ui::MakePanel(
        parent, name, size,
        {.backdrop = Color(0.05f, 0.03f, 0.15f, 0.6f), .card = Color(1, 1, 1, 0.97f), .cardSprite = art::Card()});
}

// The game's name over a row of bright dots joined by a path.
void Logo(engine::Transform* parent) {
    auto* logo = ui::MakeRect(parent, "Logo", ui::At({0.5f, 1}, {0, -470}, {900, 360}));
    const Color dots[] = {Color(1, 0.3f, 0.35f), Color(0.2f, 0.9f, 0.95f), Color(0.35f, 0.9f, 0.35f),
                          Color(1, 0.85f, 0.2f), Color(0.7f, 0.35f, 0.8f)};
    // The path is made before the dots, and it spans 640 units, the distance between the centres
    // of the first and last dot.
    ui::MakeImage(logo, "Path", ui::At({0.5f, 0.5f}, {0, -100}, {640, 26}), art::Pill(), Color(1, 1, 1, 0.7f), false);
    // Dots sit 160 apart around the centre: -320, -160, 0, 160 and 320.
    for (int k = 0; k < 5; ++k)
        ui::MakeImage(logo, "Dot" + std::to_string(k),
                      ui::At({0.5f, 0.5f}, {-320.f + 160.f * static_cast<float>(k), -100}, {110, 110}),
                      art::DotSprite(), dots[k], false);
    ui::MakeLabel(logo, "Name", ui::At({0.5f, 0.5f}, {0, 70}, {900, 170}), "Dot Connect", 130,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
}

// Builds one reusable page and appends its parts to the manager's panel list. Texts, icons and
// click handlers here are placeholders: AssignPageToPanel and ShowPanel fill them in for whichever
// page the panel is showing. The order in which children are made matters, since AssignPageToPanel
// finds the stars and markers by child number.
void BuildLevelPage(engine::Transform* parent, int p, LevelSelectionManager* sel) {
    PanelConfig config;
    auto* page = ui::MakeRect(parent, "Page" + std::to_string(p), ui::Fill());
    config.panelObject = page->gameObject();
    // Button centres relative to the middle of the page, running from the top down, so the levels
    // wind from side to side.
    const engine::Vector2 spots[5] = {{-250, 520}, {230, 290}, {-230, 40}, {250, -210}, {-60, -460}};
    for (int i = 0; i < 5; ++i) {
        // The slot: ground, button, trail; then the three stars of a level won (children 3 to 5).
        auto* slot = ui::MakeRect(page, "Slot" + std::to_string(i), ui::At({0.5f, 0.5f}, spots[i], {260, 260}));
        ui::MakeImage(slot, "Ground", ui::Centre({250, 250}), art::DotSprite(), Color(0, 0, 0, 0.18f), false);
        // No click handler yet, because the level behind this button changes with the page;
        // AssignPageToPanel adds one.
        auto* button = ui::MakeButton(slot, "Level", ui::Centre({220, 220}), art::DotSprite(), kPanelColours[p], {});
        if (i < 4) {
            // The trail dot sits halfway to the next button: from (-250, 520) to (230, 290) the
            // step is (480, -230), so the dot is offset by (240, -115).
            const engine::Vector2 d = spots[i + 1] - spots[i];
            ui::MakeImage(slot, "Trail", ui::Centre({30, 30}, d * 0.5f), art::DotSprite(), Color(1, 1, 1, 0.6f), false);
        } else {
            // The last button has no next one to lead to, but an empty rect still takes child
            // place 2. Without it the stars would slide down to 2 to 4 and AssignPageToPanel would
            // switch the wrong children.
            ui::MakeRect(slot, "Trail", ui::Centre({0, 0}));
        }
        // The stars stand at x -75, 0 and 75, with the middle one 15 units lower, which gives a
        // slight arc under the button.
        for (int s = 0; s < 3; ++s)
            ui::MakeImage(slot, "Star" + std::to_string(s),
                          ui::Centre({70, 70}, {-75.f + 75.f * static_cast<float>(s), s == 1 ? -125.f : -110.f}),
                          art::Star(), Color::white, false);
        // The button's markers: the check of a level won (0) and the ring of the current level (1).
        auto* done = ui::MakeImage(button->transform(), "Done", ui::At({1, 1}, {-30, -30}, {80, 80}), art::Check(),
                                   Color::white, false);
        // Both markers start hidden; AssignPageToPanel shows the one that fits the level's state.
        done->gameObject()->SetActive(false);
        auto* ring = ui::MakeImage(button->transform(), "Current", ui::Centre({290, 290}), art::BlastRing(),
                                   Color(1, 1, 0.6f), false);
        ring->gameObject()->SetActive(false);
        // Made after the two markers so that they keep child places 0 and 1. It has no sprite
        // until a page is assigned.
        auto* status = ui::MakeImage(button->transform(), "Status", ui::At({0.5f, 0}, {0, 10}, {70, 70}), nullptr,
                                     Color::white, false);
        auto* number = ui::MakeLabel(button->transform(), "Number", ui::Fill(), "1", 84,
                                     {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
        config.levelButtons.push_back({button, number, status});
    }
    // The arrows get their handlers in ShowPanel, which also disables them at the first and last
    // page.
    config.backButton =
        ui::MakeButton(page, "Back", ui::At({0, 0}, {140, 380}, {170, 170}), art::Arrow(true), Color::white, {});
    config.nextButton =
        ui::MakeButton(page, "Next", ui::At({1, 0}, {-140, 380}, {170, 170}), art::Arrow(false), Color::white, {});
    config.completedSprite = art::Star();
    config.currentSprite = art::DotSprite();
    config.lockedSprite = art::Lock();
    // Pages start hidden, and ShowPanel activates the one it needs.
    page->gameObject()->SetActive(false);
    // The position in this list is the panel number ShowPanel computes, so pages must be built in
    // order of p.
    sel->panelConfigs.push_back(std::move(config));
}

}  // namespace

// Adds a chooser to the given object and returns it as a plain pointer to that object's component.
// Nothing is drawn here: the picture is set when the component starts or when
// SetBackgroundForLevel is called.
BackgroundManager* AddLevelBackground(GameObject* level, engine::SpriteRenderer* backdrop, engine::Camera* camera) {
    auto* bg = level->AddComponent<BackgroundManager>();
    bg->backgroundRenderers = backdrop;
    bg->sky = camera;
    // Pictures and sky colours are pushed in step, because SetBackgroundForLevel uses one index
    // for both lists.
    for (int i = 0; i < art::kBackgrounds; ++i) {
        bg->bgs.push_back(art::Background(i));
        bg->skies.push_back(art::BackgroundTop(i));
    }
    return bg;
}

// Builds both screens under the given screen rect, wires their buttons, and returns the function
// that brings the menu back after a level. The level selection and the HUD are left hidden. Going
// into a level is handled by the spawner's event, not by the Play button, so the menus give way
// however the level was started.
MenuParts BuildMenus(GameObject* root, engine::RectTransform* screen, engine::Camera* camera,
                     engine::SpriteRenderer* backdrop, GameObject* hud) {
    // The main menu.
    auto* menuRect = ui::MakeRect(screen, "MainMenu", ui::Fill());
    GameObject* menuGo = menuRect->gameObject();
    auto* menu = menuGo->AddComponent<MainMenuManager>();
    // While the menu shows, the back key is the menu's: it opens and closes the exit panel.
    menuGo->AddComponent<shell::GameBackKey>();
    BackgroundManager* bg = AddLevelBackground(menuGo, backdrop, camera);
    Logo(menuRect);
    auto* coins = ui::MakeImage(menuRect, "Coins", ui::At({0.5f, 1}, {0, -110}, {300, 96}), art::Pill(),
                                Color(0.12f, 0.1f, 0.28f, 0.72f), false);
    ui::MakeImage(coins->transform(), "Coin", ui::At({0, 0.5f}, {48, 0}, {76, 76}), art::Coin(), Color::white, false);
    auto* coinText = ui::MakeLabel(coins->transform(), "CoinsText", ui::At({0.5f, 0.5f}, {30, 0}, {200, 80}), "0", 52,
                                   {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    menu->coinsTexts = {coinText};

    auto* levelsRect = ui::MakeRect(screen, "LevelSelection", ui::Fill());
    GameObject* levelsGo = levelsRect->gameObject();
    // Refs to both screens are taken before any button is made, since the callbacks run long after
    // this function returns and must test that the screens still exist.
    engine::Ref<GameObject> menuRef = menuGo, levelsRef = levelsGo;
    // Play sets no level number, so gameplay starts with the one Database already holds; the level
    // buttons store theirs first.
    PillButton(menuRect, "Play", ui::At({0.5f, 0.5f}, {0, -120}, {560, 170}), "Play", kGreen, [] {
        if (SceneSwitcher* s = SceneSwitcher::Instance.get()) s->LoadGameplay();
    });
    // Turning the selection on runs its OnEnable, which works out the unlocked level and opens the
    // page that holds it.
    PillButton(menuRect, "Levels", ui::At({0.5f, 0.5f}, {0, -330}, {560, 150}), "Levels", kBlue, [menuRef, levelsRef] {
        PlayClick();
        if (menuRef) menuRef->SetActive(false);
        if (levelsRef) levelsRef->SetActive(true);
    });
    engine::Ref<MainMenuManager> m = menu;

    ui::Panel exit = Panel(menuRect, "ExitPanel", {820, 560});
    ui::MakeLabel(exit.card, "Title", ui::At({0.5f, 1}, {0, -110}, {700, 100}), "Leave the game?", 72,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    PillButton(exit.card, "Stay", ui::At({0.5f, 0}, {-190, 130}, {320, 130}), "Stay", kGreen, [m] {
        if (auto* x = m.get()) x->ContinueGame();
    });
    PillButton(exit.card, "Leave", ui::At({0.5f, 0}, {190, 130}, {320, 130}), "Leave", kRed, [m] {
        if (auto* x = m.get()) x->ExitGame();
    });
    menu->exitPanel = exit.root;

    ui::Panel rate = Panel(menuRect, "RatePanel", {860, 620});
    ui::MakeLabel(rate.card, "Title", ui::At({0.5f, 1}, {0, -110}, {760, 100}), "Enjoying Dot Connect?", 64,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    for (int s = 0; s < 5; ++s)
        ui::MakeImage(rate.card, "Star" + std::to_string(s),
                      ui::At({0.5f, 0.5f}, {-240.f + 120.f * static_cast<float>(s), 20}, {100, 100}), art::Star(),
                      Color::white, false);
    // Rate registers the click and then makes the same RateUs call that Later makes on its own.
    PillButton(rate.card, "Rate", ui::At({0.5f, 0}, {-190, 120}, {320, 130}), "Rate", kOrange, [m] {
        if (auto* x = m.get()) {
            x->RateusClick();
            x->RateUs();
        }
    });
    PillButton(rate.card, "Later", ui::At({0.5f, 0}, {190, 120}, {320, 130}), "Later", kBlue, [m] {
        if (auto* x = m.get()) x->RateUs();
    });
    menu->rateusPanel = rate.root;

    ui::Panel story = Panel(menuRect, "StoryBoard", {900, 1000});
    ui::MakeLabel(story.card, "Title", ui::At({0.5f, 1}, {0, -110}, {800, 100}), "Welcome!", 80,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    ui::MakeLabel(story.card, "Text", ui::At({0.5f, 0.5f}, {0, 60}, {780, 420}),
                  "Drag across dots of one colour to link them. Close a loop to clear every dot of that colour. "
                  "Break the ice, bring the water through, and reach every goal before your moves run out.",
                  46, {.color = kInk, .minSize = 28});
    // StoryCompleted stores the flag as well as hiding the board, so the welcome does not return
    // at the next start.
    PillButton(story.card, "Go", ui::At({0.5f, 0}, {0, 130}, {460, 140}), "Let's go", kGreen, [m] {
        PlayClick();
        if (auto* x = m.get()) x->StoryCompleted();
    });
    menu->storyBoard = story.root;

    // The level selection: four panels take the twenty pages in turn.
    ui::MakeLabel(levelsRect, "Title", ui::At({0.5f, 1}, {0, -140}, {800, 120}), "Levels", 100,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    // The manager must exist before the pages, because BuildLevelPage pushes each panel into it.
    auto* sel = levelsGo->AddComponent<LevelSelectionManager>();
    // Four matches the manager's default numberOfPanels and the number of panel colours; change
    // the three together.
    for (int p = 0; p < 4; ++p) BuildLevelPage(levelsRect, p, sel);
    PillButton(levelsRect, "BackToMenu", ui::At({0.5f, 0}, {0, 180}, {420, 130}), "Menu", kRed, [menuRef, levelsRef] {
        PlayClick();
        if (levelsRef) levelsRef->SetActive(false);
        if (menuRef) menuRef->SetActive(true);
    });
    // Hidden only after the pages are built, so the player begins at the main menu.
    levelsGo->SetActive(false);
    hud->SetActive(false);

    engine::Ref<GameObject> hudRef = hud;
    engine::Ref<MainMenuManager> menuMgr = menu;
    engine::Ref<BackgroundManager> bgRef = bg;
    auto* spawner = root->GetComponentInChildren<GamePrefabSpawner>(true);
    // If no spawner is found under root, nothing is hooked up and the menus stay as they are when
    // a level begins.
    if (spawner)
        spawner->onSpawnEvent.push_back([menuRef, levelsRef, hudRef] {
            if (menuRef) menuRef->SetActive(false);
            if (levelsRef) levelsRef->SetActive(false);
            if (hudRef) hudRef->SetActive(true);
        });
    MenuParts parts;
    // Undoes what the spawn event did, then refreshes what a level can have changed: the coin
    // count and the background of the stored level number. The Refs are captured by value, so the
    // host may keep this function after BuildMenus has returned.
    parts.ShowMenu = [menuRef, levelsRef, hudRef, menuMgr, bgRef] {
        if (hudRef) hudRef->SetActive(false);
        if (levelsRef) levelsRef->SetActive(false);
        if (menuRef) menuRef->SetActive(true);
        if (auto* x = menuMgr.get()) x->UpdateCoins();
        if (auto* b = bgRef.get()) b->SetBackgroundForLevel(Database::levelNumber());
    };
    return parts;
}

}  // namespace games::Pipweave
