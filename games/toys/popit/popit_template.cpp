// The pop-it's tree and designer data: four silicone models (square, round, hexagon, tall) with
// their bubbles on both sides and the bubbles' two animations, the palettes, the sounds, the model
// bar, the home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/physics3d/physics3d.h"
#include "games/common/families/soft_toys.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/toys/popit/popit.h"

namespace games::popit {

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

// Plates are centred on z = 0, so their faces lie at -0.08 and 0.08; the bubbles and their dents
// are placed from the same number.
constexpr float kHalfThickness = 0.08f;
constexpr int kMaterials = 6;  // the plate, then five bubble rows

// Must stay the same as kModelScales in popit.cpp: Rotate resets bubbles to those values, while
// clip "2" made here ends on these.
const Vector3 kScales[] = {{5.29f, 5.29f, 6.68f},
                           {5.29149f, 5.291492f, 6.070231f},
                           {5.29149f, 5.291492f, 6.677254f},
                           {5.29149f, 5.291492f, 4.451503f}};

// A bubble's dome in its own units (radius 0.05), bulging towards -z from a flat base.
std::shared_ptr<engine::Mesh> Dome() {
    auto mesh = engine::Meshes::Sphere(0.05f, 20, 12);
    // The half of the sphere behind z = 0 is flattened onto the base and the front half keeps 0.4
    // of its depth: a vertex at z = -0.05 ends at -0.02, one at 0.03 ends at 0.
    for (Vector3& p : mesh->verticesMutable()) p.z = std::min(p.z, 0.f) * 0.4f;
    mesh->MarkModified();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// The pushed-in look of a bubble from its other side: a soft cup of shade with a lit lower lip.
std::shared_ptr<engine::Material> DentMaterial() {
    Painter p(128, 128);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.47f,
             Paint::Radial({0.5f, 0.58f}, 0.5f, Color(0.f, 0.f, 0.05f, 0.32f), Color(0.f, 0.f, 0.05f, 0.08f)));
    p.Arc({0.5f, 0.5f}, 0.44f, 0.05f, 200, 340, Paint::Solid(Color(1, 1, 1, 0.35f)));
    auto m = engine::Material::Create("Unlit/Transparent");
    m->SetMainTexture(p.ToTexture());
    return m;
}

// Gives bubble centres in model units, ordered row by row from the lowest y. A centre's place in
// that order becomes the bubble's index, which names it and pairs its two sides.
std::vector<Vector2> Layout(int model) {
    std::vector<Vector2> out;
    if (model == 0 || model == 3) {
        // The 0.6 pitch is centred by the half-count: five columns run from -1.2 to 1.2, and the
        // tall model's six rows from -1.5 to 1.5. A bubble is about 0.53 wide once scaled, which
        // leaves a gap.
        const int cols = model == 0 ? 5 : 4, rows = model == 0 ? 5 : 6;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                out.push_back({(c - (cols - 1) * 0.5f) * 0.6f, (r - (rows - 1) * 0.5f) * 0.6f});
    } else {
        const float limit = model == 1 ? 1.4f : 1.35f;
        for (int r = -3; r <= 3; ++r)
            for (int c = -3; c <= 3; ++c) {
                // Odd rows shift by half a step; r % 2 is -1 for negative odd rows, which still
                // counts as true. A shift of 0.3 with a row height of 0.52 keeps diagonal
                // neighbours 0.6 apart, like those in a row.
                Vector2 p((c + (r % 2 ? 0.5f : 0.f)) * 0.6f, r * 0.52f);
                // Both limits keep the same 19 points, 3, 4, 5, 4 and 3 to a row: the farthest
                // kept lies about 1.2 out and the nearest dropped about 1.59.
                if (p.magnitude() <= limit) out.push_back(p);
            }
    }
    return out;
}

std::shared_ptr<engine::Mesh> Plate(int model) {
    switch (model) {
        case 0:
            return engine::Meshes::RoundedBox({3.3f, 3.3f, 2 * kHalfThickness}, 0.08f, 10);
        case 1:
            return engine::Meshes::Cylinder(1.78f, 2 * kHalfThickness, 64);
        case 2:
            return engine::Meshes::Cylinder(1.85f, 2 * kHalfThickness, 6);
        default:
            return engine::Meshes::RoundedBox({2.7f, 3.9f, 2 * kHalfThickness}, 0.08f, 10);
    }
}

std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, Vector3 from, Vector3 to, float seconds) {
    auto clip = engine::AnimationClip::Create(name);
    clip->SetCurve<engine::Transform>("", "localScale.x", engine::AnimationCurve::EaseInOut(0, from.x, seconds, to.x));
    clip->SetCurve<engine::Transform>("", "localScale.y", engine::AnimationCurve::EaseInOut(0, from.y, seconds, to.y));
    clip->SetCurve<engine::Transform>("", "localScale.z", engine::AnimationCurve::EaseInOut(0, from.z, seconds, to.z));
    return clip;
}

// Makes one side of a bubble pair. Front and back share x, y and index; the back one is turned
// half round so that its dome points out of the far face.
GameObject* Bubble(TemplateBuilder& b, GameObject* model, int index, Vector2 at, bool front, Vector3 scale,
                   const std::shared_ptr<engine::Mesh>& dome, std::shared_ptr<engine::Material> material,
                   const std::shared_ptr<engine::Material>& dent) {
    // HitBubble reads this name back as the index into frontpops and backpops, so it has to stay a
    // plain number.
    GameObject* go = b.Child(model, std::to_string(index));
    go->SetTag("pop");
    go->transform()->SetLocalPosition({at.x, at.y, front ? -kHalfThickness : kHalfThickness});
    go->transform()->SetLocalRotation(front ? engine::Quaternion::identity : engine::Quaternion::Euler(0, 180, 0));
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(dome);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    auto* col = go->AddComponent<engine::SphereCollider>();
    col->SetRadius(0.05f);
    col->SetCenter({0, 0, -0.005f});
    auto* anim = go->AddComponent<engine::Animation>();
    // Otherwise a bubble could squash itself as soon as it is activated; PopStep starts the clips.
    anim->playAutomatically = false;
    // Clip "1" presses the dome nearly flat: a depth scale of 6.68 ends at about 1.0. Clip "2" is
    // the partner bulging out, from 0.7 of its width and 0.1 of its depth up to full scale.
    anim->AddClip(ScaleClip("1", scale, {scale.x, scale.y, scale.z * 0.15f}, 0.08f), "1");
    anim->AddClip(ScaleClip("2", {scale.x * 0.7f, scale.y * 0.7f, scale.z * 0.1f}, scale, 0.14f), "2");
    // The cup this bubble leaves on the other face while it is pushed through.
    GameObject* cup = b.Child(go, "Dent");
    // The offset is divided by the depth scale because the parent's scale multiplies it back:
    // 0.164 / 6.68 is about 0.0246 locally and 0.164 in the model. From a front bubble at -0.08
    // that lands at 0.084, just clear of the far face, so the two surfaces do not flicker. As a
    // child, the cup hides with its bubble.
    cup->transform()->SetLocalPosition({0, 0, (2 * kHalfThickness + 0.004f) / scale.z});
    cup->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    cup->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::Disc(0.05f, 4));
    cup->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(dent);
    // Matches isFront and statefront starting true: the bubbles begin on the front, and a back one
    // is activated by HitBubble and made hittable by EnableCollider.
    if (!front) {
        go->SetActive(false);
        col->SetEnabled(false);
    }
    return go;
}

std::shared_ptr<engine::Sprite> ModelIcon(int model) {
    Painter p(160, 160);
    p.UseUnits();
    const Color c[] = {Color(1, 0.35f, 0.4f), Color(1, 0.7f, 0.2f), Color(0.35f, 0.8f, 0.45f), Color(0.35f, 0.6f, 1),
                       Color(0.7f, 0.4f, 0.95f)};
    // For the hexagon, the star's inner radius is 0.866 (the cosine of 30 degrees) of the outer
    // one, which puts the inner points on the middle of the straight edges, so the six-pointed
    // star draws as a plain hexagon.
    if (model == 0)
        p.RoundedRect({0.5f, 0.5f}, {0.38f, 0.38f}, 0.06f, Paint::Solid(Color(0.95f, 0.9f, 1.f)));
    else if (model == 1)
        p.Circle({0.5f, 0.5f}, 0.4f, Paint::Solid(Color(0.95f, 0.9f, 1.f)));
    else if (model == 2)
        p.Star({0.5f, 0.5f}, 0.42f, 0.42f * 0.866f, 6, Paint::Solid(Color(0.95f, 0.9f, 1.f)), 30);
    else
        p.RoundedRect({0.5f, 0.5f}, {0.3f, 0.42f}, 0.06f, Paint::Solid(Color(0.95f, 0.9f, 1.f)));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector2 at(0.3f + 0.2f * j, 0.3f + 0.2f * i);
            p.Circle(
                at, 0.075f,
                Paint::Radial(at + Vector2(-0.02f, 0.03f), 0.09f, Color::Lerp(c[i + 1], Color::white, 0.4f), c[i + 1]));
        }
    return p.ToSprite(160.f);
}

}  // namespace

GameObject* BuildPopitDeluxe(TemplateBuilder& b) {
    engine::Tags::Define("pop");
    GameObject* root = b.Object("PopitDeluxe");
    kit::MakeStage(b, root,
                   {.distance = 9.f,
                    .sunEuler = {40.f, -35.f, 0.f},
                    .top = Color(0.95f, 0.93f, 1.f),
                    .bottom = Color(0.82f, 0.9f, 0.98f)});
    auto* gm = b.Child(root, "PopItManager")->AddComponent<PopItManager>();

    // Made white and coloured by ChangeColor in Start. They have to exist before the models, which
    // take them by index.
    for (int i = 0; i < kMaterials; ++i)
        gm->materials.push_back(kit::SiliconeMaterial(Color::white, i == 0 ? 0.55f : 0.75f));
    // Each palette lists six colours in the order of materials: the plate, then the rows from the
    // bottom up.
    gm->ColorsList = {
        {{Color(0.98f, 0.9f, 0.95f), Color(1.f, 0.35f, 0.42f), Color(1.f, 0.62f, 0.2f), Color(1.f, 0.88f, 0.25f),
          Color(0.35f, 0.82f, 0.45f), Color(0.35f, 0.6f, 1.f)}},
        {{Color(0.72f, 0.9f, 1.f), Color(0.45f, 0.4f, 0.95f), Color(0.3f, 0.6f, 1.f), Color(0.25f, 0.8f, 0.9f),
          Color(0.4f, 0.9f, 0.75f), Color(0.65f, 0.95f, 0.55f)}},
        {{Color(1.f, 0.86f, 0.9f), Color(1.f, 0.5f, 0.7f), Color(1.f, 0.62f, 0.78f), Color(0.9f, 0.55f, 0.95f),
          Color(0.75f, 0.6f, 1.f), Color(0.6f, 0.7f, 1.f)}},
        {{Color(0.3f, 0.3f, 0.38f), Color(1.f, 0.3f, 0.5f), Color(1.f, 0.85f, 0.2f), Color(0.3f, 0.95f, 0.6f),
          Color(0.3f, 0.75f, 1.f), Color(0.85f, 0.5f, 1.f)}},
    };

    GameObject* holder = b.Child(root, "Models");
    holder->transform()->SetLocalPosition({0, 0.45f, 0});
    auto dome = Dome();
    auto dent = DentMaterial();
    for (int m = 0; m < 4; ++m) {
        GameObject* model = b.Child(holder, "Model" + std::to_string(m));
        auto* pops = model->AddComponent<Pops>();
        GameObject* plate = b.Child(model, "Plate");
        // A cylinder's axis runs along y; the quarter turn about x brings its end faces round to
        // z, where the bubbles sit.
        if (m == 1 || m == 2)
            plate->transform()->SetLocalRotation(engine::Quaternion::Euler(90, m == 2 ? 30.f : 0.f, 0));
        plate->AddComponent<engine::MeshFilter>()->SetSharedMesh(Plate(m));
        plate->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(gm->materials[0]);
        const auto layout = Layout(m);
        float minY = 1e9f, maxY = -1e9f;
        for (Vector2 p : layout) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        for (int k = 0; k < static_cast<int>(layout.size()); ++k) {
            // Spreads the rows over materials 1 to 5. With five rows the height fractions 0, 0.25,
            // 0.5, 0.75 and 1 times 4.99 truncate to 0, 1, 2, 3, 4; the tall model's six rows give
            // 0, 0, 1, 2, 3, 4, so its lowest two share a colour. 4.99 keeps the top row at 4, and
            // the 1e-3 floor avoids dividing by zero if the rows were all level.
            const int band =
                1 + std::min(4, static_cast<int>((layout[k].y - minY) / std::max(maxY - minY, 1e-3f) * 4.99f));
            pops->frontpops.emplace_back(
                Bubble(b, model, k, layout[k], true, kScales[m], dome, gm->materials[band], dent));
            pops->backpops.emplace_back(
                Bubble(b, model, k, layout[k], false, kScales[m], dome, gm->materials[band], dent));
        }
        model->SetActive(m == 0);
        gm->popModels.emplace_back(model);
    }

    gm->pop = kit::AddSound(
        root, engine::synth::Pop({.seconds = 0.06f, .frequency = 380, .sweep = 1.5f, .volume = 0.85f, .seed = 71},
                                 "PopItPop"));
    gm->woosh = kit::AddSound(
        root, engine::synth::Whoosh({.seconds = 0.35f, .lowHz = 250, .highHz = 1800, .volume = 0.5f, .seed = 72},
                                    "PopItFlip"));

    // UI: the model bar, and the flip and colour buttons above it.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(canvas.rect, "ModelBar", ui::At({0.5f, 0}, {0, 250}, {900, 230}),
                              Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.6f));
    kit::KeepAboveBanner(bar->rectTransform());
    // The button callbacks hold this Ref and test it on each press, as the manager may be gone by
    // then.
    engine::Ref<PopItManager> ref(gm);
    for (int i = 0; i < 4; ++i) {
        // Button i must line up with popModels[i], since ChangePopModel uses one index for both.
        // Centres fall at -315, -105, 105 and 315, so 180-wide buttons leave gaps of 30 and span
        // 810 of the bar's 900.
        auto* button = kit::MakeItemButton(
            "Model" + std::to_string(i) + "Button", bar->transform(), ui::Centre({180, 180}, {-315.f + 210.f * i, 0}),
            Color::white, ModelIcon(i), 0,
            [ref, i] {
                if (auto* m = ref.get()) m->ChangePopModel(i);
            },
            [ref, i] {
                if (auto* m = ref.get()) m->UnlockShape(kit::ItemKey(PopItManager::kLocks, i));
            });
        // Child 0 is the lock marker that markerChild in kLocks points to; it shows on the models
        // from lockFrom on.
        button->transform()->GetChild(0)->gameObject()->SetActive(i >= PopItManager::kLocks.lockFrom);
        gm->popModelsButtons.emplace_back(button);
    }
    auto* flip = ui::MakeButton(canvas.rect, "FlipButton", ui::At({1, 0}, {-130, 520}, {150, 150}), Shapes::Circle(128),
                                Color(1, 1, 1, 0.92f), [ref] {
                                    if (auto* m = ref.get()) m->Rotate();
                                });
    ui::MakeImage(flip->transform(), "Arrows", ui::Centre({90, 90}), Shapes::Ring(128, 0.16f), Color(0.45f, 0.4f, 0.8f),
                  false);
    auto* colour = ui::MakeButton(canvas.rect, "ColourButton", ui::At({0, 0}, {130, 520}, {150, 150}),
                                  Shapes::Circle(128), Color(1, 1, 1, 0.92f), [ref] {
                                      if (auto* m = ref.get()) m->ChangeColor();
                                  });
    ui::MakeImage(colour->transform(), "Drop", ui::Centre({80, 80}), Shapes::Circle(128), Color(1.f, 0.45f, 0.6f),
                  false);
    // The swipe's pace, on a pill like the toy's round buttons with a pushed bubble at its side; it
    // shows from the first quick swipe on.
    auto* badge = ui::MakeImage(canvas.rect, "DeltaTimeBadge", ui::At({0.5f, 1}, {0, -130}, {340, 96}),
                                Shapes::RoundedRect(128, 128, 60), Color(1, 1, 1, 0.92f), false);
    ui::MakeImage(badge->transform(), "Bubble", ui::At({0, 0.5f}, {54, 0}, {60, 60}), Shapes::Circle(128),
                  Color(1.f, 0.45f, 0.6f), false);
    ui::MakeImage(badge->transform(), "Dimple", ui::At({0, 0.5f}, {54, 0}, {34, 34}), Shapes::Circle(128),
                  Color(0.85f, 0.3f, 0.45f), false);
    gm->deltaTime =
        ui::MakeLabel(badge->transform(), "DeltaTime", ui::Span({0, 0}, {1, 1}, {96, 0}, {-24, 0}), "", 46,
                      {.color = Color(0.45f, 0.4f, 0.8f), .fontStyle = engine::FontStyle::Bold, .minSize = 28});
    // Hidden until HitBubble measures a quick swipe, so the pill is not seen with an empty label.
    badge->gameObject()->SetActive(false);
    gm->deltaTimeBadge = badge->gameObject();
    return root;
}

namespace {

// A rainbow pop-it with one bubble pushed in.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.92f, 0.9f, 1.f), Color(0.75f, 0.88f, 1.f));
    kit::SoftShadow(p, {0.5f, 0.14f}, {0.34f, 0.05f});
    p.RoundedRect({0.5f, 0.5f}, {0.36f, 0.36f}, 0.07f, Paint::Solid(Color(0.98f, 0.92f, 0.96f)));
    const Color rows[] = {Color(0.35f, 0.6f, 1.f), Color(0.35f, 0.82f, 0.45f), Color(1.f, 0.85f, 0.25f),
                          Color(1.f, 0.35f, 0.42f)};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            Vector2 at(0.26f + 0.16f * c, 0.26f + 0.16f * r);
            bool pushed = r == 2 && c == 1;
            // The pushed bubble, at (0.42, 0.58), is darkest near its middle and brightens
            // outwards, the reverse of the raised ones.
            p.Circle(at, 0.062f,
                     pushed ? Paint::Radial(at + Vector2(0.01f, -0.02f), 0.07f, rows[r] * 0.7f, rows[r])
                            : Paint::Radial(at + Vector2(-0.02f, 0.025f), 0.075f,
                                            Color::Lerp(rows[r], Color::white, 0.5f), rows[r] * 0.85f));
        }
}

}  // namespace

PLENIVO_GAME({
    .name = "Popit Deluxe",
    .build = BuildPopitDeluxe,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
    .locks = {.table = PopItManager::kLocks,
              .rewards = {1, 3},
              .liveButtons = []() -> const kit::Buttons* {
                  // Looked up at each call, since ins is empty while no manager is alive; null
                  // then stands for no live buttons.
                  auto* m = PopItManager::ins.get();
                  return m ? &m->popModelsButtons : nullptr;
              }},
});

}  // namespace games::popit
