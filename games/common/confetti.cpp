/*
 * Runs a burst of paper bits over a fixed pool of images. Play gives each bit a fresh motion
 * state, Update advances them through Step, and Step calls Stop when the time is up. The entries
 * of state_ match bits by index, and the images are only hidden and shown again, never created
 * during a burst.
 */
#include "games/common/confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/painter.h"
#include "engine/core/random.h"
#include "engine/ui/builders.h"
#include "games/common/procedural.h"

namespace games::kit {

using engine::Color;
using engine::Vector2;

namespace {

std::shared_ptr<engine::Sprite> Paper() {
    return Cached<engine::Sprite>("kit", "confetti", [] {
        // Drawn in pixels, without UseUnits. The paper is white so that each bit's tint shows
        // unchanged.
        engine::Painter p(32, 20);
        p.RoundedRect({16, 10}, {14, 8}, 3, engine::Paint::Solid(Color::white));
        return p.ToSprite();
    });
}

}  // namespace

void Confetti::Play() {
    auto* rect = engine::RectTransform::Of(this);
    const float width = rect ? rect->rect().width : 1000.f;
    const float height = rect ? rect->rect().height : 1000.f;
    // Rebuilt on each Play, so a burst still running is simply replaced.
    state_.assign(bits.size(), {});
    for (size_t i = 0; i < bits.size(); ++i) {
        engine::Image* bit = bits[i].get();
        if (!bit) continue;
        Bit& b = state_[i];
        // Two cannons at the lower corners, shooting up and inwards.
        const float side = i % 2 == 0 ? -1.f : 1.f;
        b.position = {side * width * 0.45f, -height * 0.38f};
        const float speed = engine::Random::Range(1600.f, 2700.f);
        const float angle = (90.f - side * engine::Random::Range(8.f, 40.f)) * engine::Mathf::Deg2Rad;
        b.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        b.spin = engine::Random::Range(-540.f, 540.f);
        b.angle = engine::Random::Range(0.f, 360.f);
        b.flutter = engine::Random::Range(0.f, 6.28f);
        // Colours repeat in turn; with none set, each image keeps its own.
        if (!colours.empty()) bit->color = colours[i % colours.size()];
        bit->gameObject()->SetActive(true);
    }
    age_ = 0;
    playing_ = true;
    // Also brings alpha back to 1 after the previous burst faded it out.
    Step(0);  // shown at the corners in this very frame
}

void Confetti::Stop() {
    playing_ = false;
    for (auto& b : bits)
        if (engine::Image* bit = b.get()) bit->gameObject()->SetActive(false);
}

void Confetti::Update() {
    if (playing_) Step(engine::Time::deltaTime());
}

void Confetti::Step(float dt) {
    age_ += dt;
    if (age_ >= seconds) {
        Stop();
        return;
    }
    // Bounded by both sizes, as bits is public and may have grown since Play.
    for (size_t i = 0; i < bits.size() && i < state_.size(); ++i) {
        engine::Image* bit = bits[i].get();
        if (!bit) continue;
        Bit& b = state_[i];
        b.velocity.y += gravity * dt;
        // Drag takes away 22% of the speed for a dt of 0.1. The cap stops a bit dead on a very
        // long frame instead of reversing it. Against this drag, falling levels off near 2600 /
        // 2.2, about 1180 units per second.
        b.velocity *= 1.f - std::min(1.f, 2.2f * dt);  // paper drifts
        b.position += b.velocity * dt;
        b.angle += b.spin * dt;
        b.flutter += 9.f * dt;
        auto* t = bit->rectTransform();
        t->SetAnchoredPosition(b.position);
        t->SetLocalRotation(engine::Quaternion::Euler(0, 0, b.angle));
        // The width swings between 0.2 and 1, which looks like paper turning over.
        t->SetLocalScale({std::fabs(std::cos(b.flutter)) * 0.8f + 0.2f, 1, 1});
        Color c = bit->color;
        // Opaque until the last half second; with 0.25 s left alpha is 0.5.
        c.a = std::clamp((seconds - age_) / 0.5f, 0.f, 1.f);
        bit->color = c;
    }
}

// Ends the burst, so a layer switched on again does not resume it halfway.
void Confetti::OnDisable() { Stop(); }

Confetti* AddConfetti(engine::Transform* parent, int bitCount) {
    namespace ui = engine::ui;
    auto* layer = ui::MakeRect(parent, "Confetti", ui::Fill());
    auto* confetti = layer->gameObject()->AddComponent<Confetti>();
    confetti->colours = {Color(0.95f, 0.3f, 0.35f), Color(1.f, 0.8f, 0.2f),    Color(0.3f, 0.65f, 1.f),
                         Color(0.4f, 0.85f, 0.45f), Color(0.8f, 0.45f, 0.95f), Color(1.f, 0.55f, 0.2f)};
    for (int i = 0; i < bitCount; ++i) {
        auto* bit = ui::MakeImage(layer, "Bit", ui::Centre({30, 18}), Paper(), Color::white, false);
        bit->gameObject()->SetActive(false);
        confetti->bits.push_back(bit);
    }
    return confetti;
}

}  // namespace games::kit
