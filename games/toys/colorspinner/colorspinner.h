#pragma once
// Colour spinner: a fidget spinner whose bearing hum rises and falls with its speed; the player holds
// it by its centre cap, and slides the colour picker along the palette to paint it.
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "games/common/families/ball_colour.h"
#include "games/common/families/spinners.h"

namespace games::colorspinner {

class FidgetSpinObject : public spinners::SpinnerBase {
public:
    float minSpinSoundSpeed = 1.5f;  // degrees per frame
    float maxSpinSoundSpeed = 20.f;
    float basePitch = 1.f;
    float pitchRange = 0.5f;
    float fadeOutSpeed = 3.f;  // volume per second
    float targetVolume = 0;
    float currentVolume = 0;
    float minSoundFallbackSpeed = 0.5f;
    float fallbackCheckInterval = 0.2f;
    float fallbackTimer = 0;
    // The bearings above the tinted body, one picture per design, kept in step with the design.
    engine::Ref<engine::SpriteRenderer> bearings;
    std::vector<std::shared_ptr<engine::Sprite>> bearingDesigns;

    void UpdateFidgetSound();

protected:
    void AfterRotate() override;

private:
    float Loudness(float s) const;
};

// The centre cap: while it is pressed the spinner cannot be dragged (it spins on in its bearing).
class FidgetSpinnerPhysics : public engine::Behaviour {
public:
    engine::Ref<FidgetSpinObject> so;
    void OnMouseDown() override;
    void OnMouseUp() override;
};

// Gives the spinner the colour the picker shows, every frame.
class FidgetColorManager : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> FS;
    void Update() override;
};

// The palette bar: a press or a drag on it slides the colour picker to the finger.
class PaletteSlider : public engine::Behaviour {
public:
    engine::Ref<kit::_myColorPicker> picker;
    float minX = -4, maxX = 4;

    void OnMouseDown() override { Follow(); }
    void OnMouseDrag() override { Follow(); }

private:
    void Follow();
};

}  // namespace games::colorspinner
