// Kinetic sand cutting's tree and designer data: the tray, the block of five skinned slices on their
// spring bones, the cut colliders of each slice, the knife, the five sand colours, the dust, the
// sounds, the home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "games/common/builders.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/toys/sandcutting/sand_cutting.h"

namespace games::sandcutting {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

constexpr int kSlices = 5;
constexpr int kBones = 10;
constexpr float kSliceDepth = 1.086f;     // the knife's step from one slice to the next
constexpr float kFrontSliceZ = -15.714f;  // where the first step from z = -16.8 lands
constexpr float kBoneStep = 0.22f;
constexpr float kBlockWidth = 2.6f;
constexpr float kBlockHeight = 9 * kBoneStep + 0.105f;
constexpr int kBoneLayer = 9;
constexpr int kTriggerLayer = 2;  // not seen by the knife's ray
// The bones' boxes are a few thousandths of a unit in their own space; their scale makes them a slab
// as wide as the block, one bone high and a slice deep.
const Vector3 kBoneScale{kBlockWidth / 0.001216406f, kBoneStep / 0.001f, kSliceDepth / 0.005070115f};

float BoneY(int i) { return 0.004f + kBoneStep * (kBones - 1 - i); }

struct SandColour {
    Color fresh, crust;
};
const SandColour kColours[] = {
    {Color(0.98f, 0.58f, 0.72f), Color(0.86f, 0.46f, 0.6f)},  // pink
    {Color(0.45f, 0.72f, 0.98f), Color(0.35f, 0.6f, 0.86f)},  // blue
    {Color(0.72f, 0.56f, 0.96f), Color(0.6f, 0.45f, 0.84f)},  // purple
    {Color(0.55f, 0.86f, 0.5f), Color(0.44f, 0.74f, 0.4f)},   // green
    {Color(1.f, 0.84f, 0.4f), Color(0.9f, 0.72f, 0.3f)},      // yellow
};

// Fine grains on a white ground, tinted by the material.
std::shared_ptr<engine::Texture2D> GrainTexture() {
    return engine::Assets::GetOrCreate<engine::Texture2D>("sandcutting/grain", [] {
        engine::Painter p(128, 128, Color::white);
        auto hash = [](uint32_t x) {
            x ^= x >> 16, x *= 0x7feb352du, x ^= x >> 15, x *= 0x846ca68bu, x ^= x >> 16;
            return x;
        };
        for (uint32_t i = 0; i < 700; ++i) {
            float x = static_cast<float>(hash(i * 3 + 1) % 12800) / 100.f;
            float y = static_cast<float>(hash(i * 3 + 2) % 12800) / 100.f;
            uint32_t h = hash(i * 3 + 3);
            float shade = 0.84f + 0.16f * static_cast<float>(h % 100) / 100.f;
            p.Circle({x, y}, 0.6f + static_cast<float>((h >> 8) % 3) * 0.35f,
                     Paint::Solid(Color(shade, shade, shade, 0.8f)), 0.5f);
        }
        auto t = p.ToTexture();
        t->SetWrapMode(engine::TextureWrapMode::Repeat);
        return t;
    });
}

std::shared_ptr<engine::Material> SandMaterial(Color c) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", 0.05f);
    m->SetMainTexture(GrainTexture());
    m->SetMainTextureScale({3, 3});
    return m;
}

std::shared_ptr<engine::Material> Lit(Color c, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// One slice: a box subdivided along its height, every vertex weighted to the two bones nearest it.
// Submesh 0 is the crust (top, sides, bottom), submesh 1 the cut faces (front and back).
std::shared_ptr<Mesh> SliceMesh() {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<engine::BoneWeight> w;
    std::vector<int> crust, cut;
    const float hx = kBlockWidth * 0.5f, hz = kSliceDepth * 0.5f;
    auto weight = [](float y) {
        engine::BoneWeight bw;
        // Bones run from A at the top down to J; find the pair y lies between.
        for (int i = 0; i < kBones - 1; ++i) {
            float top = BoneY(i), below = BoneY(i + 1);
            if (y >= below || i == kBones - 2) {
                float t = std::clamp((top - y) / (top - below), 0.f, 1.f);
                if (y >= top) t = 0;
                bw.boneIndex0 = i;
                bw.boneIndex1 = i + 1;
                bw.weight0 = 1 - t;
                bw.weight1 = t;
                return bw;
            }
        }
        return bw;
    };
    // A grid face: origin, two edge vectors, cells along each.
    auto face = [&](Vector3 o, Vector3 du, Vector3 dv, int cu, int cv, Vector3 normal, std::vector<int>& tris,
                    float uvScale) {
        const int base = static_cast<int>(v.size());
        for (int j = 0; j <= cv; ++j)
            for (int i = 0; i <= cu; ++i) {
                Vector3 p = o + du * (static_cast<float>(i) / cu) + dv * (static_cast<float>(j) / cv);
                v.push_back(p);
                n.push_back(normal);
                uv.push_back(Vector2(du.magnitude() * i / cu, dv.magnitude() * j / cv) * uvScale);
                w.push_back(weight(p.y));
            }
        for (int j = 0; j < cv; ++j)
            for (int i = 0; i < cu; ++i) {
                int a = base + j * (cu + 1) + i;
                int b = a + 1, c = a + cu + 1, d = c + 1;
                // Clockwise seen from the side the normal points to.
                Vector3 faceN = Vector3::Cross(v[c] - v[a], v[b] - v[a]);
                if (Vector3::Dot(faceN, normal) >= 0)
                    tris.insert(tris.end(), {a, c, b, b, c, d});
                else
                    tris.insert(tris.end(), {a, b, c, b, d, c});
            }
    };
    // Bones only slide along z and turn about it: rows follow the bones, across the slice two cells do.
    const int rows = 2 * kBones - 1, cols = 2, depth = 1;
    const float h = kBlockHeight;
    face({-hx, 0, -hz}, {2 * hx, 0, 0}, {0, h, 0}, cols, rows, {0, 0, -1}, cut, 0.5f);
    face({-hx, 0, hz}, {2 * hx, 0, 0}, {0, h, 0}, cols, rows, {0, 0, 1}, cut, 0.5f);
    face({-hx, 0, -hz}, {0, 0, 2 * hz}, {0, h, 0}, depth, rows, {-1, 0, 0}, crust, 0.5f);
    face({hx, 0, -hz}, {0, 0, 2 * hz}, {0, h, 0}, depth, rows, {1, 0, 0}, crust, 0.5f);
    face({-hx, h, -hz}, {2 * hx, 0, 0}, {0, 0, 2 * hz}, cols, depth, {0, 1, 0}, crust, 0.5f);
    face({-hx, 0, -hz}, {2 * hx, 0, 0}, {0, 0, 2 * hz}, cols, depth, {0, -1, 0}, crust, 0.5f);
    auto m = std::make_shared<Mesh>();
    m->name = "SandSlice";
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetBoneWeights(std::move(w));
    m->SetSubMeshCount(2);
    m->SetTriangles(std::move(crust), 0);
    m->SetTriangles(std::move(cut), 1);
    std::vector<Matrix4x4> bind;
    for (int i = 0; i < kBones; ++i)
        bind.push_back(Matrix4x4::TRS({0, BoneY(i), 0}, Quaternion::identity, kBoneScale).inverse());
    m->SetBindposes(std::move(bind));
    return m;
}

engine::ParticleSystem* Dust(engine::Transform* parent, Vector3 at) {
    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(0.6f, 1.2f);
    look.speed = engine::MinMaxCurve(0.4f, 1.4f);
    look.size = engine::MinMaxCurve(0.2f, 0.55f);
    look.gravity = -0.02f;
    look.maxParticles = 60;
    look.count = engine::MinMaxCurve(28.f, 36.f);
    look.radius = 0.8f;
    look.growTo = 1.8f;
    look.fadeKey = {0.6f, 0.4f};
    look.playOnAwake = false;
    return kit::AddPuffBurst(parent, "Dust", at, look);
}

// The cut colliders of one slice, top to bottom, and the bones each cut releases.
struct Band {
    const char* name;
    float bottom, top;
    std::vector<int> bones;
};
const Band kBands[] = {
    {"first", 1.65f, 2.4f, {0, 1}},      {"Collider1 (1)", 1.43f, 1.65f, {2}}, {"Collider1 (2)", 1.0f, 1.43f, {3, 4}},
    {"Collider1 (3)", 0.77f, 1.0f, {5}}, {"Collider1 (4)", 0.5f, 0.77f, {6}},  {"Collider1 (5)", 0.f, 0.5f, {7, 8, 9}},
};

GameObject* BuildSandCutting(engine::TemplateBuilder& b) {
    engine::Tags::Define("Knife");
    engine::Tags::Define("KnifeGrip");
    engine::Tags::Define("lastbone");
    auto* root = b.Object("SandCutting");
    auto* scene = root->transform();

    auto* lighting =
        kit::SceneLighting(root, Color(0.82f, 0.82f, 0.86f), Color(0.6f, 0.58f, 0.6f), Color(0.4f, 0.36f, 0.34f));
    auto* sunGo = GameObject::Create("Sun", scene);
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(42, -35, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->intensity = 0.75f;
    sun->color = Color(1.f, 0.97f, 0.92f);
    lighting->sun = sun;

    auto* camGo = GameObject::Create("Main Camera", scene);
    camGo->SetTag("MainCamera");
    const Vector3 eye(3.4f, 6.4f, -30.5f), look(0.2f, 1.4f, -14.2f);
    camGo->transform()->SetLocalPosition(eye);
    camGo->transform()->SetLocalRotation(Quaternion::LookRotation(look - eye));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 34;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.93f, 0.88f, 0.84f);
    cam->depth = 1;
    cam->farClipPlane = 80;

    // A wooden table and the tray the sand stands in.
    // The floor object sits on the table's surface: the knife's lowest height is taken from it.
    auto* floor = GameObject::Create("Floor", scene);
    kit::MeshPart(floor->transform(), "Table", Meshes::Box({30, 1, 40}), Lit(Color(0.78f, 0.62f, 0.46f), 0.2f),
                  {.at = {0, -0.5f, -10}});
    auto* floorBox = floor->AddComponent<engine::BoxCollider>();
    floorBox->SetCenter({0, -0.5f, -10});
    floorBox->SetSize({30, 1, 40});
    floorBox->SetSharedMaterial(nullptr);
    kit::MeshPart(scene, "Tray", Meshes::RoundedBox({5.2f, 0.06f, 9.6f}, 0.03f, 2),
                  Lit(Color(0.95f, 0.95f, 0.96f), 0.6f), {.at = {0, 0.0f, -13.6f}});
    kit::MeshPart(scene, "Wall", Meshes::Quad(40, 20), Lit(Color(0.93f, 0.88f, 0.84f), 0.f), {.at = {0, 8, 8}});

    // The knife: its origin on the blade's edge; the controller on it moves it.
    auto* knifeRoot = GameObject::Create("Knife", scene);
    knifeRoot->transform()->SetLocalPosition({0, 3.1f, -16.8f});
    auto* knifeController = knifeRoot->AddComponent<NewKnifeController>();
    auto sandPhysics = std::make_shared<engine::PhysicMaterial>();
    sandPhysics->name = "Sand";
    sandPhysics->dynamicFriction = sandPhysics->staticFriction = 0.9f;
    knifeController->sandMaterial = sandPhysics;
    knifeController->floor = floor;
    knifeController->raylayer = (1 << kBoneLayer) | (1 << kTriggerLayer) | (1 << 20);
    for (const SandColour& c : kColours) {
        knifeController->sandMaterials1.push_back(SandMaterial(c.fresh));
        knifeController->sandMaterials2.push_back(SandMaterial(c.crust));
    }

    // The block of slices, front to back, and each slice's cut colliders at the knife's depth in it.
    auto* block = GameObject::Create("SandObject", scene);
    auto sliceMesh = SliceMesh();
    for (int k = 0; k < kSlices; ++k) {
        const float z = kFrontSliceZ + kSliceDepth * k;
        auto* slice = GameObject::Create("Slice" + std::to_string(k), block->transform());
        slice->transform()->SetLocalPosition({0, 0, z});
        auto* piece = GameObject::Create("Piece", slice->transform());
        auto* setting = piece->AddComponent<BonesSetting>();
        auto* cube = piece->AddComponent<BoneCube>();
        cube->Shape = Softbody::ColliderShape::Box;
        // Heavy bones on soft springs: the 1000 pull on the first cut part stretches each spring by a
        // third of a unit, so the cut part leans out over the floor and drops when the slice is done;
        // the springs, worked one step at a time, stay well inside their stable range (k/m and c/m
        // small against the fixed step) even once the masses are halved.
        cube->RigidbodyMass = 40;
        cube->Spring = 2800;
        cube->Damper = 200;
        auto* dust = Dust(scene, {0, 0.15f, z - 1.2f});
        std::vector<engine::Transform*> bones;
        for (int i = 0; i < kBones; ++i) {
            auto* bone = GameObject::Create(std::string(1, static_cast<char>('A' + i)), piece->transform());
            bone->transform()->SetLocalPosition({0, BoneY(i), 0});
            bone->transform()->SetLocalScale(kBoneScale);
            bone->SetLayer(kBoneLayer);
            if (i == kBones - 1) bone->SetTag("lastbone");
            // The top, middle and bottom of the chain sound the slice's landing (one sound per 1.75 s
            // in all); fewer listeners also keep the contacts of a heap cheap.
            if (i == 0 || i == 4 || i == kBones - 1) bone->AddComponent<HitSound>()->dust = dust;
            setting->bones.emplace_back(bone);
            bones.push_back(bone->transform());
        }
        cube->A = bones[0]->gameObject(), cube->B = bones[1]->gameObject(), cube->C = bones[2]->gameObject();
        cube->D = bones[3]->gameObject(), cube->E = bones[4]->gameObject(), cube->F = bones[5]->gameObject();
        cube->G = bones[6]->gameObject(), cube->H = bones[7]->gameObject(), cube->I = bones[8]->gameObject();
        cube->J = bones[9]->gameObject();

        auto* meshGo = GameObject::Create("SandMesh", piece->transform());
        auto* skin = meshGo->AddComponent<engine::SkinnedMeshRenderer>();
        skin->SetSharedMesh(sliceMesh);
        for (auto* t : bones) skin->bones.emplace_back(t);
        skin->rootBone = bones[0];
        skin->updateWhenOffscreen = true;
        skin->SetSharedMaterials({knifeController->sandMaterials2[0], knifeController->sandMaterials1[0]});
        knifeController->sandMeshes.emplace_back(meshGo);
        knifeController->slices.emplace_back(slice);

        auto* group = GameObject::Create("Colliders" + std::to_string(k), block->transform());
        group->transform()->SetLocalPosition({0, 0, z});
        group->SetLayer(kTriggerLayer);
        for (const Band& band : kBands) {
            auto* cut = GameObject::Create(band.name, group->transform());
            cut->SetLayer(kTriggerLayer);
            cut->transform()->SetLocalPosition({0, (band.bottom + band.top) * 0.5f, 0});
            auto* box = cut->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({kBlockWidth + 0.4f, band.top - band.bottom, 0.4f});
            box->SetEnabled(false);
            auto* controller = cut->AddComponent<SandController>();
            for (int i : band.bones) controller->bones.emplace_back(bones[i]->gameObject());
            controller->SetEnabled(false);
        }
        group->SetActive(false);
        knifeController->bonesCollider.emplace_back(group);
    }
    block->SetActive(false);
    knifeController->sandObject = block;

    // The block's outer trigger: from in front of the first slice to behind the last.
    auto* outer = GameObject::Create("SandParent", scene);
    outer->SetLayer(kTriggerLayer);
    const float front = -17.05f, back = kFrontSliceZ + kSliceDepth * (kSlices - 0.5f);
    outer->transform()->SetLocalPosition({0, kBlockHeight * 0.5f, (front + back) * 0.5f});
    auto* outerBox = outer->AddComponent<engine::BoxCollider>();
    outerBox->SetIsTrigger(true);
    outerBox->SetSize({kBlockWidth + 0.6f, kBlockHeight, back - front});
    outer->AddComponent<NextSlice>();
    knifeController->sandparent = outer;

    // A long blade across the block and a wooden handle.
    auto* model = GameObject::Create("KnifeModel", knifeRoot->transform());
    model->SetTag("Knife");
    model->transform()->SetLocalScale(Vector3::one * 0.25f);
    const Color steel(0.82f, 0.85f, 0.9f);
    kit::MeshPart(model->transform(), "Blade", Meshes::Box({12.f, 2.6f, 0.12f}), Lit(steel, 0.95f),
                  {.at = {-0.8f, 1.3f, 0}});
    kit::MeshPart(model->transform(), "Edge", Meshes::Box({12.f, 0.45f, 0.06f}), Lit(Color(0.95f, 0.97f, 1.f), 1.f),
                  {.at = {-0.8f, 0.22f, 0}});
    kit::MeshPart(model->transform(), "Bolster", Meshes::Box({0.6f, 1.4f, 0.5f}), Lit(Color(0.6f, 0.62f, 0.66f), 0.8f),
                  {.at = {5.5f, 1.9f, 0}});
    kit::MeshPart(model->transform(), "Handle", Meshes::Capsule(0.5f, 2.f, 16, 4), Lit(Color(0.35f, 0.2f, 0.1f), 0.4f),
                  {.at = {8.3f, 2.0f, 0}, .turn = Quaternion::Euler(0, 0, 90), .scale = {1.0f, 2.6f, 0.8f}});
    for (float x : {7.4f, 8.6f, 9.8f})
        kit::MeshPart(model->transform(), "Rivet", Meshes::Cylinder(0.5f, 2.f, 10), Lit(Color(0.85f, 0.8f, 0.6f), 0.9f),
                      {.at = {x, 2.0f, -0.42f}, .turn = Quaternion::Euler(90, 0, 0), .scale = {0.22f, 0.05f, 0.22f}});
    // What touches and cuts: the middle of the blade from its edge up. A box as long and tall as the
    // blade would reach, tilted, into the slice's upper colliders from the bottom of the slice.
    auto* knifeBox = model->AddComponent<engine::BoxCollider>();
    knifeBox->SetIsTrigger(true);
    knifeBox->SetCenter({0, 1.1f, 0});
    knifeBox->SetSize({6.4f, 2.2f, 0.4f});
    // What the finger takes: the whole knife, handle to tip. Its own tag keeps it out of the cut.
    auto* grip = GameObject::Create("Grip", model->transform());
    grip->SetTag("KnifeGrip");
    auto* gripBox = grip->AddComponent<engine::BoxCollider>();
    gripBox->SetIsTrigger(true);
    gripBox->SetCenter({2.05f, 1.3f, 0});
    gripBox->SetSize({18.2f, 2.9f, 1.2f});
    model->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    knifeController->knife = model;

    auto sound = [&](const char* name, std::shared_ptr<engine::AudioClip> clip) {
        auto* go = GameObject::Create(name, scene);
        auto* src = kit::AddSound(go, std::move(clip));
        return src;
    };
    engine::synth::SquishParams scrape;
    scrape.seconds = 0.22f;
    scrape.frequency = 420;
    scrape.wetness = 0.12f;
    scrape.volume = 0.55f;
    knifeController->foamcutting = sound("FoamCutting", engine::synth::Squish(scrape, "SandCut"));
    engine::synth::ClickParams tick;
    tick.frequency = 2400;
    tick.seconds = 0.05f;
    tick.volume = 0.5f;
    knifeController->knifeHit = sound("KnifeHit", engine::synth::Click(tick, "KnifeHit"));
    engine::synth::ThumpParams thud;
    thud.frequency = 60;
    thud.noise = 0.7f;
    thud.seconds = 0.35f;
    knifeController->sandHitonFloor = sound("SandHit", engine::synth::Thump(thud, "SandThud"));

    auto* dragger = GameObject::Create("Dragger", scene);
    dragger->AddComponent<RaycastDragger>()->m_layer = 1 << 20;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    (void)canvas;
    return root;
}

// A knife slicing a pink block of sand, the cut slice curling away.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.98f, 0.92f, 0.86f), Color(0.93f, 0.78f, 0.7f));
    const Color pink(0.98f, 0.58f, 0.72f), deep(0.86f, 0.46f, 0.6f), steel(0.85f, 0.88f, 0.93f);
    p.RoundedRect({0.5f, 0.16f}, {0.4f, 0.03f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.Polygon({{0.3f, 0.19f}, {0.78f, 0.19f}, {0.78f, 0.6f}, {0.3f, 0.6f}},
              Paint::Linear({0, 0.6f}, pink, {0, 0.19f}, deep), 0.02f);
    p.Polygon({{0.3f, 0.6f}, {0.78f, 0.6f}, {0.86f, 0.68f}, {0.38f, 0.68f}}, Paint::Solid(Color(1.f, 0.7f, 0.8f)),
              0.02f);
    p.Polygon({{0.78f, 0.19f}, {0.86f, 0.27f}, {0.86f, 0.68f}, {0.78f, 0.6f}}, Paint::Solid(deep * 0.9f), 0.01f);
    p.Polygon({{0.12f, 0.19f}, {0.28f, 0.19f}, {0.26f, 0.44f}, {0.12f, 0.33f}},
              Paint::Linear({0, 0.44f}, pink, {0, 0.19f}, deep), 0.03f);
    p.Polygon({{0.26f, 0.46f}, {0.26f, 0.86f}, {0.31f, 0.86f}, {0.31f, 0.46f}},
              Paint::Linear({0.26f, 0}, steel, {0.31f, 0}, Color(0.6f, 0.63f, 0.68f)), 0.005f);
    p.RoundedRect({0.285f, 0.9f}, {0.03f, 0.07f}, 0.02f, Paint::Solid(Color(0.35f, 0.2f, 0.1f)));
    for (int i = 0; i < 8; ++i)
        p.Circle({0.14f + 0.03f * i, 0.21f + 0.02f * (i % 3)}, 0.012f, Paint::Solid(Color(1.f, 0.75f, 0.85f, 0.8f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Sand Cutting",
    .build = BuildSandCutting,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::sandcutting
