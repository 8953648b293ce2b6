/*
 * Turns released touches into ripples over the camera's picture. Update stores each release in one
 * of three slots, ages all of them every frame and hands them to the three style materials;
 * OnRenderImage then draws the picture through the material of the style picked last. Because
 * every material gets the same slots, a new tap also redraws the ripples still running in its
 * style. Start has to run first, since it makes the mask camera and the texture that masking uses.
 * The mask view, the koi and the free camera are small behaviours with their own per-frame work.
 */
#include "games/toys/waterripple/waterripple.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "shell/game_api.h"

namespace games::waterripple {

using engine::Log;

void ScreenClickRipple::Start() {
    if (Hand) Hand->SetActive(true);
    kit::Settings(this).TimeScale(1);
    // A cleared slot has Progress 1 and Strength 0, so it does not pass for a new ripple, which
    // begins at 0.
    for (auto& slot : m_RippleClick) slot = RippleClick{};
    // If there is no main camera either, no mask camera is made and Update takes its unmasked
    // branch.
    if (!m_Camera) m_Camera = engine::Camera::main();
    if (m_Camera) {
        auto* maskGo = engine::GameObject::Create("Ripple Mask Camera", m_Camera->transform());
        m_RTCam = maskGo->AddComponent<engine::Camera>();
        m_RTCam->SetEnabled(false);  // renders only when asked
    }
    // The lower bound of 1 keeps the texture size valid if the screen reports zero.
    m_RTRippleMask =
        engine::RenderTexture::Create(std::max(1, engine::Screen::width()), std::max(1, engine::Screen::height()), 24,
                                      engine::RenderTextureFormat::ARGB32);
    m_RTRippleMask->name = "Ripple Mask";
    tapSound = GetComponent<engine::AudioSource>();
    // The flag is read only here, so switching it on later does not bring up the view.
    if (m_ShowInternalMaps) {
        auto* view = engine::GameObject::Create("Ripple Maps", transform())->AddComponent<RippleMapView>();
        view->ripple = this;
    }
}

void ScreenClickRipple::Update() {
    // The press only gives the buzz; the ripple and its sound wait for the release. A missing
    // toggle counts as off.
    if (engine::Input::GetMouseButtonDown(0)) {
        const bool toggleOn = _vibrate && _vibrate->isOn();
        if (kit::BuzzMoment(toggleOn, kit::Haptic::MediumImpact)) Log::Info("Vib");
    }
    kit::Settings(this).AntiAliasing(m_AntiAliasing ? 8 : 0);
    if (engine::Input::GetMouseButtonUp(0)) {
        if (Hand) Hand->SetActive(false);
        // The upper bound is exclusive, so this gives 0, 1 or 2, one for each style.
        m_RippleType = static_cast<ERippleType>(engine::Random::Range(0, 3));
        // The slots are used in turn, 0, 1, 2 and then 0 again, so a fourth tap replaces the
        // oldest ripple.
        RippleClick& slot = m_RippleClick[static_cast<size_t>(m_CurrentRippleClick)];
        const engine::Vector3 p = engine::Input::mousePosition();
        const float y = p.y / std::max(1, engine::Screen::height());
        slot.Progress = 0;
        slot.MouseX = p.x / std::max(1, engine::Screen::width());
        // With anti-aliasing on, the height is measured from the other edge: a tap at 0.25 is
        // stored as 0.75.
        slot.MouseY = m_AntiAliasing ? 1 - y : y;
        if (m_RippleType == ERippleType::Ripple2) slot.Strength = m_Ripple2.StrengthInit;
        m_CurrentRippleClick = (m_CurrentRippleClick + 1) % 3;
        if (tapSound && !Clips.empty()) {
            tapSound->clip = Clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Clips.size())))];
            tapSound->Play();
        }
    }
    if (m_EnableMaskObjects && m_RTCam && m_Camera) {
        // The copy comes first because it brings over the main camera's settings; the black
        // background, target and culling mask set below would otherwise be overwritten.
        m_RTCam->CopyFrom(m_Camera.get());
        m_RTCam->clearFlags = engine::CameraClearFlags::SolidColor;
        m_RTCam->backgroundColor = engine::Color(0, 0, 0, 1);
        m_RTCam->targetTexture = m_RTRippleMask;
        const int layer = engine::LayerMask::NameToLayer(m_RippleMaskName);
        // A layer number becomes a single bit, so layer 1 gives 2. An unknown name gives an empty
        // mask, and the camera then draws no objects.
        m_RTCam->cullingMask = layer >= 0 ? 1 << layer : 0;
        m_RTCam->RenderWithShader(m_SdrRippleMask);
        // All three materials get the mask, so it still applies when the next tap changes the
        // style.
        for (auto& m : m_Mat)
            if (m) {
                m->EnableKeyword("SR_MASK");
                m->SetTexture("_MaskTex", m_RTRippleMask);
            }
    } else {
        for (auto& m : m_Mat)
            if (m) m->DisableKeyword("SR_MASK");
    }
    // Ageing goes by frames, not seconds, and includes a slot filled just above, so a new ripple
    // reaches the materials at 0.01. With the default settings a strength of 0.03 loses 0.0002 a
    // frame and is gone after about 150 frames.
    for (auto& slot : m_RippleClick) {
        slot.Progress += 0.01f;
        slot.Strength = std::max(0.f, slot.Strength - m_Ripple2.StrengthDecay);
    }
    SetMaterialParameters();
}

// Runs at the end of Update, after the ageing, so the materials get this frame's values. Empty
// material slots are skipped.
void ScreenClickRipple::SetMaterialParameters() {
    const auto& s = m_RippleClick;
    if (auto& m = m_Mat[0]) {
        m->SetFloat("_Spread", m_Ripple1.Spread);
        m->SetFloat("_Amplitude", m_Ripple1.Amplitude);
        m->SetFloat("_Gap", m_Ripple1.Gap);
        m->SetVector("_Ripple1", {s[0].MouseX, s[0].MouseY, s[0].Progress, 0});
        m->SetVector("_Ripple2", {s[1].MouseX, s[1].MouseY, s[1].Progress, 0});
        m->SetVector("_Ripple3", {s[2].MouseX, s[2].MouseY, s[2].Progress, 0});
    }
    if (auto& m = m_Mat[1]) {
        m->SetFloat("_Spread", m_Ripple2.Spread);
        m->SetFloat("_Frequence", m_Ripple2.Frequence);
        m->SetFloat("_Velocity", m_Ripple2.Velocity);
        // This style alone receives the strength, in the fourth component; the other two get 0
        // there.
        m->SetVector("_Ripple1", {s[0].MouseX, s[0].MouseY, s[0].Progress, s[0].Strength});
        m->SetVector("_Ripple2", {s[1].MouseX, s[1].MouseY, s[1].Progress, s[1].Strength});
        m->SetVector("_Ripple3", {s[2].MouseX, s[2].MouseY, s[2].Progress, s[2].Strength});
    }
    if (auto& m = m_Mat[2]) {
        m->SetFloat("_Frequence", m_Ripple3.Frequence);
        m->SetFloat("_Speed", m_Ripple3.Speed);
        m->SetFloat("_Strength", m_Ripple3.Strength);
        m->SetFloat("_WaveWidth", m_Ripple3.WaveWidth);
        m->SetFloat("_Spread", m_Ripple3.Spread);
        m->SetFloat("_CurWaveDis", s[0].Progress);
        m->SetVector("_Ripple1", {s[0].MouseX, s[0].MouseY, s[0].Progress, 0});
        m->SetVector("_Ripple2", {s[1].MouseX, s[1].MouseY, s[1].Progress, 0});
        m->SetVector("_Ripple3", {s[2].MouseX, s[2].MouseY, s[2].Progress, 0});
    }
}

engine::Material* ScreenClickRipple::CurrentMaterial() const { return m_Mat[static_cast<size_t>(m_RippleType)].get(); }

// Without a material for the current style the picture is copied unchanged, so the screen still
// shows the scene.
void ScreenClickRipple::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (engine::Material* m = CurrentMaterial())
        engine::Graphics::Blit(source, destination, m);
    else
        engine::Graphics::Blit(source, destination);
}

void ScreenClickRipple::OnDestroy() {
    // The mask camera hangs under a camera that may not be the toy's own.
    if (m_RTCam) engine::Destroy(m_RTCam->gameObject());
}

void RippleMapView::OnGUI() {
    if (ScreenClickRipple* r = ripple.get(); r && r->m_RTRippleMask)
        engine::GUI::DrawTexture({10, 10, 128, 128}, r->m_RTRippleMask);
}

// The position is worked out from the total time and not added up frame by frame, so the koi
// cannot drift off its loop. At 4 turns a minute a lap takes 15 s, and a phase of 0.25 starts it a
// quarter of the way round.
void KoiSwim::Update() {
    const float turn = phase + engine::Time::time() * turnsPerMinute / 60.f;
    const float a = turn * 2 * engine::Mathf::PI;
    const engine::Vector3 at(centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a),
                             transform()->localPosition().z);
    // Heading along the loop's tangent, the way it swims.
    const float dir = turnsPerMinute >= 0 ? 1.f : -1.f;
    const engine::Vector2 tangent(-radii.x * std::sin(a) * dir, radii.y * std::cos(a) * dir);
    // The 90 degrees are taken off because the unrotated koi points up. At angle 0 with positive
    // turns the tangent is straight up, atan2 gives 90, and the heading comes out as 0.
    const float heading = std::atan2(tangent.y, tangent.x) * engine::Mathf::Rad2Deg - 90;
    // The phase also shifts the sway, so koi at different places on the loop do not swing in step.
    const float sway = swayDegrees * std::sin(engine::Time::time() * 5.5f + phase * 11);
    transform()->SetLocalPositionAndRotation(at, engine::Quaternion::Euler(0, 0, heading + sway));
}

// One key counts per frame, the first held in the order tested below, so two keys together do not
// give a diagonal. Both speeds default to 0, which leaves the camera still until they are set.
void FreeCamera_ripple::Update() {
    using engine::Input;
    engine::Transform* t = transform();
    engine::Vector3 direction = engine::Vector3::zero;
    if (Input::GetKey(m_DownButton))
        direction = -t->up();
    else if (Input::GetKey(m_UpButton))
        direction = t->up();
    else if (Input::GetKey(m_LeftButton))
        direction = -t->right();
    else if (Input::GetKey(m_RightButton))
        direction = t->right();
    else if (Input::GetKey(m_BackwardButton))
        direction = -t->forward();
    else if (Input::GetKey(m_ForwardButton))
        direction = t->forward();
    t->SetPosition(t->position() + direction * (m_MoveSpeed * engine::Time::deltaTime()));
    if (Input::GetMouseButton(0) && m_RotateSpeed != 0) {
        engine::Vector3 e = t->eulerAngles();
        e.x -= Input::GetAxis("Mouse Y") * 359 * m_RotateSpeed;
        e.y += Input::GetAxis("Mouse X") * 359 * m_RotateSpeed;
        t->SetEulerAngles(e);
    }
}

}  // namespace games::waterripple
