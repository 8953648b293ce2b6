// Hue Colors' tree, its designer data (the easy level and the difficult ones, each a gradient of its
// own with its locked tiles; the title, the prompt, the input blocker and the tap sound), its icon
// and its registration.
#include <functional>
#include <string>
#include <vector>

#include "games/common/kit.h"
#include "games/puzzles/huecolors/huecolors.h"
#include "games/puzzles/huecolors/huecolors_art.h"

namespace games::huecolors {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

// HueColorScript has its own rows and columns, 8 and 6 by default, and nothing here copies these
// over, so both places must change together. Several lock rules below also name middle columns and
// rows by number.
constexpr int kColumns = 6, kRows = 8;
// The pitch leaves a gap of 6 units between tiles and makes the board 6 * 154 = 924 wide and 8 *
// 154 = 1232 high.
constexpr float kTile = 148.f, kPitch = 154.f;
const engine::Vector2 kBoardCentre{0, -70};
const Color kBackdrop(0.1f, 0.1f, 0.13f);

using LockRule = std::function<bool(int column, int row)>;

// A gradient spanned by its four corner colours, and the rule of which tiles stay put.
struct LevelDesign {
    const char* name;
    Color topLeft, topRight, bottomLeft, bottomRight;
    // Called with a zero-based column and row; row 0 is the top one.
    LockRule locked;
};

bool Corner(int c, int r) { return (c == 0 || c == kColumns - 1) && (r == 0 || r == kRows - 1); }
// On this board the rim holds 24 tiles, which leaves the inner 4 by 6 block movable.
bool Edge(int c, int r) { return c == 0 || c == kColumns - 1 || r == 0 || r == kRows - 1; }

// The first level anyone plays: every other tile stays put, so each movable one sits between guides.
const LevelDesign kEasy = {"Sunrise",
                           Color(1.f, 0.36f, 0.36f),
                           Color(1.f, 0.86f, 0.3f),
                           Color(0.3f, 0.3f, 0.9f),
                           Color(0.25f, 0.85f, 0.65f),
                           [](int c, int r) { return (c + r) % 2 == 0; }};

// Built on the first call and kept, so the returned reference stays valid. A level's place here
// becomes its index in difficultLevels. Each rule locks some tiles, from 4 in Dusk to 24 in
// Lagoon, and the tests require at least one locked tile per level.
const std::vector<LevelDesign>& Difficult() {
    static const std::vector<LevelDesign> levels = {
        {"Lagoon", Color(0.05f, 0.25f, 0.5f), Color(0.2f, 0.85f, 0.8f), Color(0.5f, 0.1f, 0.55f),
         Color(0.95f, 0.95f, 0.6f), Edge},
        {"Berry", Color(0.95f, 0.3f, 0.55f), Color(0.45f, 0.15f, 0.6f), Color(1.f, 0.75f, 0.55f),
         Color(0.25f, 0.35f, 0.75f), [](int c, int) { return c == 0 || c == kColumns - 1; }},
        {"Meadow", Color(0.95f, 0.95f, 0.45f), Color(0.2f, 0.6f, 0.3f), Color(0.9f, 0.5f, 0.2f),
         Color(0.1f, 0.3f, 0.35f), [](int, int r) { return r == 0 || r == kRows - 1; }},
        {"Dusk", Color(0.98f, 0.55f, 0.3f), Color(0.7f, 0.25f, 0.45f), Color(0.2f, 0.15f, 0.4f),
         Color(0.1f, 0.4f, 0.6f), Corner},
        {"Mint", Color(0.8f, 1.f, 0.85f), Color(0.2f, 0.7f, 0.65f), Color(0.95f, 0.7f, 0.8f), Color(0.35f, 0.3f, 0.6f),
         [](int c, int r) { return Corner(c, r) || ((c == 2 || c == 3) && (r == 3 || r == 4)); }},
        {"Ember", Color(1.f, 0.9f, 0.35f), Color(0.95f, 0.3f, 0.15f), Color(0.55f, 0.95f, 0.4f),
         Color(0.4f, 0.1f, 0.25f), [](int c, int r) { return (r == 0 || r == kRows - 1) && c % 2 == 0; }},
        {"Glacier", Color(0.95f, 0.98f, 1.f), Color(0.5f, 0.75f, 0.95f), Color(0.6f, 0.9f, 0.8f),
         Color(0.15f, 0.25f, 0.55f), [](int c, int r) { return Corner(c, r) || (Edge(c, r) && (r == 3 || r == 4)); }},
        {"Orchid", Color(0.6f, 0.2f, 0.7f), Color(1.f, 0.6f, 0.8f), Color(0.2f, 0.25f, 0.45f),
         Color(0.95f, 0.85f, 0.7f), [](int c, int r) { return (c == 0 || c == kColumns - 1) && r % 2 == 0; }},
        {"Citrus", Color(0.55f, 0.85f, 0.2f), Color(1.f, 0.95f, 0.3f), Color(0.1f, 0.5f, 0.45f),
         Color(1.f, 0.5f, 0.25f), [](int c, int r) { return Corner(c, r) || (r == 0 && (c == 2 || c == 3)); }},
        {"Deep Sea", Color(0.3f, 0.9f, 0.95f), Color(0.15f, 0.4f, 0.8f), Color(0.1f, 0.55f, 0.4f),
         Color(0.08f, 0.08f, 0.3f), [](int c, int r) { return Edge(c, r) && (c + r) % 2 == 0; }},
        {"Candy", Color(1.f, 0.75f, 0.85f), Color(0.7f, 0.85f, 1.f), Color(1.f, 0.95f, 0.7f), Color(0.75f, 1.f, 0.8f),
         [](int c, int r) { return (c == 0 || c == kColumns - 1) && (r == 0 || r == 4 || r == kRows - 1); }},
        {"Autumn", Color(0.6f, 0.2f, 0.1f), Color(0.95f, 0.65f, 0.2f), Color(0.3f, 0.35f, 0.15f),
         Color(0.9f, 0.85f, 0.55f),
         [](int c, int r) { return Corner(c, r) || (c == 0 && r == 3) || (c == kColumns - 1 && r == 4); }},
    };
    return levels;
}

// Blends the top and bottom edges across by u, then blends those two results down by v. Dividing
// by the count minus one makes the ends exact: column 5, row 7 gives u = v = 1 and so bottomRight
// itself.
Color TileColour(const LevelDesign& d, int c, int r) {
    const float u = static_cast<float>(c) / (kColumns - 1), v = static_cast<float>(r) / (kRows - 1);
    return Color::Lerp(Color::Lerp(d.topLeft, d.topRight, u), Color::Lerp(d.bottomLeft, d.bottomRight, u), v);
}

// One level object: back layer, six columns of eight tiles, locked layer, front layer, heart.
GameObject* BuildLevel(engine::Transform* parent, const LevelDesign& d, const std::string& name, HueColorScript* gm) {
    auto* level = ui::MakeRect(parent, name, ui::Centre({kColumns * kPitch, kRows * kPitch}, kBoardCentre));
    ui::MakeRect(level, "BackLayer", ui::Fill());
    engine::Ref<HueColorScript> ref = gm;
    for (int c = 0; c < kColumns; ++c) {
        // Each column fills the whole level rectangle, as the locked and front layers do, so a
        // tile's local position means the same place under any of them.
        auto* column = ui::MakeRect(level, "Column" + std::to_string(c + 1), ui::Fill());
        for (int r = 0; r < kRows; ++r) {
            // Centres the grid on the level: column 0 is at x = -2.5 * 154 = -385 and column 5 at
            // 385, while row 0 is at y = 539 and row 7 at -539.
            const engine::Vector2 at{(c - (kColumns - 1) * 0.5f) * kPitch, ((kRows - 1) * 0.5f - r) * kPitch};
            auto* button = ui::MakeButton(column, "Tile", ui::Centre({kTile, kTile}, at), art::Tile(),
                                          TileColour(d, c, r), nullptr);
            GameObject* tile = button->gameObject();
            engine::Ref<GameObject> self = tile;
            // The listener needs the tile that MakeButton has just returned, so it is added
            // afterwards. It holds Refs and looks the manager up again on each press.
            button->onClick.AddPersistentListener([ref, self] {
                if (auto* m = ref.get()) m->tileButton(self.get());
            });
            // The tests find the marker as the tile's child 0, so it has to be made before the
            // label.
            auto* dot = ui::MakeImage(tile->transform(), "Lock", ui::Centre({34, 34}), art::LockDot(), Color::white);
            dot->raycastTarget = false;
            // The rule's answer is kept in the tree as the dot's active state; the tests read it
            // from there.
            dot->gameObject()->SetActive(d.locked(c, r));
            auto* label = ui::MakeLabel(tile, "Label", ui::Fill(), "", 20, {.color = Color(0, 0, 0, 0)});
            label->raycastTarget = false;
            tile->AddComponent<TileShake>();
        }
    }
    ui::MakeRect(level, "LockedLayer", ui::Fill());
    ui::MakeRect(level, "FrontLayer", ui::Fill());
    auto* heart = ui::MakeImage(level, "Heart", ui::Centre({520, 520}), art::Heart(), Color::white);
    heart->raycastTarget = false;
    heart->gameObject()->SetActive(false);
    // All thirteen levels share one place on the canvas, so each starts hidden until it is chosen.
    level->gameObject()->SetActive(false);
    return level->gameObject();
}

void BuildInterface(GameObject* root, HueColorScript* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* board =
        ui::MakeImage(canvas.rect, "Board", ui::Centre({kColumns * kPitch + 40, kRows * kPitch + 40}, kBoardCentre),
                      engine::Shapes::RoundedRect(128, 128, 30), Color(0.16f, 0.16f, 0.2f));
    board->raycastTarget = false;
    gm->simpleLevels.emplace_back(BuildLevel(canvas.rect, kEasy, std::string("Easy ") + kEasy.name, gm));
    for (const LevelDesign& d : Difficult()) gm->difficultLevels.emplace_back(BuildLevel(canvas.rect, d, d.name, gm));
    // Transparent and as large as the canvas. Unlike the board and the labels it keeps its
    // raycastTarget, so while active it can take the presses meant for the tiles.
    auto* blocker = ui::MakeImage(canvas.rect, "InputBlocker", ui::Fill(), nullptr, Color(0, 0, 0, 0));
    gm->gameDissableLayer = blocker->gameObject();
    const ui::LabelStyle title{.color = Color(0.96f, 0.94f, 0.9f),
                               .alignment = engine::TextAnchor::MiddleCenter,
                               .fontStyle = engine::FontStyle::Bold};
    auto* hue = ui::MakeLabel(canvas.rect, "HueHue", ui::At({0.5f, 1}, {0, -300}, {640, 120}), "Hue Colors", 84, title);
    hue->raycastTarget = false;
    gm->hueHue = hue->gameObject();
    auto* next = ui::MakeLabel(canvas.rect, "TapToNext", ui::At({0.5f, 1}, {0, -300}, {2400, 340}), "Tap to continue",
                               210, title);
    next->raycastTarget = false;
    // Hidden by zero scale while the object stays active. The win grows it to 0.35, where the 2400
    // by 340 box measures 840 by 119.
    next->transform()->SetLocalScale({0, 0, 1});
    gm->tapToNext = next->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("HueColors");
    kit::MakeCamera(root, 9.6f, kBackdrop);
    // The script has to exist before BuildInterface, which fills its lists and hands it to every
    // tile's listener.
    auto* gm = root->AddComponent<HueColorScript>();
    gm->tapSound = kit::AddSound(root, art::Tap(), {.volume = 0.7f});
    BuildInterface(root, gm);
    return root;
}

}  // namespace

// The tests enter the game by this name.
PLENIVO_GAME({
    .name = "Hue Colors",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::huecolors
