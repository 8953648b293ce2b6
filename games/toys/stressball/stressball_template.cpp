// The stress ball's tree and designer data: a core ball dressed in 42 bubble patches, the touch
// sound, the colour swatches with their rewarded locks, the spin and auto-colour switches, the
// home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "games/common/families/soft_toys.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/toys/stressball/stressball.h"

namespace games::stressball {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::Shapes;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

constexpr int kBubbleLayer = 8;
constexpr float kPatchRadius = 0.3f;
// Times the manager's largest factor, 1.5, this is 0.33, just under the 0.35 limit in
// SetScaleFactor; a larger value would flatten the difference between near bubbles.
constexpr float kDesignerRadius = 0.22f;

// The name is what gets parsed, applied to the ball and used as the lock key; the shown colour
// only paints the button, so the two can differ in shade.
struct Swatch {
    const char* name;  // as the button passes it to the colour pick
    Color shown;
    bool locked;
};
const Swatch kSwatches[] = {
    {"Red", Color(1.f, 0.2f, 0.25f), false},     {"Orange", Color(1.f, 0.6f, 0.1f), false},
    {"Yellow", Color(1.f, 0.92f, 0.2f), false},  {"Lime", Color(0.3f, 0.95f, 0.3f), false},
    {"Aqua", Color(0.2f, 0.9f, 0.95f), false},   {"Blue", Color(0.2f, 0.35f, 1.f), false},
    {"Purple", Color(0.6f, 0.2f, 0.8f), true},   {"Magenta", Color(1.f, 0.2f, 0.9f), true},
    {"#FF8FC8", Color(1.f, 0.56f, 0.78f), true},
};

// A low dome patch in the xy plane, bulging towards -z, its outer ring an open border.
std::shared_ptr<engine::Mesh> BubblePatch() {
    auto mesh = engine::Meshes::Disc(kPatchRadius, 7);
    for (Vector3& p : mesh->verticesMutable()) {
        float r = std::sqrt(p.x * p.x + p.y * p.y) / kPatchRadius;
        // The depth falls from 0.07 at the centre to 0.0525 halfway out and 0 at the rim, which
        // keeps the border flat in its plane.
        p.z = -0.07f * (1.f - r * r);
    }
    // The vertices were edited in place, so the normals and bounds have to be worked out again
    // from the dome.
    mesh->MarkModified();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// One subdivision of an icosahedron gives 12 corners and 30 edge midpoints, 42 directions in all.
// Mesh vertices may be repeated per face, so duplicates are dropped; otherwise bubbles would stack
// on one spot.
std::vector<Vector3> BubbleDirections() {
    std::vector<Vector3> out;
    const auto sphere = engine::Meshes::IcoSphere(1.f, 1);  // held: the loop reads its vertices
    for (const Vector3& v : sphere->vertices()) {
        bool seen = false;
        // Compares squared lengths, so points closer than 0.001 count as one. This relies on the
        // unit radius above, because the kept directions are normalized and v is not.
        for (const Vector3& o : out) seen = seen || (o - v).sqrMagnitude() < 1e-6f;
        if (!seen) out.push_back(v.normalized());
    }
    return out;
}

std::shared_ptr<engine::Sprite> SwatchSprite(Color c) {
    Painter p(128, 128);
    p.UseUnits();
    p.Circle({0.5f, 0.47f}, 0.42f, Paint::Solid(Color(0, 0, 0, 0.2f)), 0.04f);
    p.Circle({0.5f, 0.5f}, 0.42f, Paint::Radial({0.38f, 0.64f}, 0.55f, Color::Lerp(c, Color::white, 0.5f), c * 0.85f));
    p.Ellipse({0.37f, 0.66f}, {0.12f, 0.07f}, Paint::Solid(Color(1, 1, 1, 0.6f)), -30);
    return p.ToSprite(128.f);
}

std::shared_ptr<engine::Sprite> SwitchSprite(bool spin) {
    Painter p(128, 128);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(1, 1, 1, 0.92f)));
    Color ink(0.35f, 0.3f, 0.55f);
    if (spin) {
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 30, 300, Paint::Solid(ink));
        p.Polygon({{0.74f, 0.62f}, {0.86f, 0.44f}, {0.64f, 0.44f}}, Paint::Solid(ink));
    } else {
        const Color c[] = {Color(1, 0.3f, 0.35f), Color(1, 0.8f, 0.2f), Color(0.3f, 0.8f, 0.4f), Color(0.3f, 0.5f, 1)};
        // Each arc spans 88 of its 90 degrees, leaving a thin gap between the colours.
        for (int i = 0; i < 4; ++i) p.Arc({0.5f, 0.5f}, 0.24f, 0.1f, 90.f * i, 90.f * i + 88.f, Paint::Solid(c[i]));
    }
    return p.ToSprite(128.f);
}

}  // namespace

GameObject* BuildStressBall(TemplateBuilder& b) {
    engine::LayerMask::Define(kBubbleLayer, "StressBubble");
    GameObject* root = b.Object("StressBall");
    auto* manager = root->AddComponent<SphereDeformationManager>();
    auto* colours = root->AddComponent<GM_SmashBall>();
    kit::MakeStage(b, root, {.distance = 7.5f, .top = Color(0.9f, 0.95f, 1.f), .bottom = Color(0.98f, 0.88f, 0.93f)});

    // Ball takes the turn from dragging and Spinner, its child, the steady spin, so the two
    // motions add up on separate transforms.
    GameObject* ball = b.Child(root, "Ball");
    ball->transform()->SetLocalPosition({0, 0.35f, 0});
    GameObject* spinner = b.Child(ball, "Spinner");
    manager->parentSphere = ball->transform();
    colours->mainSphere = spinner->transform();

    const Color start(1.f, 0.56f, 0.78f);
    GameObject* core = b.Child(spinner, "Core");
    // Slightly smaller than the unit distance at which the bubbles sit, so their rims lie just
    // outside the core.
    core->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::IcoSphere(0.97f, 3));
    auto* coreRenderer = core->AddComponent<engine::MeshRenderer>();
    // Darker than the bubbles only at first: a colour change sets core and bubbles to the same
    // target.
    coreRenderer->SetSharedMaterial(kit::SiliconeMaterial(start * 0.85f, 0.4f));
    colours->parentSphereRenderer = coreRenderer;

    GameObject* bubbles = b.Child(spinner, "Bubbles");
    colours->allRendersParent = bubbles->transform();
    auto patch = BubblePatch();
    // One material serves all bubbles here; GM_SmashBall replaces it with a copy per renderer when
    // it starts.
    auto bubbleMaterial = kit::SiliconeMaterial(start, 0.85f);
    const auto dirs = BubbleDirections();
    for (size_t i = 0; i < dirs.size(); ++i) {
        GameObject* holder = b.Child(bubbles, "Bubble" + std::to_string(i));
        holder->transform()->SetLocalPosition(dirs[i]);
        // Local +z points at the ball's centre, so the patch, which bulges towards -z, faces
        // outward.
        holder->transform()->SetLocalRotation(engine::Quaternion::LookRotation(-dirs[i]));
        GameObject* go = b.Child(holder, "Patch");
        // The layer goes on the object with the collider, since the manager's ray and overlap
        // query look only at this layer.
        go->SetLayer(kBubbleLayer);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(patch);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(bubbleMaterial);
        // Sits beside the deformer, where the manager looks for it. It keeps its size while the
        // mesh morphs, so a sunken bubble is as easy to hit as a domed one.
        auto* col = go->AddComponent<engine::SphereCollider>();
        col->SetRadius(kPatchRadius * 0.95f);
        col->SetCenter({0, 0, -0.02f});
        go->AddComponent<TriangleSphereDeformer>()->_sphereRadius = kDesignerRadius;
    }
    // The manager wants a mask, not an index: layer 8 becomes 256.
    manager->sphereLayer = 1 << kBubbleLayer;
    manager->audioSource = root->AddComponent<engine::AudioSource>();
    manager->audioSource->playOnAwake = false;
    manager->touchSound = engine::synth::Squish(
        {.seconds = 0.22f, .frequency = 210, .wetness = 0.35f, .volume = 0.75f, .seed = 61}, "StressBallTouch");

    // Narrows the random colours to vivid, bright ones; the defaults would also allow grey and
    // black.
    colours->minSaturation = 0.55f, colours->maxSaturation = 0.95f;
    colours->minValue = 0.75f, colours->maxValue = 1.f;

    // UI: the swatches at the bottom, the two switches under the top buttons.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(canvas.rect, "ColourBar", ui::At({0.5f, 0}, {0, 250}, {1040, 230}),
                              Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.6f));
    kit::KeepAboveBanner(bar->rectTransform());
    engine::Ref<GM_SmashBall> ref(colours);
    const int n = static_cast<int>(std::size(kSwatches));
    for (int i = 0; i < n; ++i) {
        const Swatch& s = kSwatches[i];
        std::string name = s.name;
        // Nine swatches at a step of 112 run from -448 to 448, centred on the bar. A tenth would
        // sit at 560, past the bar's half width of 520, so a longer table needs a new start and
        // step.
        auto* button = ui::MakeButton(bar->transform(), std::string("Swatch") + std::to_string(i),
                                      ui::Centre({104, 104}, {-448.f + 112.f * i, 0}), SwatchSprite(s.shown),
                                      Color::white, [ref, name] {
                                          if (auto* m = ref.get()) m->SetAllSphereColorsByName(name);
                                      });
        if (!s.locked) continue;
        auto* badge = ui::MakeImage(button->transform(), "AdIcon", ui::At({1, 1}, {-18, -18}, {48, 48}),
                                    kit::AdBadgeSprite(), Color::white, false);
        // Uses the same name the button passes, so the lookup finds this entry. The badge is shown
        // or hidden later, from the saved unlocks, when GM_SmashBall starts.
        colours->colorRewardLocks.push_back({s.name, true, badge->gameObject()});
    }
    ui::MakeButton(canvas.rect, "SpinSwitch", ui::At({0, 1}, {110, -300}, {120, 120}), SwitchSprite(true), Color::white,
                   [ref] {
                       if (auto* m = ref.get()) m->ToggleRotation();
                   });
    ui::MakeButton(canvas.rect, "AutoColourSwitch", ui::At({1, 1}, {-110, -300}, {120, 120}), SwitchSprite(false),
                   Color::white, [ref] {
                       // Asks the component for its state instead of keeping one here, so the
                       // switch stays right when auto colour was turned on elsewhere.
                       if (auto* m = ref.get()) m->ToggleAutoColorChange(!m->autoColorChangeRunning());
                   });
    return root;
}

namespace {

// A pink ball of glossy bubbles.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.86f, 0.93f, 1.f), Color(1.f, 0.86f, 0.92f));
    kit::SoftShadow(p, {0.5f, 0.16f}, {0.3f, 0.06f});
    const Color pink(1.f, 0.45f, 0.72f);
    p.Circle({0.5f, 0.5f}, 0.33f, Paint::Solid(pink * 0.75f));
    for (int ring = 0; ring < 3; ++ring) {
        // Rings of 1, 6 and 12 make 19 bubbles.
        const int count = ring == 0 ? 1 : ring * 6;
        for (int k = 0; k < count; ++k) {
            float a = 6.2832f * k / count + ring * 0.3f;
            Vector2 c = Vector2(0.5f, 0.5f) + Vector2(std::cos(a), std::sin(a)) * (0.12f * ring);
            // The radius shrinks outward: 0.075, 0.063, 0.051. The last ring lies 0.24 from the
            // centre and so ends at 0.291, inside the 0.33 disc.
            float r = 0.075f - 0.012f * ring;
            p.Circle(c, r,
                     Paint::Radial(c + Vector2(-0.3f, 0.35f) * r, r * 1.4f, Color::Lerp(pink, Color::white, 0.55f),
                                   pink * 0.9f));
        }
    }
}

}  // namespace

PLENIVO_GAME({
    .name = "Stress Ball",
    .build = BuildStressBall,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::stressball
