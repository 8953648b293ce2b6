#pragma once
// Window cleaning: a random window stands before a random view; the finger spreads soap foam over
// its three panes, a sponge that follows the finger wipes them clean, and a reload button brings
// another window.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/paint/paint.h"
#include "engine/render/camera.h"

namespace games::window {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

class WindowSelector : public engine::Behaviour {
public:
    WindowSelector() = default;
    WindowSelector(const WindowSelector&) = default;

    static constexpr float kReloadDelay = 5.f;
    static constexpr int kSpecialPresses = 20;

    // Designer-set.
    engine::Ref<engine::FingerPaintSurface> _painter1, _painter2, _painter3;
    ObjectList Windows;
    ObjectList BG;  // the last one is the special background
    engine::Ref<engine::Animator> ReloadButton;

    int i = 0;  // presses of the special button

    void btnReload();
    void btnP();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ClearSurfaces();
    void HideAll();
    // Activates one window of all and one background of the first backgroundCount.
    void ShowRandom(size_t backgroundCount);
    void OfferReloadLater();
};

// The sponge: while pressed it switches its surface to erasing and follows the finger.
class CLearner : public engine::Behaviour {
public:
    CLearner() = default;
    CLearner(const CLearner&) = default;

    engine::Vector3 mousePosition;
    engine::Vector3 orgPos;
    float moveSpeed = 0.1f;  // share of the remaining way covered each frame
    engine::Ref<engine::Camera> myCam;
    engine::Vector3 offSet;
    engine::Ref<engine::FingerPaintSurface> mobilePaint;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
};

// The sounds of the glass: a squeaky rub while the sponge moves over it and a soft foam squish while
// a finger spreads soap, each fading with how fast it goes.
class GlassSounds : public engine::Behaviour {
public:
    GlassSounds() = default;
    GlassSounds(const GlassSounds&) = default;

    engine::Ref<engine::Transform> sponge;
    std::vector<engine::Ref<engine::FingerPaintSurface>>
        surfaces;  // the first one's eraser mode says the sponge is held
    engine::Ref<engine::AudioSource> rub, foam;
    float rubVolume = 0.55f, foamVolume = 0.4f;
    float fullSpeed = 6.f;  // world units a second at which a sound is at full volume

    void Update() override;

private:
    engine::Vector3 lastSponge_;
    engine::Vector3 lastFinger_;
    bool fingerDown_ = false;
};

}  // namespace games::window
