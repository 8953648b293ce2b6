// The conveyor games' trees and their designer data: the belt with its rollers and running cleats,
// the kitchen backdrop tinted per visit, the fruits made of ready-cut slices, the wooden hurdles and
// the knife for fruit slicing; the glass bottles with crown caps, the opener and its catch zone and
// the camera views for bottle opening; and the registration of both tiles.
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/event_trigger.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"
#include "games/food/conveyor/conveyor.h"

namespace games::conveyor {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Height of the belt's surface. The belt object sits here, so items placed at local y 0 stand on
// it, and the table, cleats, sensors and opener are offset from the same value.
constexpr float kBeltTop = -2.f;
// Pixels per unit for the fruit slices. FruitSlice uses it both to size the texture and to turn
// pixels back into units, so the shape keeps its size if this changes and only the sharpness
// differs.
constexpr float kPpu = 160.f;

// Both builders call this before they create a tagged object, so the same names may be defined
// more than once.
void DefineTags() {
    for (const char* t : {"fruitDestroyCollider", "fruitCuttingKnife", "bottleOpener", "fruitObject", "woodenHurdle",
                          "fruitSlices", "fruitTable", "bottleCap"})
        engine::Tags::Define(t);
}

// Draws a sprite on the first request for its key and hands back the stored one afterwards. The
// key must therefore name whatever the drawing depends on, as the bottle sprites do with the
// bottle's name. Width and height are pixels, and dividing by ppu gives units: the belt's 1400 by
// 160 at 100 is 14 by 1.6.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, int w, int h, float ppu,
                                       const std::function<void(Painter&)>& draw) {
    return engine::Assets::GetOrCreate<engine::Sprite>("conveyor/" + key, [=] {
        Painter p(w, h);
        draw(p);
        return p.ToSprite(ppu);
    });
}

// Makes a new material on each call. A null material or sprite skips the texture step, so the
// result can be null or untextured.
std::shared_ptr<engine::Material> ParticleMaterial(const std::shared_ptr<engine::Sprite>& sprite) {
    auto m = engine::Material::Create("Particles/Alpha");
    if (m && sprite) m->SetMainTexture(sprite->texture());
    return m;
}

// Builds a one-shot puff that stays silent until something plays it: no loop, no play on awake, no
// steady rate, just one burst at time 0. The speed and size arguments are upper limits; the
// juice's speed of 3 gives particles between 1.2 and 3, and its size of 0.22 gives 0.11 to 0.22. A
// negative gravity makes the particles rise.
engine::ParticleSystem* Burst(TemplateBuilder& b, GameObject* parent, const std::string& name, Color a, Color c,
                              int count, float speed, float size, float gravity) {
    GameObject* go = b.Child(parent, name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.7f);
    ps->main.startSpeed = engine::MinMaxCurve(speed * 0.4f, speed);
    ps->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
    ps->main.startColor = engine::MinMaxGradient(a, c);
    ps->main.gravityModifier = engine::MinMaxCurve(gravity);
    // In world space, particles already released stay behind while the slice or bottle that
    // emitted them travels on.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    // The count is narrowed to a short, so it has to fit one; the callers pass 10, 26 and 60.
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, static_cast<short>(count))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.2f;
    ps->colorOverLifetime.enabled = true;
    // White leaves the start colour as it is, and the falling alpha fades each particle out over
    // its life.
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(ParticleMaterial(engine::Shapes::RadialGradient(48, Color::white, Color(1, 1, 1, 0))));
    // Above the knife's 40, so juice and confetti are drawn in front of the blade.
    r->sortingOrder = 45;
    return ps;
}

// The kitchen wall, tinted per visit; the counter in front.
std::shared_ptr<engine::Sprite> WallSprite() {
    // The wall is painted in greys so that the visit's tint supplies the colour. 432 by 768 pixels
    // at 40 per unit is 10.8 by 19.2 units, the size Common places it at.
    return engine::Assets::GetOrCreate<engine::Sprite>("conveyor/wall", [] {
        const float ppu = 40.f;
        auto tex = kit::PaintTexture(432, 768, [=](float px, float py) {
            float x = px / ppu, y = py / ppu;
            // Position within one tile of 1.8 by 0.9 units. The first 0.05 on either axis becomes
            // the darker joint line, and the rest dims slightly with height, from 1 at the bottom
            // to 0.94 at 19.2.
            float tx = std::fmod(x, 1.8f), ty = std::fmod(y, 0.9f);
            float g = (tx < 0.05f || ty < 0.05f) ? 0.86f : 1.f - 0.06f * (y / 19.2f);
            return Color(g, g, g);
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

std::shared_ptr<engine::Sprite> CounterSprite() {
    return Cached("counter", 216, 200, 20, [](Painter& p) {
        // The painter's rounded rects take a centre and half extents, so this one fills the whole
        // 216 by 200 canvas.
        p.RoundedRect({108, 100}, {108, 100}, 0,
                      Paint::Linear({0, 200}, Color(0.45f, 0.47f, 0.52f), {0, 0}, Color(0.3f, 0.31f, 0.35f)));
        p.RoundedRect({108, 196}, {108, 4}, 0, Paint::Solid(Color(0.62f, 0.64f, 0.68f)));
    });
}

// The belt from the side: a black rubber band round two steel rollers, on a steel frame.
std::shared_ptr<engine::Sprite> BeltSprite() {
    // Painted back to front: the rubber band, its lighter top edge, the two end rollers, then the
    // small ones between them.
    return Cached("belt", 1400, 160, 100, [](Painter& p) {
        p.RoundedRect({700, 70}, {690, 60}, 60,
                      Paint::Linear({0, 130}, Color(0.2f, 0.21f, 0.24f), {0, 10}, Color(0.08f, 0.08f, 0.1f)));
        p.RoundedRect({700, 126}, {640, 5}, 4, Paint::Solid(Color(0.32f, 0.33f, 0.37f)));
        for (float x : {70.f, 1330.f}) {
            p.Circle({x, 70}, 46,
                     Paint::Radial({x - 10, 82}, 50, Color(0.82f, 0.84f, 0.88f), Color(0.45f, 0.47f, 0.52f)));
            p.Circle({x, 70}, 12, Paint::Solid(Color(0.3f, 0.31f, 0.35f)));
        }
        // Seven small rollers divide the 1260 pixels between the end rollers into eight equal gaps
        // of 157.5, so they run from x 227.5 to 1172.5. Moving the end rollers means changing this
        // step too.
        for (int i = 1; i < 8; ++i)
            p.Circle(
                {70.f + i * 157.5f, 70}, 22,
                Paint::Radial({70.f + i * 157.5f - 4, 76}, 24, Color(0.6f, 0.62f, 0.66f), Color(0.3f, 0.31f, 0.35f)));
    });
}

// 24 pixels at 100 per unit gives 0.24 units, the size at which Common lays the cleats out.
std::shared_ptr<engine::Sprite> CleatSprite() {
    return Cached("cleat", 24, 24, 100, [](Painter& p) {
        p.RoundedRect({12, 12}, {10, 4}, 3, Paint::Solid(Color(0.38f, 0.39f, 0.43f)));
    });
}

// Sizes are in world units, with length running along the belt. The name does more than label: it
// is the object's name, part of the slice sprites' cache key and the switch for the Watermelon and
// Kiwi patterns in FruitSlice, so it must be unique and be renamed in both places.
struct Fruit {
    const char* name;
    float length, radius;
    // The fruit is cut into equal widths, length / slices: the Watermelon's 2.4 over 8 gives
    // slices 0.3 wide.
    int slices;
    // The rind blends from skinDark at the bottom to skin at the top; flesh shows at the cut
    // lines, and juice colours the particle burst.
    Color skin, skinDark, flesh, juice;
};
// The first entry is also the fruit that already lies on the belt when the game opens, so
// reordering the table changes the opening item.
const Fruit kFruits[] = {
    {"Watermelon", 2.4f, 0.85f, 8, Color(0.3f, 0.62f, 0.25f), Color(0.12f, 0.38f, 0.12f), Color(0.95f, 0.25f, 0.3f),
     Color(0.95f, 0.2f, 0.28f)},
    {"Orange", 1.3f, 0.6f, 6, Color(1.f, 0.62f, 0.12f), Color(0.9f, 0.45f, 0.05f), Color(1.f, 0.75f, 0.3f),
     Color(1.f, 0.6f, 0.1f)},
    {"Kiwi", 1.2f, 0.45f, 5, Color(0.6f, 0.45f, 0.25f), Color(0.42f, 0.3f, 0.15f), Color(0.55f, 0.8f, 0.2f),
     Color(0.6f, 0.85f, 0.25f)},
    {"Apple", 1.2f, 0.55f, 5, Color(0.9f, 0.15f, 0.18f), Color(0.6f, 0.05f, 0.1f), Color(0.98f, 0.95f, 0.8f),
     Color(0.98f, 0.95f, 0.85f)},
};

// Half the fruit's height at t, which runs from 0 to 1 along its length, following an ellipse. The
// Watermelon gives 0.85 at t 0.5, about 0.74 at 0.25 and 0 at both ends. The max keeps the square
// root from going negative if t lies outside the range.
float FruitRadius(const Fruit& f, float t) {
    return f.radius * std::sqrt(std::max(0.f, 1.f - std::pow(2.f * t - 1.f, 2.f)));
}

// One slice of a fruit lying on the belt, seen from the side: its stretch of rind, with the flesh
// showing at the thin cut lines.
std::shared_ptr<engine::Sprite> FruitSlice(const Fruit& f, int j) {
    const float sw = f.length / f.slices;
    // The two extra pixels make each slice a little wider than its share of the fruit, so
    // neighbours overlap instead of leaving a gap. A Watermelon slice is 50 by 274 pixels.
    const int w = static_cast<int>(sw * kPpu) + 2, h = static_cast<int>(2 * f.radius * kPpu) + 2;
    // The key holds just the fruit's name and the slice index, so two fruits sharing a name would
    // also share sprites.
    return engine::Assets::GetOrCreate<engine::Sprite>(std::string("conveyor/") + f.name + std::to_string(j), [=] {
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            // y is measured from the fruit's axis, which lies one radius above the bottom of the
            // texture.
            float x = px / kPpu, y = py / kPpu - f.radius;
            // Places the pixel along the whole fruit, so that separate slices join into one
            // silhouette. In the Watermelon's slice 2, x 0.15 gives (0.6 + 0.15) / 2.4 = 0.3125.
            float t = (j * sw + x) / f.length;
            // The extra pixels carry the last slice slightly beyond t 1, hence the clamp.
            float r = FruitRadius(f, std::clamp(t, 0.f, 1.f));
            // Clears what lies outside the silhouette. The test for a tiny radius also protects
            // the division by r below, since r reaches 0 at the fruit's tips.
            if (std::fabs(y) > r || r < 0.02f) return Color::clear;
            float s = y / r;
            // s runs from -1 at the lower edge to 1 at the upper one, so the shading follows the
            // local thickness and not the absolute height.
            Color c = Color::Lerp(f.skinDark, f.skin, 0.5f + 0.5f * s);
            // Dark bands repeat about every 0.23 units (0.7 / 3) and fill roughly a third of that
            // distance; the sine of y makes them wavy.
            if (std::string_view(f.name) == "Watermelon" &&
                std::fmod(std::fabs(x * 3.f + std::sin(y * 6.f) * 0.4f + j * 0.7f), 0.7f) < 0.22f)
                c = Color::Lerp(c, f.skinDark, 0.6f);
            // A fixed arithmetic pattern lightens roughly one pixel in eight as fuzz. It uses no
            // random numbers, so the texture comes out the same each time.
            if (std::string_view(f.name) == "Kiwi" && std::fmod(px * 7.3f + py * 3.1f, 5.f) < 0.6f)
                c = Color::Lerp(c, Color(0.8f, 0.7f, 0.5f), 0.5f);
            // A soft highlight, strongest at 0.3 where s is 0.5 and almost gone at the top edge
            // and at the axis.
            c = Color::Lerp(c, Color::white, 0.3f * std::exp(-std::pow((s - 0.5f) * 5.f, 2.f)));
            // Both sides of a slice get a flesh-coloured line about three pixels wide. It comes
            // after the rind patterns so that they don't cover it. In the extra pixels sw - x is
            // negative, so they count as cut line too.
            if (std::min(x, sw - x) < 0.018f) c = Color::Lerp(c, f.flesh, 0.75f);
            return c;
        });
        // The pivot is at the bottom centre, so a slice at local y 0 rests on the belt whatever
        // its fruit's radius.
        return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                      {0.5f, 0.f}, kPpu);
    });
}

// Builds a fruit from two layers of physics. The root has the tag and a trigger that stand for the
// whole fruit, while each slice has its own tag, collider and body, so it can be taken off and
// thrown without the others.
GameObject* MakeFruit(TemplateBuilder& b, GameObject* parent, const Fruit& f) {
    GameObject* fruit = b.Child(parent, f.name);
    fruit->SetTag("fruitObject");
    auto* box = fruit->AddComponent<engine::BoxCollider2D>();
    // A low strip from 0 to 0.3 above the belt, a little shorter than the fruit; the Watermelon's
    // is 2.16 wide. The knife's stroke has to reach this low to meet it.
    box->SetSize({f.length * 0.9f, 0.3f});
    box->SetOffset({0, 0.15f});
    box->SetIsTrigger(true);
    auto* body = fruit->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Keeps the body awake while the belt carries it, so that it goes on meeting the sensors.
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    const float sw = f.length / f.slices;
    for (int j = 0; j < f.slices; ++j) {
        GameObject* slice = b.Child(fruit, "Slice" + std::to_string(j));
        slice->SetTag("fruitSlices");
        // Centres the row of slices on the fruit's origin. The Watermelon's run from -1.05 for
        // slice 0 to 1.05 for slice 7.
        slice->transform()->SetLocalPosition({-f.length / 2 + sw * (j + 0.5f), 0, 0});
        auto* sr = slice->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(FruitSlice(f, j));
        // Neighbouring sprites overlap by a sliver, so alternating 20 and 21 gives each pair a
        // definite drawing order.
        sr->sortingOrder = 20 + (j % 2);
        // Half height at the slice's middle: about 0.41 for the Watermelon's end slices. The 0.08
        // floor keeps a collider from shrinking to nothing on a very thin tip; none of the present
        // fruits reaches it.
        float r = std::max(0.08f, FruitRadius(f, (j + 0.5f) / f.slices));
        auto* c = slice->AddComponent<engine::BoxCollider2D>();
        // A tenth of the width is left free so that colliders of adjacent slices don't touch: 0.27
        // out of 0.3 on the Watermelon. Unlike the fruit's own box, this one is not made a
        // trigger.
        c->SetSize({sw * 0.9f, 2 * r * 0.95f});
        // The sprite's pivot is at the bottom, so the collider is lifted by one radius to centre
        // on the fruit's axis.
        c->SetOffset({0, f.radius});
        auto* sb = slice->AddComponent<engine::Rigidbody2D>();
        // Kinematic while it belongs to the fruit, so that gravity does not pull it off the belt
        // before it is flung.
        sb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        sb->SetMass(0.3f);
        // Just the even slices carry a burst, which keeps the number of particle systems down:
        // four for the Watermelon, three for the Kiwi. An odd slice has no child, so code looking
        // for the juice must allow for that.
        if (j % 2 == 0) {
            auto* juice =
                Burst(b, slice, "Juice", f.juice, Color::Lerp(f.juice, Color::white, 0.3f), 10, 3.f, 0.22f, 0.6f);
            juice->transform()->SetLocalPosition({0, f.radius * 1.6f, 0});
        }
    }
    return fruit;
}

// A wooden crate block that stops the knife.
GameObject* MakeHurdle(TemplateBuilder& b, GameObject* parent) {
    // Set up like a fruit's root, with a trigger and a kinematic body that stays awake, but under
    // its own tag and without slices. The tag is what tells it apart from something to cut.
    GameObject* h = b.Child(parent, "WoodenHurdle");
    h->SetTag("woodenHurdle");
    kit::MakeSprite(
        "Wood", h->transform(), {0, 0.55f, 0}, {1.1f, 1.1f},
        Cached("hurdle", 176, 176, 160,
               [](Painter& p) {
                   p.RoundedRect(
                       {88, 88}, {84, 84}, 10,
                       Paint::Linear({0, 176}, Color(0.78f, 0.56f, 0.32f), {0, 0}, Color(0.55f, 0.36f, 0.18f)));
                   p.RoundedRect({88, 88}, {70, 70}, 6, Paint::Solid(Color(0.68f, 0.47f, 0.25f)));
                   p.Line({24, 24}, {152, 152}, 16, Paint::Solid(Color(0.8f, 0.58f, 0.34f)));
                   for (Vector2 c : {Vector2(16, 16), Vector2(160, 16), Vector2(16, 160), Vector2(160, 160)})
                       p.Circle(c, 6, Paint::Solid(Color(0.3f, 0.3f, 0.32f)));
               }),
        Color::white, 20);
    // The box spans 0.025 to 1.075 above the belt, nearly the full 1.1 of the block, so the blade
    // meets it much earlier in a stroke than a fruit's low strip.
    auto* box = h->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.f, 1.05f});
    box->SetOffset({0, 0.55f});
    box->SetIsTrigger(true);
    auto* body = h->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    return h;
}

// The name is both the object's name and part of the cache keys for the bottle and cap sprites, so
// it must be unique. The glass colours have an alpha below 1 to let the liquid show through.
struct Bottle {
    const char* name;
    Color glass, liquid, cap;
};
// The first entry also supplies the bottle standing on the belt at the start and the cap on the
// OPEN button.
const Bottle kBottles[] = {
    {"ColaBottle", Color(0.75f, 0.85f, 0.85f, 0.55f), Color(0.28f, 0.12f, 0.06f), Color(0.85f, 0.1f, 0.12f)},
    {"LemonBottle", Color(0.35f, 0.7f, 0.35f, 0.8f), Color(0.75f, 0.9f, 0.4f), Color(0.95f, 0.8f, 0.2f)},
    {"OrangeBottle", Color(0.55f, 0.32f, 0.12f, 0.85f), Color(1.f, 0.55f, 0.1f), Color(0.2f, 0.35f, 0.8f)},
};

// 120 by 420 pixels at 160 per unit is 0.75 by 2.625 units, which MakeBottle repeats when it
// places the sprite; change both together.
std::shared_ptr<engine::Sprite> BottleSprite(const Bottle& k) {
    return Cached(std::string("bottle/") + k.name, 120, 420, 160, [k](Painter& p) {
        std::vector<Vector2> outline{{22, 6},   {98, 6},   {102, 230}, {74, 330},
                                     {72, 404}, {48, 404}, {46, 330},  {18, 230}};
        p.Polygon(outline, Paint::Solid(Color(0, 0, 0, 0.15f)), 14, 6, {4, -4});
        // The liquid goes under the glass here and is painted again, partly transparent, over it
        // further down, so that its colour survives strongly tinted glass. The second coat ends 10
        // pixels lower, which leaves a thin band at the surface seen through the glass alone.
        p.Polygon({{26, 14}, {94, 14}, {97, 210}, {23, 210}},
                  Paint::Linear({0, 210}, Color::Lerp(k.liquid, Color::white, 0.15f), {0, 14}, k.liquid), 10);
        p.Polygon(outline, Paint::Linear({18, 0}, k.glass, {102, 0}, Color::Lerp(k.glass, Color::black, 0.35f)), 14);
        p.Polygon({{26, 14}, {94, 14}, {97, 200}, {23, 200}},
                  Paint::Solid(Color(k.liquid.r, k.liquid.g, k.liquid.b, 0.7f)), 10);
        p.RoundedRect({60, 120}, {40, 36}, 8,
                      Paint::Linear({0, 156}, Color(1, 1, 1, 0.95f), {0, 84}, Color(0.86f, 0.86f, 0.9f, 0.95f)));
        p.Circle({60, 120}, 22, Paint::Solid(k.cap));
        p.Line({30, 40}, {32, 220}, 7, Paint::Solid(Color(1, 1, 1, 0.35f)));
        p.Line({52, 300}, {54, 390}, 5, Paint::Solid(Color(1, 1, 1, 0.3f)));
    });
}

std::shared_ptr<engine::Sprite> CapSprite(const Bottle& k) {
    return Cached(std::string("cap/") + k.name, 64, 40, 160, [k](Painter& p) {
        // Seven darker discs, 8 pixels apart from x 8 to 56, form the crimped edge below the
        // crown.
        for (int i = 0; i < 7; ++i)
            p.Circle({8.f + i * 8, 10}, 5, Paint::Solid(Color::Lerp(k.cap, Color::black, 0.25f)));
        p.RoundedRect({32, 24}, {26, 13}, 6,
                      Paint::Linear({0, 37}, Color::Lerp(k.cap, Color::white, 0.35f), {0, 10}, k.cap));
        p.Line({14, 30}, {50, 30}, 3, Paint::Solid(Color(1, 1, 1, 0.5f)));
    });
}

// The bottle's root has neither tag nor body. Glass and cap are siblings with bodies of their own,
// so the cap can fly off while the glass rides on. A sensor that meets the glass therefore touches
// a child, and the whole item is its parent, unlike a fruit, whose root has the collider.
GameObject* MakeBottle(TemplateBuilder& b, GameObject* parent, const Bottle& k) {
    GameObject* bottle = b.Child(parent, k.name);
    // Child 0: the glass body the belt's end takes; child 1: the cap; child 2: the fizz.
    GameObject* body = b.Child(bottle, "Body");
    kit::MakeSprite("Glass", body->transform(), {0, 1.31f, 0}, {0.75f, 2.625f}, BottleSprite(k), Color::white, 20);
    body->SetTag("fruitObject");
    auto* box = body->AddComponent<engine::BoxCollider2D>();
    // Covers just the lower 1.4 units, so the glass stays below the catch zone, which starts 2.32
    // above the belt, yet still meets the sensor at the belt's end.
    box->SetSize({0.6f, 1.4f});
    box->SetOffset({0, 0.7f});
    box->SetIsTrigger(true);
    auto* rb = body->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    GameObject* cap = b.Child(bottle, "Cap");
    cap->transform()->SetLocalPosition({0, 2.62f, 0});
    kit::MakeSprite("Crown", cap->transform(), {0, 0.02f, 0}, {0.4f, 0.25f}, CapSprite(k), Color::white, 22);
    auto* cb = cap->AddComponent<engine::Rigidbody2D>();
    cb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    cb->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    cb->SetMass(0.2f);
    // The tagged collider is a child of the object that has the cap's body, so code that receives
    // this collider has to go to its body or parent to move the cap.
    GameObject* capCollider = b.Child(cap, "CapCollider");
    capCollider->SetTag("bottleCap");
    auto* cc = capCollider->AddComponent<engine::BoxCollider2D>();
    cc->SetSize({0.36f, 0.2f});
    cc->SetIsTrigger(true);
    // The slightly negative gravity lets the fizz drift upwards.
    auto* fizz = Burst(b, bottle, "Fizz", Color(1, 1, 1, 0.9f), Color(0.9f, 0.95f, 1.f, 0.6f), 26, 3.5f, 0.18f, -0.1f);
    // The fizz belongs to the bottle and not to the cap, so it stays at the neck once the cap has
    // left.
    fizz->transform()->SetLocalPosition({0, 2.6f, 0});
    fizz->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    // A cone emits along its z axis; turning it by -90 degrees about x points it upwards.
    fizz->transform()->SetLocalEulerAngles({-90, 0, 0});
    return bottle;
}

// A trigger on a body of its own, so that the kinematic items on the belt meet it.
fruitDestroyCollider* Sensor(TemplateBuilder& b, GameObject* parent, const char* name, const char* tag, Vector3 at,
                             Vector2 size, bool bottle) {
    GameObject* go = b.Child(parent, name);
    go->SetTag(tag);
    go->transform()->SetLocalPosition(at);
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(true);
    // No body type is set, so the engine's default applies. Without gravity and with its rotation
    // frozen, the sensor neither falls nor turns.
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    // Picks the class whose trigger handling suits the game; the bottle version also reacts when
    // something leaves. Either way the game reference is still empty, and the caller sets it.
    if (bottle) return go->AddComponent<bottleDestroyCollider>();
    return go->AddComponent<fruitDestroyCollider>();
}

// Handed from Common to the builder and used just while the tree is being put together.
struct Scene {
    GameObject* root;
    kit::GameCanvas ui;
    engine::Camera* camera;
};

// What both games share: camera, tinted backdrop, counter, belt, the line's parent and the belt's end.
Scene Common(TemplateBuilder& b, const char* name, ConveyorGame* gm, bool bottle) {
    // The game component must already be on its root, which is taken from gm. This has to run
    // before the builder places the first item, because that needs the parentObj set here.
    Scene s;
    s.root = gm->gameObject();
    // The 9.6 is half the wall's height of 19.2, so the backdrop fills the view from top to
    // bottom.
    s.camera = kit::MakeCamera(s.root, 9.6f, Color(0.9f, 0.9f, 0.9f));
    gm->Background =
        kit::MakeSprite("Wall", s.root->transform(), {0, 0, 20}, {10.8f, 19.2f}, WallSprite(), Color::white, -200);
    gm->fogBackground1 =
        kit::MakeSprite("Haze", s.root->transform(), {0, 6.f, 19}, {10.8f, 7.2f},
                        engine::Shapes::Gradient(8, 64, Color(1, 1, 1, 0), Color(1, 1, 1, 0.6f)), Color::white, -190);
    // The counter takes the second fog slot, so whatever tints fogBackground2 colours the counter.
    gm->fogBackground2 = kit::MakeSprite("Counter", s.root->transform(), {0, -6.f, 18}, {10.8f, 8.f}, CounterSprite(),
                                         Color::white, -180);
    // One colour per visit index. The fruit game has four bars and four fog colours to go with
    // these, so the lists should grow together; the bottle game leaves FogColor empty.
    gm->BGColors = {Color(1.f, 0.86f, 0.78f), Color(0.78f, 0.9f, 1.f), Color(0.82f, 1.f, 0.82f),
                    Color(1.f, 0.95f, 0.75f)};
    kit::MakeSprite("Belt", s.root->transform(), {0, kBeltTop - 0.7f, 5}, {14.f, 1.6f}, BeltSprite(), Color::white, 5);
    GameObject* table = b.Child(s.root, "Table");
    table->SetTag("fruitTable");
    table->transform()->SetLocalPosition({0, kBeltTop - 0.3f, 0});
    // A solid box without a body, centred 0.3 below the belt's surface and 0.6 high, so its top is
    // level with the belt. At 30 units it reaches far beyond the visible belt.
    table->AddComponent<engine::BoxCollider2D>()->SetSize({30.f, 0.6f});
    // The belt: the moving object that carries the line; its forward axis runs along world x.
    GameObject* belt = b.Child(s.root, "BeltItems");
    belt->transform()->SetLocalPosition({0, kBeltTop, 0});
    gm->objectsItem = belt->transform();
    // With forward pointing to minus x, a positive speed carries items left and a negative one
    // right. That is why the fruit game has its belt end at x -6.5 and the bottle game at 6.5.
    gm->beltForward = {-1, 0, 0};
    GameObject* items = b.Child(belt, "Items");
    gm->parentObj = items->transform();
    // The cleats hang under the root and not under the belt, because BeltSurface already applies
    // the belt's travel to them; as its children they would move twice.
    GameObject* cleats = b.Child(s.root, "Cleats");
    cleats->transform()->SetLocalPosition({0, kBeltTop - 0.04f, 0});
    auto* surface = cleats->AddComponent<BeltSurface>();
    surface->belt = belt->transform();
    // Must equal the number of cleats times their spacing, 22 x 0.6 = 13.2, so that a cleat that
    // wraps round lands one regular step from its neighbour.
    surface->span = 13.2f;
    for (int i = 0; i < 22; ++i)
        kit::MakeSprite("Cleat" + std::to_string(i), cleats->transform(), {-6.6f + i * 0.6f, 0, 0}, {0.24f, 0.24f},
                        CleatSprite(), Color::white, 8);
    GameObject* flying = b.Child(s.root, "Flying");
    gm->flyingParent = flying->transform();
    s.ui = kit::AddGameCanvas(s.root);
    gm->_vibrate = kit::AddVibrationToggle(s.ui.rect);
    (void)name;
    (void)bottle;
    return s;
}

// Uses an event trigger because holding needs the press and the release as separate events, which
// a button's click does not give. The trigger comes back without entries, and the caller adds
// them.
engine::EventTrigger* HoldButton(engine::Transform* parent, const std::string& name, const ui::Place& place,
                                 const char* label, Color colour, std::shared_ptr<engine::Sprite> icon) {
    auto* img = ui::MakeImage(parent, name, place, engine::Shapes::RoundedRect(128, 96, 46), colour);
    ui::MakeImage(img->transform(), "Icon", ui::At({0.5f, 0.5f}, {-95, 0}, {120, 120}), std::move(icon), Color::white,
                  false)
        ->preserveAspect = true;
    ui::MakeLabel(img->transform(), "Label", ui::At({0.5f, 0.5f}, {55, 0}, {240, 120}), label, 64,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    return img->gameObject()->AddComponent<engine::EventTrigger>();
}

// The blade's tip is 6 pixels from the bottom, about 2.54 units below the sprite's centre. The
// Edge sensor is positioned to cover it, so redrawing the blade means moving that sensor as well.
std::shared_ptr<engine::Sprite> KnifeSprite() {
    return Cached("knife", 120, 520, 100, [](Painter& p) {
        p.RoundedRect({60, 400}, {38, 112}, 32,
                      Paint::Linear({22, 0}, Color(0.75f, 0.2f, 0.15f), {98, 0}, Color(0.5f, 0.1f, 0.08f)));
        for (float y : {340.f, 400.f, 460.f})
            p.Circle({60, y}, 7, Paint::Radial({58, y + 2}, 8, Color(0.95f, 0.95f, 0.97f), Color(0.55f, 0.56f, 0.6f)));
        p.RoundedRect({60, 282}, {30, 10}, 4, Paint::Solid(Color(0.62f, 0.64f, 0.68f)));
        p.Polygon({{46, 274}, {74, 274}, {63, 6}, {57, 6}},
                  Paint::Linear({46, 0}, Color(0.96f, 0.97f, 0.99f), {74, 0}, Color(0.55f, 0.58f, 0.64f)), 2);
        p.Line({54, 260}, {59, 20}, 3, Paint::Solid(Color(1, 1, 1, 0.7f)));
    });
}

std::shared_ptr<engine::Sprite> KnifeIcon() {
    return Cached("knifeicon", 160, 160, 100, [](Painter& p) {
        // From here on coordinates are fractions of the canvas instead of pixels.
        p.UseUnits();
        p.Polygon({{0.12f, 0.3f}, {0.62f, 0.44f}, {0.62f, 0.62f}, {0.2f, 0.44f}},
                  Paint::Linear({0, 0.62f}, Color(0.97f, 0.98f, 1.f), {0, 0.3f}, Color(0.62f, 0.65f, 0.72f)), 0.02f);
        p.RoundedRect({0.76f, 0.57f}, {0.16f, 0.055f}, 0.04f, Paint::Solid(Color(0.55f, 0.12f, 0.1f)), 15.f);
    });
}

// Tags come first, then the game component, then the shared scene, since each step relies on the
// one before. The remaining fields are filled in as their objects are made.
GameObject* BuildFruitSlicing(TemplateBuilder& b) {
    DefineTags();
    GameObject* root = b.Object("FruitSlicing");
    auto* gm = root->AddComponent<fruitSlicingGame>();
    Scene s = Common(b, "FruitSlicing", gm, false);
    gm->speed = 1.1f;
    gm->thresholdValue = 4.f;
    gm->objectDiffernce = 2.9f;
    gm->pooledAmount = 6;
    gm->thrustForce = -0.5f;
    gm->HorizontalthrustForce = 0.8f;
    gm->upForce = 1.6f;
    gm->FogColor = {Color(1.f, 0.9f, 0.85f), Color(0.85f, 0.92f, 1.f), Color(0.88f, 1.f, 0.88f),
                    Color(1.f, 0.97f, 0.85f)};

    GameObject* templates = b.Child(root, "Templates");
    // Under an inactive parent the templates are neither drawn nor simulated; they just wait to be
    // copied onto the belt.
    templates->SetActive(false);
    for (const Fruit& f : kFruits) gm->objects.emplace_back(MakeFruit(b, templates, f));
    // The hurdle comes last, at index 4 after the four fruits.
    gm->objects.emplace_back(MakeHurdle(b, templates));
    // The first item of the line, already on the belt right of the knife.
    GameObject* first = MakeFruit(b, gm->parentObj->gameObject(), kFruits[0]);
    first->transform()->SetLocalPosition({1.5f, 0, 0});
    gm->objectClones.emplace_back(first);

    // The knife: its rig strokes the whole knife; the pivot wobbles it when a hurdle is hit.
    GameObject* pivot = b.Child(root, "KnifeObject");
    pivot->transform()->SetLocalPosition({-1.6f, 2.5f, 0});
    auto* wobble = pivot->AddComponent<Motion>();
    wobble->kind = Motion::Kind::Wobble;
    wobble->amount = 7.f;
    // Motion plays when it is enabled, so it stays off until a hit switches it on. The bars' punch
    // and the opener's lever are prepared the same way.
    wobble->SetEnabled(false);
    gm->knifeObject = pivot;
    // The stroke and the wobble each keep a rest position of their own, so they act on separate
    // transforms: the rig on this child, the wobble on the pivot above it.
    GameObject* rigged = b.Child(pivot, "Knife");
    kit::MakeSprite("Blade", rigged->transform(), {0, 0, 0}, {1.2f, 5.2f}, KnifeSprite(), Color::white, 40);
    auto* rig = rigged->AddComponent<KnifeRig>();
    // At rest the Edge sensor spans y -0.05 to 0.85, clear of the tallest fruit, whose top is at
    // -0.3. A stroke of 3 takes its lower end to -3.05, through the fruits' strip between -2 and
    // -1.7. The default 1.4 would stop at -1.45, above that strip.
    rig->strokeDepth = 3.f;
    gm->knifeController = rig;
    auto* blade = Sensor(b, rigged, "Edge", "fruitCuttingKnife", {0, -2.1f, 0}, {0.12f, 0.9f}, false);
    blade->game = gm;
    auto* end = Sensor(b, root, "BeltEnd", "fruitDestroyCollider", {-6.5f, kBeltTop + 0.4f, 0}, {0.4f, 2.f}, false);
    end->game = gm;
    gm->cuttingSound = kit::AddSound(
        root, engine::synth::Squish({.seconds = 0.16f, .frequency = 420, .wetness = 0.9f, .volume = 0.6f, .seed = 61},
                                    "FruitChop"));

    // One progress bar per colour, each a frame with its fill as first child.
    const Color barColours[] = {Color(0.95f, 0.35f, 0.35f), Color(0.3f, 0.6f, 0.95f), Color(0.35f, 0.8f, 0.35f),
                                Color(1.f, 0.7f, 0.2f)};
    // The four bars lie on top of each other at the same place, so just the first is left active.
    // Their order has to match the background colours, since one index selects both.
    for (int i = 0; i < 4; ++i) {
        auto* frame = ui::MakeImage(s.ui.rect, "Bar" + std::to_string(i), ui::At({0.5f, 1}, {0, -120}, {600, 70}),
                                    engine::Shapes::RoundedRect(128, 64, 30), Color(0.15f, 0.15f, 0.2f, 0.8f), false);
        auto* fill = ui::MakeImage(frame->transform(), "Fill", ui::Fill(10), engine::Shapes::RoundedRect(128, 64, 24),
                                   barColours[i], false);
        // A horizontally filled image shows the part given by fillAmount, so 0 starts the bar
        // empty.
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillAmount = 0;
        auto* punch = frame->gameObject()->AddComponent<Motion>();
        punch->kind = Motion::Kind::Punch;
        punch->amount = 18.f;
        punch->seconds = 0.4f;
        punch->SetEnabled(false);
        frame->gameObject()->SetActive(i == 0);
        gm->Bars.emplace_back(frame->gameObject());
    }
    gm->endingParticles =
        Burst(b, root, "Confetti", Color(1.f, 0.3f, 0.4f), Color(0.3f, 0.6f, 1.f), 60, 9.f, 0.35f, 1.f);
    gm->endingParticles->transform()->SetLocalPosition({0, 6.f, 0});

    auto* bar = ui::MakeRect(s.ui.rect, "BottomBar", ui::At({0.5f, 0}, {0, 250}, {480, 220}));
    kit::KeepAboveBanner(bar);
    auto* hold = HoldButton(bar, "CutButton", ui::Centre({440, 200}), "HOLD", Color(0.95f, 0.4f, 0.25f), KnifeIcon());
    // The listeners hold a Ref and look it up at each event, so a press after the game is gone
    // does nothing.
    engine::Ref<fruitSlicingGame> ref = gm;
    engine::EventTrigger::Entry down, up;
    down.eventID = engine::EventTriggerType::PointerDown;
    down.callback.AddPersistentListener([ref](engine::BaseEventData*) {
        if (auto* m = ref.get()) m->startCutting();
    });
    up.eventID = engine::EventTriggerType::PointerUp;
    up.callback.AddPersistentListener([ref](engine::BaseEventData*) {
        if (auto* m = ref.get()) m->stopCutting();
    });
    // The entries are pushed by copy, which is why their ids and listeners are set beforehand.
    hold->triggers.push_back(down);
    hold->triggers.push_back(up);
    return root;
}

// A bottle opener: a steel lever on a wall bracket, its hook at cap height.
std::shared_ptr<engine::Sprite> OpenerSprite() {
    return Cached("opener", 360, 140, 100, [](Painter& p) {
        p.RoundedRect({210, 70}, {140, 26}, 24,
                      Paint::Linear({0, 96}, Color(0.88f, 0.9f, 0.94f), {0, 44}, Color(0.5f, 0.52f, 0.58f)));
        p.RoundedRect({260, 70}, {80, 14}, 12, Paint::Solid(Color(0.2f, 0.2f, 0.24f)));
        p.Circle({60, 70}, 52, Paint::Radial({50, 82}, 56, Color(0.9f, 0.92f, 0.95f), Color(0.5f, 0.52f, 0.58f)));
        p.Circle({52, 62}, 26, Paint::Solid(Color(0, 0, 0, 0)));
        p.Ring({52, 62}, 24, 8, Paint::Solid(Color(0.35f, 0.36f, 0.4f)));
    });
}

GameObject* BuildBottleOpener(TemplateBuilder& b) {
    DefineTags();
    GameObject* root = b.Object("BottleOpener");
    auto* gm = root->AddComponent<bottleOpeningGame>();
    Scene s = Common(b, "BottleOpener", gm, true);
    // Negative, so this belt runs to the right. SpeedUp subtracts 0.01 while the speed is at least
    // -0.97, which takes it from -0.8 to about -0.98.
    gm->speed = -0.8f;
    gm->thresholdValue = 3.f;
    gm->objectDiffernce = 1.7f;
    gm->pooledAmount = 6;
    gm->thrustForce = 0.6f;
    gm->HorizontalthrustForce = 0.6f;
    gm->upForce = 2.2f;
    // Position and rotation point at the same camera transform, so a view change moves and rolls
    // one camera.
    gm->cameraPosObject = s.camera->transform();
    gm->cameraRotObject = s.camera->transform();
    // The positions and rotations belong together by index and must have equal length. The last
    // pair is the plain, centred view, and z stays at -10 throughout to keep the scene in front of
    // the camera.
    gm->cameraPositions = {{1.4f, 0.6f, -10}, {-0.8f, -0.4f, -10}, {0, 0, -10}};
    gm->cameraRotations = {{0, 0, -4}, {0, 0, 3}, {0, 0, 0}};

    GameObject* templates = b.Child(root, "Templates");
    templates->SetActive(false);
    for (const Bottle& k : kBottles) gm->objects.emplace_back(MakeBottle(b, templates, k));
    GameObject* first = MakeBottle(b, gm->parentObj->gameObject(), kBottles[0]);
    // Starts 3.35 units left of the catch zone, and the belt carries it right towards the opener.
    first->transform()->SetLocalPosition({-1.f, 0, 0});
    gm->objectClones.emplace_back(first);

    // The opener on its bracket; its hook is the catch zone.
    GameObject* opener = b.Child(root, "Opener");
    opener->transform()->SetLocalPosition({2.35f, kBeltTop + 2.8f, 0});
    // The lever spans 0.3 to 2.1 to the right of the opener's origin, so a turn of the opener
    // pivots about the point where the caps pass.
    kit::MakeSprite("Lever", opener->transform(), {1.2f, 0.05f, 0}, {1.8f, 0.7f}, OpenerSprite(), Color::white, 30);
    auto* lever = opener->AddComponent<Motion>();
    lever->kind = Motion::Kind::Lever;
    lever->amount = 28.f;
    lever->seconds = 0.3f;
    lever->SetEnabled(false);
    gm->bottleOpener = opener;
    // Spans 2.32 to 2.92 above the belt, so it meets the caps at 2.52 to 2.72 but not the glass.
    // It hangs under the root and stays still while the lever moves. With the zone 0.5 wide and a
    // cap 0.36, they overlap for 0.86 units of belt travel.
    auto* zone = Sensor(b, root, "CatchZone", "bottleOpener", {2.35f, kBeltTop + 2.62f, 0}, {0.5f, 0.6f}, true);
    zone->game = gm;
    // Reaches 1.6 above the belt, so it touches the glass and passes under the caps. First contact
    // comes with the bottle at x 6, when its left edge at about 5.6 is already outside the
    // 10.8-wide backdrop.
    auto* end = Sensor(b, root, "BeltEnd", "fruitDestroyCollider", {6.5f, kBeltTop + 0.6f, 0}, {0.4f, 2.f}, true);
    end->game = gm;
    // The pop and the fizz have separate sources, so one can sound over the other.
    gm->bottleCapSound = root->AddComponent<engine::AudioSource>();
    gm->bottleCapSound->playOnAwake = false;
    gm->bottleCapSound->clip =
        engine::synth::Click({.seconds = 0.05f, .frequency = 2600, .volume = 0.9f, .seed = 62}, "CapPop");
    gm->bottleGasSound = root->AddComponent<engine::AudioSource>();
    gm->bottleGasSound->playOnAwake = false;
    gm->bottleGasSound->clip =
        engine::synth::Whoosh({.seconds = 0.5f, .lowHz = 1800, .highHz = 7000, .volume = 0.5f, .seed = 63}, "Fizz");

    auto* bar = ui::MakeRect(s.ui.rect, "BottomBar", ui::At({0.5f, 0}, {0, 250}, {480, 220}));
    kit::KeepAboveBanner(bar);
    engine::Ref<bottleOpeningGame> ref = gm;
    // Created with an empty callback because the listener has to pass the button itself, which
    // does not exist until this call returns.
    auto* open = ui::MakeButton(bar, "OpenButton", ui::Centre({440, 200}), engine::Shapes::RoundedRect(128, 96, 46),
                                Color(0.25f, 0.6f, 0.95f), {});
    engine::Ref<engine::Button> openRef = open;
    open->onClick.AddPersistentListener([ref, openRef] {
        if (auto* m = ref.get()) m->openBottleNow(openRef.get());
    });
    ui::MakeImage(open->transform(), "Icon", ui::At({0.5f, 0.5f}, {-100, 0}, {110, 70}), CapSprite(kBottles[0]),
                  Color::white, false)
        ->preserveAspect = true;
    ui::MakeLabel(open->transform(), "Label", ui::At({0.5f, 0.5f}, {50, 0}, {260, 120}), "OPEN", 64,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    gm->bottleOpenBtn = open;
    auto* views = ui::MakeButton(s.ui.rect, "CameraButton",
                                 ui::At({1, 1}, {-110, -540}, {kit::kTopButtonSize, kit::kTopButtonSize}),
                                 engine::Shapes::Circle(128), Color::white, [ref] {
                                     if (auto* m = ref.get()) m->cameraChangePositionsFun();
                                 });
    ui::MakeImage(views->transform(), "Eye", ui::Fill(30),
                  Cached("cameraicon", 128, 128, 100,
                         [](Painter& p) {
                             p.RoundedRect({64, 58}, {44, 30}, 10, Paint::Solid(Color(0.2f, 0.25f, 0.35f)));
                             p.RoundedRect({52, 94}, {16, 8}, 4, Paint::Solid(Color(0.2f, 0.25f, 0.35f)));
                             p.Circle({64, 58}, 20, Paint::Solid(Color::white));
                             p.Circle({64, 58}, 13, Paint::Solid(Color(0.3f, 0.55f, 0.9f)));
                         }),
                  Color::white, false);
    return root;
}

// Three fruit slices flying off under a knife.
void DrawFruitIcon(Painter& p) {
    // The background goes first because later shapes cover earlier ones. Coordinates are fractions
    // of the icon, from 0 to 1.
    kit::IconBackground(p, Color(1.f, 0.82f, 0.7f), Color(0.95f, 0.5f, 0.45f));
    p.RoundedRect({0.5f, 0.22f}, {0.44f, 0.06f}, 0.05f, Paint::Solid(Color(0.15f, 0.15f, 0.18f)));
    p.Ellipse({0.36f, 0.43f}, {0.24f, 0.16f},
              Paint::Linear({0, 0.59f}, Color(0.35f, 0.68f, 0.28f), {0, 0.27f}, Color(0.12f, 0.38f, 0.12f)));
    p.Ellipse({0.72f, 0.55f}, {0.06f, 0.14f}, Paint::Solid(Color(0.95f, 0.25f, 0.3f)), 25.f);
    p.Ellipse({0.84f, 0.7f}, {0.05f, 0.12f}, Paint::Solid(Color(0.95f, 0.25f, 0.3f)), 45.f);
    p.Polygon({{0.58f, 0.42f}, {0.62f, 0.42f}, {0.61f, 0.8f}, {0.59f, 0.8f}}, Paint::Solid(Color(0.88f, 0.9f, 0.95f)));
    p.RoundedRect({0.6f, 0.88f}, {0.035f, 0.08f}, 0.03f, Paint::Solid(Color(0.7f, 0.15f, 0.12f)));
}

// A cap flying off a bottle in a spray of fizz.
void DrawBottleIcon(Painter& p) {
    kit::IconBackground(p, Color(0.7f, 0.88f, 1.f), Color(0.35f, 0.6f, 0.9f));
    p.Polygon({{0.4f, 0.1f},
               {0.6f, 0.1f},
               {0.61f, 0.45f},
               {0.54f, 0.6f},
               {0.54f, 0.72f},
               {0.46f, 0.72f},
               {0.46f, 0.6f},
               {0.39f, 0.45f}},
              Paint::Linear({0.39f, 0}, Color(0.4f, 0.72f, 0.4f), {0.61f, 0}, Color(0.2f, 0.45f, 0.22f)), 0.02f);
    p.RoundedRect({0.5f, 0.3f}, {0.1f, 0.07f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.RoundedRect({0.66f, 0.86f}, {0.07f, 0.035f}, 0.015f, Paint::Solid(Color(0.9f, 0.15f, 0.15f)), 30.f);
    // Six bubbles step to the right from x 0.44 to 0.59 while their height cycles through 0.76,
    // 0.785 and 0.81, which makes the spray look uneven without random numbers.
    for (int i = 0; i < 6; ++i)
        p.Circle({0.44f + 0.03f * i, 0.76f + 0.025f * (i % 3)}, 0.018f, Paint::Solid(Color(1, 1, 1, 0.85f)));
}

}  // namespace

// Each prefab name repeats the root object's name from its builder, and the display names are the
// ones the frame benches use; rename them together.
PLENIVO_GAMES(
    {
        .name = "Fruit Slicing",
        .prefab = "FruitSlicing",
        .build = BuildFruitSlicing,
        .icon = DrawFruitIcon,
        .homeCategory = shell::MiniGameData::Category::Satisfy,
    },
    {
        .name = "Bottle Opener",
        .prefab = "BottleOpener",
        .build = BuildBottleOpener,
        .icon = DrawBottleIcon,
        .homeCategory = shell::MiniGameData::Category::Satisfy,
    });

}  // namespace games::conveyor
