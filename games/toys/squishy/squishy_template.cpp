// The squishy toys' tree and designer data (the three toys, their bodies, sounds and the choice
// bar), the home-tile icon and the registration.
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "games/common/families/soft_toys.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/toys/squishy/squishy.h"

namespace games::squishy {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

const Color kPeach(1.f, 0.72f, 0.6f), kPeachDeep(0.98f, 0.5f, 0.45f);
const Color kMint(0.55f, 0.9f, 0.78f);
const Color kGlaze(1.f, 0.55f, 0.72f), kDough(0.93f, 0.72f, 0.45f);
// Eyes and mouths share this ink on the bun's skin, its choice icon and the home tile.
const Color kInk(0.22f, 0.13f, 0.14f);

// The peach bun's skin: a face looking along -z (u 0.75 on the sphere's uv) and a blush all round.
std::shared_ptr<engine::Texture> PeachSkin() {
    Painter p(512, 256);
    p.UsePixels();
    p.RoundedRect({256, 128}, {256, 128}, 0, Paint::Linear({0, 0}, kPeachDeep, {0, 256}, Color(1.f, 0.84f, 0.7f)));
    // 384 of 512 is the u of 0.75 that faces the camera, so changing the texture width means
    // moving the face as well.
    const Vector2 face(384, 122);
    for (float side : {-1.f, 1.f}) {
        p.Ellipse(face + Vector2(side * 21, 9), {6, 8.5f}, Paint::Solid(kInk));
        // The -1.5 is not multiplied by side, so both glints sit on the same side of their eyes,
        // as from one light.
        p.Circle(face + Vector2(side * 21 - 1.5f, 12.5f), 2.2f, Paint::Solid(Color(1, 1, 1, 0.95f)));
        p.Ellipse(face + Vector2(side * 33, -4), {8.5f, 4.5f}, Paint::Solid(Color(1.f, 0.42f, 0.45f, 0.5f)), 0, 2.5f);
    }
    p.Arc(face + Vector2(0, 1), 6, 2.2f, 200, 340, Paint::Solid(kInk));
    return p.ToTexture();
}

// Pink glaze with sprinkles over the top half of the tube (v 0..0.5), dough below.
std::shared_ptr<engine::Texture> DonutSkin() {
    Painter p(1024, 256);
    p.UsePixels();
    p.RoundedRect({512, 128}, {512, 128}, 0, Paint::Linear({0, 128}, kDough * 1.02f, {0, 256}, kDough * 0.85f));
    std::vector<Vector2> glaze;
    for (int i = 0; i <= 64; ++i) {
        float x = 1024.f * i / 64;
        // The two waves add up to at most 14, which keeps the glaze's edge between 126 and 154.
        glaze.push_back({x, 140 + 9 * std::sin(i * 1.7f) + 5 * std::sin(i * 0.6f)});
    }
    // The edge runs left to right, so the right corner must come first or the outline would cross
    // itself. Closing at -4 lies just outside the texture and leaves no strip of dough along its
    // border.
    glaze.push_back({1024, -4});
    glaze.push_back({0, -4});
    p.Polygon(glaze, Paint::Linear({0, 0}, kGlaze, {0, 140}, Color::Lerp(kGlaze, Color::white, 0.15f)));
    // A fixed seed gives the same sprinkles on every build.
    engine::Rng rng(7);
    const Color sprinkles[] = {Color(1, 1, 1), Color(1.f, 0.85f, 0.2f), Color(0.35f, 0.7f, 1.f),
                               Color(0.45f, 0.9f, 0.5f), Color(0.6f, 0.35f, 0.9f)};
    for (int i = 0; i < 170; ++i) {
        // The y range keeps sprinkles on the glaze at any angle: with a half length of 7, one at
        // 118 reaches 125 at most, short of the edge's lowest value of 126.
        Vector2 at(rng.Range(0.f, 1024.f), rng.Range(8.f, 118.f));
        p.RoundedRect(at, {7, 2.2f}, 2.2f, Paint::Solid(sprinkles[i % 5]), rng.Range(0.f, 180.f));
    }
    return p.ToTexture();
}

// The index follows the order of the prefabs: 0 is the bun, 1 the cube, and any other value draws
// the donut.
std::shared_ptr<engine::Sprite> ToyIcon(int toy) {
    Painter p(192, 192);
    p.UseUnits();
    kit::SoftShadow(p, {0.5f, 0.2f}, {0.32f, 0.06f});
    if (toy == 0) {
        p.Ellipse({0.5f, 0.5f}, {0.36f, 0.32f},
                  Paint::Radial({0.38f, 0.64f}, 0.45f, Color(1.f, 0.88f, 0.78f), kPeachDeep));
        for (float s : {-1.f, 1.f}) p.Circle({0.5f + s * 0.1f, 0.52f}, 0.03f, Paint::Solid(kInk));
        p.Arc({0.5f, 0.47f}, 0.035f, 0.012f, 200, 340, Paint::Solid(kInk));
    } else if (toy == 1) {
        p.RoundedRect({0.5f, 0.5f}, {0.3f, 0.3f}, 0.1f,
                      Paint::Radial({0.38f, 0.66f}, 0.5f, Color(0.85f, 1.f, 0.93f), kMint * 0.8f));
    } else {
        p.Ellipse({0.5f, 0.48f}, {0.38f, 0.26f},
                  Paint::Radial({0.4f, 0.6f}, 0.5f, Color(1.f, 0.85f, 0.6f), kDough * 0.8f));
        p.Ellipse({0.5f, 0.52f}, {0.33f, 0.2f}, Paint::Radial({0.4f, 0.62f}, 0.4f, Color(1.f, 0.8f, 0.88f), kGlaze));
        // The hole is only a dark ellipse painted over the glaze, so it has to come after it.
        p.Ellipse({0.5f, 0.52f}, {0.1f, 0.05f}, Paint::Solid(Color(0.5f, 0.3f, 0.2f)));
    }
    p.Ellipse({0.38f, 0.64f}, {0.07f, 0.04f}, Paint::Solid(Color(1, 1, 1, 0.6f)), -25);
    return p.ToSprite(192.f);
}

// Gives a toy what all three share: mesh, material, pose and turning. Collider, body and press
// input are left to the caller because they differ from toy to toy.
GameObject* Toy(TemplateBuilder& b, GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                std::shared_ptr<engine::Material> material, Vector3 scale, Vector3 euler) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    auto* turn = go->AddComponent<RotateObject>();
    turn->PCRotationSpeed = 3.f;
    // Touch movement comes in much larger numbers than a mouse axis, hence the smaller factor: a
    // touch delta of 20 turns the toy by 3, as much as an axis value of 1.
    turn->MobileRotationSpeed = 0.15f;
    return go;
}

// Adds the sound and the press input of a spring toy. It needs an engine::MeshDeformerScript on
// the same object as the collider, since that is the body Press looks for on what the ray hits.
void SpringInput(GameObject* toy, float force, float frequency, float wetness, uint32_t seed) {
    auto* sound = kit::AddSound(
        toy,
        kit::SquelchLoop(
            {.seconds = 1.6f, .squishes = 6, .frequency = frequency, .wetness = wetness, .volume = 0.8f, .seed = seed},
            "SquishLoop"),
        {.volume = 0.f, .loop = true});
    auto* input = toy->AddComponent<MeshDeformerInput>();
    input->force = force;
    input->forceOffset = 0.12f;
    // Set here, so the component's Awake keeps this source and does not search for one.
    input->squishySound = sound;
}

}  // namespace

// Builds the stage, the holder for the clone on show, the templates and the choice bar. One index
// stands for the same toy in prefabs, squishbuttons, ToyIcon and the lock table, so adding or
// reordering toys means changing them together.
GameObject* BuildSquishToys(TemplateBuilder& b) {
    GameObject* root = b.Object("SquishToys");
    auto* gm = root->AddComponent<GameManager_SquishyToys>();
    kit::MakeStage(b, root, {.distance = 8.f, .top = Color(1.f, 0.93f, 0.95f), .bottom = Color(0.86f, 0.82f, 0.96f)});

    GameObject* holder = b.Child(root, "Toys");
    // Clones are made under this holder, so the lift applies to whichever toy is shown.
    holder->transform()->SetLocalPosition({0, 0.35f, 0});
    gm->prefabParent = holder;

    // The toy templates, switched off inside the tree; every choice clones one.
    GameObject* templates = b.Child(root, "ToyTemplates");
    templates->SetActive(false);

    GameObject* peach = Toy(b, templates, "PeachBun", engine::Meshes::IcoSphere(0.5f, 4),
                            kit::SiliconeMaterial(Color::white, 0.55f), {2.3f, 2.f, 2.3f}, {0, 0, 0});
    peach->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(PeachSkin());
    // Matches the radius given to the mesh, before the toy's scale; change both together or
    // presses miss the visible skin.
    peach->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* peachBody = peach->AddComponent<engine::MeshDeformerScript>();
    peachBody->springForce = 20.f;
    peachBody->damping = 2.2f;
    SpringInput(peach, 14.f, 150.f, 0.7f, 31);

    GameObject* cube = Toy(b, templates, "MintCube", engine::Meshes::RoundedBox(Vector3::one, 0.32f, 14),
                           kit::SiliconeMaterial(kMint, 0.75f), {1.9f, 1.9f, 1.9f}, {-18, 32, 0});
    cube->AddComponent<engine::BoxCollider>();
    auto* cubeBody = cube->AddComponent<engine::MeshPolygonDeformer>();
    cubeBody->bounceSpeed = 55.f;
    cubeBody->stiffness = 8.f;
    cubeBody->fallForce = 10.f;
    cubeBody->preserveVolume = true;
    cubeBody->recalculateTangents = false;
    // The input must match the body: this one looks for engine::MeshPolygonDeformer and
    // MeshDeformerInput for engine::MeshDeformerScript, and neither acts on the other's body.
    auto* cubeInput = cube->AddComponent<MeshPolyDeformerInput>();
    cubeInput->pressureForce = 9.f;
    cubeInput->pressureOffset = 0.15f;

    // Toy takes its own shared pointer by value, so donutMesh is still valid for the collider
    // afterwards.
    auto donutMesh = engine::Meshes::Torus(0.5f, 0.3f, 64, 28);
    GameObject* donut = Toy(b, templates, "Donut", donutMesh, kit::SiliconeMaterial(Color::white, 0.8f),
                            {2.2f, 2.2f, 2.2f}, {-62, 0, 0});
    donut->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(DonutSkin());
    // Following the ring's shape lets a press aimed through the hole miss, where a box or sphere
    // would catch it.
    donut->AddComponent<engine::MeshCollider>()->SetSharedMesh(
        donutMesh);  // the rest shape; the body dents its own copy
    auto* donutBody = donut->AddComponent<engine::MeshDeformerScript>();
    donutBody->springForce = 26.f;
    donutBody->damping = 3.f;
    SpringInput(donut, 12.f, 190.f, 0.85f, 47);

    // The order sets the toy numbers: the bun at 0 is what Start shows, and the donut at 2 is the
    // locked one.
    for (GameObject* t : {peach, cube, donut}) gm->prefabs.emplace_back(t);

    // The choice bar.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(canvas.rect, "ChoiceBar", ui::At({0.5f, 0}, {0, 250}, {760, 250}),
                              engine::Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.6f));
    kit::KeepAboveBanner(bar->rectTransform());
    // The handlers hold this Ref and test it on every tap, so they do not rely on the manager
    // still being there.
    engine::Ref<GameManager_SquishyToys> ref(gm);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -240, 0 and 240; with tiles 200 wide that leaves gaps of 40 and a row of
        // 680 inside the 760 bar.
        ui::MakeImage(bar->transform(), "Tile" + std::to_string(i), ui::Centre({200, 200}, {-240.f + 240.f * i, 0}),
                      engine::Shapes::RoundedRect(128, 128, 40), Color::white, false);
        auto* button = kit::MakeItemButton(
            "Toy" + std::to_string(i), bar->transform(), ui::Centre({180, 180}, {-240.f + 240.f * i, 0}), Color::white,
            ToyIcon(i), 0,
            [ref, i] {
                if (auto* m = ref.get()) m->LoadLevel(i);
            },
            [ref, i] {
                if (auto* m = ref.get()) m->UnlockShape(kit::ItemKey(GameManager_SquishyToys::kLocks, i));
            });
        // Child 0 is the lock marker, the same index as in kLocks. With lockFrom at 2 it starts
        // visible on the donut's button alone.
        button->transform()->GetChild(0)->gameObject()->SetActive(i >= GameManager_SquishyToys::kLocks.lockFrom);
        gm->squishbuttons.emplace_back(button);
    }
    return root;
}

namespace {

// A glossy peach bun with a sleepy smile beside a mint cube.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(1.f, 0.9f, 0.94f), Color(0.8f, 0.76f, 0.98f));
    kit::SoftShadow(p, {0.5f, 0.2f}, {0.36f, 0.07f});
    // Drawn before the bun, which spans 0.14 to 0.74 across and so overlaps the cube's left side
    // from 0.58 on.
    p.RoundedRect({0.72f, 0.34f}, {0.14f, 0.13f}, 0.05f,
                  Paint::Radial({0.66f, 0.42f}, 0.25f, Color(0.88f, 1.f, 0.95f), kMint * 0.8f));
    p.Ellipse({0.44f, 0.44f}, {0.3f, 0.25f}, Paint::Radial({0.34f, 0.56f}, 0.38f, Color(1.f, 0.9f, 0.8f), kPeachDeep));
    for (float s : {-1.f, 1.f}) {
        p.Circle({0.44f + s * 0.09f, 0.46f}, 0.025f, Paint::Solid(kInk));
        p.Ellipse({0.44f + s * 0.15f, 0.4f}, {0.04f, 0.022f}, Paint::Solid(Color(1.f, 0.4f, 0.45f, 0.5f)));
    }
    p.Arc({0.44f, 0.42f}, 0.03f, 0.01f, 200, 340, Paint::Solid(kInk));
    p.Ellipse({0.33f, 0.57f}, {0.07f, 0.04f}, Paint::Solid(Color(1, 1, 1, 0.65f)), -25);
}

}  // namespace

// The tests and benches find the game by this exact name, so renaming it means changing them too.
// Designated initialisers have to stay in the order in which the struct declares its members.
PLENIVO_GAME({
    .name = "Squish Toys",
    .build = BuildSquishToys,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
    .locks = {.table = GameManager_SquishyToys::kLocks,
              .rewards = {0, 2},
              .liveButtons = []() -> const kit::Buttons* {
                  // Looked up on each call, because the manager exists only while the game is
                  // open. The pointer leads into the manager's own member and must not be kept
                  // beyond its life.
                  auto* m = GameManager_SquishyToys::ins.get();
                  return m ? &m->squishbuttons : nullptr;
              }},
});

}  // namespace games::squishy
