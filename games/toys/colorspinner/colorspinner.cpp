/*
 * Matches the spinner's hum and bearing picture to its state, and passes the player's touches on
 * to it. AfterRotate updates the picture first and then the hum, whose volume chases a target
 * taken from the speed. The cap switches the spinner's _rotating flag, while the palette bar moves
 * the picker whose colour is copied to the body every frame.
 */
#include "games/toys/colorspinner/colorspinner.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::colorspinner {

float FidgetSpinObject::Loudness(float s) const {
    // Equal limits would divide by zero, so they give silence. With 1.5 and 20, a speed of 10.75
    // gives 0.5.
    if (maxSpinSoundSpeed == minSpinSoundSpeed) return 0.f;
    return std::clamp((s - minSpinSoundSpeed) / (maxSpinSoundSpeed - minSpinSoundSpeed), 0.f, 1.f);
}

void FidgetSpinObject::AfterRotate() {
    if (bearings && i >= 0 && i < static_cast<int>(bearingDesigns.size()) && bearings->sprite() != bearingDesigns[i])
        bearings->SetSprite(bearingDesigns[i]);
    UpdateFidgetSound();
}

void FidgetSpinObject::UpdateFidgetSound() {
    engine::AudioSource* sound = _fidgetSound.get();
    if (!sound) return;
    const float s = std::fabs(glPrFltDeltaRotation);
    const float dt = engine::Time::deltaTime();
    if (s > minSpinSoundSpeed) {
        float t = Loudness(s);
        targetVolume = t;
        sound->pitch = basePitch + t * pitchRange;
        if (!sound->isPlaying()) sound->Play();
    } else {
        targetVolume = 0.f;
    }
    // Limits both rise and fall: at 3 per second, a full swing takes a third of a second.
    currentVolume = engine::Mathf::MoveTowards(currentVolume, targetVolume, fadeOutSpeed * dt);
    sound->volume = currentVolume;
    if (currentVolume <= 0.01f && sound->isPlaying()) sound->Stop();
    fallbackTimer += dt;
    if (fallbackTimer >= fallbackCheckInterval) {
        fallbackTimer = 0.f;
        // A hum that went quiet while the spinner still runs comes back at the speed's loudness.
        if (!sound->isPlaying() && s > minSoundFallbackSpeed) {
            float t = Loudness(s);
            targetVolume = currentVolume = t;
            sound->pitch = basePitch + t * pitchRange;
            sound->volume = t;
            sound->Play();
        }
    }
}

void FidgetSpinnerPhysics::OnMouseDown() {
    if (so) so->_rotating = false;
}

void FidgetSpinnerPhysics::OnMouseUp() {
    if (so) so->_rotating = true;
}

void FidgetColorManager::Update() {
    kit::_myColorPicker* picker = kit::_myColorPicker::instance.get();
    // Read every frame, so a colour set on FS elsewhere is soon overwritten.
    if (picker && picker->txtColor && FS) FS->color = picker->txtColor->color;
}

void PaletteSlider::Follow() {
    engine::Camera* cam = engine::Camera::main();
    if (!picker || !cam) return;
    engine::Vector3 m = engine::Input::mousePosition();
    engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
    engine::Transform* t = picker->transform();
    engine::Vector3 p = t->position();
    // Only x follows the finger, held within the bar's ends.
    t->SetPosition({std::clamp(w.x, minX, maxX), p.y, p.z});
}

}  // namespace games::colorspinner
