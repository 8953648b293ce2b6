// Looper's tree, its designer data (levels, backgrounds, piece colours, sounds), its icon and its
// registration.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "games/common/kit.h"
#include "games/puzzles/looper/looper.h"
#include "games/puzzles/looper/looper_art.h"

namespace games::looper {

// The levels, one text of rows each (see ReadLevel): a kind letter and its quarter turns per cell.
const std::vector<std::vector<std::string_view>>& LevelTexts() {
    // Built once on the first call and handed out by reference. The views point into string
    // literals, which last as long as the program. A text's place here, counted from 1, is the
    // number on its label.
    static const std::vector<std::vector<std::string_view>> kLevels = {
        {"E0 E2"},
        {"E0 I2 E2"},
        {"L3 L1", "L0 L1"},
        {". E3 .", "E0 X0 E2", ". E1 ."},
        {"I3 I1 I1", "I3 I1 I1"},
        {"E0 I0 I2 E3", "L1 . . L1"},
        {"T2 I1 T2", "L0 X0 L0"},
        {"E3 . E0", "T3 X0 T3", "E1 . E1"},
        {"L3 . L3", "T3 X0 T1", "L1 . L0"},
        {"L3 T2 L2", "T1 . T3", "L0 T2 L1"},
        {"L3 I2 L3", "I3 . I3", "L3 I2 L2"},
        {"X0 I2 X1", "I1 . I3", "X2 I0 X1"},
        {"L3 T3 T2 L2", "T0 . . T3", "L0 T2 T3 L2"},
        {". L2 T2 L1 .", "L3 X2 I0 X0 L1", ". L3 T0 L2 ."},
        {"E0 E2 E1 E3", "I1 X1 L2 I3", "E1 E1 E0 E2"},
        {"L0 I0 I2 L3", "T3 E0 E2 T3", "L1 I0 I2 L2"},
        {"L2 T0 T2 T0 L3", "I1 . . . I1", "L3 T2 T2 T2 L1"},
        {"E0 X2 E2", "T1 I1 T2", "E1 X0 E1", "T0 I2 T1"},
        {"E3 X0 E1", "L1 I3 L2", "E0 X2 E1", "T3 I0 T2"},
        {"T0 T0 T3 T0", "T2 . . T3", "T1 . . T0", "T0 T2 T0 T2"},
        {"L3 T1 L0 T1 L3", "T2 . T3 . T3", "L0 T2 L0 T0 L0"},
        {"I2 X0 I1 X2 I2", "E3 . E1 . E0", "I3 X3 I2 X1 I2"},
        {"E0 T0 E3 T0 E2", "T3 . X1 . T1", "E0 T2 E1 T0 E1"},
        {"X1 E2 X0 E0 X2", "E1 . I1 . E3", "X0 E2 X2 E0 X1"},
        {"L3 I0 I0 L2", "T1 E0 E2 T0", "T0 E1 E3 T3", "L0 I2 I3 L1"},
        {"L3 I2 X1 I2 L1", "I1 . . . I1", "X0 . E1 . X2", "I3 . . . I3", "L1 I0 X2 I1 L0"},
        {"L3 L0 L1 L0 L2", "L1 T2 T1 T3 L1", "L3 T3 . T0 L1", "L1 L0 L0 L3 L1"},
    };
    return kLevels;
}

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

const Color kNight(0.04f, 0.05f, 0.12f);
// The piece colour of each background, in the backgrounds' order.
const Color kTileColours[art::kBackgroundCount] = {
    Color(1.f, 0.8f, 0.28f),  Color(1.f, 0.5f, 0.45f), Color(0.5f, 1.f, 0.75f),
    Color(1.f, 0.62f, 0.22f), Color(0.55f, 0.9f, 1.f), Color(0.82f, 0.7f, 1.f),
};
// Cap for small boards: two columns by one row would allow 490 across, but the cell stays at 200.
constexpr float kLargestCell = 200;
const Vector2 kBoardRoom{980, 1180};
const Vector2 kBoardCentre{0, -40};

// Fills BGs and tileColors side by side, so one index gives a background and the piece colour that
// goes with it. Each background starts inactive and with zero alpha.
void BuildBackgrounds(engine::RectTransform* ui, LooperGameScript* gm) {
    for (int i = 0; i < art::kBackgroundCount; ++i) {
        auto* bg = ui::MakeImage(ui, "Background" + std::to_string(i), ui::Fill(), art::Background(i),
                                 Color(1, 1, 1, 0), false);
        bg->gameObject()->SetActive(false);
        gm->BGs.push_back(bg);
        gm->tileColors.push_back(kTileColours[i]);
    }
}

// One level: its board of pieces (each a button that turns it, its drawing and its glow under it) and
// its number label.
void BuildLevel(engine::RectTransform* ui, LooperGameScript* gm, int number, const LevelDesign& level) {
    // The largest square cell that fits both ways. Five columns by five rows give min(200, 980 /
    // 5, 1180 / 5) = 196; three by three give 200, as the cap is reached first.
    const float cell = std::min({kLargestCell, kBoardRoom.x / static_cast<float>(level.columns),
                                 kBoardRoom.y / static_cast<float>(level.rows)});
    auto* board = ui::MakeRect(ui, "Level" + std::to_string(number),
                               ui::Centre({cell * level.columns, cell * level.rows}, kBoardCentre));
    board->gameObject()->SetActive(false);
    LooperGameScript::Levels record;
    record.board = board->gameObject();
    // The listener keeps Refs and looks the manager up at each press, so a press does nothing once
    // the manager is gone.
    engine::Ref<LooperGameScript> manager = gm;
    for (const PieceDesign& design : level.pieces) {
        const Vector2 at = CellCentre(level, design.column, design.row, cell);
        auto* button = ui::MakeButton(board, "Piece", ui::Centre({cell, cell}, at), nullptr, Color(1, 1, 1, 0), {});
        // The button is only a clear, cell-sized touch area; the visible picture is its child, so
        // the button needs no look of its own for its states.
        button->transition = engine::Selectable::Transition::None;
        engine::Ref<engine::Button> self = button;
        button->onClick.AddPersistentListener([manager, self] {
            if (auto* m = manager.get()) m->rotatorBtn(self.get());
        });
        auto* go = button->gameObject();
        // The turn sits on the button's object, so the drawing and the glow under it turn along:
        // L3 starts at 270 degrees.
        go->transform()->SetLocalEulerAngles({0, 0, 90.f * design.turns});
        // Starts at nothing, to be grown to full size when the level is shown.
        go->transform()->SetLocalScale(engine::Vector3::zero);
        auto* drawing = ui::MakeImage(go, "Drawing", ui::Centre(Vector2::one * (cell * art::kPieceSpan)),
                                      art::Piece(design.kind), Color::white, false);
        auto* glow = ui::MakeImage(drawing->gameObject(), "Glow", ui::Centre(Vector2::one * (cell * art::kGlowSpan)),
                                   art::Glow(design.kind), Color::white, false);
        // The glow has its own zero scale, so growing the piece leaves it unseen until it is
        // scaled up itself.
        glow->transform()->SetLocalScale(engine::Vector3::zero);
        auto* piece = go->AddComponent<loopDetectionScript>();
        // Made for this level's cell size, so that the shape's reach and the distances between
        // piece centres are in the same units.
        piece->shape = PieceShape(design.kind, cell);
        // Keeps the order of level.pieces, so an index found from the level text names the same
        // piece here. The neighbour lists below need every piece to exist first. Their limit of
        // 1.5 cells takes in side neighbours at 1 and diagonal ones at about 1.41, and leaves out
        // pieces two cells apart.
        record.colliders.push_back(piece);
    }
    // Each piece watches the pieces near enough to reach it.
    for (auto& a : record.colliders)
        for (auto& b : record.colliders)
            if (a != b && (a->centre() - b->centre()).magnitude() < cell * 1.5f) a->neighbours.push_back(b);

    auto* label = ui::MakeLabel(ui, "LevelNumber" + std::to_string(number), ui::At({0.5f, 1}, {0, -125}, {600, 120}),
                                "Level " + std::to_string(number), 76, {.fontStyle = engine::FontStyle::Bold});
    label->gameObject()->SetActive(false);
    record.levelNumber = label->gameObject();
    // Moved, so record must not be used after this; the label has to be stored in it first.
    gm->myLevels.push_back(std::move(record));
}

// A text that cannot be read is logged and left out, but still uses up its number: if the third
// failed, myLevels[2] would hold the level labelled 4.
void BuildLevels(engine::RectTransform* ui, LooperGameScript* gm) {
    int number = 0;
    for (const auto& rows : LevelTexts()) {
        ++number;
        std::string problem;
        const auto level = ReadLevel(rows, problem);
        if (!level) {
            engine::Log::Error("[LooperGameScript] Level " + std::to_string(number) + " is skipped: " + problem);
            continue;
        }
        BuildLevel(ui, gm, number, *level);
    }
}

// The one-time hint above the banner and the sign asking for a tap.
void BuildSigns(engine::RectTransform* ui, LooperGameScript* gm) {
    auto* hint = ui::MakeImage(ui, "TutorialText", ui::At({0.5f, 0}, {0, 330}, {940, 150}), art::Pill(),
                               Color(1, 1, 1, 0.92f), false);
    hint->type = engine::Image::Type::Sliced;
    ui::MakeLabel(hint->gameObject(), "Text", ui::Fill(24), "Tap a piece to turn it. Free every piece!", 46,
                  {.color = Color(0.12f, 0.14f, 0.3f), .minSize = 30});
    kit::KeepAboveBanner(hint->rectTransform());
    hint->gameObject()->SetActive(false);
    gm->tutorialText = hint->gameObject();

    // Drawn large and grown in to a third of its size.
    auto* sign = ui::MakeImage(ui, "TapToNext", ui::At({0.5f, 0}, {0, 480}, {2000, 380}), art::Pill(),
                               Color(1, 1, 1, 0.95f), false);
    sign->type = engine::Image::Type::Sliced;
    ui::MakeLabel(sign->gameObject(), "Text", ui::Fill(40), "Tap to continue", 190,
                  {.color = Color(0.12f, 0.14f, 0.3f), .fontStyle = engine::FontStyle::Bold});
    // Hidden by scale, not by SetActive as the hint is. Grown to 0.35, the 2000 by 380 sign covers
    // 700 by 133.
    sign->transform()->SetLocalScale(engine::Vector3::zero);
    gm->tapToNext = sign->gameObject();
}

void BuildSounds(engine::GameObject* root, LooperGameScript* gm) {
    for (int i = 0; i < 3; ++i) gm->clickSounds.push_back(kit::AddSound(root, art::Click(i)));
    gm->completeSound = kit::AddSound(root, art::Complete());
    gm->nextLevelSound = kit::AddSound(root, art::NextLevel(), {.volume = 0.6f});
}

// The manager is added before the builders run, because each of them writes its objects into gm's
// fields. The canvas gets its children in the order backgrounds, levels, signs.
engine::GameObject* Build(engine::TemplateBuilder& b) {
    engine::GameObject* root = b.Object("Looper");
    kit::MakeCamera(root, 9.6f, kNight);
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* gm = root->AddComponent<LooperGameScript>();
    BuildBackgrounds(canvas.rect, gm);
    BuildLevels(canvas.rect, gm);
    BuildSigns(canvas.rect, gm);
    BuildSounds(root, gm);
    return root;
}

}  // namespace

// Build and DrawIcon are handed over as functions, not called here. The name is the same as the
// root object's.
PLENIVO_GAME({
    .name = "Looper",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::looper
