// The balloon pump's tree and its designer data, and the toy's registration.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "games/common/families/balloons.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/toys/balloonpump/balloon_pump.h"

namespace games::balloonpump {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::TemplateBuilder;
using engine::Vector2;
using kit::BalloonArt;
using kit::Pattern;
namespace ui = engine::ui;

namespace {

// Where the balloon sits on the hose, and how wide any balloon is when it reaches its limit.
const Vector2 kNozzle{-60, -260};
constexpr float kWidthAtLimit = 700.f;

struct BalloonLook {
    Color colour;
    Pattern pattern;
};
// Indexed by the same k as kStartScale, kBurstLimit and kGrowth. The colour serves twice, for the
// balloon's sprite and for the particles of its burst.
const BalloonLook kLooks[balloonPumping::kBalloons] = {
    {Color(0.95f, 0.25f, 0.3f), Pattern::Plain},    {Color(0.25f, 0.55f, 0.95f), Pattern::Dots},
    {Color(1.f, 0.75f, 0.15f), Pattern::Stripes},   {Color(0.35f, 0.8f, 0.45f), Pattern::Stars},
    {Color(0.65f, 0.35f, 0.9f), Pattern::Lines},    {Color(0.98f, 0.5f, 0.7f), Pattern::Plain},
    {Color(0.15f, 0.72f, 0.78f), Pattern::Stripes}, {Color(0.98f, 0.5f, 0.15f), Pattern::Dots},
    {Color(0.3f, 0.35f, 0.8f), Pattern::Stars},
};

// Turns a signed distance, negative inside a shape, into the alpha to paint it with. The distance
// is expected in texture pixels, which is why callers multiply their layout distances by k.
float Smooth(float d) { return engine::Shapes::Coverage(d); }

// Four painted backdrops: meadow, sunset, night sky and a party room.
std::shared_ptr<engine::Sprite> Backdrop(int which) {
    // The number is part of the key, so the four backdrops do not share one stored sprite.
    return engine::Assets::GetOrCreate<engine::Sprite>("balloonpump/backdrop/" + std::to_string(which), [which] {
        const int w = 180, h = 320;
        const int k = 2;  // painted at twice the layout resolution, for crisp edges
        auto tex = kit::PaintTexture(w * k, h * k, [which, k](float fx, float fy) {
            // Back from texture pixels to the 180 by 320 layout in which all shapes below are
            // written: pixel (280, 540) becomes (140, 270), the centre of the meadow's sun. y
            // counts upwards, so t runs from 0 at the ground to nearly 1 at the top of the sky.
            float x = fx / k, y = fy / k;
            float t = y / h;
            Color c;
            switch (which) {
                case 0: {  // meadow
                    c = Color::Lerp(Color(0.55f, 0.8f, 1.f), Color(0.25f, 0.55f, 0.95f), t);
                    float sun = std::sqrt((x - 140) * (x - 140) + (y - 270) * (y - 270)) - 22;
                    c = Over(c, Color(1.f, 0.95f, 0.6f, Smooth(k * sun)));
                    // A height above a sine curve, negative below it, stands in for the distance.
                    // This far hill's edge lies between 77 and 113, and the near one, painted over
                    // it, peaks at 74, so a strip of the far hill shows all the way across.
                    float hill1 = y - (95 + 18 * std::sin(x * 0.035f));
                    c = Over(c, Color(0.45f, 0.78f, 0.35f, Smooth(k * hill1)));
                    float hill2 = y - (60 + 14 * std::sin(x * 0.05f + 2.f));
                    c = Over(c, Color(0.3f, 0.65f, 0.28f, Smooth(k * hill2)));
                    break;
                }
                case 1: {  // sunset
                    c = Color::Lerp(Color(1.f, 0.6f, 0.35f), Color(0.45f, 0.25f, 0.55f), t);
                    // The disc reaches down to y 86 while the hill at x 60 stands near 91.7; being
                    // painted later, the hill hides the sun's foot. The 0.9 lets a little sky
                    // through the disc.
                    float sun = std::sqrt((x - 60) * (x - 60) + (y - 120) * (y - 120)) - 34;
                    c = Over(c, Color(1.f, 0.85f, 0.45f, 0.9f * Smooth(k * sun)));
                    float hill = y - (85 + 20 * std::sin(x * 0.03f + 1.f));
                    c = Over(c, Color(0.3f, 0.15f, 0.3f, Smooth(k * hill)));
                    break;
                }
                case 2: {  // night
                    c = Color::Lerp(Color(0.12f, 0.15f, 0.35f), Color(0.03f, 0.04f, 0.12f), t);
                    int cx = static_cast<int>(x) / 12, cy = static_cast<int>(y) / 12;
                    // The hash depends on the 12-unit cell alone, so every pixel of a cell agrees
                    // on whether it holds a star and where.
                    unsigned hsh = static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cy) * 19349663u;
                    if (hsh % 7 == 0) {
                        // The shift of -2 to 2 puts the star's centre 4 to 8 units into its cell.
                        // With a radius of 0.9 it stays clear of the cell's sides, which matters
                        // because a pixel looks only at its own cell and a star crossing a border
                        // would be cut off.
                        float sx = cx * 12 + 6 + static_cast<float>(hsh % 5) - 2, sy = cy * 12 + 6;
                        float d = std::sqrt((x - sx) * (x - sx) + (y - sy) * (y - sy)) - 0.9f;
                        c = Over(c, Color(1, 1, 0.9f, Smooth(k * d)));
                    }
                    float moon = std::sqrt((x - 130) * (x - 130) + (y - 260) * (y - 260)) - 20;
                    float bite = std::sqrt((x - 138) * (x - 138) + (y - 266) * (y - 266)) - 17;
                    // The larger of one distance and the negated other cuts the second disc out of
                    // the first, leaving a crescent. At the moon's centre, moon is -20 and bite is
                    // 10 - 17 = -7, so the result is 7, outside; at (115, 250) it is about -2,
                    // inside.
                    c = Over(c, Color(1.f, 0.97f, 0.8f, Smooth(k * std::max(moon, -bite))));
                    float ground = y - (50 + 6 * std::sin(x * 0.06f));
                    c = Over(c, Color(0.06f, 0.1f, 0.18f, Smooth(k * ground)));
                    break;
                }
                default: {  // party room
                    c = Color::Lerp(Color(1.f, 0.82f, 0.88f), Color(0.98f, 0.7f, 0.8f), t);
                    int cx = static_cast<int>(x) / 20, cy = static_cast<int>(y) / 20;
                    // cx is multiplied as a signed int. It reaches 8 at this width, giving
                    // 667942328, which fits; from 26 cells on the product would overflow, so a
                    // much wider layout needs the cast before the multiplication.
                    unsigned hsh = static_cast<unsigned>(cx * 83492791) ^ static_cast<unsigned>(cy * 2654435761u);
                    float px = cx * 20 + 10, py = cy * 20 + 10;
                    float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py)) - 2.5f;
                    Color dot = Color::HSVToRGB((hsh % 360) / 360.f, 0.5f, 1.f);
                    dot.a = 0.7f * Smooth(k * d);
                    c = Over(c, dot);
                    // Painted after the dots, so the floor covers the rows centred at 10, 30 and
                    // 50 and the lower half of the row centred at 70.
                    float floor = y - 70;
                    c = Over(c, Color(0.75f, 0.55f, 0.4f, Smooth(k * floor)));
                    break;
                }
            }
            c.a = 1;
            return c;
        });
        return engine::Sprite::Create(tex, 100.f);
    });
}

// Builds the burst of balloon k, which must be a valid index into kLooks. The system stays idle
// until FillTheBalloon plays it, then throws 60 stars at once and emits no more, since the steady
// rate is zero.
engine::ParticleSystem* Blast(GameObject* parent, int k, Vector2 at) {
    auto* rt = ui::MakeRect(parent, "Blast" + std::to_string(k), ui::At({0.5f, 0.5f}, at, {10, 10}));
    GameObject* go = rt->gameObject();
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.8f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.5f, 1.1f);
    ps->main.startSpeed = engine::MinMaxCurve(500.f, 1500.f);
    ps->main.startSize = engine::MinMaxCurve(22.f, 60.f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    Color shade = kLooks[k].colour;
    ps->main.startColor = engine::MinMaxGradient(shade, Color::Lerp(shade, Color::white, 0.6f));
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 60)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 120.f;
    // Every star starts at 500 or faster, well above this limit, so all of them shoot out and are
    // then braked.
    ps->limitVelocityOverLifetime.enabled = true;
    ps->limitVelocityOverLifetime.limit = 120.f;
    ps->limitVelocityOverLifetime.dampen = 0.08f;
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.z = engine::MinMaxCurve(-540.f, 540.f);
    ps->colorOverLifetime.enabled = true;
    // White throughout, so only the alpha changes: the stars keep their starting shade and fade
    // out.
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    if (m) m->SetMainTexture(engine::Shapes::Star(48, 4, 0.5f)->texture());
    r->SetSharedMaterial(m);
    return ps;
}

}  // namespace

// Builds the whole tree and fills the component's designer fields. Siblings on the canvas are made
// from back to front, so moving a block also changes what covers what.
GameObject* BuildBalloonPump(TemplateBuilder& b) {
    GameObject* root = b.Object("BalloonPump");
    auto* pump = root->AddComponent<balloonPumping>();
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    GameObject* screen = canvas.rect->gameObject();

    // Backdrop, stretched over the screen.
    GameObject* bgGo = b.Child(screen, "Background");
    auto* bgRt = bgGo->AddComponent<engine::RectTransform>();
    bgRt->SetAnchors({0, 0}, {1, 1});
    bgRt->SetSizeDelta({0, 0});
    auto* bg = bgGo->AddComponent<engine::Image>();
    bg->raycastTarget = false;
    pump->sceneImage = bg;
    // Four matches the switch in Backdrop, where 3 is the default case.
    for (int i = 0; i < 4; ++i) pump->sceneImages.push_back(Backdrop(i));

    // The hose from the pump's foot to the nozzle.
    auto rounded = engine::Shapes::RoundedRect(64, 64, 14);
    const Color hose(0.2f, 0.22f, 0.28f);
    ui::MakeImage(screen, "HoseLow", ui::Centre({440, 28}, {150, -770}), rounded, hose, false);
    // This piece reaches down to y -785 and the low one spans -784 to -756, so the two overlap
    // into a closed corner.
    ui::MakeImage(screen, "HoseUp", ui::Centre({28, 540}, {kNozzle.x, -515}), rounded, hose, false);

    // Balloons: sized so each is kWidthAtLimit wide at its burst limit; they grow up from the knot.
    GameObject* holder = ui::MakeRect(screen, "Balloons", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}))->gameObject();
    // The knot's height as a fraction of the sprite's height. Scaling works about the pivot, so
    // with the pivot here the knot stays put while the balloon swells upwards.
    const float pivotY = (BalloonArt::kCentreY - BalloonArt::kRadiusY - 14.f) / BalloonArt::kHeight;
    for (int k = 0; k < balloonPumping::kBalloons; ++k) {
        // Balloon 0 gets a rect 700 / 0.3 = 2333 wide, which shows about 117 wide at its starting
        // scale of 0.05 and 770 at a settled 0.33.
        float w = kWidthAtLimit / balloonPumping::kBurstLimit[k];
        auto* rt = ui::MakeRect(holder, "Balloon" + std::to_string(k),
                                ui::At({0.5f, 0.5f}, kNozzle, {w, w * BalloonArt::kHeight / BalloonArt::kWidth}));
        rt->SetPivot({0.5f, pivotY});
        // With the pivot on the knot, this sets the knot, not the balloon's middle, on the nozzle.
        rt->SetAnchoredPosition(kNozzle);
        auto* img = rt->gameObject()->AddComponent<engine::Image>();
        img->sprite = kit::BalloonSprite(kLooks[k].colour, kLooks[k].pattern, 100.f, false);
        img->raycastTarget = false;
        pump->balloons.emplace_back(rt->gameObject());
    }
    // Made after the balloons so that it covers their knots.
    ui::MakeImage(screen, "Nozzle", ui::Centre({56, 44}, {kNozzle.x, kNozzle.y - 16}), rounded,
                  Color(0.15f, 0.15f, 0.2f), false);
    GameObject* blasts = ui::MakeRect(screen, "Blasts", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}))->gameObject();
    // Same order as the balloons, because a burst picks its particles by the balloon's index.
    for (int k = 0; k < balloonPumping::kBalloons; ++k)
        pump->balloonBlastParticles.emplace_back(Blast(blasts, k, {kNozzle.x, kNozzle.y + 420}));

    // The hand pump: the whole of it is the button.
    auto* pumpRt = ui::MakeRect(screen, "Pump", ui::At({0.5f, 0.5f}, {330, -560}, {360, 640}));
    auto* hit = pumpRt->gameObject()->AddComponent<engine::Image>();
    // Invisible, yet it spans the full 360 by 640 rect and so gives the button its touch area.
    hit->color = Color(1, 1, 1, 0);
    GameObject* pumpGo = pumpRt->gameObject();
    ui::MakeImage(pumpGo, "Foot", ui::Centre({340, 56}, {0, -250}), rounded, Color(0.25f, 0.25f, 0.3f), false);
    // An empty parent that carries rod and grip together, so the stroke moves one transform. The
    // rod's lower end goes from y -20 to -170 in a full stroke, and the barrel, made later and
    // spanning -240 to 120, hides it throughout.
    GameObject* handle = ui::MakeRect(pumpGo, "Handle", ui::At({0.5f, 0.5f}, {0, 90}, {0, 0}))->gameObject();
    ui::MakeImage(handle, "Rod", ui::Centre({26, 300}, {0, 40}), rounded, Color(0.75f, 0.78f, 0.82f), false);
    ui::MakeImage(handle, "Grip", ui::Centre({300, 64}, {0, 200}), rounded, Color(0.18f, 0.18f, 0.22f), false);
    auto* body =
        ui::MakeImage(pumpGo, "Barrel", ui::Centre({140, 360}, {0, -60}), rounded, Color(0.9f, 0.22f, 0.25f), false);
    ui::MakeImage(pumpGo, "Shine", ui::Centre({18, 300}, {-38, -60}), rounded, Color(1, 1, 1, 0.35f), false);
    ui::MakeImage(pumpGo, "Cap", ui::Centre({170, 34}, {0, 126}), rounded, Color(0.2f, 0.2f, 0.25f), false);
    auto* pumpBtn = pumpGo->AddComponent<engine::Button>();
    // The tint goes to the barrel, since the button's own image is transparent.
    pumpBtn->targetGraphic = body;
    engine::ColorBlock tint;
    tint.disabledColor = Color(0.85f, 0.85f, 0.85f, 1.f);  // the barrel stays solid while the pump rests
    pumpBtn->colors = tint;
    // The listener holds a Ref that it can test at each click, where a bare pointer could not tell
    // whether the component is still there.
    engine::Ref<balloonPumping> pumping(pump);
    pumpBtn->onClick.AddPersistentListener([pumping] {
        if (pumping) pumping->FillTheBalloon();
    });
    pump->fillTheBalloon = pumpBtn;
    pump->pumpHandle = handle->transform();

    // Vibration toggle at the top right: on means no pulses.
    auto* toggle = kit::AddVibrationToggle(screen->transform());
    pump->_vibrate = toggle;

    // Sounds: a breathy pump stroke and a bang.
    pump->balloonFillingSound = root->AddComponent<engine::AudioSource>();
    pump->balloonFillingSound->playOnAwake = false;
    pump->balloonFillingSound->clip =
        engine::synth::Whoosh({.seconds = 0.35f, .lowHz = 250, .highHz = 1400, .volume = 0.55f}, "PumpStroke");
    // The bang has a source of its own, so restarting the pump sound does not cut it short.
    GameObject* bang = b.Child(root, "BlastSound");
    pump->balloonBlastSound = bang->AddComponent<engine::AudioSource>();
    pump->balloonBlastSound->playOnAwake = false;
    pump->balloonBlastSound->clip =
        engine::synth::Thump({.seconds = 0.35f, .frequency = 70, .noise = 0.75f, .volume = 1.f}, "BalloonBang");
    return root;
}

namespace {

// A red hand pump blowing up a balloon.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    // Coordinates run from 0 to 1 with y upwards, and later shapes cover earlier ones: the balloon
    // hides the hose's upper end.
    kit::IconBackground(p, Color(0.62f, 0.82f, 1.f), Color(0.35f, 0.6f, 0.95f));
    p.Line({0.42f, 0.17f}, {0.62f, 0.17f}, 0.03f, Paint::Solid(Color(0.2f, 0.22f, 0.28f)));  // hose
    p.Line({0.42f, 0.17f}, {0.42f, 0.36f}, 0.03f, Paint::Solid(Color(0.2f, 0.22f, 0.28f)));
    p.Ellipse({0.42f, 0.58f}, {0.2f, 0.23f},
              Paint::Radial({0.35f, 0.66f}, 0.28f, Color(1.f, 0.6f, 0.65f), Color(0.85f, 0.15f, 0.25f)));
    p.Ellipse({0.35f, 0.68f}, {0.04f, 0.07f}, Paint::Solid({1, 1, 1, 0.6f}), -30);
    p.Polygon({{0.4f, 0.36f}, {0.44f, 0.36f}, {0.42f, 0.39f}}, Paint::Solid(Color(0.75f, 0.12f, 0.2f)));
    // Centre and half size: the barrel spans x 0.64 to 0.76, the same ends as its gradient, and
    // its top at 0.49 is where the rod begins.
    p.RoundedRect({0.7f, 0.32f}, {0.06f, 0.17f}, 0.03f,
                  Paint::Linear({0.64f, 0}, Color(0.95f, 0.3f, 0.3f), {0.76f, 0}, Color(0.7f, 0.12f, 0.15f)));
    p.Line({0.7f, 0.49f}, {0.7f, 0.6f}, 0.025f, Paint::Solid(Color(0.75f, 0.78f, 0.82f)));
    p.RoundedRect({0.7f, 0.61f}, {0.1f, 0.025f}, 0.02f, Paint::Solid(Color(0.18f, 0.18f, 0.22f)));
    p.RoundedRect({0.7f, 0.14f}, {0.11f, 0.02f}, 0.015f, Paint::Solid(Color(0.25f, 0.25f, 0.3f)));
}

}  // namespace

// The bench and the tests open the toy by this name, so a new name has to be changed there too.
PLENIVO_GAME({
    .name = "Balloon Pump",
    .build = BuildBalloonPump,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::balloonpump
