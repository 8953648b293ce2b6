#pragma once
// Looper: pieces with arms on a coloured background; each tap turns a piece a quarter turn, and the
// level is solved once no piece's arms run into another's. The solved pieces light up, a tap on the
// screen brings the next level in with the next background and piece colour.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/puzzles/looper/looper_rules.h"

namespace games::looper {

// The stored flag of the one-time hint.
inline constexpr const char* kInitialKey = "isInitial_Looper";

// On every piece: whether another piece of its level overlaps it, at the angles the pieces rest at
// once their turns end (a piece still turning is judged where it will stop, not where it passes).
class loopDetectionScript : public engine::Behaviour {
public:
    // Designer-set.
    std::vector<ConvexPart> shape;                             // at rest, in the level's canvas units
    std::vector<engine::Ref<loopDetectionScript>> neighbours;  // the pieces of its level it can reach

    bool isCollided = false;
    float restingDegrees = 0;  // where its last turn ends

    engine::Vector2 centre() const;
    void FixedUpdate() override;
    // Marks the overlap now, without waiting for the next physics step.
    void Detect();
};

class LooperGameScript : public engine::Behaviour {
public:
    static engine::Ref<LooperGameScript> instance;

    struct Levels {
        engine::Ref<engine::GameObject> levelNumber;              // the level's number label
        std::vector<engine::Ref<loopDetectionScript>> colliders;  // the pieces
        engine::Ref<engine::GameObject> board;                    // holds the pieces; on while the level shows
    };

    // Designer-set.
    std::vector<Levels> myLevels;
    std::vector<engine::Ref<engine::Image>> BGs;
    std::vector<engine::Color> tileColors;  // one per background
    std::vector<engine::Ref<engine::AudioSource>> clickSounds;
    engine::Ref<engine::AudioSource> completeSound, nextLevelSound;
    engine::Ref<engine::GameObject> tapToNext;
    engine::Ref<engine::GameObject> tutorialText;

    bool isLevelCompleted = false;
    int index = 0;
    int BGindex = 0;
    std::vector<engine::Ref<loopDetectionScript>> occupiedItems;
    std::vector<float> itemsRotationValue;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void rotatorBtn(engine::Button* button);
    void fun(engine::Button* button);
    void refreshObjects();

    // True from the solve until the next level is shown: the level's solve steps have run.
    bool isSolved() const { return solved_; }
    // True while a level is leaving or coming in.
    bool isChanging() const { return changing_; }

private:
    void ShowLevel();
    void Solve();
    engine::Routine enableFlag();
    engine::Routine generateNext();
    engine::Routine openBG();
    engine::Routine closeBG(engine::Ref<engine::Image> background);

    bool solved_ = false;
    bool changing_ = false;
};

// The game's levels, as ReadLevel reads them, in the order they are played.
const std::vector<std::vector<std::string_view>>& LevelTexts();

// The piece images: the drawing (first child of a piece) and the solved glow (its first child).
engine::Image* PieceDrawing(const engine::GameObject* piece);
engine::Image* PieceGlow(const engine::GameObject* piece);

}  // namespace games::looper
