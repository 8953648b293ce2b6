#pragma once
// Pinball: a 2D table with two flippers worked by two on-screen buttons. The ball comes out of the
// launch lane, bouncers throw it off for a point each, the lit target gives 10 and lights another,
// and the drain takes 10 (never below 0), shakes the camera and launches the ball again.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/text.h"
#include "games/common/camera_shake.h"

namespace games::pinball {

// The table: launch, flippers, score and the lit target.
class Contoller : public engine::Behaviour {
public:
    static inline const engine::Vector2 kLaunchAt{6, 0.6f};

    // Designer-set, filled by the template.
    float minTorque = 20, maxTorque = 150;
    engine::Ref<engine::Rigidbody2D> Ball;
    engine::Ref<engine::Rigidbody2D> left, right;
    std::vector<engine::Ref<engine::GameObject>> allScorers;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::AudioSource> ScoreSound, GameOverSound, flipperSound;

    bool pressLeft = false, pressRight = false;
    float Score = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ResetGame();
    void setBallCollider();
    void UpdateScore(int value);
    void ShowScrorer();
    void btnLeftPress();
    void btnRightPress();
    void btnLeftRelease() { pressLeft = false; }
    void btnRightRelease() { pressRight = false; }

private:
    void Flip();
};

// The ball's contacts with bouncers, targets and the drain.
class Ball : public engine::Behaviour {
public:
    engine::Ref<Contoller> _controller;
    engine::Ref<kit::CameraShake> shake;
    bool reseting = false;

    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Reset();
};

// Ours: a bouncer's effect copy, a ring of light that spreads and fades, then removes itself.
class BouncerEffect : public engine::Behaviour {
public:
    float seconds = 0.45f;
    float growTo = 2.4f;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace games::pinball
