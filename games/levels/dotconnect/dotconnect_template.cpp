// Dot Connect's trees and their designer data: the host (camera, background, sounds, power-ups,
// spawner, switcher and loading screen, menus) and the level template it builds every level from
// (board with its tile and dot templates, selector, loader, missions, level manager, the level's
// panels); its icon and its registration.
#include <string>

#include "engine/physics2d/physics2d.h"
#include "engine/ui/canvas.h"
#include "games/common/kit.h"
#include "games/levels/dotconnect/dotconnect.h"
#include "games/levels/dotconnect/dotconnect_art.h"
#include "games/levels/dotconnect/dotconnect_flow.h"
#include "games/levels/dotconnect/dotconnect_menu.h"

namespace games::Pipweave {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

// Text colour for the light surfaces: the cards, the moves pill and the gold reward pill. Labels
// on the dark top bar, on the coins pill and on the coloured buttons use white instead, so text
// moved between the two kinds of surface needs its colour changed as well.
const Color kInk(0.18f, 0.16f, 0.32f);
const Color kCard(1, 1, 1, 0.97f);
const Color kGreen(0.3f, 0.78f, 0.42f);
const Color kOrange(1.f, 0.62f, 0.2f);
const Color kBlue(0.3f, 0.6f, 1.f);
const Color kRed(0.95f, 0.36f, 0.4f);
// A dot is smaller than its tile so that the ground stays visible around it. Centred on the same
// point, the two leave a rim of (1.04 - 0.82) / 2 = 0.11 on each side.
constexpr float kDotSize = 0.82f;
constexpr float kTileSize = 1.04f;

// Prepares an object as a portrait canvas; the rect transform goes on first. The sorting order
// decides which screen covers which. The host's screens use 0, the level's screen 5, the canvas
// for buy panels 10 and the loading screen 20, so a new canvas has to be placed between those
// numbers.
engine::Canvas* AddCanvas(GameObject* go, int sortingOrder) {
    go->AddComponent<engine::RectTransform>();
    return shell::AddPortraitCanvas(go, sortingOrder);
}

// Makes the tinted pill with a bold white label that nearly every panel button uses. The handler
// is moved into the button. The button is returned because some callers add a coin image to it or
// keep its object to switch it later.
engine::Button* PillButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                           const std::string& label, Color colour, std::function<void()> onClick) {
    auto* b = ui::MakeButton(parent, name, place, art::Pill(), colour, std::move(onClick));
    ui::MakeLabel(b->transform(), "Label", ui::Fill(12), label, 54,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 24});
    return b;
}

engine::Text* Title(engine::Transform* parent, const std::string& name, const ui::Place& place, const std::string& text,
                    int size = 76) {
    return ui::MakeLabel(parent, name, place, text, size,
                         {.color = kInk, .fontStyle = engine::FontStyle::Bold, .minSize = 30});
}

// Gives the game's panels one dark backdrop and one card style. In the result, root is the object
// to switch on and off, while card is the parent for titles and buttons. Hiding just the card
// would leave the backdrop on screen.
ui::Panel Panel(engine::Transform* parent, const std::string& name, engine::Vector2 size) {
    return ui::MakePanel(parent, name, size,
                         {.backdrop = Color(0.05f, 0.03f, 0.15f, 0.6f), .card = kCard, .cardSprite = art::Card()});
}

// ---------------------------------------------------------------- the level's parts

GameObject* BuildDotTemplate(engine::Transform* holder, DotColor colour) {
    // Builds one colour's dot from the shared white-tinted sprite, so the colours differ in tint
    // and name alone. Order 3 puts the dot above the tile ground (0), water (1) and the path line
    // (2), but under the ice (6). Creating the cross before the ring is what gives them child
    // indexes 0 and 1, so a new child belongs after them.
    auto* sprite = kit::MakeSprite(std::string("Dot") + ColorName(colour), holder, Vector3::zero, {kDotSize, kDotSize},
                                   art::DotSprite(), DisplayColor(colour), 3);
    GameObject* go = sprite->gameObject();
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* dot = go->AddComponent<Dot>();
    dot->spriteRenderer = sprite;
    dot->removeSound = art::RemovePops();
    dot->audioSource = kit::AddSound(go, art::SpawnTick(), {.volume = 0.4f});
    // Child 0: the cross a row-and-column clear leaves; child 1: the ring a clear flashes out.
    auto* cross = kit::MakeSprite("Cross", go->transform(), Vector3::zero, {1, 1}, art::CrossBlast(), Color::white, 8);
    // With a local scale of one, the effect takes its scale from the dot alone and grows or
    // shrinks with it.
    cross->transform()->SetLocalScale(Vector3::one);
    cross->gameObject()->SetActive(false);
    auto* ring = kit::MakeSprite("Blast", go->transform(), Vector3::zero, {1, 1}, art::BlastRing(), Color::white, 7);
    ring->transform()->SetLocalScale(Vector3::one);
    ring->gameObject()->SetActive(false);
    return go;
}

// Builds the tile as a ground sprite with four hidden overlays at its centre. The sorting orders
// wrap around the dot's 3: water and hole at 1 lie beneath a dot, ice at 6 covers it, and the
// shards at 7 fly over the ice. Changing one of them means checking it against the dot and the
// line too.
GameObject* BuildTileTemplate(engine::Transform* holder) {
    auto* ground =
        kit::MakeSprite("Tile", holder, Vector3::zero, {kTileSize, kTileSize}, art::TileGround(), Color::white, 0);
    GameObject* go = ground->gameObject();
    auto* tile = go->AddComponent<Tile>();
    tile->background = ground;
    // Makes one overlay and leaves it inactive, so a fresh tile shows plain ground until an
    // overlay is switched on. It returns the object, not the renderer, because the tile's fields
    // hold objects.
    auto child = [&](const std::string& name, std::shared_ptr<engine::Sprite> s, int order) {
        auto* sr = kit::MakeSprite(name, go->transform(), Vector3::zero, {1, 1}, std::move(s), Color::white, order);
        sr->transform()->SetLocalScale(Vector3::one);
        sr->gameObject()->SetActive(false);
        return sr->gameObject();
    };
    tile->waterOverlay = child("Water", art::Water(false, false, false, false), 1);
    tile->breakableOverlay = child("Ice", art::Ice(), 6);
    tile->notPlaceableIcon = child("Hole", art::Hole(), 1);
    tile->shards = child("Shards", art::IceShards(), 7);
    // The single-edge lines show the order of the four flags: top, down, left, right. The
    // two-sided names run the other way round: twoSideDownLeft sets top and right, and
    // twoSideTopRight sets down and left. Each of them names the corner opposite its flags, so
    // read the flags, not the name, when replacing a sprite.
    tile->singleSprite = art::Water(false, false, false, false);
    tile->centerSprite = art::Water(true, true, true, true);
    tile->topEdgeSprite = art::Water(true, false, false, false);
    tile->downEdgeSprite = art::Water(false, true, false, false);
    tile->leftEdgeSprite = art::Water(false, false, true, false);
    tile->rightEdgeSprite = art::Water(false, false, false, true);
    tile->twoSideDownLeft = art::Water(true, false, false, true);
    tile->twoSideDownRight = art::Water(true, false, true, false);
    tile->twoSideTopLeft = art::Water(false, true, false, true);
    tile->twoSideTopRight = art::Water(false, true, true, false);
    return go;
}

// A goal display: the goal's icon with its count beside it.
GameObject* BuildGoalTemplate(engine::Transform* holder, const std::string& name, std::shared_ptr<engine::Sprite> icon,
                              Color tint) {
    auto* slot = ui::MakeRect(holder, name, ui::Centre({200, 150}));
    ui::MakeImage(slot, "Icon", ui::At({0.5f, 0.5f}, {0, 22}, {96, 96}), std::move(icon), tint, false);
    // "0/0" is a placeholder that shows the format, a count out of a total, until the real numbers
    // are written.
    ui::MakeLabel(slot, "Count", ui::At({0.5f, 0.5f}, {0, -52}, {200, 56}), "0/0", 44,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    return slot->gameObject();
}

// Registers one goal display for each kind of mission. Colour goals get one entry per dot colour,
// which relies on the DotColor values running from 0 to kDotColors - 1. Ice and water goals have
// no colour of their own, so Red merely fills the field and their icons are tinted white. A new
// mission type needs its own entry here.
void AddGoalTemplates(engine::Transform* holder, MissionUIManager* ui) {
    for (int c = 0; c < kDotColors; ++c) {
        const auto colour = static_cast<DotColor>(c);
        ui->uiPrefabs.push_back({MissionType::CollectColor, colour,
                                 BuildGoalTemplate(holder, std::string("Goal") + ColorName(colour), art::DotSprite(),
                                                   DisplayColor(colour))});
    }
    ui->uiPrefabs.push_back({MissionType::ClearBreakable, DotColor::Red,
                             BuildGoalTemplate(holder, "GoalIce", art::GoalIce(), Color::white)});
    ui->uiPrefabs.push_back(
        {MissionType::FillWater, DotColor::Red, BuildGoalTemplate(holder, "GoalWater", art::GoalDrop(), Color::white)});
}

// Makes the row that goal displays are placed in. The layout spaces and centres them but leaves
// their size alone, so each slot keeps its 200 by 150. Three goals take 3 * 200 + 2 * 20 = 640,
// which fits the 760 of the top bar and the 820 of the goals panel; four would take 860.
engine::RectTransform* GoalRow(engine::Transform* parent, const std::string& name, const ui::Place& place) {
    auto* row = ui::MakeRect(parent, name, place);
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    return row;
}

// The level's own screen: what is left to do, the moves or the clock, the level's name, and its panels.
void BuildLevelScreen(GameObject* level, GameManager* gm, DotSelector* selector, MissionUIManager* missionsUi) {
    auto* canvasGo = GameObject::Create("LevelCanvas", level->transform());
    AddCanvas(canvasGo, 5);
    auto* screen = ui::MakeRect(canvasGo, "Screen", ui::Fill());
    // The button handlers below hold references like this one and test them at each press, so a
    // press does nothing once its target is gone. They copy the reference, since this function's
    // locals have ended long before a button is pressed.
    engine::Ref<GameManager> g = gm;

    // The top bar: the level, the goals, the moves and the clock.
    auto* bar = ui::MakeImage(screen, "TopBar", ui::At({0.5f, 1}, {0, -330}, {1000, 300}), art::Card(),
                              Color(0.12f, 0.1f, 0.28f, 0.72f), false);
    auto* caption = ui::MakeLabel(bar->transform(), "LevelText", ui::At({0.5f, 1}, {0, -44}, {380, 70}), "Level 1", 54,
                                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    auto* movesPill = ui::MakeImage(bar->transform(), "Moves", ui::At({0, 0.5f}, {110, -30}, {170, 170}), art::Card(),
                                    Color(1, 1, 1, 0.95f), false);
    auto* moves = ui::MakeLabel(movesPill->transform(), "MovesText", ui::At({0.5f, 0.5f}, {0, 14}, {160, 90}), "", 76,
                                {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    auto* moves2 = ui::MakeLabel(movesPill->transform(), "MovesText2", ui::At({0.5f, 0.5f}, {0, -52}, {160, 40}), "",
                                 28, {.color = kInk});
    // The clock shares its place with the moves number, and its small caption shares one with the
    // moves caption. All four start empty, and only one pair may hold text at a time, or the two
    // would be drawn over each other.
    auto* timer = ui::MakeLabel(movesPill->transform(), "TimerText", ui::At({0.5f, 0.5f}, {0, 14}, {160, 90}), "", 52,
                                {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    auto* timer2 = ui::MakeLabel(movesPill->transform(), "TimerText2", ui::At({0.5f, 0.5f}, {0, -52}, {160, 40}), "",
                                 26, {.color = kInk});
    auto* mtui = screen->gameObject()->AddComponent<MovesTimerUI>();
    mtui->movesText = moves;
    mtui->movesText2 = moves2;
    mtui->timerText = timer;
    mtui->timerText2 = timer2;
    missionsUi->missionUIParent =
        GoalRow(bar->transform(), "Goals", ui::At({0.5f, 0.5f}, {80, -30}, {760, 170}))->transform();
    // The coins between the home and next-game buttons, where the menu shows them.
    auto* coinPill = ui::MakeImage(screen, "Coins", ui::At({0.5f, 1}, {0, -100}, {240, 76}), art::Pill(),
                                   Color(0.12f, 0.1f, 0.28f, 0.72f), false);
    ui::MakeImage(coinPill->transform(), "Coin", ui::At({0, 0.5f}, {32, 0}, {56, 56}), art::Coin(), Color::white,
                  false);
    auto* coins = ui::MakeLabel(coinPill->transform(), "CoinsText", ui::At({0.5f, 0.5f}, {22, 0}, {140, 60}), "0", 40,
                                {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    gm->coinsText = {coins};

    // The pause button opens the exit panel.
    auto* pause = ui::MakeButton(bar->transform(), "Pause", ui::At({0, 1}, {70, -46}, {84, 84}), art::Card(),
                                 Color(1, 1, 1, 0.16f), [g] {
                                     auto* m = g.get();
                                     if (!m) return;
                                     m->PlayClickSound();
                                     // The game is paused before the panel appears. The panel's
                                     // Stay button does not hide the panel itself but calls
                                     // DisableExitPanel, so both ways out of this state run
                                     // through the game manager.
                                     m->GamePause();
                                     if (m->exitPanel) m->exitPanel->SetActive(true);
                                 });
    ui::MakeLabel(pause->transform(), "Bars", ui::Fill(), "II", 44,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    ui::Panel exit = Panel(screen, "ExitPanel", {820, 560});
    Title(exit.card, "Title", ui::At({0.5f, 1}, {0, -110}, {700, 100}), "Leave the game?");
    PillButton(exit.card, "Stay", ui::At({0.5f, 0}, {-190, 130}, {320, 130}), "Stay", kGreen, [g] {
        if (auto* m = g.get()) m->DisableExitPanel();
    });
    PillButton(exit.card, "Leave", ui::At({0.5f, 0}, {190, 130}, {320, 130}), "Leave", kRed, [g] {
        if (auto* m = g.get()) m->ExitGame();
    });
    gm->exitPanel = exit.root;

    // The goals at the start: the play button starts the countdown and the input.
    ui::Panel info = Panel(screen, "GoalsPanel", {900, 700});
    // This is the one level panel switched on while the template is built, so a level opens with
    // its goals. The exit, continue, fail and win panels are handed to the components that show
    // them.
    info.root->SetActive(true);
    Title(info.card, "Title", ui::At({0.5f, 1}, {0, -100}, {800, 100}), "Your goals");
    auto* infoRow = GoalRow(info.card, "GoalsInfo", ui::At({0.5f, 0.5f}, {0, 40}, {820, 200}));
    missionsUi->missionInfoUIParent = infoRow->transform();
    engine::Ref<GameObject> infoRoot = info.root;
    engine::Ref<DotSelector> sel = selector;
    // Clears the panel away, enables the selector that BuildLevelTemplate leaves disabled, and
    // then starts the game. Each reference is tested on its own, so a missing one does not hold
    // back the other steps.
    PillButton(info.card, "Play", ui::At({0.5f, 0}, {0, 130}, {420, 140}), "Play", kGreen, [g, infoRoot, sel] {
        if (infoRoot) infoRoot->SetActive(false);
        if (sel) sel->SetEnabled(true);
        if (auto* m = g.get()) {
            m->PlayClickSound();
            m->GameStart();
        }
    });
    // Lists the two panels that belong to none of the popups below; those keep their own panels in
    // their own fields.
    gm->panelsToCheck = {exit.root, info.root};

    // The continue offer, for moves and for time.
    auto* cont = screen->gameObject()->AddComponent<ContinuePopup>();
    cont->dotSelector = selector;
    engine::Ref<ContinuePopup> c = cont;
    // Builds a continue panel; it is used twice, with different texts. Both panels call the same
    // three handlers without saying which offer was answered. The price and the grant are plain
    // label text here, while the handlers do the charging and giving, so a changed amount has to
    // be changed in both places. The helper captures this function's locals by reference and must
    // not be kept, whereas the handlers copy c.
    auto offer = [&](const std::string& name, const std::string& title, const std::string& grant) {
        ui::Panel p = Panel(screen, name, {900, 820});
        Title(p.card, "Title", ui::At({0.5f, 1}, {0, -100}, {800, 100}), title);
        ui::MakeLabel(p.card, "Grant", ui::At({0.5f, 1}, {0, -210}, {800, 70}), grant, 46, {.color = kInk});
        auto* buy =
            PillButton(p.card, "UseCoins", ui::At({0.5f, 0.5f}, {0, -10}, {600, 130}), "10 coins", kOrange, [c] {
                if (auto* x = c.get()) x->OnClickUseCoins();
            });
        ui::MakeImage(buy->transform(), "Coin", ui::At({0, 0.5f}, {70, 0}, {80, 80}), art::Coin(), Color::white, false);
        PillButton(p.card, "WatchAd", ui::At({0.5f, 0.5f}, {0, -160}, {600, 130}), "Watch a video", kBlue, [c] {
            if (auto* x = c.get()) x->OnClickWatchAd();
        });
        PillButton(p.card, "No", ui::At({0.5f, 0}, {0, 100}, {360, 110}), "No, thanks", kRed, [c] {
            if (auto* x = c.get()) x->OnClickNo();
        });
        return p.root;
    };
    cont->outOfMovesPanel = offer("OutOfMovesPanel", "Out of moves!", "Keep going with 5 more moves");
    cont->outOfTimePanel = offer("OutOfTimePanel", "Time is up!", "Keep going with 4 more minutes");

    auto* fail = screen->gameObject()->AddComponent<FailPopup>();
    // The continue, fail and win popups all get the same selector, the one that the play button
    // enables.
    fail->dotSelector = selector;
    engine::Ref<FailPopup> f = fail;
    ui::Panel failed = Panel(screen, "LevelFailedPanel", {860, 640});
    Title(failed.card, "Title", ui::At({0.5f, 1}, {0, -110}, {760, 100}), "Level failed");
    PillButton(failed.card, "Retry", ui::At({0.5f, 0.5f}, {0, -20}, {520, 140}), "Try again", kGreen, [f] {
        if (auto* x = f.get()) x->OnClickRetry();
    });
    PillButton(failed.card, "Menu", ui::At({0.5f, 0}, {0, 110}, {420, 110}), "Menu", kBlue, [f] {
        if (auto* x = f.get()) x->OnClickMainMenu();
    });
    fail->levelFailedPanel = failed.root;

    auto* win = screen->gameObject()->AddComponent<WinPopup>();
    win->dotSelector = selector;
    engine::Ref<WinPopup> w = win;
    ui::Panel won = Panel(screen, "WinPanel", {900, 900});
    // Places three stars at x = -200, 0 and 200. The middle one sits at y = -80 and the outer two
    // at -120, so they form a low arch with its top 40 units above the ends.
    for (int k = 0; k < 3; ++k)
        ui::MakeImage(won.card, "Star" + std::to_string(k),
                      ui::At({0.5f, 1}, {-200.f + 200.f * static_cast<float>(k), k == 1 ? -80.f : -120.f}, {170, 170}),
                      art::Star(), Color::white, false);
    // The level manager's first level text reads "Level n Completed!": it stands on the win panel.
    engine::Text* completed = Title(won.card, "LevelCompletedText", ui::At({0.5f, 1}, {0, -280}, {820, 100}), "", 64);
    // The position in this list decides which text a label receives, so the win title has to stay
    // first and the top bar's caption second.
    gm->levelTexts = {completed, caption};
    auto* reward = ui::MakeImage(won.card, "Reward", ui::At({0.5f, 0.5f}, {0, 40}, {300, 90}), art::Pill(),
                                 Color(1, 0.85f, 0.4f), false);
    ui::MakeImage(reward->transform(), "Coin", ui::At({0, 0.5f}, {45, 0}, {70, 70}), art::Coin(), Color::white, false);
    // The amount is fixed text and is not read from the code that pays the reward, so the two have
    // to be kept equal by hand.
    ui::MakeLabel(reward->transform(), "Amount", ui::At({0.5f, 0.5f}, {30, 0}, {200, 80}), "+100", 50,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    PillButton(won.card, "Next", ui::At({0.5f, 0.5f}, {0, -130}, {520, 140}), "Next level", kGreen, [w] {
        if (auto* x = w.get()) x->OnClickNextLevel();
    });
    PillButton(won.card, "Replay", ui::At({0.5f, 0}, {-180, 110}, {320, 110}), "Replay", kOrange, [w] {
        if (auto* x = w.get()) x->OnClickReplay();
    });
    PillButton(won.card, "Menu", ui::At({0.5f, 0}, {180, 110}, {320, 110}), "Menu", kBlue, [w] {
        if (auto* x = w.get()) x->OnClickMainMenu();
    });
    win->winPopupUI = won.root;
}

// The level tree: one board, its selector, loader, missions and manager, and its screen.
GameObject* BuildLevelTemplate(engine::Transform* holder, engine::Camera* camera, engine::SpriteRenderer* backdrop) {
    // The components in this tree are wired to each other by hand, so the board, selector and
    // managers are created before the screen that needs them.
    GameObject* level = GameObject::Create("Pipweave", holder);
    auto* board = GameObject::Create("Board", level->transform())->AddComponent<DotBoard>();
    board->boardParent = board->transform();
    board->waterAudioClip = art::WaterSplashes();
    board->audioSource = kit::AddSound(board->gameObject(), nullptr, {.volume = 0.5f});
    // The templates the board builds from, kept apart from the board's own children.
    auto* parts = GameObject::Create("Parts", level->transform());
    // Switching off the holder hides every template in it, while the templates' own active flags
    // stay on. A copy placed under an active parent can therefore show up without being switched
    // on first. The goal displays are stored here too.
    parts->SetActive(false);
    board->tilePrefab = BuildTileTemplate(parts->transform());
    // Pushing in enum order makes the index equal to the colour's number, so dotPrefabs[2] is the
    // dot for the DotColor with value 2. Keep that order when colours are added.
    for (int c = 0; c < kDotColors; ++c)
        board->dotPrefabs.push_back(BuildDotTemplate(parts->transform(), static_cast<DotColor>(c)));

    auto* selectorGo = GameObject::Create("Selector", level->transform());
    auto* line = selectorGo->AddComponent<engine::LineRenderer>();
    // The path runs above the ground (0) and the water (1) but beneath the dots (3), so it appears
    // to join them from behind.
    line->sortingOrder = 2;
    line->numCapVertices = 6;
    line->numCornerVertices = 4;
    auto* selector = selectorGo->AddComponent<DotSelector>();
    selector->lineRenderer = line;
    selector->lineWidth = 0.16f;
    // The camera belongs to the host, outside the level tree, and so does the backdrop passed on
    // below. Levels borrow both, and neither may be destroyed along with a level.
    selector->mainCamera = camera;
    selector->audioSource = kit::AddSound(selectorGo, nullptr, {.volume = 0.7f});
    selector->dotAudioClips = art::PathNotes();
    selector->dotCollectedClips = art::Collected();
    // Asleep behind the goals panel until the player presses play.
    selector->SetEnabled(false);

    auto* loader = level->AddComponent<LevelLoader>();
    // The loader gets the address of the catalogue, not a copy, so the catalogue has to outlive
    // every level that reads it.
    loader->levelCatalog = &ShippedCatalog();
    level->AddComponent<MissionManager>();
    // The game manager and the mission display have to exist before BuildLevelScreen runs, because
    // it writes labels, panels and goal rows into their fields.
    auto* gm = level->AddComponent<GameManager>();
    auto* missionsUi = level->AddComponent<MissionUIManager>();
    AddGoalTemplates(parts->transform(), missionsUi);
    BuildLevelScreen(level, gm, selector, missionsUi);
    AddLevelBackground(level, backdrop, camera);
    return level;
}

// ---------------------------------------------------------------- the host

// The sound settings: music and effects switches over the two mixers, and the three links.
void BuildSettings(engine::RectTransform* screen, const kit::LevelMixers& mixers) {
    ui::Panel panel = Panel(screen, "SettingsPanel", {860, 1000});
    auto* settings = panel.root->AddComponent<SettingsManager>();
    settings->musicAudioMixer = mixers.music;
    settings->sfxAudioMixer = mixers.sfx;
    engine::Ref<SettingsManager> s = settings;
    Title(panel.card, "Title", ui::At({0.5f, 1}, {0, -100}, {700, 100}), "Settings");
    // Builds an On and an Off button in the same spot and hands both to the settings component,
    // which needs to show one at a time. The label names the current state, not the action:
    // pressing On passes false and pressing Off passes true. The rows stand at -250 and -400, so
    // buttons 110 high leave a gap of 40.
    auto pair = [&](const std::string& name, float y, bool music) {
        ui::MakeLabel(panel.card, name + "Label", ui::At({0.5f, 1}, {-180, y}, {360, 90}), name, 56, {.color = kInk});
        auto* on =
            PillButton(panel.card, name + "On", ui::At({0.5f, 1}, {190, y}, {260, 110}), "On", kGreen, [s, music] {
                if (auto* x = s.get()) music ? x->SetMusicVolume(false) : x->SetSFXVolume(false);
            });
        auto* off = PillButton(panel.card, name + "Off", ui::At({0.5f, 1}, {190, y}, {260, 110}), "Off",
                               Color(0.6f, 0.6f, 0.66f), [s, music] {
                                   if (auto* x = s.get()) music ? x->SetMusicVolume(true) : x->SetSFXVolume(true);
                               });
        (music ? settings->musicOn : settings->soundOn) = on->gameObject();
        (music ? settings->musicOff : settings->soundOff) = off->gameObject();
    };
    pair("Music", -250, true);
    pair("Sounds", -400, false);
    PillButton(panel.card, "Rate", ui::At({0.5f, 0}, {0, 330}, {520, 110}), "Rate us", kOrange, [s] {
        if (auto* x = s.get()) x->RateusClick();
    });
    PillButton(panel.card, "Privacy", ui::At({0.5f, 0}, {-200, 190}, {360, 100}), "Privacy", kBlue, [s] {
        if (auto* x = s.get()) x->OpenPrivacyPolicy();
    });
    PillButton(panel.card, "Terms", ui::At({0.5f, 0}, {200, 190}, {360, 100}), "Terms", kBlue, [s] {
        if (auto* x = s.get()) x->OpenTermsOfUse();
    });
    auto* mailer = panel.root->AddComponent<kit::SupportMailer>();
    engine::Ref<kit::SupportMailer> mail = mailer;
    PillButton(panel.card, "Feedback", ui::At({0.5f, 0}, {0, 460}, {520, 110}), "Send feedback", kGreen, [mail] {
        PlayClick();
        if (auto* x = mail.get()) x->SendFeedback();
    });
    // The Close button here and the gear on the main menu share this reference, so both switch the
    // same panel.
    engine::Ref<GameObject> root = panel.root;
    PillButton(panel.card, "Close", ui::At({0.5f, 0}, {0, 70}, {300, 90}), "Close", kRed, [root] {
        PlayClick();
        if (root) root->SetActive(false);
    });
    // The gear on the main menu opens it.
    if (engine::Transform* menu = screen->transform()->Find("MainMenu"))
        ui::MakeButton(menu, "Settings", ui::At({0.5f, 0.5f}, {0, -520}, {150, 150}), art::Gear(), Color::white,
                       [root] {
                           PlayClick();
                           if (root) root->SetActive(true);
                       });
}

// Carries a finished button and its charge label back to BuildPowerups, which puts them into the
// power-up components' fields. Both are plain pointers to objects in the tree and own nothing.
struct PowerButton {
    engine::Button* button;
    engine::Text* count;
};

// Makes a power-up button with a red badge in its lower right corner for the number of charges.
// The "1" is a placeholder until the real count is written.
PowerButton MakePowerButton(engine::Transform* bar, const std::string& name, float x,
                            std::shared_ptr<engine::Sprite> face, std::function<void()> onClick) {
    auto* b = ui::MakeButton(bar, name, ui::At({0.5f, 0.5f}, {x, 10}, {190, 190}), std::move(face), Color::white,
                             std::move(onClick));
    auto* badge = ui::MakeImage(b->transform(), "Badge", ui::At({1, 0}, {-20, 24}, {90, 64}), art::Pill(), kRed, false);
    auto* count = ui::MakeLabel(badge->transform(), "Count", ui::Fill(4), "1", 38,
                                {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    return {b, count};
}

// A power-up's buy panel, opened by the coin badge on its button: one more charge for 15 coins.
GameObject* BuyPanel(engine::RectTransform* screen, engine::Button* button, const std::string& name,
                     std::shared_ptr<engine::Sprite> face, std::function<bool()> buy, std::function<void()> no) {
    // Wires a power-up's purchase. The buy callback has to return true only when a charge was
    // really gained, because that result decides whether the panel closes. The no callback runs
    // before the panel is hidden. The returned root matters only to a caller that has to reach the
    // panel itself; the small coin badge opens it without that.
    ui::Panel panel = Panel(screen, name + "BuyPanel", {820, 700});
    Title(panel.card, "Title", ui::At({0.5f, 1}, {0, -100}, {740, 100}), "One more?");
    ui::MakeImage(panel.card, "Icon", ui::At({0.5f, 1}, {0, -260}, {170, 170}), std::move(face), Color::white, false);
    engine::Ref<GameObject> root = panel.root;
    auto* buyButton =
        PillButton(panel.card, "Buy", ui::At({0.5f, 0}, {0, 250}, {520, 130}), "15 coins", kOrange, [root, buy] {
            PlayClick();
            // The purchase runs first and the panel closes only on success. After a failed
            // purchase it stays open, so the player can still decline.
            if (buy() && root) root->SetActive(false);
        });
    ui::MakeImage(buyButton->transform(), "Coin", ui::At({0, 0.5f}, {70, 0}, {80, 80}), art::Coin(), Color::white,
                  false);
    PillButton(panel.card, "No", ui::At({0.5f, 0}, {0, 100}, {360, 110}), "No, thanks", kRed, [root, no] {
        PlayClick();
        no();
        if (root) root->SetActive(false);
    });
    auto* plus = ui::MakeButton(button->transform(), "More", ui::At({0, 1}, {22, -22}, {76, 76}), art::Coin(),
                                Color::white, [root] {
                                    PlayClick();
                                    // The game manager is looked up at the moment of the press,
                                    // not captured, because this button belongs to the host while
                                    // levels come and go. With no level running, the panel still
                                    // opens and there is nothing to pause.
                                    if (GameManager* gm = GameManager::Instance.get()) gm->GamePause();
                                    if (root) root->SetActive(true);
                                });
    ui::MakeLabel(plus->transform(), "Plus", ui::Fill(), "+", 56,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    return panel.root;
}

// Splits the power-ups over two canvases. The bar goes into the host's HUD, while the buy panels
// go onto the top canvas at order 10, so they cover the level's own screen at 5. The components
// sit under the host root, outside the level tree, and so are not rebuilt with each level.
void BuildPowerups(GameObject* root, engine::RectTransform* top, GameObject* hud) {
    auto* holder = GameObject::Create("Powerups", root->transform());
    auto* pm = holder->AddComponent<PowerupManager>();
    auto* shuffle = holder->AddComponent<ShufflePowerup>();
    holder->AddComponent<PowerupController>();
    engine::Ref<PowerupManager> p = pm;
    engine::Ref<ShufflePowerup> s = shuffle;
    auto* bar = ui::MakeImage(hud->transform(), "PowerupBar", ui::At({0.5f, 0}, {0, 220}, {1000, 240}), art::Card(),
                              Color(0.12f, 0.1f, 0.28f, 0.72f), false);
    kit::KeepAboveBanner(bar->rectTransform());
    // The four buttons stand 240 apart and are 190 wide, which leaves gaps of 50. The outer ones
    // reach 360 + 95 = 455 from the centre, inside the bar's half width of 500.
    auto colour = MakePowerButton(bar->transform(), "ClearColour", -360, art::PowerColour(), [p] {
        if (auto* m = p.get()) m->ActivateClearColorPowerup();
    });
    auto cross = MakePowerButton(bar->transform(), "ClearRowColumn", -120, art::PowerCross(), [p] {
        if (auto* m = p.get()) m->ActivateClearRowColumnPowerup();
    });
    // The names are easy to mix up here. This grid button calls OnShufflePowerupClick on the
    // power-up manager, while the button named Shuffle goes to the separate ShufflePowerup
    // component.
    auto grid = MakePowerButton(bar->transform(), "ResetGrid", 120, art::PowerGrid(), [p] {
        if (auto* m = p.get()) m->OnShufflePowerupClick();
    });
    auto mix = MakePowerButton(bar->transform(), "Shuffle", 360, art::PowerShuffle(), [s] {
        if (auto* m = s.get()) m->OnShuffleButtonPressed();
    });
    pm->clearColorPowerupButton = colour.button->gameObject();
    pm->clearRowColumnPowerupButton = cross.button->gameObject();
    pm->gridPowerupButton = grid.button->gameObject();
    // The manager receives the shuffle button as well, although that button's count label and buy
    // panel belong to the ShufflePowerup component.
    pm->shufflePowerupButton = mix.button->gameObject();
    pm->colorPowerupCountText = colour.count;
    pm->rowColumnPowerupCountText = cross.count;
    pm->gridCountText = grid.count;
    shuffle->shuffleCountText = mix.count;

    // Turns a buy call that returns nothing into one that reports success, by comparing the stored
    // count before and after. With 2 charges, a purchase that goes through gives 3 > 2 and closes
    // the panel; a refused one gives 2 > 2 and leaves it open. This works only while the buy call
    // updates the count before it returns.
    auto bought = [](int (*read)(), std::function<void()> buy) {
        return [read, buy] {
            const int before = read();
            buy();
            return read() > before;
        };
    };
    // The colour, row-and-column and grid panels share this refusal through the power-up manager.
    // The shuffle panel passes its own.
    auto no = [p] {
        if (auto* m = p.get()) m->OnClickNo();
    };
    BuyPanel(top, colour.button, "ClearColour", art::PowerColour(),
             bought(&Database::colorRemoveCount,
                    [p] {
                        if (auto* m = p.get()) m->BuyColorRemovePowerup();
                    }),
             no);
    BuyPanel(top, cross.button, "ClearRowColumn", art::PowerCross(),
             bought(&Database::rowColumnCount,
                    [p] {
                        if (auto* m = p.get()) m->BuyRowColumnPowerup();
                    }),
             no);
    BuyPanel(top, grid.button, "ResetGrid", art::PowerGrid(),
             bought(&Database::resetGridCount,
                    [p] {
                        if (auto* m = p.get()) m->BuyGridPowerup();
                    }),
             no);
    // The shuffle's own panel: its buy hides it, its no button lets the countdown run again.
    shuffle->shufflePowerupPanel = BuyPanel(top, mix.button, "Shuffle", art::PowerShuffle(),
                                            bought(&Database::shuffleCount,
                                                   [s] {
                                                       if (auto* m = s.get()) m->BuyShufflePowerup();
                                                   }),
                                            [s] {
                                                if (auto* m = s.get()) m->OnClickNo();
                                            });
}

// Builds the whole host tree under one root and returns it. The order of the steps matters: the
// camera and backdrop come before the level that borrows them, the top canvas before the buy
// panels placed on it, the level template before the spawner that holds it, and the menus before
// the settings.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("DotConnect");
    engine::Camera* camera = kit::MakeCamera(root, 10.f, art::BackgroundTop(0));
    // Order -20 keeps the backdrop behind everything on the board, whose lowest sprite, the tile
    // ground, has order 0.
    auto* backdrop = kit::MakeSprite("Background", root->transform(), {0, 0, 5}, {12.5f, 22.2f}, art::Background(0),
                                     Color::white, -20);

    // The game's one sound component, its effects and music on the two mixers the settings switch.
    const kit::LevelMixers mixers = kit::MakeLevelMixers("DotConnect");
    auto* soundGo = GameObject::Create("Sounds", root->transform());
    auto* sound = soundGo->AddComponent<SoundManager>();
    // The effects source starts without a clip, since many different sounds share it, while the
    // music source already holds the menu track. Each goes to its own mixer group, which is what
    // lets the settings silence one without the other.
    sound->sfxSource = kit::AddSound(soundGo, nullptr, {.volume = 0.8f});
    sound->sfxSource->outputAudioMixerGroup = mixers.sfxGroup;
    sound->musicSource = kit::AddSound(soundGo, art::MenuMusic(), {.volume = 0.5f});
    sound->musicSource->outputAudioMixerGroup = mixers.musicGroup;
    sound->buttonClick = art::Click();
    sound->winSound = art::Win();
    sound->loseSound = art::Lose();
    sound->purchaseSound = art::Purchase();
    sound->errorSound = art::Error();
    sound->shuffleSound = art::ShuffleSound();
    sound->colorPowerupSound = art::ColourSound();
    sound->rowColumnPowerupSound = art::CrossSound();
    sound->resetGridSound = art::ResetSound();

    // The home and next-game buttons stand over the level's panels; the host's own screens under them.
    kit::GameCanvas top = kit::AddGameCanvas(root, {.sortingOrder = 10});
    auto* hostCanvas = GameObject::Create("HostCanvas", root->transform());
    AddCanvas(hostCanvas, 0);
    engine::RectTransform* screen = ui::MakeRect(hostCanvas, "Screen", ui::Fill());
    // What shows while a level is up, under the level's own screen: the power-up bar.
    auto* hud = ui::MakeRect(screen, "GameplayHud", ui::Fill());
    BuildPowerups(root, top.rect, hud->gameObject());

    auto* templates = GameObject::Create("Templates", root->transform());
    // Switched off before the level is built inside it, so the template itself never appears as a
    // second board. The level's own flag stays on for the copies made from it.
    templates->SetActive(false);
    GameObject* level = BuildLevelTemplate(templates->transform(), camera, backdrop);

    auto* spawnerGo = GameObject::Create("LevelSpawner", root->transform());
    auto* spawner = spawnerGo->AddComponent<GamePrefabSpawner>();
    spawner->prefabToSpawn = level;
    // No level is made when the host starts, so the player arrives at the menu first.
    spawner->spawnOnStart = false;

    MenuParts menu = BuildMenus(root, screen, camera, backdrop, hud->gameObject());
    // Copies just the ShowMenu callback into the event, because the local menu structure is gone
    // once Build returns. The callback is tested before the call, as it may be empty.
    spawner->onGoBackEvent.push_back([menu = menu.ShowMenu] {
        if (menu) menu();
    });

    // The loading screen over everything, and the switcher that shows it.
    auto* loadingGo = GameObject::Create("LoadingCanvas", root->transform());
    AddCanvas(loadingGo, 20);
    auto* loading = ui::MakeImage(loadingGo, "LoadingScreen", ui::Fill(), nullptr, Color(0.2f, 0.14f, 0.42f), true);
    ui::MakeLabel(loading->transform(), "Title", ui::Centre({900, 140}, {0, 160}), "Dot Connect", 96,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    auto* track = ui::MakeImage(loading->transform(), "Track", ui::Centre({700, 50}, {0, -40}), art::Pill(),
                                Color(1, 1, 1, 0.25f), false);
    auto* fill = ui::MakeImage(track->transform(), "Bar", ui::Fill(6), nullptr, Color(1, 0.85f, 0.35f), false);
    // With a horizontal fill, progress is shown by the image's fill amount, so the bar can grow
    // inside its track without its rectangle being resized.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    auto* percent = ui::MakeLabel(loading->transform(), "Percent", ui::Centre({300, 80}, {0, -130}), "0%", 54,
                                  {.color = Color::white});
    loading->gameObject()->SetActive(false);
    // The switcher sits on the spawner's object, not on the loading screen that it shows and
    // hides, so it stays active while that screen is off.
    auto* switcher = spawnerGo->AddComponent<SceneSwitcher>();
    switcher->loadingScreen = loading->gameObject();
    switcher->loadingBar = fill;
    switcher->loadingText = percent;
    // Through the spawner, which lives with the host: a level tree that is gone is never asked.
    switcher->rebuildLevel = [] { return GamePrefabSpawner::RestartLevel(); };
    switcher->backToMenu = [] { return GamePrefabSpawner::BackToMenu(); };
    switcher->levelReady = [] { return GamePrefabSpawner::HasLevel(); };
    // The menu counts as ready only when it exists and is really visible; a menu under a
    // switched-off parent does not count. The instance is tested first, so the check can be made
    // at any time, even before there is a menu.
    switcher->menuReady = [] {
        return MainMenuManager::Instance && MainMenuManager::Instance->gameObject()->activeInHierarchy();
    };
    spawnerGo->AddComponent<kit::RewardedVideoBridge>();
    // Runs after BuildMenus because it looks for a child named MainMenu under the screen to hang
    // the gear button on. If there is no such child, the gear is skipped without an error and the
    // panel has no button that opens it.
    BuildSettings(screen, mixers);
    return root;
}

}  // namespace

// Build and the icon drawer are passed as functions, not called here, so registering the game
// creates no objects. The tree comes into being when Build is run.
PLENIVO_GAME({
    .name = "Dot Connect",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Board,
});

}  // namespace games::Pipweave
