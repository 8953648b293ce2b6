// Hidden Objects' tree: its scenes (the menu, the gameplay screen with its rooms, the premium rooms
// loaded beside it), their designer data, the icon and the registration.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/shapes.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "games/common/families/level_rewards.h"
#include "games/common/kit.h"
#include "games/levels/hiddenobjects/hiddenobjects.h"
#include "games/levels/hiddenobjects/hiddenobjects_art.h"
#include "games/levels/hiddenobjects/hiddenobjects_rooms.h"
#include "games/levels/hiddenobjects/hiddenobjects_scenes.h"
#include "games/levels/hiddenobjects/hiddenobjects_sound.h"
#include "games/levels/hiddenobjects/level_selection.h"
#include "games/levels/hiddenobjects/main_menu.h"
#include "games/levels/hiddenobjects/popups.h"
#include "games/levels/hiddenobjects/power_ups.h"

namespace games::hiddenobjects {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

const Color kPanel(0.99f, 0.96f, 0.9f);
const Color kInk(0.25f, 0.16f, 0.1f);
const Color kWood(0.55f, 0.33f, 0.16f);
const Color kGreen(0.3f, 0.7f, 0.35f);
const Color kOrange(0.96f, 0.6f, 0.2f);
const Color kBlue(0.3f, 0.55f, 0.9f);
const Color kRed(0.85f, 0.3f, 0.28f);
const Color kBar(0.2f, 0.13f, 0.08f, 0.78f);

std::shared_ptr<engine::Sprite> Pill() { return engine::Shapes::RoundedRect(256, 96, 46); }
std::shared_ptr<engine::Sprite> Card() { return engine::Shapes::RoundedRect(256, 256, 48); }

template <class T>
T* Live() {
    // Button handlers call this at the moment of the tap instead of holding a pointer from build
    // time, so a tap reaches the component that is live then. The result is null when there is
    // none, and each caller checks for that.
    return engine::FindObjectOfType<T>(false);
}

// The button look of the game: a rounded wooden plate with a light label.
engine::Button* PlateButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                            const std::string& label, Color colour, std::function<void()> onClick) {
    auto* b = ui::MakeButton(parent, name, place, Pill(), colour, std::move(onClick));
    ui::MakeLabel(b->transform(), "Label", ui::Fill(8), label, 52,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 24});
    return b;
}

// The order decides which canvas lies on top: the menu and the gameplay screen both use 0, which
// keeps them under the game canvas that Build adds at 20.
engine::Canvas* SceneCanvas(GameObject* sceneRoot, const std::string& name, int order) {
    auto* go = GameObject::Create(name, sceneRoot->transform());
    go->AddComponent<engine::RectTransform>();
    return shell::AddPortraitCanvas(go, order);
}

engine::Text* CoinPill(engine::Transform* parent, const ui::Place& place) {
    auto* pill = ui::MakeImage(parent, "Coins", place, Pill(), kBar, false);
    ui::MakeImage(pill->transform(), "Coin", ui::At({0, 0.5f}, {50, 0}, {76, 76}), art::Coin(), Color::white, false);
    // The text starts 96 from the left edge because the coin, 76 wide and centred at 50, reaches
    // to 88.
    return ui::MakeLabel(
        pill->transform(), "CoinsText", ui::Span({0, 0}, {1, 1}, {96, 0}, {-16, 0}), "0", 50,
        {.color = Color::white, .alignment = engine::TextAnchor::MiddleLeft, .fontStyle = engine::FontStyle::Bold});
}

// ---- Rooms ----

// Where the room's objects go: spread over the room, apart from each other, clear of its edges so the
// camera can always bring one to the middle of the screen.
std::vector<Vector2> Places(uint32_t seed, int count, float minDistance) {
    // Tries one candidate after another and keeps those far enough from the places already kept.
    // The loop gives up after 4000 tries, so the result can be shorter than count and callers must
    // check its size. Positions come from the seed and the try's number alone, which gives a room
    // the same layout on each build. FoundKey contains x and y, so a new seed, edge or distance
    // also changes the keys made from these positions.
    std::vector<Vector2> out;
    for (int i = 0; static_cast<int>(out.size()) < count && i < 4000; ++i) {
        // With a width of 14 and an edge of 1.4, x lies in -5.6..5.6; with a height of 18 and an
        // edge of 2.3, y lies in -6.7..6.7.
        Vector2 p{-kRoomWidth / 2 + kEdgeX + (kRoomWidth - 2 * kEdgeX) * kit::Hash01(i, 1, seed),
                  -kRoomHeight / 2 + kEdgeY + (kRoomHeight - 2 * kEdgeY) * kit::Hash01(i, 2, seed)};
        bool apart = true;
        for (auto& q : out)
            if ((p - q).magnitude() < minDistance) apart = false;
        if (apart) out.push_back(p);
    }
    return out;
}

// One room: its picture, its bounds, the clutter and the hidden things.
void BuildRoomContent(engine::TemplateBuilder& b, GameObject* root, const RoomDesign& room) {
    kit::MakeSprite("Room", root->transform(), {0, 0, 0}, {kRoomWidth, kRoomHeight},
                    art::Room(room.id, room.style, kRoomWidth, kRoomHeight), Color::white, 0);
    GameObject* bounds = b.Child(root, "MovementBounds");
    bounds->SetLayer(2);  // never the answer to a tap
    bounds->AddComponent<engine::BoxCollider2D>()->SetSize({kRoomWidth, kRoomHeight});
    // The collider has to be on the bounds object before this line, since GetComponent fetches it
    // from there. It has the size of the picture, so the map handler works with the room's full
    // area.
    root->AddComponent<LevelMapHandler>()->movementBounds = bounds->GetComponent<engine::BoxCollider2D>();

    GameObject* clutter = b.Child(root, "Clutter");
    for (int i = 0; i < kClutterCount; ++i) {
        // A shifted seed and hash channels of its own keep the clutter's pattern apart from that
        // of the hidden objects.
        uint32_t s = room.seed + 101;
        // The centres stay half a unit inside the room, x in -6.5..6.5 and y in -8.5..8.5. No
        // distance is kept between pieces, so clutter may overlap other clutter and lie beside or
        // under the hidden things.
        Vector3 at{(kit::Hash01(i, 3, s) - 0.5f) * (kRoomWidth - 1), (kit::Hash01(i, 4, s) - 0.5f) * (kRoomHeight - 1),
                   0};
        // Sizes run from 0.7 to 1.3.
        float size = 0.7f + 0.6f * kit::Hash01(i, 5, s);
        // The cast cuts off the fraction, which turns a hash in 0..1 into a picture index from 0
        // up to one below kClutterKinds. The last argument puts the clutter in layer order 1, over
        // the room at 0 and under the hidden things at 2.
        auto* sr =
            kit::MakeSprite("Clutter" + std::to_string(i), clutter->transform(), at, {size, size},
                            art::Clutter(static_cast<int>(kit::Hash01(i, 6, s) * art::kClutterKinds)), Color::white, 1);
        // Subtracting 0.5 and multiplying by 40 tilts a piece by at most 20 degrees either way.
        sr->transform()->SetLocalEulerAngles({0, 0, (kit::Hash01(i, 7, s) - 0.5f) * 40});
    }
    // Things of kinds this room does not ask for, to look twice at.
    const auto& kinds = art::Kinds();
    for (int i = 0; i < 4; ++i) {
        // Steps through the kinds five at a time from a start given by the seed, wrapping at the
        // end of the list: seed 7 looks at 7, 12, 17 and 22, each modulo the number of kinds.
        const std::string& k = kinds[(room.seed + static_cast<uint32_t>(i) * 5) % kinds.size()];
        bool asked = false;
        // A std::string compared with a const char* compares the text, so the two need not be the
        // same pointer. Kinds the room asks for are passed over, which means a room can have fewer
        // than four decoys.
        for (auto* r : room.kinds) asked = asked || k == r;
        if (asked) continue;
        Vector3 at{(kit::Hash01(i, 8, room.seed) - 0.5f) * (kRoomWidth - 2),
                   (kit::Hash01(i, 9, room.seed) - 0.5f) * (kRoomHeight - 2), 0};
        // Decoys get no HiddenObject component and no collider here, and lie with the clutter in
        // order 1, slightly greyed.
        kit::MakeSprite("Decoy" + std::to_string(i), clutter->transform(), at, {0.8f, 0.8f}, art::Thing(k),
                        Color(0.9f, 0.9f, 0.9f), 1);
    }

    GameObject* things = b.Child(root, "Objects");
    // Holds one entry per object, grouped by kind: 4 + 3 + 3 + 3 = 13, with the first kind at
    // indices 0 to 3.
    std::vector<std::string> list;
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < (k == 0 ? 4 : 3); ++n) list.push_back(room.kinds[k]);
    std::vector<Vector2> places = Places(room.seed, static_cast<int>(list.size()), kMinApart);
    // Stops at the shorter list. If fewer places were found than objects wanted, the ones at the
    // end are left out, so the last kind loses its objects first.
    for (size_t i = 0; i < list.size() && i < places.size(); ++i) {
        float size = 0.7f + 0.2f * kit::Hash01(static_cast<int>(i), 10, room.seed);
        auto* sr = kit::MakeSprite(list[i] + std::to_string(i), things->transform(), {places[i].x, places[i].y, 0},
                                   {size, size}, art::Thing(list[i]), Color::white, 2);
        // Tilts by up to 25 degrees either way, a little more than the clutter.
        sr->transform()->SetLocalEulerAngles({0, 0, (kit::Hash01(static_cast<int>(i), 11, room.seed) - 0.5f) * 50});
        auto* box = sr->gameObject()->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.1f, 1.1f});
        // The same text is the key of the picture in art::Thing and of the icon in the tracker's
        // database, so a kind must be spelled alike in the room design and in art::Kinds().
        sr->gameObject()->AddComponent<HiddenObject>()->objectType = list[i];
    }
}

// ---- The gameplay screen ----

struct Hud {
    GameController* gc;
    GameManager* gm;
};

void BuildTargetList(engine::TemplateBuilder& b, engine::Transform* screen, GameObject* sceneRoot) {
    auto* bar = ui::MakeImage(screen, "TargetList", ui::Span({0, 1}, {1, 1}, {24, -470}, {-24, -250}), Card(), kBar);
    // The bar is 220 high (470 - 250), and an inset of 12 on each side leaves 196, which is just
    // the height of a row.
    auto* viewport = ui::MakeRect(bar->transform(), "Viewport", ui::Fill(12));
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Anchored and pivoted at the left edge, so the content grows to the right as rows are added
    // and the first row stays at the start.
    auto* content = ui::MakeRect(viewport->transform(), "Content", {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
    // The layout only places the rows; with size control and expansion off they keep their own 230
    // x 196. The fitter below then makes the content as wide as its rows, which gives the scroll
    // area its range: four kinds need 4 * 230 + 3 * 12 = 956.
    auto* layout = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->childForceExpandWidth = false;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = bar->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    // Only sideways scrolling is left, and Clamped stops it at the ends without a bounce.
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    // One row: the kind's picture, its name and found / required, a check once complete.
    GameObject* row = b.Child(screen->gameObject(), "TargetRowTemplate");
    ui::PlaceRect(row, ui::At({0, 0.5f}, {0, 0}, {230, 196}));
    ui::AddImage(row, Card(), Color(1, 1, 1, 0.92f), false);
    // The icon has no sprite yet, and an enabled image without one would show as a plain white
    // box.
    ui::MakeImage(row->transform(), "Icon", ui::At({0.5f, 1}, {0, -62}, {104, 104}), nullptr, Color::white, false)
        ->SetEnabled(false);
    ui::MakeLabel(row->transform(), "Name", ui::At({0.5f, 0}, {0, 66}, {220, 40}), "", 30,
                  {.color = kInk, .minSize = 16});
    ui::MakeLabel(row->transform(), "Count", ui::At({0.5f, 0}, {0, 26}, {220, 44}), "", 36,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    ui::MakeImage(row->transform(), "Checkmark", ui::At({1, 1}, {-34, -34}, {64, 64}), art::Check(), Color::white,
                  false)
        ->SetEnabled(false);
    row->SetActive(false);

    GameObject* fly = b.Child(screen->gameObject(), "FlyIconTemplate");
    ui::PlaceRect(fly, ui::Centre({80, 80}));
    ui::AddImage(fly, nullptr, Color::white, false);
    fly->SetActive(false);

    // Made after the list's bar and therefore drawn over it, so icons flying to a row are not
    // hidden behind it. The panels are built later and cover this layer in turn.
    auto* layer = ui::MakeRect(screen, "AnimationLayer", ui::Fill());
    auto* tracker = sceneRoot->AddComponent<UIObjectTracker>();
    tracker->objectUIPrefab = row;
    tracker->contentParent = content;
    tracker->animationLayer = layer;
    tracker->flyIconPrefab = fly;
    tracker->audioSource = kit::AddSound(sceneRoot, art::Fly());
    tracker->flySound = art::Fly();
    tracker->popSound = art::Land();
    // Covers all kinds and not just those of one room, because this one gameplay screen serves
    // each regular room and the premium rooms loaded beside it.
    auto icons = std::make_shared<ObjectIconDatabase>();
    for (auto& k : art::Kinds()) icons->icons.push_back({k, art::Thing(k)});
    tracker->iconDatabase = icons;
}

engine::GameObject* PanelWithTitle(engine::Transform* screen, const std::string& name, const std::string& title,
                                   Vector2 size, engine::RectTransform** cardOut) {
    // The caller gets two things back: the root, to show or hide the whole panel, and through
    // cardOut the card on which its contents are placed. cardOut is written without a check, so it
    // must not be null.
    auto panel = ui::MakePanel(screen, name, size, {.card = kPanel, .cardSprite = Card()});
    ui::MakeLabel(panel.card, "Title", ui::At({0.5f, 1}, {0, -90}, {size.x - 60, 110}), title, 72,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    *cardOut = panel.card;
    return panel.root;
}

void BuildPowerUps(GameObject* sceneRoot, engine::Transform* screen, engine::Camera* cam) {
    auto* pm = sceneRoot->AddComponent<PowerUpManager>();
    pm->mainCamera = cam;
    pm->audioSource = kit::AddSound(sceneRoot, art::Hint());
    pm->hintSound = art::Hint();

    // The glass over the screen while it looks for something.
    auto* magnifier = ui::MakeRect(screen, "Magnifier", ui::Centre({560, 560}));
    auto* lens = ui::MakeImage(magnifier->transform(), "Lens", ui::Fill(), art::Lens(), Color::white, false);
    pm->magnifierCanvasGroup = magnifier->gameObject()->AddComponent<engine::CanvasGroup>();
    // The glass lies over the middle of the room, so without this it would swallow taps meant for
    // the objects beneath it.
    pm->magnifierCanvasGroup->SetBlocksRaycasts(false);
    pm->magnifierTransform = lens->rectTransform();
    magnifier->gameObject()->SetActive(false);
    pm->hintText = ui::MakeLabel(screen, "HintText", ui::At({0.5f, 0.5f}, {0, 380}, {900, 90}), "Look closely...", 60,
                                 {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    pm->hintText->gameObject()->SetActive(false);

    // The compass arrow in the middle of the screen and its notice.
    auto* compass = sceneRoot->AddComponent<CompassController>();
    auto* arrowGroup = ui::MakeRect(screen, "CompassArrow", ui::Centre({220, 220}));
    compass->canvasGroup = arrowGroup->gameObject()->AddComponent<engine::CanvasGroup>();
    // The arrow and its notice let taps through as well, so the player can go on searching while
    // following it.
    compass->canvasGroup->SetBlocksRaycasts(false);
    compass->arrowTransform =
        ui::MakeImage(arrowGroup->transform(), "Arrow", ui::Fill(), art::Arrow(), Color::white, false)->rectTransform();
    auto* popup =
        ui::MakeImage(screen, "CompassPopup", ui::At({0.5f, 0.5f}, {0, -320}, {760, 110}), Pill(), kBar, false);
    ui::MakeLabel(popup->transform(), "Text", ui::Fill(10), "Follow the arrow!", 52, {.color = Color::white});
    compass->popupGroup = popup->gameObject()->AddComponent<engine::CanvasGroup>();
    compass->popupGroup->SetBlocksRaycasts(false);
    compass->mainCam = cam;
    compass->audioSource = kit::AddSound(sceneRoot, art::Hint());
    compass->activateClip = art::Hint();
    // The link goes both ways: the manager knows the compass from here on, and the compass learns
    // its button at the end of the loop below.
    pm->compassController = compass;

    // The three buttons above the banner, each with its count.
    struct Look {
        PowerUpType type;
        const char* name;
        std::shared_ptr<engine::Sprite> icon;
        float x;
    };
    const Look looks[] = {{PowerUpType::MagnifyingGlass, "MagnifyingGlassButton", art::Magnifier(), -300},
                          {PowerUpType::Compass, "CompassButton", art::CompassIcon(), 0},
                          {PowerUpType::Timmer, "TimmerButton", art::Hourglass(), 300}};
    // Three buttons, 200 wide and centred at -300, 0 and 300, take up -400..400 of this row of
    // 1000.
    auto* bar = ui::MakeRect(screen, "PowerUps", ui::At({0.5f, 0}, {0, 250}, {1000, 220}));
    kit::KeepAboveBanner(bar);
    for (auto& s : looks) {
        // No handler is passed here, because the tap is wired further down, once the type is known
        // to the button's component.
        auto* b = ui::MakeButton(bar->transform(), s.name, ui::Centre({200, 200}, {s.x, 0}),
                                 engine::Shapes::Circle(256), kPanel, {});
        ui::MakeImage(b->transform(), "Icon", ui::Centre({140, 140}), s.icon, Color::white, false);
        auto* badge = ui::MakeImage(b->transform(), "Badge", ui::At({1, 1}, {-26, -26}, {84, 84}),
                                    engine::Shapes::Circle(128), kRed, false);
        auto* count = ui::MakeLabel(badge->transform(), "Count", ui::Fill(), "1", 44,
                                    {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
        auto* pb = b->gameObject()->AddComponent<PowerUpButton>();
        pb->selectedPowerUp = s.type;
        pb->button = b;
        pb->powerupCount = count;
        // Copied into a local so that the lambda can hold its own value; the looks array is gone
        // once this function returns.
        PowerUpType type = s.type;
        // Searches the active buttons for the one of the same type instead of capturing pb, which
        // is the component made at build time.
        b->onClick.AddPersistentListener([type] {
            for (auto* p : engine::FindObjectsOfType<PowerUpButton>(false))
                if (p->selectedPowerUp == type) p->OnButtonClick();
        });
        if (s.type == PowerUpType::Compass) compass->compassButton = b;
    }
}

void BuildPanels(engine::TemplateBuilder& b, GameObject* sceneRoot, engine::Transform* screen, GameManager* gm) {
    // One variable serves all three panels and is overwritten by each PanelWithTitle call, so
    // everything that belongs on a panel's card has to be made before the next panel is started.
    engine::RectTransform* card = nullptr;
    // Out of time: 10 coins buy five more minutes, or the room is given up.
    auto* cont = sceneRoot->AddComponent<ContinuePopup>();
    GameObject* outOfTime = PanelWithTitle(screen, "OutOfTimePanel", "Time's up!", {860, 760}, &card);
    ui::MakeImage(card, "Hourglass", ui::At({0.5f, 1}, {0, -260}, {200, 200}), art::Hourglass(), Color::white, false);
    gm->addTimeText =
        ui::MakeLabel(card, "AddTimeText", ui::At({0.5f, 1}, {0, -410}, {760, 70}), "", 46, {.color = kInk});
    // The number on the button is plain text beside the coin picture. It is not read from the
    // popup, so the label has to be changed by hand if the price changes.
    auto* use = PlateButton(card, "UseCoins", ui::At({0.5f, 0}, {0, 250}, {560, 120}), "10", kGreen, [] {
        // The popup is reached through its static Instance, which may be null, hence the test
        // before the call.
        if (auto* p = ContinuePopup::Instance.get()) p->OnClickUseCoins();
    });
    ui::MakeImage(use->transform(), "Coin", ui::At({0, 0.5f}, {150, 0}, {80, 80}), art::Coin(), Color::white, false);
    PlateButton(card, "No", ui::At({0.5f, 0}, {0, 100}, {560, 110}), "Give up", kRed, [] {
        if (auto* p = ContinuePopup::Instance.get()) p->OnClickNo();
    });
    cont->outOfTimePanel = outOfTime;

    // Failed: retry with two minutes, or back to the menu.
    auto* fail = sceneRoot->AddComponent<FailPopup>();
    GameObject* failed = PanelWithTitle(screen, "LevelFailedPanel", "Out of time", {860, 640}, &card);
    ui::MakeLabel(card, "Text", ui::At({0.5f, 1}, {0, -220}, {760, 90}), "The room keeps its secrets...", 46,
                  {.color = kInk});
    PlateButton(card, "Retry", ui::At({0.5f, 0}, {0, 240}, {560, 120}), "Retry", kOrange, [] {
        if (auto* p = Live<FailPopup>()) p->OnClickRetry();
    });
    PlateButton(card, "MainMenu", ui::At({0.5f, 0}, {0, 95}, {560, 110}), "Menu", kBlue, [] {
        if (auto* p = Live<FailPopup>()) p->OnClickMainMenu();
    });
    // The component sits on the scene root and only points to its panel, so it can be found by
    // Live while the panel is hidden.
    fail->levelFailedPanel = failed;

    // Won: three coins, then on.
    auto* win = sceneRoot->AddComponent<WinPopup>();
    GameObject* won = PanelWithTitle(screen, "WinPanel", "Room cleared!", {860, 820}, &card);
    ui::MakeImage(card, "Star", ui::At({0.5f, 1}, {0, -250}, {200, 200}), art::Thing("Star"), Color::white, false);
    auto* reward = ui::MakeImage(card, "Reward", ui::At({0.5f, 1}, {0, -420}, {260, 90}), Pill(), kBar, false);
    ui::MakeImage(reward->transform(), "Coin", ui::At({0, 0.5f}, {50, 0}, {70, 70}), art::Coin(), Color::white, false);
    ui::MakeLabel(reward->transform(), "Amount", ui::Span({0, 0}, {1, 1}, {90, 0}, {0, 0}), "+3", 50,
                  {.color = Color::white});
    PlateButton(card, "NextLevel", ui::At({0.5f, 0}, {0, 270}, {560, 120}), "Next room", kGreen, [] {
        if (auto* p = Live<WinPopup>()) p->OnClickNextLevel();
    });
    // On the card of 860 the centres come to 215 + 40 = 255 and 645 - 40 = 605, which leaves 20
    // between these two buttons of 330.
    PlateButton(card, "Replay", ui::At({0.25f, 0}, {40, 110}, {330, 110}), "Replay", kOrange, [] {
        if (auto* p = Live<WinPopup>()) p->OnClickReplay();
    });
    PlateButton(card, "MainMenu", ui::At({0.75f, 0}, {-40, 110}, {330, 110}), "Menu", kBlue, [] {
        if (auto* p = Live<WinPopup>()) p->OnClickMainMenu();
    });
    win->winPopupUI = won;
    // Made after the three panels, so it is drawn over them when it shows.
    auto* fake = ui::MakeImage(screen, "FakeLoading", ui::Fill(), nullptr, Color(0.12f, 0.08f, 0.05f, 0.94f));
    ui::MakeLabel(fake->transform(), "Text", ui::Centre({800, 100}, {0, 80}), "Loading...", 64,
                  {.color = Color::white});
    // Its bar fills in a fixed time, the first time it shows.
    auto* track =
        ui::MakeImage(fake->transform(), "Bar", ui::Centre({720, 56}, {0, -40}), Pill(), Color(1, 1, 1, 0.2f));
    // The inset area gives the fill a frame of 6 inside the track; the slider stretches the fill
    // within its parent, not within the track itself.
    auto* fillArea = ui::MakeRect(track->transform(), "FillArea", ui::Fill(6));
    auto* barFill = ui::MakeImage(fillArea, "Fill", ui::Fill(), Pill(), kOrange, false);
    auto* bar = track->gameObject()->AddComponent<engine::Slider>();
    bar->fillRect = barFill->rectTransform();
    // The bar only displays progress, so a finger must not be able to drag it.
    bar->SetInteractable(false);
    bar->SetValueWithoutNotify(0);
    auto* fakeBar = fake->gameObject()->AddComponent<kit::FakeLoadingBar>();
    fakeBar->loadingSlider = bar;
    fakeBar->loadDuration = 1.8f;
    fakeBar->progressText = ui::MakeLabel(fake->transform(), "Percent", ui::Centre({400, 80}, {0, -130}), "0%", 52,
                                          {.color = Color::white});
    // Switched off only after its children exist and the bar is linked, so it starts hidden and
    // complete.
    fake->gameObject()->SetActive(false);
    win->fakeLoading = fake->gameObject();

    // The manager's list has just the three panels that end or interrupt a room; the loading cover
    // is not one of them.
    gm->panelsToCheck = {outOfTime, failed, won};
    (void)b;
}

// The loading screen of a scene: its bar follows the load of the next one.
void BuildLoadingScreen(GameObject* sceneRoot, engine::Transform* screen) {
    auto* switcher = sceneRoot->AddComponent<SceneSwitcher>();
    // Both callers build this last, which puts it above everything else on their screen. The
    // colour has full alpha, so the scene underneath cannot be seen while the next one loads.
    auto* back = ui::MakeImage(screen, "LoadingScreen", ui::Fill(), nullptr, Color(0.16f, 0.1f, 0.06f, 1));
    ui::MakeImage(back->transform(), "Glass", ui::Centre({360, 360}, {0, 200}), art::Magnifier(), Color::white, false);
    auto* track =
        ui::MakeImage(back->transform(), "Bar", ui::Centre({720, 56}, {0, -80}), Pill(), Color(1, 1, 1, 0.2f));
    auto* fillArea = ui::MakeRect(track->transform(), "FillArea", ui::Fill(6));
    auto* fill = ui::MakeImage(fillArea, "Fill", ui::Fill(), Pill(), kOrange, false);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0);
    // The switcher drives the bar, the percent text and the cover through these links, and each
    // scene has its own set because the component goes away with its scene.
    switcher->loadingBar = slider;
    switcher->loadingText = ui::MakeLabel(back->transform(), "Percent", ui::Centre({400, 80}, {0, -170}), "0%", 56,
                                          {.color = Color::white});
    back->gameObject()->SetActive(false);
    switcher->loadingScreen = back->gameObject();
}

GameObject* BuildGameplayScene(engine::TemplateBuilder& b, const std::vector<RoomDesign>& rooms) {
    GameObject* scene = b.Object("02_Gameplay");
    engine::Camera* cam = kit::MakeCamera(scene, 5, Color(0.1f, 0.07f, 0.05f));
    auto* gm = scene->AddComponent<GameManager>();
    gm->useTimerInLevel = true;

    GameObject* levels = b.Child(scene, "Levels");
    // All regular rooms are built into the one scene and start inactive; the controller gets their
    // roots below and can show a room without loading a scene.
    std::vector<engine::Ref<GameObject>> roots;
    for (auto& r : rooms)
        if (!r.premium) {
            GameObject* root = b.Child(levels, r.id);
            BuildRoomContent(b, root, r);
            root->SetActive(false);
            roots.push_back(root);
        }

    auto* canvas = SceneCanvas(scene, "GameplayCanvas", 0);
    // Children are drawn in the order they are made: first the room's readouts and the list, then
    // the power-ups, the panels and the loading cover.
    auto* screen = ui::MakeRect(canvas->gameObject(), "Screen", ui::Fill());
    // The countdown and the coins at the top, the progress under the list of things.
    auto* timer = ui::MakeImage(screen, "Timer", ui::At({0.5f, 1}, {-110, -120}, {300, 110}), Pill(), kBar, false);
    ui::MakeImage(timer->transform(), "Hourglass", ui::At({0, 0.5f}, {52, 0}, {80, 80}), art::Hourglass(), Color::white,
                  false);
    auto* timerUi = scene->AddComponent<MovesTimerUI>();
    timerUi->timerText = ui::MakeLabel(timer->transform(), "TimerText", ui::Span({0, 0}, {1, 1}, {96, 0}, {-12, 0}),
                                       "10:00", 54, {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    gm->coinsText = {CoinPill(screen, ui::At({0.5f, 1}, {170, -120}, {240, 100}))};

    BuildTargetList(b, screen, scene);

    auto* progress = ui::MakeImage(screen, "Progress", ui::At({0.5f, 1}, {-60, -520}, {560, 44}), Pill(), kBar, false);
    auto* fill = ui::MakeImage(progress->transform(), "Fill", ui::Fill(6), engine::Shapes::RoundedRect(256, 32, 14),
                               kOrange, false);
    // A filled image is cut off at fillAmount and not resized, so a fraction in 0..1 can be
    // written straight into it: 3 of 12 found gives 0.25, a quarter of the bar. At 0 nothing
    // shows.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* count = ui::MakeLabel(screen, "Found", ui::At({0.5f, 1}, {290, -520}, {200, 60}), "0/0", 46,
                                {.color = Color::white, .fontStyle = engine::FontStyle::Bold});

    BuildPowerUps(scene, screen, cam);
    BuildPanels(b, scene, screen, gm);
    BuildLoadingScreen(scene, screen);

    // Added at the end because it needs the camera, the room roots, the bar and the counter, which
    // all exist by now.
    auto* gc = scene->AddComponent<GameController>();
    gc->mainCam = cam;
    gc->levelsObject = roots;
    // The names cover all rooms, premium ones too, while levelsObject holds only the regular ones.
    // An index means the same room in both lists only because Rooms() puts the regular rooms
    // first, so that order has to be kept.
    for (auto& r : rooms) gc->levelSceneNames.push_back(r.id);
    gc->FillAmount = fill;
    gc->objectCollectedText = count;
    return scene;
}

// A premium room, loaded beside the gameplay screen.
GameObject* BuildRoomScene(engine::TemplateBuilder& b, const RoomDesign& room) {
    // The scene has no camera and no canvas, as it is meant to be seen through those of the
    // gameplay screen. Its name is the room's id, the text that IsRoomScene compares. Unlike the
    // regular rooms it starts active, since loading it is what shows it.
    GameObject* scene = b.Object(room.id);
    BuildRoomContent(b, b.Child(scene, "Room_" + std::string(room.id)), room);
    return scene;
}

// ---- The menu ----

// The settings with the two sound switches and the links, the rate prompt and the exit panel.
void BuildMenuPanels(GameObject* scene, engine::Transform* screen, MainMenuManager* menu) {
    // Shared by the three panels below in turn, so the contents of one must be finished before the
    // next is made.
    engine::RectTransform* card = nullptr;
    GameObject* exitPanel = PanelWithTitle(screen, "ExitPanel", "Leave the rooms?", {860, 560}, &card);
    PlateButton(card, "Continue", ui::At({0.5f, 0}, {0, 230}, {560, 120}), "Keep looking", kGreen, [] {
        if (auto* m = MainMenuManager::Instance.get()) m->ContinueGame();
    });
    PlateButton(card, "Exit", ui::At({0.5f, 0}, {0, 90}, {560, 110}), "Exit", kRed, [] {
        if (auto* m = MainMenuManager::Instance.get()) m->ExitGame();
    });
    menu->exitPanel = exitPanel;

    GameObject* ratePanel = PanelWithTitle(screen, "RateUsPanel", "Enjoying the hunt?", {860, 560}, &card);
    PlateButton(card, "Rate", ui::At({0.5f, 0}, {0, 230}, {560, 120}), "Rate us", kOrange, [] {
        if (auto* m = MainMenuManager::Instance.get()) {
            // Both buttons of this prompt end with RateUs; only this one calls RateusClick before
            // it.
            m->RateusClick();
            m->RateUs();
        }
    });
    PlateButton(card, "Later", ui::At({0.5f, 0}, {0, 90}, {560, 110}), "Not now", kBlue, [] {
        if (auto* m = MainMenuManager::Instance.get()) m->RateUs();
    });
    menu->rateusPanel = ratePanel;

    GameObject* settingsPanel = PanelWithTitle(screen, "SettingsPanel", "Settings", {860, 860}, &card);
    // The same name is used in Build for the sound component's mixer group, so the two must stay
    // alike.
    auto mixers = kit::MakeLevelMixers("HiddenObjects");
    // The component sits on the panel itself, which means it is active only while the settings are
    // open.
    auto* settings = settingsPanel->AddComponent<kit::Spyglen::SettingsManager>();
    settings->musicAudioMixer = mixers.music;
    settings->sfxAudioMixer = mixers.sfx;
    // Skips inactive objects, so it finds the settings just while the panel is shown, which is
    // when its buttons can be tapped. The handlers below copy this lambda and test its result for
    // null.
    auto live = [] { return engine::FindObjectOfType<kit::Spyglen::SettingsManager>(false); };
    struct Switch {
        const char* name;
        const char* label;
        float y;
        bool music, on;
    };
    // The two buttons of a pair share one place, -250 for music and -400 for sound, and the later
    // one is drawn on top. The settings component gets all four objects so that it can tell the
    // pairs apart.
    const Switch switches[] = {{"MusicOn", "Music: on", -250, true, true},
                               {"MusicOff", "Music: off", -250, true, false},
                               {"SoundOn", "Sound: on", -400, false, true},
                               {"SoundOff", "Sound: off", -400, false, false}};
    for (auto& sw : switches) {
        // Plain copies for the handler, because the array it loops over ends with this function.
        bool music = sw.music, on = sw.on;
        auto* b = PlateButton(card, sw.name, ui::At({0.5f, 1}, {0, sw.y}, {560, 120}), sw.label, on ? kGreen : kWood,
                              [live, music, on] {
                                  // A label tells the present state, not what a tap does, so the
                                  // value is turned round: "Music: on" passes false and "Music:
                                  // off" passes true.
                                  if (auto* m = live()) music ? m->SetMusicVolume(!on) : m->SetSFXVolume(!on);
                                  PlayClick();
                              });
        GameObject* go = b->gameObject();
        // The conditional in brackets yields the member itself and not its value, so the
        // assignment goes to musicOn or musicOff, and likewise for the sound pair.
        if (music)
            (on ? settings->musicOn : settings->musicOff) = go;
        else
            (on ? settings->soundOn : settings->soundOff) = go;
    }
    PlateButton(card, "RateLink", ui::At({0.5f, 0}, {-265, 110}, {240, 100}), "Rate", kOrange, [live] {
        if (auto* m = live()) m->RateusClick();
    });
    PlateButton(card, "Privacy", ui::At({0.5f, 0}, {0, 110}, {250, 100}), "Privacy", kBlue, [live] {
        if (auto* m = live()) m->OpenPrivacyPolicy();
    });
    PlateButton(card, "Terms", ui::At({0.5f, 0}, {265, 110}, {240, 100}), "Terms", kBlue, [live] {
        if (auto* m = live()) m->OpenTermsOfUse();
    });
    PlateButton(card, "Close", ui::At({0.5f, 1}, {0, -560}, {400, 110}), "Done", kGreen, [] {
        for (auto* p : engine::FindObjectsOfType<kit::Spyglen::SettingsManager>(false))
            p->gameObject()->SetActive(false);
        PlayClick();
    });
    // A hidden panel cannot be found by the type search used above, so it is reached by its path
    // from the menu's scene root. Renaming MenuCanvas, Screen or SettingsPanel breaks this button
    // without any message, as a failed lookup is simply passed over.
    auto* open = ui::MakeButton(screen, "SettingsButton", ui::At({0.5f, 1}, {250, -410}, {110, 110}),
                                engine::Shapes::Circle(128), kPanel, [] {
                                    if (auto* m = MainMenuManager::Instance.get())
                                        if (auto* t = m->transform()->Find("MenuCanvas/Screen/SettingsPanel"))
                                            t->gameObject()->SetActive(true);
                                    PlayClick();
                                });
    ui::MakeImage(open->transform(), "Gear", ui::Centre({80, 80}), art::Gear(), Color::white, false);
    (void)scene;
}

GameObject* BuildMenuScene(engine::TemplateBuilder& b, const std::vector<RoomDesign>& rooms) {
    GameObject* scene = b.Object("01_MainMenu");
    kit::MakeCamera(scene, 5, Color(0.3f, 0.2f, 0.12f));
    auto* canvas = SceneCanvas(scene, "MenuCanvas", 0);
    auto* screen = ui::MakeRect(canvas->gameObject(), "Screen", ui::Fill());
    ui::MakeImage(screen, "Backdrop", ui::Fill(), nullptr, Color(0.36f, 0.24f, 0.14f), false);
    ui::MakeImage(screen, "Glass", ui::At({0.5f, 1}, {-360, -270}, {170, 170}), art::Magnifier(), Color::white, false);
    ui::MakeLabel(screen, "Title", ui::At({0.5f, 1}, {70, -270}, {700, 130}), "Hidden Objects", 84,
                  {.color = Color(1, 0.92f, 0.7f), .fontStyle = engine::FontStyle::Bold, .minSize = 40});
    auto* menu = scene->AddComponent<MainMenuManager>();
    menu->coinsTexts = {CoinPill(screen, ui::At({0.5f, 1}, {0, -410}, {300, 96}))};
    scene->AddComponent<shell::GameBackKey>();

    auto* selector = scene->AddComponent<LevelSelector>();
    selector->normalState = Pill();
    selector->SelectedState = art::ChosenTab();
    // The two tabs get no handler here; they are handed to the selector along with the sprites for
    // their normal and chosen look.
    selector->regularButton =
        PlateButton(screen, "RegularTab", ui::At({0.5f, 1}, {-220, -540}, {400, 110}), "Rooms", kWood, {});
    selector->premiumButton =
        PlateButton(screen, "PremiumTab", ui::At({0.5f, 1}, {220, -540}, {400, 110}), "Premium", kOrange, {});
    // Leaves 620 free at the top for title, coins and tabs, and 420 at the bottom for the play
    // button. Three cells need 3 * 290 + 2 * 30 = 930 across.
    auto* grid = ui::MakeRect(screen, "LevelGrid", ui::Span({0, 0}, {1, 1}, {60, 420}, {-60, -620}));
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {290, 280};
    layout->spacing = {30, 20};
    selector->levelGrid = grid;
    selector->playButton = PlateButton(screen, "Play", ui::At({0.5f, 0}, {0, 310}, {520, 140}), "Play", kGreen, [] {
        if (auto* s = Live<LevelSelector>()) s->OnPlayButtonPressed();
    });
    kit::KeepAboveBanner(selector->playButton->rectTransform());

    // One tile: the room's picture and name, a lock and the hint while it is locked.
    GameObject* tile = b.Child(screen->gameObject(), "LevelTileTemplate");
    ui::PlaceRect(tile, ui::Centre({290, 280}));
    auto* tileButton = tile->AddComponent<engine::Button>();
    auto* face = ui::AddImage(tile, Card(), kPanel);
    tileButton->targetGraphic = face;
    auto* item = tile->AddComponent<LevelItemUI>();
    // Reaches 10 beyond the tile on each side, which makes a rim around the chosen one.
    item->selectorHighlight =
        ui::MakeImage(tile->transform(), "Highlight", ui::Fill(-10), Card(), Color(1, 0.8f, 0.2f, 0.9f), false)
            ->gameObject();
    // Drawn first among the children, so it stays behind the picture, the name and the lock,
    // though still over the tile's own face.
    item->selectorHighlight->transform()->SetAsFirstSibling();
    item->levelImage = ui::MakeImage(tile->transform(), "Picture", ui::At({0.5f, 1}, {0, -105}, {250, 180}), nullptr,
                                     Color::white, false);
    item->levelName = ui::MakeLabel(tile->transform(), "Name", ui::At({0.5f, 0}, {0, 40}, {270, 56}), "", 38,
                                    {.color = kInk, .fontStyle = engine::FontStyle::Bold, .minSize = 20});
    // Locked: the picture darkened, the padlock over it and the hint under the padlock.
    auto* shade = ui::MakeImage(tile->transform(), "Locked", ui::At({0.5f, 1}, {0, -105}, {250, 180}), nullptr,
                                Color(0.1f, 0.06f, 0.03f, 0.62f), false);
    ui::MakeImage(shade->transform(), "Lock", ui::At({0.5f, 1}, {0, -55}, {90, 90}), art::Lock(), Color::white, false);
    // The padlock is a child of the shade, so switching this one object hides or shows both. The
    // hint is a child of the tile and has to be switched or emptied on its own.
    item->lockIcon = shade->gameObject();
    item->unlockHintText = ui::MakeLabel(tile->transform(), "Hint", ui::At({0.5f, 1}, {0, -160}, {240, 64}), "", 24,
                                         {.color = Color::white, .minSize = 14});
    tile->SetActive(false);
    selector->levelItemPrefab = tile;

    for (auto& r : rooms) {
        // The requirement's name comes before its id here, the other way round than in RoomDesign.
        // Both are text, so swapped fields would still compile, but the lock would then compare a
        // title with the stored ids. The picture is made with the same arguments as in
        // BuildRoomContent, so a tile shows the room as it looks in play.
        LevelData d{r.id,      r.title,        art::Room(r.id, r.style, kRoomWidth, kRoomHeight),
                    r.premium, r.requiresName, r.requiredId};
        (r.premium ? selector->premiumLevels : selector->regularLevels).push_back(d);
    }
    // The panels and then the loading cover are made after the grid and the tabs, so that they lie
    // over them.
    BuildMenuPanels(scene, screen, menu);
    BuildLoadingScreen(scene, screen);
    return scene;
}

// The scenes the game's group loads: each a template of its own, built on first use.
void RegisterSceneTemplates() {
    auto once = [](const std::string& name, engine::TemplateBuildFn build) {
        // Build can run again when the game is opened another time; a name already registered
        // keeps its first builder.
        if (!engine::Assets::HasTemplate(name)) engine::Assets::RegisterTemplate(name, std::move(build));
    };
    once("HiddenObjects/01_MainMenu", [](engine::TemplateBuilder& b) { return BuildMenuScene(b, Rooms()); });
    once("HiddenObjects/02_Gameplay", [](engine::TemplateBuilder& b) { return BuildGameplayScene(b, Rooms()); });
    for (auto& r : Rooms())
        if (r.premium) {
            // The builder runs later, when the room is first needed, so it holds a pointer into
            // the list and not the loop variable. This relies on Rooms() returning a reference to
            // one lasting list whose elements do not move.
            const RoomDesign* room = &r;
            once(std::string("HiddenObjects/") + r.id,
                 [room](engine::TemplateBuilder& b) { return BuildRoomScene(b, *room); });
        }
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("HiddenObjects");
    // Registered before the scene group is set up, since the group refers to these templates by
    // name only.
    RegisterSceneTemplates();

    // The game's one sound component, kept across its scene switches and gone with the game.
    auto mixers = kit::MakeLevelMixers("HiddenObjects");
    // A child of the root beside "Scenes" and not below it, so replacing a scene leaves the sound
    // alone.
    GameObject* soundGo = b.Child(root, "Sound");
    auto* sound = soundGo->AddComponent<SoundManager>();
    // The source starts without a clip; the clips for the single events are set on the component
    // below.
    sound->sfxSource = kit::AddSound(soundGo, nullptr);
    sound->sfxSource->outputAudioMixerGroup = mixers.sfxGroup;
    sound->buttonClick = art::Click();
    sound->winSound = art::Win();
    sound->loseSound = art::Lose();
    sound->purchaseSound = art::Purchase();
    sound->errorSound = art::Error();
    b.Child(root, "Connectivity")->AddComponent<kit::Spyglen::InternetChecker>();
    b.Child(root, "RewardedVideo")->AddComponent<kit::RewardedVideoBridge>();

    GameObject* scenes = b.Child(root, "Scenes");
    auto* group = scenes->AddComponent<kit::LevelSceneGroup>();
    // Each entry pairs a scene's name with its template. The second text must match the one
    // registered in RegisterSceneTemplates, and the first is the name under which the scene is
    // loaded, checked and unloaded.
    group->scenes = {{"01_MainMenu", "HiddenObjects/01_MainMenu"}, {"02_Gameplay", "HiddenObjects/02_Gameplay"}};
    // Only premium rooms become entries, under their bare id, so a regular room's id is no name
    // the group could load.
    for (auto& r : Rooms())
        if (r.premium) group->scenes.push_back({r.id, std::string("HiddenObjects/") + r.id});
    group->startScene = "01_MainMenu";

    // The home and next-game buttons above every scene.
    kit::AddGameCanvas(root, {.sortingOrder = 20});
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Hidden Objects",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::hiddenobjects
