#pragma once
// Darts: a flick upward from the lower part of the screen throws a dart along a curved aiming arc
// whose end follows the finger while the flick lasts. A dart sticks in the board (with applause) or
// in the wall, and a moment later stands back in the hand for the next throw. No score is kept.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {
class Collider;
}

namespace games::darts {

class DartPath;

// The swipe, the arc it draws and the throw.
class ArcManager : public engine::Behaviour {
public:
    static engine::Ref<ArcManager> Instance;
    static constexpr float kDepth = 4;  // pointer points are taken this far in front of the camera
    static constexpr float kSwipeSeconds = 0.35f;

    // Designer-set, filled by the template.
    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::GameObject> Point1, Point2, Point3;  // start, control and end of the arc
    float vertexCount = 24;
    float Point2YPosition = 1.4f;
    std::vector<std::shared_ptr<engine::AudioClip>> SwishSound;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<DartPath> DartPrefab;
    engine::Ref<engine::Transform> ObjPool;
    engine::Ref<engine::GameObject> tmpDart;  // the dart shown in the hand

    engine::Ref<engine::LineRenderer> lineRenderer;
    float startPointX = 0, startPointY = 0;
    float swipeTime = 0;
    engine::Ref<DartPath> currentDart;
    bool _canShoot = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The arc's points as this frame draws them.
    const std::vector<engine::Vector3>& Arc() const { return arc_; }
    // The pointer's point at kDepth in front of the camera.
    engine::Vector3 WorldPoint(engine::Vector2 screen) const;

private:
    void Press(engine::Vector3 at);
    void Hold(engine::Vector3 at);
    void Release(engine::Vector3 at);
    void Throw();
    void BuildArc();
    std::vector<engine::Vector3> arc_;
};

// One thrown dart: flies along the arc's points until it sticks or runs out of them.
class DartPath : public engine::Behaviour {
public:
    static constexpr float kTurnDegrees = 500;  // a second
    static constexpr float kReach = 0.2f;
    static inline const engine::Vector3 kPoint{0, 0, 0.25f};  // the dart's point, in its own space
    static constexpr float kSink = 0.06f;                     // how deep a stuck point goes

    bool _shoot = false;
    std::vector<engine::Vector3> wayPoints;
    int wayID = 0;
    std::shared_ptr<engine::AudioClip> HitSound;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AudioSource> ClapSound;
    float speed = 12;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // The stuck dart goes back to the hand.
    engine::Routine SetPositionAgain();

private:
    void Stop();
    void SinkInto(engine::Collider* surface);
};

}  // namespace games::darts
