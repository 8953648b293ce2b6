// The bubble toy's tree and its designer data: soap bubbles rise from the bottom of a soft, sunny
// backdrop at the rate of the frequency ring and pop under the finger with a wet pop and a spray.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/families/poppers.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"

namespace games::bubbleburst {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using poppers::BalloonManager;
using poppers::BalloonPop;
namespace ui = engine::ui;

namespace {

// Half the height of the camera's view in world units, so the view is 10 units tall. The
// backdrop's size and its pixels per unit both derive from it.
constexpr float kOrthoSize = 5.f;

// A soap bubble: a clear body, an iridescent rim and two highlights.
std::shared_ptr<engine::Sprite> BubbleSprite(int variant) {
    // Cached under the variant's number, so the three sizes of a variant share one picture and the
    // painter runs only on the first request. The key needs the whole number, as the rim's turn
    // below depends on it and not just the tint.
    return engine::Assets::GetOrCreate<engine::Sprite>("bubbleburst/bubble/" + std::to_string(variant), [variant] {
        engine::Painter p(256, 256);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        const float r = 0.46f;
        const Color tints[3] = {Color(0.7f, 0.85f, 1.f), Color(1.f, 0.8f, 0.95f), Color(0.8f, 1.f, 0.9f)};
        Color tint = tints[variant % 3];
        // Opacity grows from 0.06 in the middle to 0.3 at the edge, which keeps the backdrop
        // visible through the body.
        p.Circle(c, r, Paint::Radial(c, r, Color(tint.r, tint.g, tint.b, 0.06f), Color(tint.r, tint.g, tint.b, 0.3f)));
        // Thin-film colours drift around the rim.
        const Color film[6] = {Color(1.f, 0.45f, 0.8f), Color(1.f, 0.85f, 0.35f), Color(0.45f, 1.f, 0.6f),
                               Color(0.35f, 0.8f, 1.f), Color(0.6f, 0.45f, 1.f),  Color(1.f, 0.5f, 0.6f)};
        // Each arc starts 60 degrees after the last but spans 62, so neighbours overlap by 2
        // degrees and leave no gap in the rim. The variant turns the whole set: variant 2 starts
        // at 80 degrees and its last arc runs from 380 to 442.
        for (int i = 0; i < 6; ++i) {
            float from = variant * 40.f + i * 60.f;
            Color f = film[i];
            f.a = 0.45f;
            p.Arc(c, r - 0.035f, 0.06f, from, from + 62.f, Paint::Solid(f));
        }
        p.Ring(c, r - 0.006f, 0.014f, Paint::Solid({1, 1, 1, 0.65f}));
        // The screenshot test measures brightness at this spot: an offset of (-0.17, 0.2) over the
        // half width 0.5 is its (-0.34, 0.4). Move the two together.
        p.Ellipse(c + Vector2(-0.17f, 0.2f), {0.12f, 0.07f}, Paint::Solid({1, 1, 1, 0.85f}), 40.f, 0.02f);
        p.Circle(c + Vector2(0.22f, -0.22f), 0.035f, Paint::Solid({1, 1, 1, 0.7f}), 0.01f);
        p.Arc(c, r - 0.09f, 0.02f, 200.f, 250.f, Paint::Solid({1, 1, 1, 0.45f}));
        return p.ToSprite();
    });
}

// The spray of a popped bubble: a broken ring of droplets.
std::shared_ptr<engine::Sprite> SpraySprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("bubbleburst/spray", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        // The sine moves the droplets between 0.30 and 0.42 from the centre and their radius
        // cycles through 0.022, 0.034 and 0.046. The farthest edge is thus below 0.47, inside the
        // picture's half width of 0.5.
        for (int i = 0; i < 14; ++i) {
            float a = i * 360.f / 14 * engine::Mathf::Deg2Rad;
            float d = 0.36f + 0.06f * std::sin(i * 2.3f);
            Vector2 at{0.5f + std::cos(a) * d, 0.5f + std::sin(a) * d};
            p.Circle(at, 0.022f + 0.012f * (i % 3), Paint::Solid({1, 1, 1, 0.9f}));
        }
        // Seven arcs start about 51.4 degrees apart and span 28, leaving gaps of about 23.4 that
        // make the ring look broken.
        for (int i = 0; i < 7; ++i) {
            float from = i * 360.f / 7;
            p.Arc({0.5f, 0.5f}, 0.3f, 0.012f, from, from + 28.f, Paint::Solid({1, 1, 1, 0.6f}));
        }
        return p.ToSprite();
    });
}

// A warm, soft backdrop with blurred circles of light.
std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("bubbleburst/backdrop", [] {
        const int w = 270, h = 480;
        auto tex = kit::PaintTexture(w, h, [](float x, float y) {
            // Runs from the warm colour at y = 0, the bottom, to sky blue at the top.
            float t = y / h;
            Color c = Color::Lerp(Color(0.99f, 0.8f, 0.72f), Color(0.56f, 0.74f, 0.98f), t);
            const struct {
                float x, y, r, a;
            } lights[] = {{60, 380, 70, 0.22f},
                          {210, 300, 50, 0.18f},
                          {150, 120, 90, 0.15f},
                          {40, 180, 40, 0.2f},
                          {230, 440, 35, 0.2f}};
            // Each light fades as 1 - d², with d the distance as a share of its radius: three
            // quarters strength at half the radius, nothing at the edge, so no outline shows.
            // Beyond that the alpha would turn negative, hence the test for d < 1.
            for (const auto& l : lights) {
                float d = std::sqrt((x - l.x) * (x - l.x) + (y - l.y) * (y - l.y)) / l.r;
                if (d < 1.f) c = Over(c, Color(1.f, 1.f, 0.95f, l.a * (1.f - d * d)));
            }
            return c;
        });
        // 480 pixels over 10 units gives 48 pixels per unit, so the texture measures 5.625 by 10
        // units.
        return engine::Sprite::Create(tex, h / (2.f * kOrthoSize));
    });
}

// Makes one bubble for the manager to copy. Picture, button, BalloonPop and audio source share one
// object, and the spray is its child, so a pop can hide the picture while the object stays active
// for the sound and the spray.
GameObject* BubbleTemplate(TemplateBuilder& b, GameObject* parent, int variant, float size,
                           const poppers::Clips& clips) {
    auto* image =
        ui::MakeImage(parent, "Bubble" + std::to_string(variant), ui::Centre({size, size}), BubbleSprite(variant));
    GameObject* go = image->gameObject();
    image->alphaHitTestMinimumThreshold = 0.f;
    auto* button = go->AddComponent<engine::Button>();
    // Keeps the button from changing the bubble's look while it is pressed; the pop itself comes
    // on release.
    button->transition = engine::Selectable::Transition::None;
    auto* pop = go->AddComponent<BalloonPop>();
    pop->PopClips = clips;
    // The listener holds a Ref and tests it before the call, so a click that arrives after the
    // BalloonPop is gone does nothing.
    engine::Ref<BalloonPop> self(pop);
    button->onClick.AddPersistentListener([self] {
        if (self) self->btnPop();
    });
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* spray =
        ui::MakeImage(go, "PopEffect", ui::Centre({size * 1.2f, size * 1.2f}), SpraySprite(), Color::white, false);
    spray->gameObject()->AddComponent<poppers::PopFlash>();
    // Stays off until a pop switches it on through PopEffect.
    spray->gameObject()->SetActive(false);
    pop->PopEffect = spray->gameObject();
    (void)b;
    return go;
}

}  // namespace

// Assembles the toy around the manager, which is added first because the field, the templates and
// the controls are all handed to it. The clips must be complete before the templates are built,
// since each template receives the list as it is then.
GameObject* BuildBubbleBurst(TemplateBuilder& b) {
    GameObject* root = b.Object("bubbleburst");
    auto* manager = root->AddComponent<BalloonManager>();

    engine::Camera* cam = kit::MakeCamera(root, kOrthoSize, Color(0.75f, 0.78f, 0.95f));
    // The sprite matches a 9:16 view, 5.625 by 10 units. The scale below makes it 11.25 by 11, so
    // a view 10 units tall stays covered up to a width of 11.25.
    auto* bg = kit::MakeSprite("Backdrop", root->transform(), {0, 0, 10},
                               {kOrthoSize * 2.f * 9.f / 16.f, kOrthoSize * 2.f}, Backdrop(), Color::white, -100);
    bg->transform()->SetLocalScale({2.f, 1.1f, 1.f});  // wide and tall enough for any phone shape

    poppers::Field field = poppers::MakeField(root, cam, -1150.f, 7);
    manager->NewParent = field.items;
    manager->BalloonPos = field.spawnPoints;

    // Item templates: three tints in three sizes, switched off with their holder.
    GameObject* templates = b.Child(root, "Templates");
    templates->AddComponent<engine::RectTransform>();
    // Only the holder is switched off. The templates keep their own active flag, so they stay idle
    // here while a copy under an active parent comes up live.
    templates->SetActive(false);
    poppers::Clips clips;
    // Each clip is longer, higher and sweeps further than the one before: the first lasts 0.07 s
    // at 760, the last 0.1 s at 1120.
    for (int i = 0; i < 3; ++i)
        clips.push_back(engine::synth::Pop({.seconds = 0.07f + 0.015f * i,
                                            .frequency = 760.f + 180.f * i,
                                            .sweep = 2.2f + 0.3f * i,
                                            .volume = 0.8f,
                                            .seed = 40u + i},
                                           "BubblePop" + std::to_string(i)));
    const float sizes[3] = {170, 230, 290};
    // Adds nine templates, with the variant in the outer loop, so index 0 is variant 0 at size 170
    // and index 5 is variant 1 at 290.
    for (int v = 0; v < 3; ++v)
        for (float s : sizes) manager->BalloonPrefabs.emplace_back(BubbleTemplate(b, templates, v, s, clips));

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // A ring value of 48 reads as 25 % and gives a mean wait of 1.55 s between bubbles. A bubble's
    // own speed lies within 0.5 of the slider's value.
    poppers::MakeControls(ui.rect->transform(), manager,
                          {.accent = Color(0.35f, 0.6f, 1.f),
                           .panel = Color(0.97f, 0.98f, 1.f, 0.95f),  // the rising items pass behind it
                           .frequency = 48,
                           .speedMin = 1,
                           .speedMax = 8,
                           .speed = 3});
    return root;
}

namespace {

// Three soap bubbles rising over a warm sky.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.56f, 0.74f, 0.98f), Color(0.99f, 0.78f, 0.7f));
    const struct {
        Vector2 at;
        float r;
    } bubbles[] = {{{0.36f, 0.42f}, 0.2f}, {{0.68f, 0.62f}, 0.14f}, {{0.58f, 0.26f}, 0.09f}};
    // Every width and offset scales with the bubble's radius, so the three look alike at any size.
    // The two rim arcs meet at 320 degrees, and the second runs past the full turn to 420, which
    // is 60.
    for (const auto& b : bubbles) {
        p.Circle(b.at, b.r, Paint::Radial(b.at, b.r, Color(1, 1, 1, 0.1f), Color(0.85f, 0.92f, 1.f, 0.45f)));
        p.Arc(b.at, b.r * 0.92f, b.r * 0.12f, 200, 320, Paint::Solid({1.f, 0.5f, 0.85f, 0.6f}));
        p.Arc(b.at, b.r * 0.92f, b.r * 0.12f, 320, 420, Paint::Solid({0.4f, 0.9f, 1.f, 0.6f}));
        p.Ring(b.at, b.r, b.r * 0.05f, Paint::Solid({1, 1, 1, 0.8f}));
        p.Ellipse(b.at + Vector2(-0.35f, 0.4f) * b.r, {b.r * 0.28f, b.r * 0.16f}, Paint::Solid({1, 1, 1, 0.9f}), 40);
    }
}

}  // namespace

// The tests and the frame bench open the toy by this name, so a new name must be changed there
// too.
PLENIVO_GAME({
    .name = "Bubble Burst",
    .prefab = "bubbleburst",
    .build = BuildBubbleBurst,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::bubbleburst
