#pragma once
// Tic Tac Toe: the player's crosses against the computer's noughts on a 3 x 3 board. A tap on a square
// puts a cross there, the computer answers after a short pause; a line gets a bar and "You Won" or
// "AI Won", a full board "Draw", and two seconds later a new game starts, opened by the computer only
// after it won. Wins and losses are counted in "wins" and "loses".
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/puzzles/tictactoe/tictactoe_rules.h"

namespace games::tictactoe {

class TicTacToe_GM : public engine::Behaviour {
public:
    enum class Seed { EMPTY = 0, CROSS = 1, NOUGHT = 2 };

    static engine::Ref<TicTacToe_GM> Instance;

    Seed Turn = Seed::CROSS;  // who opens the game being set up
    int difficulty = 6;       // the search's depth limit
    // Designer-set, filled by the template.
    engine::Ref<engine::GameObject> Cross;
    engine::Ref<engine::GameObject> Nought;
    engine::Ref<engine::Transform> squaresParent;
    engine::Ref<engine::GameObject> winningBarPrefab;
    float botMoveDelay = 1.f;  // the longest the computer thinks
    engine::Ref<engine::Text> gameStatusText;
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> tapClip, winClip, loseClip;

    Board board = TicTacToeRules::ResetBoard();
    GameInitializationRules gameRules{u'o', u'x', u'_'};
    std::vector<engine::Ref<engine::GameObject>> squares;
    bool clicksActive = true;
    Seed lastWinner = Seed::EMPTY;
    int adcount = 0;
    bool showPopupEverySecondTime = false;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRestartSeconds = 2.f;
    static constexpr float kShortestBotPause = 0.3f;
    static constexpr float kDiagonalLength = 1.27f;  // a diagonal bar's length over a row's

    void Awake() override;
    void OnDestroy() override;

    void InitializeGame();
    void SpawnNew(engine::GameObject* square, int squareIndex);
    void PlayInPlace(int squareIndex);
    void PlayBot();
    void RenderObject(const Move& move);
    bool CheckWinner();
    void SpawnWinningBar(const std::string& lineType, int lineIndex);
    void RestartGame();
    void PlayTapSound();
    void PlayWinSound();
    void PlayLoseSound();

private:
    engine::Routine BotTurn();
    engine::Routine FadeIn(engine::Ref<engine::GameObject> mark);
    engine::Routine RestartAfter(float seconds);
    engine::GameObject* PlaceMark(engine::GameObject* original, engine::Vector3 at);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void FinishGame();
    TicTacToeRules search_;
};

// A square of the board: a touch that begins on it, or a pointer press on it, plays there.
class OnHit : public engine::Behaviour {
public:
    int square_index = 0;  // 1 to 9 in reading order
    engine::Ref<engine::Collider2D> hitCollider;
    engine::Ref<engine::Camera> inputCamera;

    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void ActivateTile();

private:
    engine::Camera* InputCamera();
    int64_t activatedFrame_ = -1;  // a touch and its mouse press in one frame are one tap
};

// Fits the orthographic camera to the screen's width, keeps the sprites inside the UI border and
// stretches the background over the view, once, when it first runs.
class ResolutionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SpriteRenderer> backgroundSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> spritesToAdjust;
    engine::Ref<engine::RectTransform> uiBorderReference;
    float referenceOrthographicSize = 9.f;
    float referenceAspect = 0.5625f;  // width / height
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    std::vector<engine::Vector3> originalScales;

    void Start() override;
    void UpdateAll();
    void DebugUIBorder();
    void AdjustCameraSize();
    void AdjustSpritePositions();
    void AdjustBackgroundSize();

private:
    bool BorderCorners(engine::Vector3& min, engine::Vector3& max) const;
};

}  // namespace games::tictactoe
