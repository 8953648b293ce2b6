#pragma once
// Can knock-down: stacks of cans on a fairground stall; point at a spot and let go to throw a ball at
// it. Cans knocked off the stall score; bomb cans blast their neighbours away. When every can of a
// level has fallen the next level comes behind a short black fade. A new ball is ready as soon as the
// thrown one touches a can, leaves play or misses.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace games::canknockdown {

inline constexpr const char* kLevelKey = "currentLevel_canKnockDown";
inline constexpr const char* kInitialKey = "initial_canKnockDown";

// The stored level index made safe: outside [0, levels) it falls back to the first level.
int ClampLevel(int stored, int levels);

// One can of a layout: its place on the stall (x across, the row it stands in from the bottom, z
// depth) and whether it is a bomb.
struct CanSpot {
    float x;
    int row;
    float z = 0;
    bool bomb = false;
};
using Layout = std::vector<CanSpot>;
const std::vector<Layout>& Layouts();

class GameManager_canKnockDown : public engine::Behaviour {
public:
    static GameManager_canKnockDown* instance();

    std::vector<engine::Ref<engine::GameObject>> allLevels;
    engine::Ref<engine::GameObject> levelsParent;
    int currentLevel = 0;
    engine::Ref<engine::GameObject> myCurrentLevel;
    engine::Ref<engine::Text> levelNo;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> ballPrefab;
    engine::Ref<engine::GameObject> ball;  // the spawn marker in the scene; then the ball ready to throw
    engine::Vector3 ballSpwanPos;
    engine::Ref<engine::GameObject> parentObj;
    engine::Ref<engine::Transform> ballTarget;
    float ballforce = 8;
    int totalBalls = 5;
    int shootedBall = 0;
    bool gameHasStarted = false;
    bool flag = true;
    engine::Ref<engine::AudioSource> blastSound, ballThrowSound, canHittingSound, canDroppingSound;
    std::shared_ptr<engine::AudioClip> droppingSound, hittingSound;
    int levelsCompleted = 0;  // ours: for the view and the tests

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame() { gameHasStarted = true; }
    void LoadNextLevel();
    void GroupFallenCheck();
    bool AllFallen() const;
    // A ball for the player at the spawn point (unless one is ready).
    void SpawnBall();

private:
    bool loading_ = false;
    void SetUpLevel();
};

class UIManager_canKnockDown : public engine::Behaviour {
public:
    static UIManager_canKnockDown* instance();

    std::vector<engine::Ref<engine::Image>> allBallsImg;
    std::shared_ptr<engine::Sprite> enabledBallImg, disabledBallImg;
    int score = 0;
    engine::Ref<engine::Text> scoreText;
    int scoreMultiplier = 1;
    engine::Ref<engine::GameObject> scoreMultiImage;
    engine::Ref<engine::Text> scoreMultiText;
    engine::Ref<engine::GameObject> blackFG;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateBallIcons();
    void UpdateScore();
    void UpdateScoreMultiplier();
    void ShowBlackFade();
    // The exit control: leaves through the shell's home, never the whole app.
    void B_Exit();
};

class Ball : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> previousObj;
    engine::Ref<engine::GameObject> obj;
    // Ours: a throw that touches no can brings the next ball once the ball leaves play, comes to rest
    // or has been out this long.
    float timeOut = 3;
    bool thrown = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void RepositionBall();

private:
    float flying_ = 0, resting_ = 0;
};

class Can : public engine::Behaviour {
public:
    bool hasFallen = false;
    bool isBombCan = false;
    int blastForce = 30;
    int blastRadius = 5;
    engine::Ref<engine::GameObject> blastFX;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void Update() override;

private:
    void Caught();
};

// The blast: a flash that grows and fades, then goes.
class BlastFlash : public engine::Behaviour {
public:
    float life = 0.5f;
    void Update() override;

private:
    float t_ = 0;
};

// A label that pops when its number changes.
class PopLabel : public engine::Behaviour {
public:
    void Play() { t_ = 0; }
    void Update() override;

private:
    float t_ = 1;
};

}  // namespace games::canknockdown
