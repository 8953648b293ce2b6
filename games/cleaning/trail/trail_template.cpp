// Spiral painting: a night sky, eight glowing trail styles, the hint hand circling over the middle
// and the style button, and the game's registration.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/assets/assets.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "games/cleaning/trail/trail.h"
#include "games/common/families/painting.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"

namespace games::trail {

namespace {

using kit::Hash01;

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Half the height of the camera's view in world units: 9.6 gives a view 19.2 units tall, the
// height Build starts from when it sizes the sky.
constexpr float kViewHalfHeight = 9.6f;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "trail";

// ---- pictures ----

// A deep night sky: blue to violet, a soft nebula and a field of stars.
std::shared_ptr<engine::Sprite> NightSky() {
    // Each painter here passes its own name beside kArt. The two together pick the kept result, so
    // a new picture needs a name that is not yet taken.
    return kit::Cached<engine::Sprite>(kArt, "sky", [] {
        const int w = 360, h = 640;
        Painter p(w, h, Color(0.02f, 0.02f, 0.08f, 1));
        p.UseUnits();
        // In these units the width is 1 and the height is 640 / 360, about 1.78, so heights are
        // written as shares of top to stay in place if the picture's proportions change.
        const float top = static_cast<float>(h) / w;
        p.RoundedRect({0.5f, top * 0.5f}, {0.6f, top * 0.6f}, 0.f,
                      Paint::Linear({0, 0}, Color(0.09f, 0.03f, 0.2f), {0, top}, Color(0.01f, 0.03f, 0.12f)));
        p.Circle(
            {0.3f, top * 0.62f}, 0.55f,
            Paint::Radial({0.3f, top * 0.62f}, 0.55f, Color(0.35f, 0.12f, 0.55f, 0.35f), Color(0.3f, 0.1f, 0.5f, 0)));
        p.Circle(
            {0.75f, top * 0.3f}, 0.45f,
            Paint::Radial({0.75f, top * 0.3f}, 0.45f, Color(0.05f, 0.3f, 0.55f, 0.3f), Color(0.05f, 0.3f, 0.5f, 0)));
        // The hash takes the star's index, a channel from 1 to 4 and a fixed seed, so x, y, size
        // and brightness vary independently of each other while the sky comes out the same on
        // every run.
        for (int i = 0; i < 260; ++i) {
            Vector2 c(Hash01(i, 1, 7), Hash01(i, 2, 7) * top);
            float big = Hash01(i, 3, 7);
            // Cubing keeps most stars tiny: a hash of 0.5 gives a radius of 0.002, and only values
            // near 1 come close to 0.0055.
            float r = 0.0015f + 0.004f * big * big * big;
            p.Circle(c, r, Paint::Solid(Color(0.9f, 0.92f, 1.f, 0.45f + 0.55f * Hash01(i, 4, 7))));
            // Only the biggest stars, with a radius of about 0.0047 or more, get a halo. It is
            // four times as wide as the star and fades to nothing.
            if (big > 0.93f)
                p.Circle(c, r * 4.f,
                         Paint::Radial(c, r * 4.f, Color(0.7f, 0.8f, 1.f, 0.35f), Color(0.7f, 0.8f, 1.f, 0)));
        }
        return p.ToSprite(100.f);
    });
}

// Painted in white because the particle's colour over its life tints it. That lets one texture
// serve the rainbow, fire, neon and galaxy styles.
std::shared_ptr<engine::Texture2D> Glow() {
    return kit::Cached<engine::Texture2D>(kArt, "glow", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.5f, Paint::Radial({0.5f, 0.5f}, 0.5f, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
        p.Circle({0.5f, 0.5f}, 0.14f, Paint::Solid(Color(1, 1, 1, 1)), 0.08f);
        return p.ToTexture();
    });
}

// A thin four-pointed star whose rays reach the edge of the picture, over a faint round glow. The
// ice style spins it, which makes it twinkle.
std::shared_ptr<engine::Texture2D> Sparkle() {
    return kit::Cached<engine::Texture2D>(kArt, "sparkle", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.32f, Paint::Radial({0.5f, 0.5f}, 0.32f, Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0)));
        p.Star({0.5f, 0.5f}, 0.5f, 0.07f, 4, Paint::Solid(Color::white), 0.f, 0.02f);
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> StarShape() {
    return kit::Cached<engine::Texture2D>(kArt, "star", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Radial({0.5f, 0.5f}, 0.48f, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0)));
        p.Star({0.5f, 0.5f}, 0.4f, 0.17f, 5, Paint::Solid(Color::white), 0.f, 0.01f);
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> Heart() {
    return kit::Cached<engine::Texture2D>(kArt, "heart", [] {
        Painter p(64, 64);
        p.UseUnits();
        // A distance function rather than a drawn path: Fill calls it for points of the picture,
        // so the same outline can be filled twice with different edge widths.
        auto heart = [](Vector2 q) {
            // Two discs over a turned square: the classic heart.
            float a = Painter::CircleDistance(q, {0.36f, 0.6f}, 0.17f);
            float b = Painter::CircleDistance(q, {0.64f, 0.6f}, 0.17f);
            // Turned by 45 degrees, the square has the middles of its upper sides near (0.38,
            // 0.57) and (0.62, 0.57), close to the disc centres. The discs' radius equals the
            // square's half side, so they round off both upper sides and leave the lowest corner
            // as the heart's tip.
            float c = Painter::BoxDistance(q, {0.5f, 0.45f}, {0.17f, 0.17f}, 0.02f, 45.f);
            // The smallest of the three distances is the distance to the joined shape, so no inner
            // edges show where the discs and the square overlap.
            return std::min(a, std::min(b, c));
        };
        // The faint, wide-edged heart goes first as a halo; the crisp one then covers its middle.
        // In the other order the halo would lie over the sharp edge.
        p.Fill(heart, engine::Rect(0, 0, 1, 1), Paint::Solid(Color(1, 1, 1, 0.35f)), 0.06f);
        p.Fill(heart, engine::Rect(0, 0, 1, 1), Paint::Solid(Color::white), 0.01f);
        p.Ellipse({0.4f, 0.64f}, {0.06f, 0.035f}, Paint::Solid(Color(1, 1, 1, 0.9f)), 30.f);
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Texture2D> Snowflake() {
    return kit::Cached<engine::Texture2D>(kArt, "snowflake", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.45f, Paint::Radial({0.5f, 0.5f}, 0.45f, Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0)));
        for (int k = 0; k < 6; ++k) {
            float a = k * 60.f * engine::Mathf::Deg2Rad;
            Vector2 d(std::cos(a), std::sin(a));
            p.Line({0.5f, 0.5f}, Vector2(0.5f, 0.5f) + d * 0.4f, 0.04f, Paint::Solid(Color::white));
            // The side twigs leave the arm 0.26 out of its 0.4 length. For k = 0 the arm ends at
            // (0.9, 0.5), and the twigs run from (0.76, 0.5) to about (0.83, 0.57) and (0.83,
            // 0.43).
            Vector2 m = Vector2(0.5f, 0.5f) + d * 0.26f;
            for (float side : {-1.f, 1.f}) {
                float b = a + side * 45.f * engine::Mathf::Deg2Rad;
                p.Line(m, m + Vector2(std::cos(b), std::sin(b)) * 0.1f, 0.03f, Paint::Solid(Color::white));
            }
        }
        return p.ToTexture();
    });
}

std::shared_ptr<engine::Sprite> ChangeIcon() {
    return kit::Cached<engine::Sprite>(kArt, "change-icon", [] {
        Painter p(192, 192);
        p.UseUnits();
        // A dark disc, slightly lower and larger than the button face painted next, serves as its
        // drop shadow.
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Radial({0.4f, 0.62f}, 0.6f, Color(0.55f, 0.35f, 0.95f), Color(0.2f, 0.1f, 0.5f)));
        p.Ring({0.5f, 0.5f}, 0.43f, 0.025f, Paint::Solid(Color(1, 1, 1, 0.6f)));
        // A spiral of coloured beads: the styles in turn.
        const Color beads[] = {{1, 0.3f, 0.4f},  {1, 0.6f, 0.2f}, {1, 0.9f, 0.3f},   {0.4f, 1, 0.5f},
                               {0.3f, 0.85f, 1}, {0.5f, 0.5f, 1}, {0.85f, 0.45f, 1}, {1, 1, 1}};
        // The angle runs to 3.2 pi, or 1.6 turns, while the radius grows from 0.04 to 0.32. With
        // its own radius of 0.048 the last bead reaches 0.37, still inside the ring at 0.43. The
        // modulo must match the number of bead colours.
        for (int k = 0; k < 22; ++k) {
            float t = k / 21.f;
            float a = t * 3.2f * engine::Mathf::PI;
            float r = 0.04f + 0.28f * t;
            Vector2 c(0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r);
            p.Circle(c, 0.018f + 0.03f * t, Paint::Solid(beads[k % 8]));
        }
        return p.ToSprite(100.f);
    });
}

// ---- sound ----

// A soft, airy shimmer: filtered noise with two quiet chime partials that swell once a second.
std::shared_ptr<engine::AudioClip> PaintShimmer() {
    return kit::Cached<engine::AudioClip>(kArt, "shimmer", [] {
        const int rate = engine::synth::kSampleRate;
        // Over three seconds the 880 Hz and 1320 Hz partials and the one-second swell all complete
        // whole cycles (2640, 3960 and 3), so the chime joins up where the clip loops. A new
        // length or pitch has to keep this.
        const float seconds = 3.f;
        auto air = engine::synth::NoiseBed({.color = engine::synth::Noise::Pink,
                                            .seconds = seconds,
                                            .volume = 0.5f,
                                            .lowpassHz = 2200.f,
                                            .loopable = true,
                                            .seed = 81})
                       ->data();
        std::vector<float> out(static_cast<size_t>(rate * seconds));
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            float swell = 0.5f + 0.5f * std::sin(2.f * engine::Mathf::PI * t);
            float chime = 0.06f * std::sin(2.f * engine::Mathf::PI * 880.f * t) +
                          0.04f * std::sin(2.f * engine::Mathf::PI * 1320.f * t);
            // Noise that ends before the output counts as silence, which keeps the read inside its
            // buffer. The chime adds at most 0.1, at the top of the swell.
            out[n] = (n < air.size() ? air[n] * 0.55f : 0.f) + chime * swell;
        }
        return engine::AudioClip::FromSamples("TrailShimmer", std::move(out), 1, rate);
    });
}

// ---- the trail styles ----

struct Style {
    const char* name;
    // A function rather than a texture, so the picture is painted or fetched only when MakeStyle
    // calls it.
    std::function<std::shared_ptr<engine::Texture2D>()> sprite;
    std::vector<Color> colours;  // over the particle's life (alpha fades out after)
    float sizeMin, sizeMax;
    // The longest life in seconds; particles draw theirs from 70 to 100 percent of it.
    float lifetime;
    // The highest start speed; particles begin at 30 to 100 percent of it.
    float speed;
    // A factor on gravity. Negative values make particles rise, as in the fire and heart styles,
    // and positive ones make them sink, as with stars and snow.
    float gravity;
    bool additive;
    // The limit of the turning speed in either direction; 0 leaves the rotation module off.
    float spin;
};

// Spreads the colours evenly over the particle's life: five of them land at 0, 0.25, 0.5, 0.75 and
// 1. A single colour is handled apart, since the division would be 0 / 0.
engine::Gradient Over(const std::vector<Color>& colours) {
    std::vector<engine::GradientColorKey> keys;
    for (size_t k = 0; k < colours.size(); ++k)
        keys.push_back({colours[k], colours.size() == 1 ? 0.f : static_cast<float>(k) / (colours.size() - 1)});
    engine::Gradient g;
    // Each pair is alpha, then time. A particle appears over the first 8 percent of its life,
    // softens to 0.85 by 55 percent and is gone at the end, so it neither pops in nor cuts off.
    g.SetKeys(keys, {{0.f, 0.f}, {1.f, 0.08f}, {0.85f, 0.55f}, {0.f, 1.f}});
    return g;
}

// Builds one style as an inactive object holding its own particle system, renderer and stroke
// filler. Build stores the result in one of the follower's slots.
GameObject* MakeStyle(engine::Transform* parent, const Style& s) {
    GameObject* go = GameObject::Create(s.name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxCurve(s.lifetime * 0.7f, s.lifetime);
    ps->main.startSpeed = engine::MinMaxCurve(s.speed * 0.3f, s.speed);
    ps->main.startSize = engine::MinMaxCurve(s.sizeMin, s.sizeMax);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.gravityModifier = s.gravity;
    // Particles stay where they were emitted when the object moves on. In local space the whole
    // trail would be dragged along with the finger instead of marking its path.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The steady rate of 40 a second keeps at most 72 particles alive at the longest lifetime of
    // 1.8 s, so nearly all of this room is left for what StrokeFiller adds on fast strokes.
    ps->main.maxParticles = 900;
    ps->emission.rateOverTime = 40.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.12f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Over(s.colours);
    ps->sizeOverLifetime.enabled = true;
    // Particles shrink in a straight line to a quarter of their start size.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.25f));
    if (s.spin != 0.f) {
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.z = engine::MinMaxCurve(-s.spin, s.spin);
    }
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    // Additive blending makes overlapping particles brighter, which gives the glow. Hearts and
    // snowflakes use alpha blending, so that their shapes stay readable where they pile up.
    auto m = engine::Material::Create(s.additive ? "Particles/Additive" : "Particles/Alpha");
    m->SetMainTexture(s.sprite());
    r->SetSharedMaterial(m);
    // Above the sky at -10 and below the hint hand at 20.
    r->sortingOrder = 10;
    // It must sit on the same object as the particle system, because it measures how far its own
    // object has moved.
    go->AddComponent<StrokeFiller>();
    // Hidden until the follower shows it, so no trail glows before the first touch.
    go->SetActive(false);
    return go;
}

// The order here is the order of the slots p1 to p8 and so of the style button. Build reads
// kStyles entries by index, so the list must not be shorter than that.
std::vector<Style> Styles() {
    return {
        {"RainbowTrail",
         Glow,
         {{1, 0.2f, 0.3f}, {1, 0.75f, 0.2f}, {0.3f, 1, 0.4f}, {0.2f, 0.6f, 1}, {0.7f, 0.3f, 1}},
         0.45f,
         0.8f,
         1.4f,
         0.3f,
         0.f,
         true,
         0.f},
        {"FireTrail",
         Glow,
         {{1, 0.95f, 0.6f}, {1, 0.55f, 0.1f}, {0.9f, 0.15f, 0.05f}},
         0.5f,
         0.95f,
         0.9f,
         0.5f,
         -0.12f,
         true,
         0.f},
        {"IceTrail",
         Sparkle,
         {{1, 1, 1}, {0.55f, 0.9f, 1}, {0.2f, 0.5f, 1}},
         0.35f,
         0.75f,
         1.2f,
         0.4f,
         0.f,
         true,
         90.f},
        {"HeartTrail",
         Heart,
         {{1, 0.45f, 0.65f}, {1, 0.2f, 0.45f}, {0.85f, 0.1f, 0.35f}},
         0.35f,
         0.6f,
         1.3f,
         0.5f,
         -0.04f,
         false,
         40.f},
        {"StarTrail",
         StarShape,
         {{1, 0.97f, 0.7f}, {1, 0.8f, 0.25f}, {1, 0.55f, 0.1f}},
         0.35f,
         0.7f,
         1.3f,
         0.6f,
         0.03f,
         true,
         120.f},
        {"NeonTrail",
         Glow,
         {{0.8f, 1, 0.7f}, {0.25f, 1, 0.35f}, {0, 0.7f, 0.4f}},
         0.3f,
         0.55f,
         1.8f,
         0.15f,
         0.f,
         true,
         0.f},
        {"GalaxyTrail",
         Glow,
         {{1, 0.85f, 1}, {0.75f, 0.3f, 1}, {0.25f, 0.3f, 1}, {0.1f, 0.8f, 1}},
         0.4f,
         0.9f,
         1.6f,
         0.35f,
         0.f,
         true,
         0.f},
        {"SnowTrail", Snowflake, {{1, 1, 1}, {0.85f, 0.93f, 1}}, 0.3f, 0.6f, 1.8f, 0.35f, 0.06f, false, 60.f},
    };
}

// The hint: a hand circling over the middle of the sky.
GameObject* MakeHand(GameObject* root) {
    engine::SpriteRenderer* hand = kit::MakeSprite("Hand", root->transform(), {0, -1.f, -1.f}, {2.6f, 2.6f},
                                                   kit::PointingHandSprite(), Color::white, 20);
    auto clip = engine::AnimationClip::Create("HandCircle");
    clip->loop = true;
    engine::AnimationCurve x, y;
    const int steps = 16;
    // The loop includes k = steps, so a seventeenth key at 2.4 s returns to the starting point and
    // the circle closes without a jump. Keys are 0.15 s apart: k = 0 is at (1.6, -1) and k = 4 at
    // (0, 0.6).
    for (int k = 0; k <= steps; ++k) {
        float a = 2.f * engine::Mathf::PI * k / steps;
        x.AddKey(2.4f * k / steps, std::cos(a) * 1.6f);
        y.AddKey(2.4f * k / steps, -1.f + std::sin(a) * 1.6f);
    }
    // Only x and y are animated; z keeps the -1 given above.
    clip->SetCurve<engine::Transform>("", "localPosition.x", x);
    clip->SetCurve<engine::Transform>("", "localPosition.y", y);
    auto controller = engine::AnimatorController::Create("HandHint");
    controller->AddState("Circle", clip);
    hand->gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return hand->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("SpiralPainting");
    kit::MakeCamera(root, kViewHalfHeight, Color(0.02f, 0.02f, 0.08f));
    // A tenth larger than 10.8 by 19.2 so that its edges stay out of view, with the same 9:16
    // proportions as the painted picture, which is therefore not stretched.
    kit::MakeSprite("Sky", root->transform(), {0, 0, 5}, {10.8f * 1.1f, 19.2f * 1.1f}, NightSky(), Color::white, -10);

    auto* follow = root->AddComponent<SpiralFollow>();
    GameObject* trails = GameObject::Create("Trails", root->transform());
    std::vector<Style> styles = Styles();
    // Pointers to the follower's separate fields, so that one loop can fill them in the order of
    // Styles().
    engine::Ref<GameObject>* slots[SpiralFollow::kStyles] = {&follow->p1, &follow->p2, &follow->p3, &follow->p4,
                                                             &follow->p5, &follow->p6, &follow->p7, &follow->p8};
    for (int k = 0; k < SpiralFollow::kStyles; ++k)
        *slots[k] = MakeStyle(trails->transform(), styles[static_cast<size_t>(k)]);
    // The first trail is p1 whatever index the follower starts from; the index takes effect with
    // the first press of the style button.
    follow->MyParticles = follow->p1;
    follow->Hand = MakeHand(root);

    // Starts silent and looping, since the follower controls loudness by fading this source's
    // volume up to targetVolume.
    auto* sound = kit::AddSound(root, PaintShimmer(), {.volume = 0.f, .loop = true});
    follow->PaintSound = sound;
    follow->fadeDuration = 0.2f;
    follow->targetVolume = 0.8f;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The button holds a Ref and checks it on each press, so a press after the follower is gone
    // does nothing.
    engine::Ref<SpiralFollow> ref = follow;
    auto* button = ui::MakeButton(canvas.rect, "btnChange", ui::At({0.5f, 0}, {0, 250}, {210, 210}), ChangeIcon(),
                                  Color::white, [ref] {
                                      if (auto* f = ref.get()) f->btnChange();
                                  });
    kit::KeepAboveBanner(button->rectTransform());
    return root;
}

// A glowing spiral on a night sky.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.16f, 0.08f, 0.36f), Color(0.03f, 0.04f, 0.16f));
    for (int i = 0; i < 18; ++i)
        p.Circle({0.12f + 0.76f * Hash01(i, 1, 3), 0.12f + 0.76f * Hash01(i, 2, 3)}, 0.006f,
                 Paint::Solid(Color(1, 1, 1, 0.7f)));
    // Six colours make five blends. A third of the way along, t * 5 is 1.67, which mixes 67
    // percent of the third colour into the second.
    const Color ramp[] = {{1, 0.3f, 0.45f}, {1, 0.7f, 0.2f}, {1, 0.95f, 0.4f},
                          {0.4f, 1, 0.55f}, {0.3f, 0.8f, 1}, {0.75f, 0.45f, 1}};
    const int beads = 70;
    for (int k = 0; k < beads; ++k) {
        float t = static_cast<float>(k) / (beads - 1);
        float a = t * 4.2f * engine::Mathf::PI;
        float r = 0.03f + 0.3f * t;
        Vector2 c(0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r);
        // At the last bead t is 1 and the index is already 5, so the min keeps the second colour
        // from being read past the end of the ramp.
        Color col = Color::Lerp(ramp[static_cast<int>(t * 5.f)], ramp[std::min(5, static_cast<int>(t * 5.f) + 1)],
                                t * 5.f - std::floor(t * 5.f));
        // Each bead is a soft halo with a paler core on top, and later beads cover earlier ones as
        // the spiral grows outwards.
        p.Circle(
            c, 0.03f + 0.025f * t,
            Paint::Radial(c, 0.03f + 0.025f * t, Color(col.r, col.g, col.b, 0.5f), Color(col.r, col.g, col.b, 0.f)));
        p.Circle(c, 0.01f + 0.008f * t, Paint::Solid(Color::Lerp(col, Color::white, 0.5f)));
    }
    p.Star({0.8f, 0.8f}, 0.06f, 0.012f, 4, Paint::Solid(Color(1, 1, 1, 0.95f)));
}

}  // namespace

// The bench and the tests open the game by this name, so a change here must be made there too. The
// prefab name is the same as that of the root object made in Build.
PLENIVO_GAME({
    .name = "Spiral Painting",
    .prefab = "SpiralPainting",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
});

}  // namespace games::trail
