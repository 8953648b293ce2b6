#pragma once
// Domino Smash: a little character stands before a layout of dominoes. Drag back on the screen to turn
// it and set the power, let go to launch it; the tiles it knocks topple each other in a chain. When
// every tile has been struck by another tile the next layout follows, otherwise the same one is set up
// again. The aim line shows where the launch goes and how it bounces off the white walls. Levels,
// backgrounds and characters cycle and are remembered between visits.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "games/common/confetti.h"

namespace games::dominosmash {

inline constexpr const char* kLevelNumberKey = "levelNumber_Domino";
inline constexpr const char* kFirstTimeKey = "isDominoFirstTime";
inline constexpr const char* kLevelKey = "DominoSmashLevel";
inline constexpr const char* kBackgroundKey = "DominoSmashLevel_BG";
inline constexpr const char* kLookKey = "BucaID";
inline constexpr int kCharacters = 7;

// A stored index made safe: outside [0, count) it is clamped into the range (and said so in the log);
// with nothing to index it is 0.
int ClampIndex(const char* key, int stored, int count);
// The stored index of key, clamped to count and written back when it had to be.
int StoredIndex(const char* key, int count);

// The name of the character copy of background index i: "PlayerNew1(Clone)" .. "PlayerNew7(Clone)".
std::string CharacterCopyName(int i);

// A layout of ours: each tile's place on the board (x across, z away from the player) and the
// direction it faces (degrees about y, 0 facing +z).
struct TileSpot {
    float x, z, yaw;
};
using Layout = std::vector<TileSpot>;
const std::vector<Layout>& Layouts();

// The touch-control pad: its named axes "Horizontal" and "Vertical" are the primary finger's travel
// from where it went down, in [-1, 1] each; both read 0 while no finger is down.
class TouchAxes : public engine::Behaviour {
public:
    float reach = 232;   // pixels of travel for a full axis
    float deadZone = 4;  // pixels of travel that still read 0
    static TouchAxes* instance();
    float GetAxis(std::string_view name) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 from_, axes_;
    bool down_ = false;
};

class PlayerController;

class GameManager_DominoSmash : public engine::Behaviour {
public:
    static engine::Ref<GameManager_DominoSmash> instance;

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> gameLevels;
    std::vector<engine::Ref<engine::GameObject>> BGs, fog, bottomCube;
    std::vector<engine::Ref<engine::GameObject>> bucas;
    engine::Ref<engine::GameObject> PlayerPrefab;
    engine::Ref<engine::GameObject> PlayerStartPoint;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Ref<engine::GameObject> parentObj;
    engine::Ref<engine::Transform> playerParent;  // the frame the character turns in
    engine::Ref<engine::GameObject> blackLayer;
    engine::Ref<kit::Confetti> levelCompleteParticels;
    engine::Ref<engine::AudioSource> levelCompleteSound;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Toggle> _vibrate;
    engine::Ref<engine::Light> sun;
    float timeToReload = 3.5f;

    engine::Ref<engine::GameObject> currentLevel;
    std::vector<engine::Ref<engine::GameObject>> gameTiles;
    int index = 0, BG_index = 0;
    bool isNextLevel = false;
    bool _gameplay = false;
    float t = 0;
    int levelsWon = 0;  // ours: levels completed this visit, for the view and the tests

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level set-up: the first run, and again at the end of a completed level.
    void SetUpLevel();
    void restartMyLevel();
    void toggleBtnFun(engine::Toggle* toggle);
    // Judges a shot (once): the next level when every tile fell, otherwise the same level again.
    void Judge();
    void RemoveTile(engine::GameObject* tile);
    bool busy() const { return busy_; }

private:
    bool busy_ = false;    // a fade and rebuild is under way
    bool judged_ = false;  // this shot's ending is decided
    int bgCount() const;
    engine::Routine NextLevelTransition();
    engine::Routine Restart();
    engine::Routine JudgeLater(bool won);
    void PlayFade();
    void ShowBackgroundAndCharacter();  // set-up steps 5 to 9
    void DestroyCharacters();
    void BuildLevelCopy(int level);
};

class AimManager : public engine::Behaviour {
public:
    float _force = 0;
    float _forceMultiplier = 320;
    float power = 3;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector2 startpos, currentpos;
    engine::Ref<engine::Transform> AimObj;
    float dist = 0;
    bool _pulling = false, _canPull = true;
    float checkstoptimer = 1.5f;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::AudioSource> launchSound;
    int launches = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool launchPending_ = false;
};

class PlayerController : public engine::Behaviour {
public:
    static engine::Ref<PlayerController> instance;
    bool isHitted = false;
    std::vector<engine::Ref<engine::GameObject>> Bucas;
    engine::Ref<engine::AudioSource> bumpSound;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void Reset();
    void ChangeBuca();

private:
    bool left_ = false;
};

class RayCastReflection : public engine::Behaviour {
public:
    int nReflections = 2;
    float maxLength = 100;
    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Vector3> points;

    void Update() override;
};

// On a tile: the chain. On the back boundary: hides the aim arrow and stops aiming while it is inside.
class DominoSmashColliderScript : public engine::Behaviour {
public:
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

// A tile's one buzz, when a contact first switches it on.
class vibrateNowScript : public engine::Behaviour {
public:
    void Start() override;
};

// A tile's fall animation: once switched on it tips the tile over, away from what struck it, and lights
// its top.
class TileTopple : public engine::Behaviour {
public:
    engine::Vector3 awayFrom;
    float nudge = 1.2f;
    void OnEnable() override;
};

// A wall's bounce: a quick squash that settles; restarted by each hit.
class WallBounce : public engine::Behaviour {
public:
    void Restart();
    void Update() override;
    engine::Ref<engine::AudioSource> sound;

private:
    float t_ = 1;
    engine::Vector3 rest_;
    bool haveRest_ = false;
};

// The full-screen fade of every transition: to black and back in one second, then it switches off.
class FadeLayer : public engine::Behaviour {
public:
    float seconds = 1;
    void Restart() { t_ = 0; }
    void OnEnable() override { t_ = 0; }
    void Update() override;

private:
    float t_ = 0;
};

}  // namespace games::dominosmash
