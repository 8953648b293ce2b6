/*
 * Runs a tic-tac-toe game against a searching bot, turns touches into moves and fits the scene to
 * the screen. OnHit hands a touched square to TicTacToe_GM, which draws the cross, records it in
 * board and then either ends the game or starts the bot's pause; PlayBot answers and opens the
 * board again. CheckWinner detects every ending, and the restart it schedules goes back through
 * InitializeGame, where lastWinner decides who opens. clicksActive gates the player's moves
 * between these steps. ResolutionHandler works apart from the game, measuring a UI border and
 * adjusting camera, sprites and background to it and the screen.
 */
#include "games/puzzles/tictactoe/tictactoe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "games/common/haptics.h"

namespace games::tictactoe {

using engine::GameObject;
using engine::Log;
using engine::Quaternion;
using engine::Vector3;
namespace fmt = engine::fmt;

engine::Ref<TicTacToe_GM> TicTacToe_GM::Instance;

namespace {

// A position as the log shows it: "(0.00, -2.90, 0.00)".
std::string Text(const Vector3& v) { return fmt::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z); }

}  // namespace

void TicTacToe_GM::Awake() {
    // A second manager removes itself before touching any square; OnDestroy compares the pointer
    // so that its going does not clear the surviving Instance.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    search_.difficulty = difficulty;
    // Child order fixes the board: child k is row k / 3, column k % 3, and its OnHit must carry
    // square_index k + 1 to agree. The list is taken once, before marks and bars join the same
    // parent.
    squares.clear();
    if (squaresParent) {
        for (int i = 0; i < squaresParent->childCount(); ++i) {
            GameObject* square = squaresParent->GetChild(i)->gameObject();
            square->SetActive(true);
            squares.emplace_back(square);
        }
    }
    InitializeGame();
}

void TicTacToe_GM::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void TicTacToe_GM::InitializeGame() {
    gameRules = GameInitializationRules(u'o', u'x', u'_');
    board = TicTacToeRules::ResetBoard();
    for (auto& square : squares)
        if (square) square->SetActive(true);
    // NOUGHT is the bot's side. It opens only after its own win; after a player's win, a draw or
    // on a first game without a NOUGHT winner, the cross opens.
    Turn = lastWinner == Seed::NOUGHT ? Seed::NOUGHT : Seed::CROSS;
    if (gameStatusText) gameStatusText->gameObject()->SetActive(false);
    // An opening move is made at once, without the pause that BotTurn puts before a reply.
    if (Turn == Seed::NOUGHT) PlayBot();
}

GameObject* TicTacToe_GM::PlaceMark(GameObject* original, Vector3 at) {
    if (!original) return nullptr;
    // Marks become children of squaresParent, which is how RestartGame finds and destroys them.
    GameObject* mark = engine::Instantiate(original, at, Quaternion::identity, squaresParent.get());
    mark->transform()->SetPosition(at);
    mark->SetActive(true);
    StartCoroutine(FadeIn(mark));
    return mark;
}

void TicTacToe_GM::SpawnNew(GameObject* square, int squareIndex) {
    if (!clicksActive || !square) return;
    PlaceMark(Cross.get(), square->transform()->position());
    // Hiding the square is what keeps a taken cell from being played again, as PlayInPlace writes
    // its cell without looking at what it holds.
    square->SetActive(false);
    PlayInPlace(squareIndex);
}

void TicTacToe_GM::PlayInPlace(int squareIndex) {
    if (squareIndex < 1 || squareIndex > 9) {
        Log::Warning(fmt::Format("[TicTacToe_GM] square index {0} is not on the board; ignored", squareIndex));
        return;
    }
    // Indices here start at 1: square 6 becomes 5, which is row 1, column 2.
    board[static_cast<size_t>((squareIndex - 1) / 3)][static_cast<size_t>((squareIndex - 1) % 3)] =
        gameRules.getPlayer();
    // CheckWinner is also true for a draw, so the bot gets a turn only while the game is open.
    if (!CheckWinner() && TicTacToeRules::IsThereMovesLeft(board, gameRules)) StartCoroutine(BotTurn());
}

engine::Routine TicTacToe_GM::BotTurn() {
    // Keeps the player from moving twice. Clicks open again in PlayBot once the reply has not
    // ended the game, or in RestartGame.
    clicksActive = false;
    co_await engine::WaitForSeconds(engine::Random::Range(kShortestBotPause, botMoveDelay));
    PlayBot();
}

void TicTacToe_GM::PlayBot() {
    // Copied before each search, so a difficulty changed during a game counts from the bot's next
    // move.
    search_.difficulty = difficulty;
    const Move move = search_.FindBestMove(board, gameRules);
    if (move.IsNone()) return;
    board[static_cast<size_t>(move.row)][static_cast<size_t>(move.col)] = gameRules.getBot();
    RenderObject(move);
    if (!CheckWinner()) clicksActive = true;
}

void TicTacToe_GM::RenderObject(const Move& move) {
    PlayTapSound();
    // Same numbering as the squares list: row 2, column 1 is square 7. The cell itself was already
    // written by PlayBot; only the picture changes here.
    const size_t k = static_cast<size_t>(3 * move.row + move.col);
    if (k >= squares.size() || !squares[k]) return;
    GameObject* square = squares[k].get();
    PlaceMark(Nought.get(), square->transform()->position());
    square->SetActive(false);
}

bool TicTacToe_GM::CheckWinner() {
    std::string lineType;
    int lineIndex = -1;
    // The score is seen from the bot's side: plus one unit is its win, minus one the player's. The
    // same call fills in the line that SpawnWinningBar needs.
    const int score = TicTacToeRules::WinConditions(board, gameRules, lineType, lineIndex);
    auto show = [this](const char* text) {
        if (!gameStatusText) return;
        gameStatusText->text = text;
        gameStatusText->gameObject()->SetActive(true);
    };
    if (score == gameRules.getUnitScore()) {
        Log::Info("AI Won");
        show("AI Won");
        PlayLoseSound();
        engine::PlayerPrefs::SetInt("loses", engine::PlayerPrefs::GetInt("loses") + 1);
        lastWinner = Seed::NOUGHT;
        SpawnWinningBar(lineType, lineIndex);
        FinishGame();
        return true;
    }
    if (score == -gameRules.getUnitScore()) {
        Log::Info("Player Won");
        PlayWinSound();
        show("You Won");
        engine::PlayerPrefs::SetInt("wins", engine::PlayerPrefs::GetInt("wins") + 1);
        lastWinner = Seed::CROSS;
        SpawnWinningBar(lineType, lineIndex);
        FinishGame();
        return true;
    }
    // Reached only without a winner, so a line completed on the last free cell counts as a win and
    // not as a draw.
    if (TicTacToeRules::IsThereMovesLeft(board, gameRules)) return false;
    Log::Info("Draw");
    show("Draw");
    PlayLoseSound();
    // EMPTY gives the cross the opening of the next game.
    lastWinner = Seed::EMPTY;
    FinishGame();
    return true;
}

void TicTacToe_GM::FinishGame() {
    ++adcount;
    // The delay leaves the message and the bar on view before the board is cleared.
    StartCoroutine(RestartAfter(kRestartSeconds));
}

void TicTacToe_GM::SpawnWinningBar(const std::string& lineType, int lineIndex) {
    if (!winningBarPrefab) {
        Log::Error("Winning bar prefab is not assigned!");
        return;
    }
    // The lines read squares up to index 8, so a shorter list gets no bar. Hidden squares still
    // serve, since only their positions are used.
    if (squares.size() < 9) return;
    auto at = [this](int k) {
        return squares[static_cast<size_t>(k)] ? squares[static_cast<size_t>(k)]->transform()->position()
                                               : Vector3::zero;
    };
    for (size_t k = 0; k < squares.size(); ++k)
        Log::Info(fmt::Format("Square {0} position: {1}", static_cast<int>(k), Text(at(static_cast<int>(k)))));
    Vector3 position;
    float degrees = 0.f;
    float length = 1.f;  // diagonals are longer than rows, to the corner squares' middles
    if (lineType == "row" && lineIndex >= 0 && lineIndex < 3) {
        const int i = lineIndex;
        // Halfway between the row's end squares: row 1 takes squares 3 and 5 for x and square 3
        // for y.
        position = Vector3((at(3 * i).x + at(3 * i + 2).x) * 0.5f, at(3 * i).y, 0.f);
        Log::Info(fmt::Format("Row {0} bar position: {1}", i, Text(position)));
    } else if (lineType == "column" && lineIndex >= 0 && lineIndex < 3) {
        const int i = lineIndex;
        // Column 2 takes squares 2 and 8 for y. The bar lies flat when unrotated, hence the
        // quarter turn.
        position = Vector3(at(i).x, (at(i).y + at(i + 6).y) * 0.5f, 0.f);
        degrees = 90.f;
        Log::Info(fmt::Format("Column {0} bar position: {1}", i, Text(position)));
    } else if (lineType == "diagonal" && lineIndex == 1) {
        position = (at(2) + at(6)) * 0.5f;
        position.z = 0.f;
        degrees = -45.f;
        length = kDiagonalLength;
        Log::Info(fmt::Format("Anti-diagonal bar position: {0}", Text(position)));
    } else if (lineType == "diagonal" && lineIndex == 0) {
        position = (at(0) + at(8)) * 0.5f;
        position.z = 0.f;
        degrees = 45.f;
        length = kDiagonalLength;
        Log::Info(fmt::Format("Main diagonal bar position: {0}", Text(position)));
    } else {
        Log::Warning(fmt::Format("[TicTacToe_GM] no bar for line \"{0}\" {1}", lineType, lineIndex));
        return;
    }
    GameObject* bar =
        engine::Instantiate(winningBarPrefab.get(), position, Quaternion::Euler(0, 0, degrees), squaresParent.get());
    Vector3 scale = bar->transform()->localScale();
    // Only x is stretched, the bar's long side, so a diagonal bar grows longer but not thicker.
    bar->transform()->SetLocalScale(Vector3(scale.x * length, scale.y, scale.z));
    bar->SetActive(true);
    StartCoroutine(FadeIn(bar));
}

// Holds references rather than bare pointers, because the mark may be destroyed while this waits;
// the renderer is tested again after every frame. An object without a SpriteRenderer is left as it
// is.
engine::Routine TicTacToe_GM::FadeIn(engine::Ref<GameObject> mark) {
    auto* sprite = mark ? mark->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) co_return;
    engine::Ref<engine::SpriteRenderer> renderer = sprite;
    renderer->color.a = 0.f;
    float elapsed = 0.f;
    while (elapsed < kFadeSeconds) {
        co_await engine::NextFrame();
        if (!renderer) co_return;
        // Progress follows elapsed time, so the fade lasts equally long at any frame rate, and the
        // clamp absorbs the overshoot of the last frame.
        elapsed += engine::Time::deltaTime();
        renderer->color.a = std::clamp(elapsed / kFadeSeconds, 0.f, 1.f);
    }
    renderer->color.a = 1.f;
}

engine::Routine TicTacToe_GM::RestartAfter(float seconds) {
    clicksActive = false;
    co_await engine::WaitForSeconds(seconds);
    // RestartGame stops all coroutines, this one among them, so no work should be added after this
    // call.
    RestartGame();
}

void TicTacToe_GM::RestartGame() {
    clicksActive = true;
    // Ends running fades and any bot turn still waiting before the marks go and the board is
    // emptied, so nothing from the old game acts on the new one.
    StopAllCoroutines();
    if (squaresParent) {
        for (int i = 0; i < squaresParent->childCount(); ++i) {
            GameObject* child = squaresParent->GetChild(i)->gameObject();
            // Whatever is not in the captured squares list is a mark or a bar from the finished
            // game. The loop counts upwards over the children, so it relies on Destroy not
            // shrinking the child list at once.
            const bool isSquare = std::any_of(squares.begin(), squares.end(),
                                              [child](const engine::Ref<GameObject>& s) { return s.get() == child; });
            if (isSquare)
                child->SetActive(true);
            else
                Destroy(child);
        }
    }
    board = TicTacToeRules::ResetBoard();
    InitializeGame();
}

void TicTacToe_GM::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A missing source or clip simply means silence, so sounds are optional to the game.
    if (source && clip) source->PlayOneShot(clip);
}

void TicTacToe_GM::PlayTapSound() { Play(tapClip); }
void TicTacToe_GM::PlayWinSound() { Play(winClip); }
void TicTacToe_GM::PlayLoseSound() { Play(loseClip); }

// ---------------------------------------------------------------- squares

void OnHit::Awake() { hitCollider = GetComponent<engine::Collider2D>(); }

engine::Camera* OnHit::InputCamera() {
    if (inputCamera) return inputCamera.get();
    // The camera under this square's own root is preferred, and the main camera is only a
    // fallback. The result is cached and looked up again once the reference is empty.
    engine::Camera* camera = transform()->root()->gameObject()->GetComponentInChildren<engine::Camera>(true);
    if (!camera) camera = engine::Camera::main();
    inputCamera = camera;
    return camera;
}

void OnHit::Update() {
    if (!hitCollider) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        // Only the frame in which a finger lands counts, so holding or dragging across squares
        // plays nothing.
        if (touch.phase != engine::TouchPhase::Began) continue;
        engine::Camera* camera = InputCamera();
        if (!camera) return;
        // ScreenToWorldPoint needs the distance from the camera; this one puts the point on the
        // square's own plane.
        const float depth = std::fabs(transform()->position().z - camera->transform()->position().z);
        const Vector3 world = camera->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, depth));
        if (hitCollider->OverlapPoint({world.x, world.y})) {
            ActivateTile();
            return;
        }
    }
}

void OnHit::OnMouseDown() { ActivateTile(); }

void OnHit::ActivateTile() {
    const int64_t frame = engine::Time::frameCount();
    // One tap can arrive both through Update and through OnMouseDown. The frame number lets only
    // the first of them act.
    if (frame == activatedFrame_) return;
    activatedFrame_ = frame;
    TicTacToe_GM* gm = TicTacToe_GM::Instance.get();
    if (!gm) return;
    // SpawnNew ignores the tap while clicks are closed, but the sound and the buzz below follow
    // either way.
    gm->SpawnNew(gameObject(), square_index);
    gm->PlayTapSound();
    kit::Buzz(kit::Haptic::MediumImpact);
}

// ---------------------------------------------------------------- screen fit

void ResolutionHandler::Start() {
    originalScales.clear();
    // A missing sprite still gets an entry, so the two lists keep matching index by index.
    for (const auto& sr : spritesToAdjust) originalScales.push_back(sr ? sr->transform()->localScale() : Vector3::one);
    // The border's corners are measured next, so the canvas layout has to be current by then.
    engine::Canvas::ForceUpdateCanvases();
    UpdateAll();
}

// The order matters: the background is sized from the orthographic size that AdjustCameraSize
// sets.
void ResolutionHandler::UpdateAll() {
    DebugUIBorder();
    AdjustCameraSize();
    AdjustSpritePositions();
    AdjustBackgroundSize();
    lastScreenWidth = engine::Screen::width();
    lastScreenHeight = engine::Screen::height();
}

bool ResolutionHandler::BorderCorners(Vector3& min, Vector3& max) const {
    if (!uiBorderReference) return false;
    Vector3 corners[4];
    uiBorderReference->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, enough to describe the whole
    // upright rectangle.
    min = corners[0];
    max = corners[2];
    return true;
}

void ResolutionHandler::DebugUIBorder() {
    Vector3 min, max;
    if (!BorderCorners(min, max)) {
        Log::Error("UI Border Reference is missing!");
        return;
    }
    Log::Info("UI Border World Bounds:\n" + fmt::Format("Min X: {0}, Max X: {1}\n", min.x, max.x) +
              fmt::Format("Min Y: {0}, Max Y: {1}", min.y, max.y));
}

void ResolutionHandler::AdjustCameraSize() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (!mainCamera || w <= 0.f || h <= 0.f) return;
    // Keeps the visible width constant, because width follows size times aspect: a screen with
    // half the reference aspect gets twice the size and shows more height instead.
    mainCamera->orthographicSize = referenceOrthographicSize * (referenceAspect / (w / h));
}

void ResolutionHandler::AdjustSpritePositions() {
    Vector3 min, max;
    if (spritesToAdjust.empty() || !BorderCorners(min, max)) {
        Log::Warning("Missing Sprites or UI Border Reference!");
        return;
    }
    const float w = max.x - min.x, h = max.y - min.y;
    for (size_t i = 0; i < spritesToAdjust.size() && i < originalScales.size(); ++i) {
        engine::SpriteRenderer* sr = spritesToAdjust[i].get();
        if (!sr || !sr->sprite()) continue;
        const Vector3 o = originalScales[i];
        const Vector3 size = sr->sprite()->bounds().size();
        auto fit = [](float room, float scale, float extent) {
            const float d = scale * extent;
            // A sprite with no extent along an axis puts no limit on the scale, so infinity drops
            // out of the minimum below.
            return d > 0.f ? room / d : engine::Mathf::Infinity;
        };
        // The tighter axis decides, and the cap of 1 means sprites are shrunk but never enlarged.
        // A sprite 5 wide in a border 4 wide gets 0.8 if its height allows that.
        const float f = std::min({fit(w, o.x, size.x), fit(h, o.y, size.y), 1.f});
        engine::Transform* t = sr->transform();
        // Scaled from the stored original, not the present scale, so repeated passes do not shrink
        // a sprite further.
        t->SetLocalScale(o * f);
        const float ex = size.x * o.x * f / 2.f, ey = size.y * o.y * f / 2.f;
        Vector3 p = t->position();
        // Keeps the centre half a sprite away from each edge. A sprite as wide as the border can
        // only end up in its middle.
        p.x = std::min(std::max(p.x, min.x + ex), max.x - ex);
        p.y = std::min(std::max(p.y, min.y + ey), max.y - ey);
        t->SetPosition(p);
    }
}

void ResolutionHandler::AdjustBackgroundSize() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (!backgroundSprite || !backgroundSprite->sprite() || !mainCamera || w <= 0.f || h <= 0.f) return;
    const Vector3 size = backgroundSprite->sprite()->bounds().size();
    if (size.x <= 0.f || size.y <= 0.f) return;
    const float height = 2.f * mainCamera->orthographicSize;
    engine::Transform* bg = backgroundSprite->transform();
    // Each axis is stretched on its own to cover the view, so the picture's proportions may
    // change. With size 5 on 1080 x 1920 the view is 5.625 by 10, and a 2 x 2 sprite gets scales
    // 2.8125 and 5.
    bg->SetLocalScale(Vector3(height * w / h / size.x, height / size.y, bg->localScale().z));
}

}  // namespace games::tictactoe
