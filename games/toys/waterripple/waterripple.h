#pragma once
// Water ripple: the whole picture becomes a water surface. Wherever the player lifts a finger a
// ripple spreads from that point, drawn by a full-screen image effect of ours over the camera's
// picture, with a water sound; up to three at once, each tap picking one of three ripple styles for
// the whole screen. A hand shows where to tap until the first ripple.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/gui.h"
#include "engine/ui/toggle.h"

namespace games::waterripple {

enum class ERippleType { Ripple1 = 0, Ripple2 = 1, Ripple3 = 2 };

struct RippleClick {
    float MouseX = 0.5f, MouseY = 0.5f;  // screen fractions
    float Progress = 1;                  // 0 at a new ripple, growing by 0.01 a frame
    float Strength = 0;
};

struct Ripple1Settings {
    float Spread = 0.3f, Amplitude = 0.8f, Gap = 0.1f;
};
struct Ripple2Settings {
    float StrengthInit = 0.03f, StrengthDecay = 0.0002f, Spread = 0.3f, Frequence = 24, Velocity = 16;
};
struct Ripple3Settings {
    float Frequence = 60, Speed = 30, Strength = 1, WaveWidth = 0.3f, Spread = 0.3f;
};

class ScreenClickRipple : public engine::ImageEffect {
public:
    // Designer-set.
    engine::Ref<engine::Toggle> _vibrate;
    engine::Ref<engine::GameObject> Hand;
    std::array<std::shared_ptr<engine::Material>, 3> m_Mat;
    engine::Ref<engine::Camera> m_Camera;  // empty: the main camera
    ERippleType m_RippleType = ERippleType::Ripple1;
    std::string m_RippleMaskName = "TransparentFX";
    std::shared_ptr<engine::Shader> m_SdrRippleMask;
    bool m_EnableMaskObjects = false;
    bool m_ShowInternalMaps = false;
    bool m_AntiAliasing = false;
    Ripple1Settings m_Ripple1;
    Ripple2Settings m_Ripple2;
    Ripple3Settings m_Ripple3;
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;

    // Live.
    std::array<RippleClick, 3> m_RippleClick{};
    int m_CurrentRippleClick = 0;
    engine::Ref<engine::Camera> m_RTCam;
    std::shared_ptr<engine::RenderTexture> m_RTRippleMask;
    engine::Ref<engine::AudioSource> tapSound;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    engine::Material* CurrentMaterial() const;

private:
    void SetMaterialParameters();
};

// Draws the mask in a corner while the ripple's internal maps are shown.
class RippleMapView : public engine::GuiBehaviour {
public:
    engine::Ref<ScreenClickRipple> ripple;
    void OnGUI() override;
};

// A koi gliding round its loop under the water, its body swaying as it swims.
class KoiSwim : public engine::Behaviour {
public:
    engine::Vector2 centre{0, 0}, radii{3, 5};
    float turnsPerMinute = 4;  // negative swims the other way
    float phase = 0;           // where on the loop it starts, 0..1
    float swayDegrees = 9;

    void Update() override;
};

// A free camera: keys move it along its own axes, a held pointer turns it.
class FreeCamera_ripple : public engine::Behaviour {
public:
    float m_MoveSpeed = 0;
    float m_RotateSpeed = 0;
    engine::KeyCode m_ForwardButton = engine::KeyCode::W, m_BackwardButton = engine::KeyCode::S;
    engine::KeyCode m_RightButton = engine::KeyCode::D, m_LeftButton = engine::KeyCode::A;
    engine::KeyCode m_UpButton = engine::KeyCode::Q, m_DownButton = engine::KeyCode::E;

    void Update() override;
};

}  // namespace games::waterripple
