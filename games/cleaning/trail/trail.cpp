/*
 * Moves a particle trail under the pressed pointer, with a painting sound that fades in while the
 * pointer travels and out when it rests or lifts. SpiralFollow places the trail in Update;
 * StrokeFiller checks in LateUpdate how far its own object has moved and emits extra particles
 * across the gap. A release only schedules the hiding, and _showing lets a new press overrule it.
 */
#include "games/cleaning/trail/trail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::trail {

using engine::Input;
using engine::Vector3;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// ---- SpiralFollow ----

engine::GameObject* SpiralFollow::Style(int index) const {
    const engine::Ref<engine::GameObject>* styles[kStyles] = {&p1, &p2, &p3, &p4, &p5, &p6, &p7, &p8};
    if (index < 0 || index >= kStyles) return nullptr;
    return styles[index]->get();
}

void SpiralFollow::Start() {
    i = engine::Random::Range(0, kStyles);
    _lastPos = Vector3::zero;
    if (engine::AudioSource* s = PaintSound.get()) s->volume = 0.f;
}

void SpiralFollow::Update() {
    if (Input::GetMouseButton(0)) {
        SetActive(Hand, false);
        _showing = true;
        engine::GameObject* trail = MyParticles.get();
        engine::Camera* cam = engine::Camera::main();
        if (trail && cam) {
            trail->SetActive(true);
            Vector3 pointer = Input::mousePosition();
            // ScreenToWorldPoint needs a distance from the camera. The difference in z keeps the
            // trail in its own plane, given a camera that looks along z.
            float depth = trail->transform()->position().z - cam->transform()->position().z;
            Vector3 p = cam->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth));
            trail->transform()->SetPosition(p);
            if (Vector3::Distance(p, _lastPos) > kRestDistance) {
                if (!_isPaintingSoundPlaying && PaintSound) {
                    if (!PaintSound->isPlaying()) PaintSound->Play();
                    FadeSound(true);
                    _isPaintingSoundPlaying = true;
                }
            } else if (_isPaintingSoundPlaying && PaintSound) {
                FadeSound(false);
                _isPaintingSoundPlaying = false;
            }
            _lastPos = p;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        _showing = false;
        engine::Ref<SpiralFollow> self = Self<SpiralFollow>();
        Invoke("HideTrail", kHideDelay, [self] {
            SpiralFollow* s = self.get();
            // A press during the delay has set _showing again, and then the trail must stay.
            if (s && !s->_showing) SetActive(s->MyParticles, false);
        });
        if (PaintSound) FadeSound(false);
        _isPaintingSoundPlaying = false;
    }
}

void SpiralFollow::btnChange() {
    SetActive(MyParticles, false);
    i = i >= kStyles - 1 ? 0 : i + 1;
    MyParticles = Style(i);
}

void SpiralFollow::FadeSound(bool in) {
    // The running fade has to stop first, or two coroutines would both write the volume.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(in ? targetVolume : 0.f, !in));
}

engine::Routine SpiralFollow::Fade(float to, bool stopAtEnd) {
    engine::AudioSource* source = PaintSound.get();
    if (!source) co_return;
    float from = source->volume;
    for (float t = 0.f; t < fadeDuration; t += engine::Time::deltaTime()) {
        // The source may be destroyed while the coroutine waits for a frame, so it is checked on
        // each pass.
        if (!PaintSound) co_return;
        PaintSound->volume = engine::Mathf::Lerp(from, to, fadeDuration > 0.f ? t / fadeDuration : 1.f);
        co_await engine::NextFrame();
    }
    if (!PaintSound) co_return;
    PaintSound->volume = to;
    if (stopAtEnd && PaintSound->volume <= 0.01f) PaintSound->Stop();
}

// ---- StrokeFiller ----

void StrokeFiller::OnEnable() { hasLast_ = false; }

// Runs after the frame's Update calls, so the position is final. OnEnable clears hasLast_, which
// prevents a line from the old place to the new one when a hidden trail returns.
void StrokeFiller::LateUpdate() {
    Vector3 now = transform()->position();
    auto* ps = GetComponent<engine::ParticleSystem>();
    if (ps && hasLast_) {
        float gap = Vector3::Distance(last_, now);
        if (gap > spacing && gap <= maxGap) {
            // A gap of 1 with spacing 0.25 gives 4 particles at 0.2, 0.4, 0.6 and 0.8 of the way,
            // leaving out both ends.
            int count = std::min(64, static_cast<int>(gap / spacing));
            engine::ParticleSystem::EmitParams at;
            for (int k = 1; k <= count; ++k) {
                at.SetPosition(Vector3::Lerp(last_, now, static_cast<float>(k) / (count + 1)));
                ps->Emit(at, 1);
            }
        }
    }
    last_ = now;
    hasLast_ = true;
}

}  // namespace games::trail
