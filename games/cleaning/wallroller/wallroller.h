#pragma once
// Wall paint: the player rolls a paint roller over an old wall; where the finger passes the old
// surface comes off and a fresh colour shows. Near the end a Next button comes; the finished wall
// turns away and a new wall with a new random colour comes in. Birds cross the sky now and then.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/paint/paint.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace games::WallPaint {

class Manager;

class GameGenerator : public engine::Behaviour {
public:
    static engine::Ref<GameGenerator> Instance;

    GameGenerator() = default;
    GameGenerator(const GameGenerator&) = default;

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kNextDelay = 0.325f;
    static constexpr float kSwapDelay = 0.15f;
    static constexpr float kBirdStartX = -3.5f;
    static constexpr float kBirdEndX = 3.5f;  // past this a bird has left the sky

    // Designer-set.
    engine::Ref<engine::GameObject> wallTemplate;  // inactive; its first child carries the wall's Manager
    std::vector<engine::Color> colorsList;
    std::vector<std::shared_ptr<engine::Sprite>> RollarSprite;  // parallel to colorsList
    engine::Ref<engine::SpriteRenderer> RollarImg;
    engine::Ref<engine::GameObject> Rollar;
    engine::Ref<engine::ParticleSystem> RollarFXColor;
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::GameObject> birdTemplate;  // inactive; carries shell::NewGamesAutoMove

    // Run time.
    engine::Ref<engine::GameObject> currentGame;
    engine::Ref<engine::GameObject> tmpObj;
    engine::Ref<Manager> paintWall1;
    float birdGentime = 0.f;
    int colourIndex = -1;  // the current wall's colour
    std::vector<engine::Ref<engine::GameObject>> birds;

    void GenerateWall();
    void btnNext();
    void SpawnBird();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
};

// One wall's completion: shows Next once the old surface is almost all rolled off.
class Manager : public engine::Behaviour {
public:
    Manager() = default;
    Manager(const Manager&) = default;

    static constexpr float kDonePercent = 97.f;

    engine::Ref<engine::ScratchCard> progress;           // the erased share of the old surface, 0..1
    engine::Ref<engine::ScratchCard> scrachCardManager;  // its input switch
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::SpriteRenderer> PaintedWall;  // the fresh colour under the old surface
    bool completed = false;

    void Update() override;
};

// The roller: dragged on the plane facing the camera, it trails the finger within the wall's edges
// and wipes the wall under the finger.
class DragDrop : public engine::Behaviour {
public:
    DragDrop() = default;
    DragDrop(const DragDrop&) = default;

    static constexpr float kMaxSpeed = 20.f;  // world units a second
    static constexpr float kSoundVolume = 0.3f;
    static constexpr float kMinX = -1.3f, kMaxX = 1.3f, kMinY = -2.3f, kMaxY = 2.2f;

    engine::Plane dragPlane;
    engine::Vector3 offset;
    engine::Ref<engine::Camera> myMainCamera;
    engine::Ref<engine::AudioSource> _sound;
    engine::Vector2 delta;
    engine::Vector2 lastPos;
    engine::Ref<engine::Transform> CurvyLines;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void Update() override;
};

// The finished wall's turn away.
class CheckComplete : public engine::Behaviour {
public:
    CheckComplete() = default;
    CheckComplete(const CheckComplete&) = default;

    static constexpr float kDegreesPerSecond = 250.f;
    bool rotate = false;

    void Update() override;
};

// Specks of paint flung by the roller: emits along the way the roller moved since the last frame.
class PaintSpecks : public engine::Behaviour {
public:
    PaintSpecks() = default;
    PaintSpecks(const PaintSpecks&) = default;

    engine::Ref<engine::ParticleSystem> specks;
    float perUnit = 14.f;  // specks per world unit rolled

    void LateUpdate() override;

private:
    engine::Vector3 last_;
    bool hasLast_ = false;
    float carried_ = 0.f;
};

}  // namespace games::WallPaint
