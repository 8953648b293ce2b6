// Tic Tac Toe's tree, its designer data, its icon and its registration.
#include <string>

#include "engine/ui/canvas.h"
#include "games/common/kit.h"
#include "games/puzzles/tictactoe/tictactoe.h"
#include "games/puzzles/tictactoe/tictactoe_art.h"

namespace games::tictactoe {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

// Half of the background's 18 units of height, so the two numbers have to change together.
constexpr float kCameraSize = 9.f;
// The squares are placed relative to the board, so this one offset moves the whole grid.
const Vector3 kBoardCentre{0.f, -0.3f, 0.f};
const Color kLabel(0.16f, 0.2f, 0.34f);

// Carries the objects that Build later wires into the screen fit. The pointers are plain and own
// nothing.
struct Stage {
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* board = nullptr;
};

// The camera, the background and the board with its nine squares in reading order.
Stage BuildStage(GameObject* root, TicTacToe_GM* gm) {
    Stage s;
    s.camera = kit::MakeCamera(root, kCameraSize, Color(0.7f, 0.86f, 0.9f));
    // The size has the proportions 9 to 16. Depth 5 and order -10 put it behind the board, which
    // draws at 0.
    s.background = kit::MakeSprite("Background", root->transform(), {0, 0, 5}, {10.125f, 18.f}, art::Background(),
                                   Color::white, -10);
    s.board = kit::MakeSprite("Board", root->transform(), kBoardCentre, {art::kBoardUnits, art::kBoardUnits},
                              art::Board(), Color::white, 0);
    gm->squaresParent = s.board->transform();
    for (int k = 0; k < 9; ++k) {
        // k % 3 picks the column from left to right and k / 3 the row from top to bottom, with y
        // falling as k grows. For k = 5 this gives x = +1 cell and y = 0, the right end of the
        // middle row.
        const float x = (k % 3 - 1) * art::kCellUnits, y = (1 - k / 3) * art::kCellUnits;
        auto* square =
            kit::MakeSprite("Square" + std::to_string(k + 1), s.board->transform(), {x, y, -0.1f},
                            {art::kCellUnits - 0.3f, art::kCellUnits - 0.3f}, art::Square(), Color(1, 1, 1, 0.3f), 1);
        // The collider covers the full cell while the drawn square is 0.3 smaller, so neighbouring
        // colliders meet and a tap in the visible gap still lands on a square.
        square->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({art::kCellUnits, art::kCellUnits});
        // Squares are numbered from 1, not 0. Number n belongs to row (n - 1) / 3 and column (n -
        // 1) % 3 of the manager's board.
        square->gameObject()->AddComponent<OnHit>()->square_index = k + 1;
    }
    return s;
}

// The marks and the bar the manager copies onto the board, kept in a switched-off holder.
void BuildTemplates(GameObject* root, TicTacToe_GM* gm) {
    auto* holder = engine::GameObject::Create("Templates", root->transform());
    holder->SetActive(false);
    // Drawing order rises from the board at 0 through squares at 1 and marks at 2 to the bar at 3,
    // so the bar crosses over the marks it joins.
    gm->Cross = kit::MakeSprite("Cross", holder->transform(), {}, {art::kMarkUnits, art::kMarkUnits}, art::Cross(),
                                Color::white, 2)
                    ->gameObject();
    gm->Nought = kit::MakeSprite("Nought", holder->transform(), {}, {art::kMarkUnits, art::kMarkUnits}, art::Nought(),
                                 Color::white, 2)
                     ->gameObject();
    // Unrotated, the bar lies along a row and is eight times as long as it is thick. Columns and
    // diagonals depend on that rest position for their angles.
    gm->winningBarPrefab = kit::MakeSprite("WinningBar", holder->transform(), {},
                                           {art::kBarUnits, art::kBarUnits / 8.f}, art::WinningBar(), Color::white, 3)
                               ->gameObject();
}

// The result label above the board, and the border the screen fit keeps the board inside.
void BuildInterface(GameObject* root, TicTacToe_GM* gm, ResolutionHandler* fit, engine::Camera* camera) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* label = ui::MakeLabel(
        canvas.rect, "GameStatusText", ui::At({0.5f, 1}, {0, -420}, {900, 200}), "", 140,
        {.color = kLabel, .alignment = engine::TextAnchor::MiddleCenter, .fontStyle = engine::FontStyle::Bold});
    // The label must not catch pointer input meant for what lies behind it.
    label->raycastTarget = false;
    // The tests read this object's active flag as the sign of a finished game, so it has to start
    // switched off.
    label->gameObject()->SetActive(false);
    gm->gameStatusText = label;

    GameObject* fitCanvasGo = engine::GameObject::Create("PlayAreaCanvas", root->transform());
    ui::PlaceRect(fitCanvasGo, ui::Fill());
    auto* fitCanvas = fitCanvasGo->AddComponent<engine::Canvas>();
    fitCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // This canvas is tied to the game's camera, which is why BuildStage has to run before this
    // function.
    fitCanvas->worldCamera = camera;
    fitCanvas->planeDistance = 10.f;
    auto* scaler = fitCanvasGo->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // At the reference size the insets leave 1080 - 80 = 1000 units of width and 1920 - 330 - 540
    // = 1050 of height for the board.
    fit->uiBorderReference = ui::MakeRect(fitCanvasGo, "PlayArea", ui::Span({0, 0}, {1, 1}, {40, 330}, {-40, -540}));
}

void BuildSounds(GameObject* root, TicTacToe_GM* gm) {
    // The source starts without a clip, as the manager holds three separate ones for it.
    gm->source = kit::AddSound(root, nullptr);
    gm->tapClip = art::Tap();
    gm->winClip = art::Win();
    gm->loseClip = art::Lose();
}

// Both components are added before the helpers run, because the helpers write straight into their
// fields. The stage comes first since the interface needs its camera.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("TicTacToe");
    auto* gm = root->AddComponent<TicTacToe_GM>();
    auto* fit = root->AddComponent<ResolutionHandler>();
    Stage stage = BuildStage(root, gm);
    BuildTemplates(root, gm);
    BuildInterface(root, gm, fit, stage.camera);
    BuildSounds(root, gm);
    fit->mainCamera = stage.camera;
    fit->backgroundSprite = stage.background;
    // Listing the board alone is enough: its squares are children and follow its transform.
    fit->spritesToAdjust = {stage.board};
    return root;
}

}  // namespace

// The tests find the tile and the template by this exact name.
PLENIVO_GAME({
    .name = "Tic Tac Toe",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Board,
});

}  // namespace games::tictactoe
