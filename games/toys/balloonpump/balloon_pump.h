#pragma once
// Balloon pump: each press of the hand pump grows the balloon with a springy tween; once it has
// passed its limit the next press bursts it and a random one of nine balloons takes its place.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace games::balloonpump {

class balloonPumping : public engine::Behaviour {
public:
    static constexpr int kBalloons = 9;
    // Per balloon: uniform starting scale, burst limit on x, growth per pump on x and y.
    static constexpr std::array<float, kBalloons> kStartScale{
        0.05f, 0.01698422f, 0.03f, 0.01884502f, 0.01352676f, 0.01147912f, 0.01005907f, 0.01867404f, 0.01352165f};
    static constexpr std::array<float, kBalloons> kBurstLimit{0.3f,       0.15f,      0.13f,      0.17f,     0.11f,
                                                              0.1040807f, 0.1045771f, 0.1419134f, 0.1338913f};
    static constexpr std::array<float, kBalloons> kGrowth{0.07f,  0.025f, 0.025f, 0.025f, 0.025f,
                                                          0.025f, 0.025f, 0.025f, 0.025f};
    static constexpr float kGrowSeconds = 2.5f;
    static constexpr float kPumpLockSeconds = 0.25f;

    // Designer-set.
    engine::Ref<engine::Toggle> _vibrate;
    std::vector<engine::Ref<engine::GameObject>> balloons;
    std::vector<engine::Ref<engine::ParticleSystem>> balloonBlastParticles;
    std::vector<engine::Vector2> balloonSizes;
    int balloonIndex = 0;
    engine::Ref<engine::AudioSource> balloonFillingSound, balloonBlastSound;
    std::vector<std::shared_ptr<engine::Sprite>> sceneImages;
    engine::Ref<engine::Image> sceneImage;
    engine::Ref<engine::Button> fillTheBalloon;
    // The pump's handle, pushed down and back by each press.
    engine::Ref<engine::Transform> pumpHandle;
    float pumpStroke = 150.f;

    balloonPumping() = default;
    balloonPumping(const balloonPumping& o);

    void OnEnable() override;

    // The pump button's action.
    void FillTheBalloon();
    void vibrate();
    void loadNextScene();

private:
    void PlayPumpAnimation();
    engine::Routine UnlockPumpAfter(float seconds);

    std::array<engine::TweenHandle, kBalloons> growth_{};
    engine::Sequence pumpStrokeTween_;
    engine::Vector3 handleRest_;
    bool handleRestKnown_ = false;
};

}  // namespace games::balloonpump
