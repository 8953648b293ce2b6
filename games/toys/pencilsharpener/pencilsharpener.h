#pragma once
// Pencil sharpener: the player circles a finger around the sharpener to turn it; turning it clockwise
// shortens the pencil, throws out shavings and sawdust and grinds in parts of the turn; a used-up
// pencil slides away, the counter goes up and a fresh one slides in.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace games::pencilsharpener::PencilSharpener {

class CamFollow : public engine::Behaviour {
public:
    float followSpeed = 0.1f;  // share of the way per frame
    engine::Vector3 offset;
    engine::Ref<engine::GameObject> target;
    bool canFollow = true;

    void Update() override;
};

class RotateObj : public engine::Behaviour {
public:
    static constexpr float kFullLength = 55.f, kUsedUp = 20.f, kHintGone = 40.f;
    static constexpr float kShaveRate = 15.f;  // length per second of steady turning
    static constexpr float kSlideSpeed = 60.f;
    static inline const engine::Vector3 kDownPosition{0, -0.38f, -25}, kUpPosition{0, -0.38f, 7.5f};

    // Designer-set.
    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::GameObject> Pencil;
    engine::Ref<engine::GameObject> PencilCam;
    engine::Ref<engine::GameObject> startAnim;
    engine::Ref<engine::ParticleSystem> ShavingParticles;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::AudioSource> _sound;
    std::vector<std::shared_ptr<engine::AudioClip>> _clips;
    engine::Ref<engine::GameObject> ShavingPrefab;
    // Shavings live this long, and no more than this many at once.
    float shavingLifetime = 2.5f;
    int maxShavings = 24;

    // State.
    engine::Vector3 screenPos;
    float angleOffset = 0;
    engine::Ref<engine::Collider2D> col;
    float prevAngle = 0;  // unwrapped: it runs on past a whole turn
    bool resetGame = false;
    engine::Vector3 pencilCamStartPos;
    int Score = 0;
    float prevScale = 0;
    engine::Vector3 oldEulerAngles;
    float shaveTime = 0;
    bool _movePencilDown = false, _movePencilUp = false;

    void Start() override;
    void Update() override;

    void GenShaving();
    float PencilLength() const;
    // Whether a whole-number pointer angle lies in one of the grinding parts of the turn.
    static bool GrindsAt(float degrees);
    std::vector<engine::GameObject*> Shavings() const;

private:
    void Replace();
    bool CanFollow() const;
    void SetEmission(float rate);
    engine::Vector3 PointerWorld() const;
    std::vector<engine::Ref<engine::GameObject>> shavings_;
};

// One shaving flung out of the blade.
class Shaving : public engine::Behaviour {
public:
    void Start() override;
};

// Keeps a part of the pencil (its tip, its eraser end) at its own length while the pencil's length
// scale changes.
class KeepLength : public engine::Behaviour {
public:
    float designLength = 55.f;
    void LateUpdate() override;
};

}  // namespace games::pencilsharpener::PencilSharpener
