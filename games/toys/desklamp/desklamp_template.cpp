// The desk lamp's tree and its designer data: a night room, a desk, an articulated lamp with a red
// switch on its base, and the warm light (cone, pool and glow) the switch brings on.
#include <cmath>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/synth.h"
#include "engine/render/material.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/toys/desklamp/desklamp.h"

namespace games::desklamp {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;

namespace {

// The pictures below cover a view centred on the origin: x runs from -4.8 to 4.8 and y from -8 to
// 8. kOrthoSize is half of kViewH, so change the two together.
constexpr float kOrthoSize = 8.f;
constexpr float kViewW = 9.6f, kViewH = 16.f;
// The desk's top lies between these two heights; the wall is above kDeskBack and the desk's front
// below kDeskFront.
constexpr float kDeskBack = -2.4f, kDeskFront = -4.8f;
// The lamp, in world units.
const Vector2 kBase{-1.6f, -3.55f}, kElbow{-2.4f, 0.7f}, kHinge{0.45f, 2.65f};
// kHinge and kMouth set the direction of the shade, the cone of light and the place of the bulb's
// glow, so moving either one moves all three together.
const Vector2 kMouth{1.35f, 1.55f};
constexpr float kMouthRadius = 0.95f;
const Vector2 kSwitch{-0.55f, -3.62f};
const Vector2 kPool{2.5f, -3.55f};
const Color kLampPaint(0.22f, 0.62f, 0.6f), kWarm(1.f, 0.82f, 0.5f);

float Smooth(float d) { return engine::Shapes::Coverage(d); }

// The room at night: a dim wall with a window of moonlight, the desk's top and its front.
std::shared_ptr<engine::Sprite> RoomSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("desklamp/room", [] {
        // At 30 pixels a unit the picture is 288 by 480 pixels.
        const float ppu = 30.f;
        const int w = static_cast<int>(kViewW * ppu), h = static_cast<int>(kViewH * ppu);
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            // From pixels to world units with the origin in the middle: pixel x 144 gives 144 / 30
            // - 4.8 = 0.
            float x = px / ppu - kViewW / 2, y = py / ppu - kViewH / 2;
            if (y > kDeskBack) {
                Color wall = Color::Lerp(Color(0.16f, 0.17f, 0.25f), Color(0.09f, 0.1f, 0.16f), (y - kDeskBack) / 10.f);
                // A window with the night outside and a few stars.
                float wx = std::fabs(x + 2.3f) - 1.4f, wy = std::fabs(y - 4.2f) - 1.8f;
                // How far the point lies outside the window, negative when inside. The window is
                // centred on (-2.3, 4.2) and reaches 1.4 to each side and 1.8 up and down; the
                // larger of the two distances decides, so both must be negative for a point to be
                // inside.
                float frame = std::max(wx, wy);
                if (frame < 0.f) {
                    Color night =
                        Color::Lerp(Color(0.12f, 0.17f, 0.35f), Color(0.05f, 0.07f, 0.18f), (y - 2.4f) / 3.6f);
                    // The crossbars, 0.1 units wide. They return before the moon and the stars are
                    // worked out, so neither shows through them.
                    if (std::fabs(x + 2.3f) < 0.05f || std::fabs(y - 4.2f) < 0.05f) return Color(0.25f, 0.24f, 0.3f);
                    // Distance to the edge of a moon of radius 0.35 at (-1.5, 5), negative inside.
                    // It is multiplied by ppu below because the edge is softened in pixels, not in
                    // world units.
                    float moon = std::sqrt((x + 1.5f) * (x + 1.5f) + (y - 5.f) * (y - 5.f)) - 0.35f;
                    night = Over(night, Color(0.95f, 0.95f, 0.85f, Smooth(moon * ppu)));
                    // The stars come from a hash of the pixel's position and not from a random
                    // source, so they sit in the same places each time the picture is painted.
                    // About one pixel in 233 becomes a star.
                    unsigned hsh = static_cast<unsigned>(static_cast<int>(px)) * 73856093u ^
                                   static_cast<unsigned>(static_cast<int>(py)) * 19349663u;
                    if (hsh % 233 == 0) night = Color::Lerp(night, Color::white, 0.7f);
                    return night;
                }
                // Up to 0.12 units outside the opening is the window's frame; beyond that the bare
                // wall shows.
                if (frame < 0.12f) return Color(0.25f, 0.24f, 0.3f);
                return wall;
            }
            if (y > kDeskFront) {
                // Wood grain: the inner sines bend the bands of the outer one, and the halves
                // bring its -1 to 1 into the 0 to 1 that Lerp blends by.
                float g = 0.5f + 0.5f * std::sin(x * 2.3f + std::sin(y * 5.f) * 0.8f + std::sin(x * 9.f) * 0.2f);
                Color top = Color::Lerp(Color(0.34f, 0.22f, 0.14f), Color(0.28f, 0.18f, 0.11f), g);
                // Darkens the desk towards the viewer, from no change at the back edge to half way
                // at the front: at y -3.6 the share is 1.2 / 2.4 * 0.5 = 0.25.
                return Color::Lerp(top, Color(0.2f, 0.13f, 0.08f), (kDeskBack - y) / (kDeskBack - kDeskFront) * 0.5f);
            }
            Color front = Color(0.17f, 0.11f, 0.07f);
            if (y > kDeskFront - 0.12f) front = Color(0.38f, 0.26f, 0.16f);  // the lit front edge
            return front;
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

// The lamp: a heavy base, two arms with round joints and a conical shade with the bulb in its mouth.
std::shared_ptr<engine::Sprite> LampSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("desklamp/lamp", [] {
        const float ppu = 60.f;
        engine::Painter p(static_cast<int>(kViewW * ppu), static_cast<int>(kViewH * ppu));
        // W turns a world position into a pixel and L a length into pixels. kBase becomes ((-1.6 +
        // 4.8) * 60, (-3.55 + 8) * 60) = (192, 267). A length put through W would wrongly gain the
        // half-view offset.
        auto W = [ppu](Vector2 v) { return Vector2((v.x + kViewW / 2) * ppu, (v.y + kViewH / 2) * ppu); };
        auto L = [ppu](float units) { return units * ppu; };
        Color dark = Color::Lerp(kLampPaint, Color::black, 0.35f), light = Color::Lerp(kLampPaint, Color::white, 0.35f);
        // The base's shadow on the desk, then the base.
        p.Ellipse(W(kBase + Vector2(0.2f, -0.18f)), {L(1.7f), L(0.32f)}, Paint::Solid({0, 0, 0, 0.45f}), 0, L(0.15f));
        p.Ellipse(W(kBase + Vector2(0, -0.05f)), {L(1.5f), L(0.3f)}, Paint::Solid(dark));
        p.RoundedRect(W(kBase + Vector2(0, 0.05f)), {L(1.5f), L(0.15f)}, L(0.12f),
                      Paint::Linear(W(kBase + Vector2(-1.5f, 0)), light, W(kBase + Vector2(1.5f, 0)), dark));
        p.Ellipse(W(kBase + Vector2(0, 0.2f)), {L(1.5f), L(0.3f)},
                  Paint::Linear(W(kBase + Vector2(-1.2f, 0.3f)), light, W(kBase + Vector2(1.2f, 0.1f)), kLampPaint));
        // Arms: two rods each, with springs hinted by a lighter edge.
        auto arm = [&](Vector2 a, Vector2 b) {
            // A step of 0.12 at right angles to the arm, used once to each side, which sets the
            // two rods 0.24 apart. The two ends must differ, or the arm has no direction to take
            // it from.
            Vector2 side = Vector2(-(b - a).y, (b - a).x).normalized() * 0.12f;
            p.Line(W(a + side), W(b + side), L(0.1f), Paint::Solid(Color(0.78f, 0.8f, 0.82f)));
            p.Line(W(a - side), W(b - side), L(0.1f), Paint::Solid(Color(0.55f, 0.57f, 0.6f)));
        };
        arm(kBase + Vector2(0, 0.3f), kElbow);
        arm(kElbow, kHinge);
        // The joints are painted after the arms so that they cover the rods' ends.
        for (Vector2 j : {kBase + Vector2(0, 0.3f), kElbow, kHinge})
            p.Circle(W(j), L(0.22f), Paint::Radial(W(j + Vector2(-0.06f, 0.06f)), L(0.26f), light, dark));
        // The shade: a cone from the hinge to its mouth.
        Vector2 axis = (kMouth - kHinge).normalized(), across{-axis.y, axis.x};
        Vector2 back = kHinge + axis * 0.15f;
        // The corners go round the outline in order, 0.3 to each side at the back and 0.95 at the
        // mouth; swapping two of them would make the edges cross.
        std::vector<Vector2> shade{W(back + across * 0.3f), W(kMouth + across * kMouthRadius),
                                   W(kMouth - across * kMouthRadius), W(back - across * 0.3f)};
        p.Polygon(shade, Paint::Linear(W(kMouth + across), light, W(kMouth - across), dark), L(0.05f));
        // Tilts the dark opening so that its long radius lies along across, at about 39 degrees,
        // and its ends meet the shade's corners.
        float angle = std::atan2(across.y, across.x) * engine::Mathf::Rad2Deg;
        p.Ellipse(W(kMouth), {L(kMouthRadius), L(0.28f)}, Paint::Solid(Color(0.12f, 0.12f, 0.13f)), angle);
        // The bulb, dark while off (the light's glow brightens it).
        p.Circle(W(kMouth - axis * 0.1f), L(0.36f),
                 Paint::Radial(W(kMouth - axis * 0.1f + Vector2(-0.1f, 0.1f)), L(0.4f), Color(0.85f, 0.85f, 0.8f),
                               Color(0.5f, 0.5f, 0.48f)));
        return p.ToSprite(ppu);
    });
}

std::shared_ptr<engine::Sprite> SwitchSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("desklamp/switch", [] {
        engine::Painter p(96, 64);
        p.UseUnits();
        p.Ellipse({0.5f, 0.22f}, {0.4f, 0.14f}, Paint::Solid(Color(0.15f, 0.15f, 0.16f)));
        p.Ellipse({0.5f, 0.36f}, {0.32f, 0.22f},
                  Paint::Radial({0.42f, 0.48f}, 0.36f, Color(1.f, 0.45f, 0.4f), Color(0.7f, 0.05f, 0.06f)));
        p.Ellipse({0.42f, 0.46f}, {0.09f, 0.05f}, Paint::Solid({1, 1, 1, 0.55f}), 10.f);
        // Makes the 96 pixels of width 0.7 world units wide, slightly less than the 0.8 of the
        // switch's collider.
        return p.ToSprite(96.f / 0.7f);
    });
}

// The lamp's light over the whole view: the cone from the mouth, the pool on the desk and a faint
// warmth on the wall; drawn additively.
std::shared_ptr<engine::Sprite> LightSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("desklamp/light", [] {
        // Only soft gradients are painted here, so 20 pixels a unit, 192 by 320 in all, is enough
        // for the whole view.
        const float ppu = 20.f;
        const int w = static_cast<int>(kViewW * ppu), h = static_cast<int>(kViewH * ppu);
        Vector2 axis = (kMouth - kHinge).normalized(), across{-axis.y, axis.x};
        // The cone starts at 85 percent of the mouth's radius, a little inside the rim of the
        // painted shade.
        Vector2 m1 = kMouth + across * kMouthRadius * 0.85f, m2 = kMouth - across * kMouthRadius * 0.85f;
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            Vector2 q(px / ppu - kViewW / 2, py / ppu - kViewH / 2);
            Color c(0, 0, 0, 0);
            // The cone: inside the two rays from the mouth's edges towards the desk.
            Vector2 d1 = (Vector2(kPool.x - 2.8f, kPool.y) - m2).normalized(),
                    d2 = (Vector2(kPool.x + 3.2f, kPool.y) - m1).normalized();
            // Cross products with unit directions, so s1 and s2 are signed distances from the two
            // edge rays. Between the rays s1 is negative and s2 positive: at kPool they are about
            // -2.7 and 2.7. Reversing either direction would flip its sign and empty the cone.
            float s1 = (q - m2).x * d1.y - (q - m2).y * d1.x, s2 = (q - m1).x * d2.y - (q - m1).y * d2.x;
            float along = Vector2::Dot(q - kMouth, axis);
            // along keeps out points behind the mouth, and the height test ends the cone at y
            // -3.8, a little below the pool's centre.
            if (s1 < 0.f && s2 > 0.f && along > 0.f && q.y > kDeskBack - 1.4f) {
                // The cone dies out 7.5 units from the mouth. Its sides fade too: the factor 1.5
                // below brings full strength two thirds of a unit inside the nearer ray.
                float fade = std::max(0.f, 1.f - along / 7.5f);
                c = Over(c, Color(kWarm.r, kWarm.g, kWarm.b, 0.22f * fade * std::min(1.f, std::min(-s1, s2) * 1.5f)));
            }
            // The pool on the desk.
            float dx = (q.x - kPool.x) / 2.6f, dy = (q.y - kPool.y) / 0.9f;
            // 1 at the pool's centre and 0 on an ellipse 2.6 units to each side and 0.9 up and
            // down. The factor 1.6 below holds full strength where this is 0.625 or more and fades
            // it from there to the rim.
            float pool = 1.f - (dx * dx + dy * dy);
            if (pool > 0.f && q.y > kDeskFront)
                c = Over(c, Color(kWarm.r, kWarm.g, kWarm.b, 0.55f * std::min(1.f, pool * 1.6f)));
            // Warmth around the shade and on the wall.
            float r = (q - kMouth).magnitude();
            // This lies outside the tests above, so it also reaches the wall: 0.18 at the mouth,
            // 0.09 at 3 units and nothing from 6 units on.
            c = Over(c, Color(kWarm.r, kWarm.g, kWarm.b, 0.18f * std::max(0.f, 1.f - r / 6.f)));
            return c;
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

std::shared_ptr<engine::Material> Additive(const std::shared_ptr<engine::Sprite>& sprite) {
    auto m = engine::Material::Create("Particles/Additive");
    // The material draws its own main texture, so it has to be given the picture of the sprite it
    // is made for.
    if (m && sprite) m->SetMainTexture(sprite->texture());
    return m;
}

}  // namespace

// Builds the tree and fills in the script's references as the objects come into being. The script
// is added early, but its light, animator and sound are set further down; Update skips whichever
// of them is null.
GameObject* BuildDeskLamp(TemplateBuilder& b) {
    GameObject* root = b.Object("DeskLamp");
    kit::MakeCamera(root, kOrthoSize, Color(0.08f, 0.08f, 0.12f));
    // Sorting orders stack the pictures: room -100, lamp 0, switch cap 2, glow 5 and bulb 6, so
    // the light is added over everything it should brighten.
    kit::MakeSprite("Room", root->transform(), {0, 0, 10}, {kViewW, kViewH}, RoomSprite(), Color::white, -100);

    GameObject* lamp = b.Child(root, "Lamp");
    auto* lampSr = lamp->AddComponent<engine::SpriteRenderer>();
    lampSr->SetSprite(LampSprite());
    lampSr->sortingOrder = 0;
    auto* script = lamp->AddComponent<scripforbuttonlamp>();

    // The switch: its 3D collider is what the click's ray looks for.
    GameObject* btn = b.Child(lamp, "redbtn");
    // kSwitch is a world position used as a local one, which holds as long as the lamp and the
    // root stay at the origin. The same goes for the bulb below.
    btn->transform()->SetLocalPosition({kSwitch.x, kSwitch.y, 0});
    btn->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.6f, 0.4f});
    // The cap is a child of its own so that the clips can move the picture while the collider
    // stays where it is.
    GameObject* cap = b.Child(btn, "Cap");
    auto* capSr = cap->AddComponent<engine::SpriteRenderer>();
    capSr->SetSprite(SwitchSprite());
    capSr->sortingOrder = 2;

    // The light: a spot light for the designers, and what it looks like.
    GameObject* light = b.Child(lamp, "Light");
    auto* spot = light->AddComponent<engine::Light>();
    spot->type = engine::LightType::Spot;
    spot->color = Color(1.f, 0.9f, 0.75f);
    // Dark until the first switch-on, when Update sets the intensity to 1 and the colour to white
    // in place of the warm one above.
    spot->intensity = 0.f;
    spot->spotAngle = 70.f;
    // Glow and bulb hang under the light object, so a single SetActive on it shows or hides the
    // whole effect.
    auto* glow = b.Child(light, "Glow")->AddComponent<engine::SpriteRenderer>();
    glow->SetSprite(LightSprite());
    glow->SetSharedMaterial(Additive(LightSprite()));
    glow->sortingOrder = 5;
    GameObject* bulbGo = b.Child(light, "Bulb");
    Vector2 axis = (kMouth - kHinge).normalized();
    // The same point as the bulb painted in LampSprite, 0.1 units back from the mouth: about
    // (1.29, 1.63). Move both together or the glow leaves the bulb.
    bulbGo->transform()->SetLocalPosition({kMouth.x - axis.x * 0.1f, kMouth.y - axis.y * 0.1f, 0});
    auto bulbSprite = engine::Shapes::RadialGradient(128, Color(1.f, 1.f, 0.95f, 1.f), Color(1.f, 0.85f, 0.5f, 0.f));
    auto* bulb = bulbGo->AddComponent<engine::SpriteRenderer>();
    bulb->SetSprite(bulbSprite);
    bulb->SetSharedMaterial(Additive(bulbSprite));
    bulb->sortingOrder = 6;
    bulbGo->transform()->SetLocalScale({1.4f, 1.4f, 1.f});
    // Must agree with the animator's "off" flag, true by default below; otherwise the first click
    // would show the opposite of what the flags say.
    light->SetActive(false);
    script->_light = light;
    script->_spotLight = spot;

    // The switch's animator: "off" at first; each state holds the cap up or pressed in.
    auto ctrl = engine::AnimatorController::Create("LampSwitch");
    ctrl->AddParameter("on", engine::AnimatorControllerParameterType::Bool);
    // Without this default both flags would start false, and Update, which acts on whichever is
    // true, would play the click and change nothing.
    ctrl->AddParameter("off", engine::AnimatorControllerParameterType::Bool).defaultBool = true;
    auto upClip = engine::AnimationClip::Create("SwitchUp");
    // Paths in the clips start from the lamp, which carries the animator.
    upClip->SetCurve<engine::Transform>("redbtn/Cap", "localPosition.y",
                                        engine::AnimationCurve::Linear(0, 0, 0.08f, 0));
    auto downClip = engine::AnimationClip::Create("SwitchDown");
    // The cap starts slightly lowered at -0.02 and reaches -0.07 after 0.08 seconds, so the press
    // shows at once.
    downClip->SetCurve<engine::Transform>("redbtn/Cap", "localPosition.y",
                                          engine::AnimationCurve::Linear(0, -0.02f, 0.08f, -0.07f));
    auto& offState = ctrl->AddState("Off", upClip);
    auto& onState = ctrl->AddState("On", downClip);
    // Update sets one flag as it clears the other, so the condition of the state just entered is
    // false and the switch rests there until the next click.
    offState.AddTransition("On").When("on");
    onState.AddTransition("Off").When("off");
    auto* animator = lamp->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
    script->anmatr = animator;

    script->asource = lamp->AddComponent<engine::AudioSource>();
    // The sound belongs to the click, so nothing plays when the toy opens.
    script->asource->playOnAwake = false;
    script->buttonlampsound =
        engine::synth::Click({.seconds = 0.03f, .frequency = 2300, .volume = 0.9f, .seed = 31}, "LampSwitch");

    kit::AddGameCanvas(root);
    return root;
}

namespace {

// A lamp pouring warm light on a desk at night.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.18f, 0.19f, 0.3f), Color(0.08f, 0.09f, 0.15f));
    // The light goes down first so that the arms, the shade and the bulb are painted over it.
    p.Polygon({{0.52f, 0.6f}, {0.78f, 0.48f}, {0.95f, 0.2f}, {0.32f, 0.2f}}, Paint::Solid({1.f, 0.85f, 0.5f, 0.25f}));
    p.Ellipse({0.62f, 0.22f}, {0.3f, 0.06f}, Paint::Solid({1.f, 0.85f, 0.5f, 0.5f}));
    p.Line({0.3f, 0.22f}, {0.25f, 0.5f}, 0.035f, Paint::Solid(Color(0.75f, 0.77f, 0.8f)));
    p.Line({0.25f, 0.5f}, {0.5f, 0.68f}, 0.035f, Paint::Solid(Color(0.75f, 0.77f, 0.8f)));
    p.Ellipse({0.3f, 0.2f}, {0.14f, 0.04f}, Paint::Solid(kLampPaint));
    p.Circle({0.25f, 0.5f}, 0.03f, Paint::Solid(kLampPaint));
    p.Polygon({{0.48f, 0.72f}, {0.55f, 0.76f}, {0.76f, 0.56f}, {0.6f, 0.46f}}, Paint::Solid(kLampPaint), 0.01f);
    p.Circle({0.66f, 0.52f}, 0.05f, Paint::Solid(Color(1.f, 0.97f, 0.85f)));
    p.Ellipse({0.37f, 0.21f}, {0.025f, 0.015f}, Paint::Solid(Color(0.9f, 0.15f, 0.15f)));
}

}  // namespace

// The test and the frame bench open the toy by this name, so renaming it means changing them too.
PLENIVO_GAME({
    .name = "Desk Lamp",
    .prefab = "DeskLamp",
    .build = BuildDeskLamp,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
});

}  // namespace games::desklamp
