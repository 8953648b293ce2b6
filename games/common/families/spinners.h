#pragma once
// The flat fidget spinners' shared core: a spinner the player turns by circling a finger around its
// centre (the turn per frame follows the finger, up to a limit), that keeps spinning after release
// and slows down at its decay rate, with a button that cycles its seven designs. The spinner toys
// derive their spinners from it; the colour spinner adds a sound that follows the speed.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace games::spinners {

class SpinnerBase : public engine::Behaviour {
public:
    // Designer-set.
    float glPlFltDeltaLimit = 30;     // largest turn one frame of dragging may apply, degrees
    float glPlFltDeltaReduce = 0.6f;  // decay rate of the free spin
    int glPlIntLapsBeforeStopping = 10;
    std::shared_ptr<engine::AudioClip> glPlSpinSound;       // no behaviour plays it
    std::vector<std::shared_ptr<engine::Sprite>> Spinners;  // the seven designs
    engine::Ref<engine::SpriteRenderer> CSpinner;
    bool _forceSpin = true;
    engine::Ref<engine::AudioSource> _fidgetSound;
    float speed = 1;
    float movingSpeed = 1;

    // State.
    bool glPlBoolCanRotate = true;
    float glPrFltDeltaRotation = 0;  // this frame's turn, degrees; positive turns clockwise
    float glPrFltPreviousRotation = 0;
    float glPrFltCurrentRotation = 0;
    int glPrIntCurrentLaps = 0;
    float glPrFloatRotation = 0;
    float glPrFltQuarterRotation = 0;
    bool boolCountRotations = true;
    bool shouldPlaySound = false;
    bool _rotating = true;
    bool _canRotate = false;
    int i = 0;

    void Start() override;
    void Update() override;
    void OnMouseDown() override { _canRotate = true; }
    void OnMouseUp() override { _canRotate = false; }

    // The design button: the next of the seven designs, back to the first after the last.
    void btnSpinner();
    // The direction of p2 - p1 in degrees counter-clockwise from +x, [0, 360).
    static float angleBetweenPoints(engine::Vector2 p1, engine::Vector2 p2);
    engine::Routine EnableSpinForever(int intWaitSeconds);
    void PlaySound();

    // One frame of dragging or free spin; which branch ran.
    enum class Step { None, Press, Drag, FreeSpin };
    Step RotateThis();

protected:
    // After every frame's step (whichever branch ran).
    virtual void AfterRotate() {}

private:
    engine::Camera* PointerCamera();
    engine::Ref<engine::Camera> camera_;
};

// One of the seven spinner designs (0..6) as a sprite diameter units wide: the body in its colour with
// a lighter rim, steel bearings in the lobes and the centre; white bodies take a renderer's tint.
std::shared_ptr<engine::Sprite> DesignSprite(int design, engine::Color body, float diameter);
// The same design in two layers, for a body a renderer tints: the body alone, and its bearings alone.
std::shared_ptr<engine::Sprite> DesignBodySprite(int design, float diameter);
std::shared_ptr<engine::Sprite> DesignBearingsSprite(int design, float diameter);
// The bearing's cap that sits on the centre and does not turn.
std::shared_ptr<engine::Sprite> CapSprite(engine::Color colour, float diameter);
// The whirr of a spinner running down, and the steady bearing hum the speed drives.
std::shared_ptr<engine::AudioClip> WhirrClip();
std::shared_ptr<engine::AudioClip> HumClip();

}  // namespace games::spinners
