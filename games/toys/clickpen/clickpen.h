#pragma once
// Click pen: a pen over a sheet of paper; each tap on the pen clicks it between writing (its tip out,
// leaving a line of ink wherever the finger leads it) and retracted.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"

namespace games::clickpen {

class touchonoffpen : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;        // bools "up" and "down"
    engine::Ref<engine::TrailRenderer> tr;     // the stroke being written
    engine::Ref<engine::GameObject> particle;  // the click's little burst
    engine::Ref<engine::AudioSource> adsourc;
    std::shared_ptr<engine::AudioClip> penon, penoff;
    engine::Ray ray;         // not used
    engine::RaycastHit hit;  // not used

    // Where strokes start (the ball of the refill) and where finished ones stay, with their template.
    engine::Ref<engine::Transform> nib;
    engine::Ref<engine::Transform> ink;
    engine::Ref<engine::GameObject> strokeTemplate;
    // The paper keeps this many strokes; the oldest go first (each also fades by its own time).
    int maxStrokes = 24;

    void Start() override;
    void OnMouseDown() override;

    bool writing() const { return tr && tr->emitting; }
    // The pen was lifted and set down elsewhere: a writing pen starts a new line there.
    void NewStroke();
    std::vector<engine::TrailRenderer*> Strokes() const;

private:
    void TrailOn();
    void TrailOff();

    // A stroke shorter than this is only where the pen stood.
    static constexpr float kDotLength = 0.05f;
    static float StrokeLength(const engine::TrailRenderer& stroke);
};

// Holds the pen at its designer-set lean.
class Penmovement : public engine::Behaviour {
public:
    float minX = -360, maxX = 360, minY = -45, maxY = 45, sensX = 100, sensY = 100;  // not read
    float rotationX = 0, rotationY = 0;
    void Update() override;
};

// Leads the pen by its tip over the paper while a finger drags anywhere but on the pen itself; the tip
// stays a little above the finger so the ink shows.
class PenFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Collider> penCollider;
    engine::Ref<touchonoffpen> pen;
    engine::Vector3 tipAboveFinger{0, 0, 0.9f};
    engine::Vector2 paperMin{-3.6f, -5.4f}, paperMax{3.6f, 5.4f};  // x and z of the sheet
    void Update() override;

private:
    bool following_ = false;
};

}  // namespace games::clickpen
