// The hydraulic press's tree and its designer data: the press frame, the head, the four items (a
// fruit, a can, a toy duck and a bottle, each a mesh of several submeshes), the dust burst, the
// sounds, the camera that shakes, the home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "games/common/builders.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/toys/hydraulicpress/hydraulic_press.h"

namespace games::hydraulicpress {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// ---------------------------------------------------------------- meshes

// Parts placed into one mesh, one submesh per material.
struct ItemMesh {
    // Parallel arrays: vertex i has normal i. All submeshes index into this one pool.
    std::vector<Vector3> v, n;
    std::vector<std::vector<int>> subs;

    // The number of submeshes is fixed here; the sub passed to Add has to be below it and is not
    // checked.
    explicit ItemMesh(int submeshes) : subs(submeshes) {}

    void Add(const Mesh& part, int sub, Vector3 at = Vector3::zero, Quaternion turn = Quaternion::identity,
             Vector3 scale = Vector3::one, bool inward = false) {
        // The part's indices count from zero, so they are shifted by the number of vertices
        // already in the pool.
        const int base = static_cast<int>(v.size());
        const auto& pv = part.vertices();
        const auto& pn = part.normals();
        for (size_t i = 0; i < pv.size(); ++i) {
            // Scale first, then turn, then move, so a part is stretched along its own axes before
            // it is tilted.
            v.push_back(at + turn * Vector3::Scale(pv[i], scale));
            Vector3 nn = i < pn.size() ? pn[i] : Vector3::up;
            // Normals are divided by the scale so they stay perpendicular to a stretched surface:
            // (1, 1, 0) on a part scaled (1, 0.5, 1) becomes (1, 2, 0) before it is normalised. No
            // scale component may be zero.
            nn = (turn * Vector3(nn.x / scale.x, nn.y / scale.y, nn.z / scale.z)).normalized();
            n.push_back(inward ? -nn : nn);
        }
        std::vector<int> tris = part.triangles();
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Swapping two corners reverses the winding, which keeps the triangle in agreement
            // with the normal flipped above.
            if (inward) std::swap(b, c);
            subs[sub].insert(subs[sub].end(), {base + a, base + b, base + c});
        }
    }

    std::shared_ptr<Mesh> Build(const char* name) {
        // The arrays are moved into the mesh, so an ItemMesh can be built once and is spent
        // afterwards.
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetSubMeshCount(static_cast<int>(subs.size()));
        for (size_t s = 0; s < subs.size(); ++s) m->SetTriangles(std::move(subs[s]), static_cast<int>(s));
        // BuildItem sizes the item's collider from these bounds.
        m->RecalculateBounds();
        return m;
    }
};

std::shared_ptr<Mesh> Revolved(std::vector<Vector2> profile, int segments, bool caps = false) {
    // Profile points are (radius, height) pairs. The closed shapes run from the axis at the
    // bottom, out and up, and back to the axis at the top.
    return Meshes::Revolve(profile, segments, caps);
}

// A flat leaf in the xy plane, seen from both sides.
std::shared_ptr<Mesh> Leaf() {
    std::vector<Vector3> v{{0, 0, 0}};
    std::vector<Vector3> n{{0, 0, -1}};
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, a = t * 2 * engine::Mathf::PI;
        // One trip round the outline: along goes from 0 at the stalk to 1 at the tip (i = 5) and
        // back, while the sine puts the first half at positive x and the second at negative x. The
        // factor 1.2 - along makes the leaf widest nearer the stalk.
        float along = 0.5f - 0.5f * std::cos(a);
        float width = 0.45f * std::sin(a) * (1.2f - along);
        v.push_back({width, along, 0});
        n.push_back({0, 0, -1});
    }
    std::vector<int> tri;
    // A fan around vertex 0 with each triangle listed in both windings, so the leaf shows from
    // either side. There are 11 outline points, so i + 1 ends at 11, the last vertex.
    for (int i = 1; i <= steps; ++i) tri.insert(tri.end(), {0, i, i + 1, 0, i + 1, i});
    auto m = std::make_shared<Mesh>();
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetTriangles(tri);
    return m;
}

std::shared_ptr<Mesh> AppleMesh() {
    // Submesh 0 is the skin, 1 the stem and 2 the leaf; the material list in the Apple row of
    // looks follows this order.
    ItemMesh m(3);
    // Both ends lie deeper than their surroundings (0.07 against 0.02 below, 0.86 against 0.97
    // above), which gives the apple its hollows.
    std::vector<Vector2> skin{{0.f, 0.07f},   {0.12f, 0.03f}, {0.3f, 0.02f},  {0.43f, 0.09f},
                              {0.51f, 0.23f}, {0.54f, 0.43f}, {0.51f, 0.63f}, {0.45f, 0.8f},
                              {0.34f, 0.93f}, {0.2f, 0.97f},  {0.08f, 0.9f},  {0.f, 0.86f}};
    m.Add(*Revolved(skin, 18), 0);
    m.Add(*Meshes::Cylinder(0.5f, 2.f, 8), 1, {0.02f, 0.98f, 0}, Quaternion::Euler(0, 0, -12), {0.05f, 0.1f, 0.05f});
    m.Add(*Leaf(), 2, {0.05f, 1.0f, 0}, Quaternion::Euler(20, 30, -55), {0.35f, 0.35f, 0.35f});
    return m.Build("Apple");
}

std::shared_ptr<Mesh> CanMesh() {
    ItemMesh m(3);
    m.Add(*Revolved({{0.29f, 0.f}, {0.36f, 0.07f}, {0.36f, 0.35f}}, 24), 0);
    // The printed band has the same radius as the walls and shares its end heights, 0.35 and 0.72,
    // with them, so the can closes without a step although the band is a different submesh.
    m.Add(*Revolved({{0.36f, 0.35f}, {0.36f, 0.72f}}, 24), 1);
    m.Add(*Revolved({{0.36f, 0.72f}, {0.36f, 1.02f}, {0.3f, 1.1f}}, 24), 0);
    m.Add(*Revolved({{0.3f, 1.1f}, {0.31f, 1.13f}, {0.28f, 1.12f}, {0.f, 1.1f}}, 24), 2);
    // The bottom is listed from the axis outward, as the bottoms of the apple and the bottle are,
    // so it is wound the same way.
    m.Add(*Revolved({{0.f, 0.03f}, {0.29f, 0.f}}, 24), 2);
    m.Add(*Meshes::Box({0.14f, 0.015f, 0.24f}), 2, {0.f, 1.125f, -0.05f});
    return m.Build("Can");
}

std::shared_ptr<Mesh> DuckMesh() {
    ItemMesh m(3);
    auto ball = Meshes::Sphere(0.5f, 12, 8);
    // The ball has radius 0.5, so the body spans heights 0 to 0.72 and rests on the spawn point.
    // The head begins at 0.6 and sinks into it; beak and eyes lie towards -z, the side the camera
    // is on.
    m.Add(*ball, 0, {0, 0.36f, 0.05f}, Quaternion::identity, {0.95f, 0.72f, 1.15f});
    m.Add(*ball, 0, {0, 0.86f, -0.16f}, Quaternion::identity, {0.52f, 0.52f, 0.52f});
    m.Add(*Meshes::Cone(0.5f, 1.f, 10), 0, {0, 0.5f, 0.6f}, Quaternion::Euler(-60, 0, 0), {0.3f, 0.3f, 0.3f});
    m.Add(*ball, 1, {0, 0.8f, -0.42f}, Quaternion::Euler(10, 0, 0), {0.26f, 0.09f, 0.22f});
    m.Add(*Meshes::Sphere(0.5f, 8, 6), 2, {-0.13f, 0.95f, -0.36f}, Quaternion::identity, {0.08f, 0.09f, 0.08f});
    m.Add(*Meshes::Sphere(0.5f, 8, 6), 2, {0.13f, 0.95f, -0.36f}, Quaternion::identity, {0.08f, 0.09f, 0.08f});
    return m.Build("Duck");
}

std::shared_ptr<Mesh> BottleMesh() {
    ItemMesh m(3);
    m.Add(*Revolved({{0.f, 0.02f}, {0.26f, 0.f}, {0.3f, 0.04f}, {0.3f, 0.24f}}, 20), 0);
    // The label fills the gap left in the glass between heights 0.24 and 0.56, and is 0.002 wider
    // so that it covers the seams.
    m.Add(*Revolved({{0.302f, 0.24f}, {0.302f, 0.56f}}, 20), 1);
    m.Add(*Revolved({{0.3f, 0.56f}, {0.3f, 0.68f}, {0.25f, 0.82f}, {0.14f, 0.94f}, {0.11f, 1.03f}, {0.11f, 1.14f}}, 20),
          0);
    // Starts at 1.12, below the neck's end at 1.14, so the cap hides the open top of the glass.
    m.Add(*Revolved({{0.125f, 1.12f}, {0.125f, 1.2f}, {0.f, 1.21f}}, 16), 2);
    return m.Build("Bottle");
}

// ---------------------------------------------------------------- materials and textures

std::shared_ptr<engine::Material> Lit(Color colour, float gloss, std::shared_ptr<engine::Texture> texture = nullptr) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

// This helper has the same name as engine::Paint, which is why the drawing lambdas bring that type
// in with a local using. The drawing coordinates inside them are pixels.
std::shared_ptr<engine::Texture2D> Paint(int w, int h, const std::function<void(engine::Painter&)>& draw) {
    engine::Painter p(w, h, Color::white);
    draw(p);
    return p.ToTexture();
}

// Yellow and black warning stripes along the base's front.
std::shared_ptr<engine::Texture2D> HazardTexture() {
    return Paint(256, 64, [](engine::Painter& p) {
        using engine::Paint;
        p.RoundedRect({128, 32}, {128, 32}, 0, Paint::Solid(Color(0.98f, 0.78f, 0.1f)));
        // Each stripe is 16 pixels wide in a 32 pixel step and leans 32 to the right over the
        // height. Stripe -1 starts at x = -32 and reaches 0 to 16 at the far edge, so the count
        // has to begin below zero to fill that corner.
        for (int i = -2; i < 12; ++i) {
            float x = i * 32.f;
            p.Polygon({{x, 0}, {x + 16, 0}, {x + 48, 64}, {x + 32, 64}}, Paint::Solid(Color(0.1f, 0.1f, 0.1f)));
        }
    });
}

// A workshop wall: painted blocks with a darker skirting.
std::shared_ptr<engine::Texture2D> WallTexture() {
    return Paint(256, 256, [](engine::Painter& p) {
        using engine::Paint;
        p.RoundedRect({128, 128}, {128, 128}, 0,
                      Paint::Linear({0, 0}, Color(0.36f, 0.42f, 0.5f), {0, 256}, Color(0.5f, 0.58f, 0.66f)));
        for (int row = 0; row < 8; ++row)
            for (int col = -1; col < 5; ++col) {
                // Odd rows shift by half a block. There column -1 is centred on x = 0 and column 3
                // on x = 256, two halves that join when the wall repeats the texture.
                float x = col * 64.f + (row % 2) * 32.f + 32, y = row * 32.f + 16;
                p.RoundedRect({x, y}, {29, 13}, 4,
                              Paint::Solid(Color(1, 1, 1, 0.06f + 0.03f * ((row * 7 + col * 3) % 3))));
            }
    });
}

std::shared_ptr<engine::Texture2D> FloorTexture() {
    return Paint(256, 256, [](engine::Painter& p) {
        using engine::Paint;
        p.RoundedRect({128, 128}, {128, 128}, 0, Paint::Solid(Color(0.55f, 0.55f, 0.53f)));
        for (int i = 0; i < 4; ++i) {
            p.Line({i * 64.f, 0}, {i * 64.f, 256}, 2, Paint::Solid(Color(0.4f, 0.4f, 0.38f)));
            p.Line({0, i * 64.f}, {256, i * 64.f}, 2, Paint::Solid(Color(0.4f, 0.4f, 0.38f)));
        }
        for (int i = 0; i < 40; ++i) {
            // The spots are scattered by fixed arithmetic, so the floor looks the same on each
            // run. 97 shares no factor with 256, so the 40 spots all get different x values.
            float x = static_cast<float>((i * 97) % 256), y = static_cast<float>((i * 61 + 17) % 256);
            p.Circle({x, y}, 3.f + (i % 4), Paint::Solid(Color(0.3f, 0.3f, 0.28f, 0.18f)), 3);
        }
    });
}

// A box collider fitted to the part's mesh.
engine::BoxCollider* Solid(GameObject* go) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    // The part must already have a MeshFilter with a mesh. Centre and size are in the mesh's own
    // units.
    engine::Bounds b = go->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
    box->SetCenter(b.center);
    box->SetSize(b.size());
    return box;
}

// ---------------------------------------------------------------- sounds

struct Layer {
    // The offset at is in seconds. Gain sets a layer's loudness against the others, since Mix
    // levels the sum afterwards.
    std::shared_ptr<engine::AudioClip> clip;
    float at = 0;
    float gain = 1;
};

// Layers mixed into one clip, its peak at volume.
std::shared_ptr<engine::AudioClip> Mix(std::string name, const std::vector<Layer>& layers, float volume) {
    const int rate = engine::synth::kSampleRate;
    size_t length = 0;
    // The clip lasts until the latest layer ends: one of 0.5 s at 0 and one of 0.1 s at 0.45 give
    // 0.55 s. The start is rounded down exactly as in the loop below, which keeps start + i inside
    // the buffer.
    for (const Layer& l : layers) length = std::max(length, static_cast<size_t>(l.at * rate) + l.clip->data().size());
    std::vector<float> out(length, 0.f);
    for (const Layer& l : layers) {
        size_t start = static_cast<size_t>(l.at * rate);
        const auto& d = l.clip->data();
        // Samples are added one for one, so the layers have to be mono clips at the synth's rate.
        for (size_t i = 0; i < d.size(); ++i) out[start + i] += d[i] * l.gain;
    }
    // Starts just above zero so that silent layers, or none at all, do not lead to a division by
    // zero.
    float peak = 1e-6f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A sum that peaks at 1.6 with volume 0.8 is halved; a quiet sum is raised in the same way.
    for (float& s : out) s *= volume / peak;
    return engine::AudioClip::FromSamples(std::move(name), std::move(out), 1, rate);
}

std::shared_ptr<engine::AudioClip> PressDownSound() {
    engine::synth::ToneParams hum;
    hum.frequency = 95;
    hum.endFrequency = 62;
    // A little longer than the head's way down, which takes 0.4 seconds at the default distance
    // and speed.
    hum.seconds = 0.5f;
    hum.wave = engine::synth::Wave::Saw;
    hum.envelope = {0.02f, 0.1f, 0.8f, 0.12f};
    engine::synth::WhooshParams hiss;
    hiss.seconds = 0.45f;
    hiss.lowHz = 600;
    hiss.highHz = 3000;
    return Mix("PressDown", {{engine::synth::Tone(hum), 0, 0.55f}, {engine::synth::Whoosh(hiss), 0, 0.7f}}, 0.6f);
}

std::shared_ptr<engine::AudioClip> CrunchSound(uint32_t seed) {
    engine::synth::ThumpParams knock;
    knock.frequency = 70;
    knock.noise = 0.6f;
    knock.seed = seed;
    std::vector<Layer> layers{{engine::synth::Thump(knock), 0, 1}};
    for (int i = 0; i < 5; ++i) {
        engine::synth::ClickParams c;
        c.frequency = 1400.f + 300.f * i;
        c.seconds = 0.03f;
        c.seed = seed + i;
        // The extra 4 ms on odd clicks makes the rhythm uneven: starts at 0, 16, 24, 40 and 48 ms.
        layers.push_back({engine::synth::Click(c), 0.012f * i + 0.004f * (i % 2), 0.6f});
    }
    return Mix("Crunch", layers, 0.85f);
}

std::shared_ptr<engine::AudioClip> SplatSound() {
    engine::synth::SquishParams wet;
    wet.wetness = 0.95f;
    wet.frequency = 210;
    wet.seconds = 0.4f;
    engine::synth::ThumpParams knock;
    knock.frequency = 85;
    knock.noise = 0.2f;
    return Mix("Splat", {{engine::synth::Thump(knock), 0, 0.8f}, {engine::synth::Squish(wet), 0.01f, 1}}, 0.85f);
}

std::shared_ptr<engine::AudioClip> MetalSound() {
    std::vector<Layer> layers;
    engine::synth::ThumpParams knock;
    knock.frequency = 120;
    knock.noise = 0.5f;
    layers.push_back({engine::synth::Thump(knock), 0, 0.7f});
    for (int i = 0; i < 7; ++i) {
        engine::synth::ClickParams c;
        // Cycles through 2600, 3050 and 3500, so neighbouring clicks differ in pitch.
        c.frequency = 2600.f + 450.f * (i % 3);
        c.seconds = 0.04f;
        c.seed = 40 + i;
        layers.push_back({engine::synth::Click(c), 0.018f * i, 0.5f});
    }
    engine::synth::ToneParams ring;
    ring.frequency = 1750;
    ring.seconds = 0.35f;
    ring.envelope = {0.001f, 0.05f, 0.3f, 0.25f};
    layers.push_back({engine::synth::Tone(ring), 0, 0.18f});
    return Mix("CanCrush", layers, 0.8f);
}

std::shared_ptr<engine::AudioClip> GlassSound() {
    std::vector<Layer> layers;
    for (int i = 0; i < 12; ++i) {
        engine::synth::ClickParams c;
        c.frequency = 4200.f + 700.f * ((i * 5) % 4);
        c.seconds = 0.03f + 0.01f * (i % 3);
        c.seed = 70 + i;
        // Odd clicks come 10 ms later, and the gain falls from 1 to 0.34 at the twelfth, so the
        // shatter thins out.
        layers.push_back({engine::synth::Click(c), 0.022f * i + 0.01f * ((i * 3) % 2), 1.f - 0.06f * i});
    }
    for (int i = 0; i < 3; ++i) {
        engine::synth::ToneParams tinkle;
        tinkle.frequency = 3100.f + 900.f * i;
        tinkle.seconds = 0.25f;
        tinkle.envelope = {0.001f, 0.04f, 0.2f, 0.18f};
        // Three rising notes, 3100, 4000 and 4900, enter at 0.05, 0.11 and 0.17 seconds while the
        // clicks are still going.
        layers.push_back({engine::synth::Tone(tinkle), 0.05f + 0.06f * i, 0.25f});
    }
    return Mix("GlassBreak", layers, 0.75f);
}

std::shared_ptr<engine::AudioClip> SqueakSound() {
    engine::synth::ToneParams squeak;
    squeak.frequency = 900;
    squeak.endFrequency = 1500;
    squeak.seconds = 0.22f;
    squeak.vibratoHz = 30;
    squeak.vibratoSemitones = 1.5f;
    squeak.wave = engine::synth::Wave::Triangle;
    engine::synth::PopParams pop;
    pop.frequency = 300;
    return Mix(
        "DuckSqueak",
        {{engine::synth::Tone(squeak), 0, 0.7f}, {engine::synth::Pop(pop), 0.0f, 0.8f}, {CrunchSound(90), 0.02f, 0.6f}},
        0.8f);
}

// ---------------------------------------------------------------- the tree

struct ItemLook {
    const char* name;
    // A function, so the mesh is made when BuildItem calls it; sound below works the same way.
    std::shared_ptr<Mesh> (*mesh)();
    float scale;
    // One entry for each submesh, in the mesh builder's order. GenerateChunks looks materials up
    // by submesh number, so the fragments take their colours from this list too.
    std::vector<std::pair<Color, float>> materials;  // colour and gloss per submesh
    std::shared_ptr<engine::AudioClip> (*sound)();
};

GameObject* BuildItem(engine::Transform* holder, const ItemLook& look) {
    auto* item = GameObject::Create(look.name, holder);
    item->transform()->SetLocalScale(Vector3::one * look.scale);
    auto mesh = look.mesh();
    item->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    std::vector<std::shared_ptr<engine::Material>> mats;
    for (auto [colour, gloss] : look.materials) mats.push_back(Lit(colour, gloss));
    item->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(mats);
    // A trigger: a new item must not shove the last one's fragments, still resting where it appears,
    // into the anvil.
    auto* box = item->AddComponent<engine::BoxCollider>();
    // The bounds are in unscaled mesh units; the item's own scale applies to the box as it does to
    // the mesh.
    box->SetCenter(mesh->bounds().center);
    box->SetSize(mesh->bounds().size());
    box->SetIsTrigger(true);
    auto* crushable = item->AddComponent<CrushableItem>();
    // Half the default, so fragments get an impulse between 3.5 and 6.5 and stay nearer the press.
    crushable->impulseStrength = 5.f;
    crushable->breakClip = look.sound();
    return item;
}

engine::ParticleSystem* DustBurst(engine::Transform* parent, Vector3 at) {
    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(0.5f, 1.1f);
    look.speed = engine::MinMaxCurve(1.2f, 3.5f);
    look.size = engine::MinMaxCurve(0.12f, 0.4f);
    look.colour = engine::MinMaxGradient(Color(0.95f, 0.92f, 0.85f, 0.8f), Color(0.75f, 0.7f, 0.62f, 0.6f));
    look.gravity = 0.35f;
    look.maxParticles = 80;
    look.count = engine::MinMaxCurve(36.f, 48.f);
    look.radius = 0.5f;
    look.growTo = 1.6f;
    look.fadeKey = {0.7f, 0.5f};
    // Stays off until BreakItem switches it on, so no dust appears when the game opens.
    look.active = false;
    return kit::AddPuffBurst(parent, "BreakParticles", at, look);
}

GameObject* BuildHydraulicPress(engine::TemplateBuilder& b) {
    auto* root = b.Object("HydraulicPress");
    auto* scene = root->transform();

    auto* lighting =
        kit::SceneLighting(root, Color(0.78f, 0.8f, 0.86f), Color(0.55f, 0.55f, 0.58f), Color(0.3f, 0.28f, 0.26f));
    auto* sunGo = GameObject::Create("Sun", scene);
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(38, -28, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1.f, 0.96f, 0.9f);
    sun->intensity = 0.85f;
    lighting->sun = sun;

    auto* rig = GameObject::Create("CameraRig", scene);
    // The rig carries the framing and the camera below it stays at local zero. The shake moves the
    // camera alone and puts it back to zero, so the view can be changed here without touching the
    // shake.
    rig->transform()->SetLocalPosition({0, 3.3f, -12.5f});
    rig->transform()->SetLocalRotation(Quaternion::Euler(6, 0, 0));
    auto* camGo = GameObject::Create("Main Camera", rig->transform());
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 42;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.3f, 0.36f, 0.44f);
    cam->depth = 1;
    cam->farClipPlane = 60;

    // The workshop.
    Solid(kit::MeshPart(scene, "Floor", Meshes::Box({24, 1, 24}), Lit(Color::white, 0.05f, FloorTexture()),
                        {.at = {0, -1.f, 4}}));
    auto wallMat = Lit(Color::white, 0.f, WallTexture());
    // Repeats the painted blocks 4 times across and 3 times up the 24 by 14 wall.
    wallMat->SetMainTextureScale({4, 3});
    kit::MeshPart(scene, "Wall", Meshes::Quad(24, 14), wallMat, {.at = {0, 6.4f, 6.5f}});

    // The press frame.
    const Color red(0.78f, 0.12f, 0.1f), steel(0.55f, 0.58f, 0.62f), dark(0.2f, 0.21f, 0.23f);
    // Spans heights -0.5 to 0: its foot stands on the top of the floor, and its top is the zero
    // level from which the press is measured.
    auto* base =
        kit::MeshPart(scene, "Base", Meshes::Box({3.1f, 0.5f, 2.0f}), Lit(dark, 0.25f), {.at = {0, -0.25f, 0.1f}});
    Solid(base);
    // The base's front face is at z = -0.9; the stripes hang 0.005 before it so the two surfaces
    // do not flicker through each other.
    kit::MeshPart(scene, "Stripes", Meshes::Quad(3.1f, 0.22f), Lit(Color::white, 0.2f, HazardTexture()),
                  {.at = {0, -0.25f, -0.905f}});
    // The bolster's collider reaches down through the base: a thin plate alone lets a fragment
    // pressed into it by its neighbours be pushed out through its underside.
    auto* bolster =
        kit::MeshPart(scene, "Bolster", Meshes::Box({2.2f, 0.08f, 1.5f}), Lit(steel, 0.6f), {.at = {0, 0.f, 0.05f}});
    auto* bolsterBox = bolster->AddComponent<engine::BoxCollider>();
    // Reaches from -0.54 to 0.04: the upper side matches the visible plate, the lower one passes
    // the foot of the base.
    bolsterBox->SetCenter({0, -0.25f, 0});
    bolsterBox->SetSize({2.2f, 0.58f, 1.5f});
    for (float x : {-1.25f, 1.25f}) {
        // The cylinder is 2 high, so a scale of 2.3 gives 4.6, from the base's top at 0 into the
        // crown, which begins at 4.3.
        kit::MeshPart(scene, x < 0 ? "ColumnLeft" : "ColumnRight", Meshes::Cylinder(0.5f, 2.f, 20),
                      Lit(Color(0.82f, 0.84f, 0.86f), 0.9f), {.at = {x, 2.3f, 0.35f}, .scale = {0.26f, 2.3f, 0.26f}})
            ->AddComponent<engine::CapsuleCollider>();
        kit::MeshPart(scene, "Nut", Meshes::Cylinder(0.5f, 2.f, 6), Lit(dark, 0.4f),
                      {.at = {x, 0.08f, 0.35f}, .scale = {0.42f, 0.08f, 0.42f}});
    }
    auto* crown =
        kit::MeshPart(scene, "Crown", Meshes::Box({3.2f, 0.7f, 1.3f}), Lit(red, 0.45f), {.at = {0, 4.65f, 0.2f}});
    Solid(crown);
    kit::MeshPart(scene, "Cylinder", Meshes::Cylinder(0.5f, 2.f, 24), Lit(red, 0.45f),
                  {.at = {0, 5.75f, 0.2f}, .scale = {0.85f, 0.75f, 0.85f}});
    kit::MeshPart(scene, "Gauge", Meshes::Cylinder(0.5f, 2.f, 20), Lit(Color(0.95f, 0.95f, 0.92f), 0.6f),
                  {.at = {0.9f, 4.65f, -0.46f}, .turn = Quaternion::Euler(-90, 0, 0), .scale = {0.34f, 0.02f, 0.34f}});
    // The dial ends at z = -0.48 and the needle lies between -0.485 and -0.495, so it shows in
    // front.
    kit::MeshPart(scene, "Needle", Meshes::Box({0.02f, 0.13f, 0.01f}), Lit(Color(0.85f, 0.1f, 0.1f), 0.2f),
                  {.at = {0.9f, 4.68f, -0.49f}, .turn = Quaternion::Euler(0, 0, -35), .scale = Vector3::one});

    // The head, its ram and the guides that slide on the columns.
    auto* head =
        kit::MeshPart(scene, "PressHead", Meshes::Box({2.1f, 0.42f, 1.3f}), Lit(red, 0.45f), {.at = {0, 3.28f, 0.1f}});
    Solid(head);
    // Plate, ram and guides are children of the head, since the controller moves that one
    // transform.
    auto* h = head->transform();
    kit::MeshPart(h, "Plate", Meshes::Box({2.0f, 0.09f, 1.24f}), Lit(steel, 0.7f), {.at = {0, -0.25f, 0}});
    // Long enough for the full stroke: with the head down its top is at 4.38, still inside the
    // crown, and with the head up at 6.38, inside the cylinder that ends at 6.5.
    kit::MeshPart(h, "Ram", Meshes::Cylinder(0.5f, 2.f, 24), Lit(Color(0.9f, 0.92f, 0.95f), 1.f),
                  {.at = {0, 1.65f, 0.1f}, .scale = {0.36f, 1.45f, 0.36f}});
    // The same x as the columns, and the head's 0.1 plus 0.25 gives their z of 0.35, so the guides
    // stay centred on them while sliding.
    for (float x : {-1.25f, 1.25f})
        kit::MeshPart(h, "Guide", Meshes::Cylinder(0.5f, 2.f, 20), Lit(dark, 0.5f),
                      {.at = {x, 0, 0.25f}, .scale = {0.4f, 0.24f, 0.4f}});

    // A direct child of the scene, because SpawnNextItem puts new items under the controller's
    // parent; their chunks end up there as well.
    auto* machine = GameObject::Create("Machine", scene);
    auto* press = machine->AddComponent<HydraulicPressController>();
    press->pressHead = head->transform();
    auto* spawn = GameObject::Create("SpawnPoint", scene);
    // The height of the bolster's upper side, so an item stands on the plate.
    spawn->transform()->SetLocalPosition({0, 0.04f, 0});
    spawn->transform()->SetLocalRotation(Quaternion::Euler(0, 25, 0));
    press->spawnPoint = spawn->transform();
    press->breakParticlesPrefab = DustBurst(scene, {0, 0.35f, 0});
    // The camera, not its rig: Shake writes the local position, which is relative to the rig.
    press->shakeTarget = camGo->transform();

    auto* sfx = machine->AddComponent<engine::AudioSource>();
    sfx->playOnAwake = false;
    press->sfxSource = sfx;
    press->pressDownClip = PressDownSound();
    press->breakClip = CrunchSound(20);

    auto* holder = GameObject::Create("ItemTemplates", scene);
    const ItemLook looks[] = {
        {"Apple",
         AppleMesh,
         1.f,
         {{Color(0.8f, 0.08f, 0.1f), 0.75f}, {Color(0.4f, 0.25f, 0.12f), 0.1f}, {Color(0.3f, 0.65f, 0.2f), 0.3f}},
         SplatSound},
        {"SodaCan",
         CanMesh,
         0.9f,
         {{Color(0.1f, 0.45f, 0.85f), 0.8f}, {Color(0.97f, 0.97f, 0.97f), 0.6f}, {Color(0.78f, 0.8f, 0.83f), 0.95f}},
         MetalSound},
        {"RubberDuck",
         DuckMesh,
         0.85f,
         {{Color(1.f, 0.84f, 0.1f), 0.55f}, {Color(1.f, 0.5f, 0.08f), 0.5f}, {Color(0.05f, 0.05f, 0.06f), 0.9f}},
         SqueakSound},
        {"Bottle",
         BottleMesh,
         0.85f,
         {{Color(0.12f, 0.5f, 0.28f), 0.95f}, {Color(0.96f, 0.9f, 0.72f), 0.15f}, {Color(0.85f, 0.15f, 0.12f), 0.7f}},
         GlassSound},
    };
    for (const ItemLook& look : looks) press->itemPrefabs.push_back(BuildItem(holder->transform(), look));
    // Hides the four templates together; the copies are placed under the scene, outside this
    // holder.
    holder->SetActive(false);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    ui::LabelStyle hint;
    hint.color = Color(1, 1, 1, 0.85f);
    auto* label = ui::MakeLabel(canvas.rect, "Hint", ui::At({0.5f, 0}, {0, 250}, {900, 120}), "Tap to press", 64, hint);
    kit::KeepAboveBanner(label->rectTransform());
    return root;
}

// A red press head squashing an apple on a steel anvil.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    kit::IconBackground(p, Color(0.45f, 0.62f, 0.8f), Color(0.2f, 0.3f, 0.45f));
    const Color red(0.85f, 0.15f, 0.12f), deep(0.6f, 0.08f, 0.06f), steel(0.75f, 0.78f, 0.82f);
    p.RoundedRect({0.2f, 0.5f}, {0.04f, 0.34f}, 0.02f,
                  Paint::Linear({0.16f, 0}, steel, {0.24f, 0}, Color(0.5f, 0.52f, 0.56f)));
    p.RoundedRect({0.8f, 0.5f}, {0.04f, 0.34f}, 0.02f,
                  Paint::Linear({0.76f, 0}, steel, {0.84f, 0}, Color(0.5f, 0.52f, 0.56f)));
    p.RoundedRect({0.5f, 0.84f}, {0.38f, 0.07f}, 0.03f, Paint::Linear({0, 0.9f}, red, {0, 0.77f}, deep));
    p.RoundedRect({0.5f, 0.7f}, {0.06f, 0.08f}, 0.01f,
                  Paint::Linear({0.45f, 0}, Color(0.95f, 0.95f, 0.97f), {0.55f, 0}, Color(0.6f, 0.62f, 0.66f)));
    p.RoundedRect({0.5f, 0.56f}, {0.27f, 0.07f}, 0.03f, Paint::Linear({0, 0.62f}, red, {0, 0.49f}, deep));
    p.RoundedRect({0.5f, 0.16f}, {0.36f, 0.06f}, 0.02f,
                  Paint::Linear({0, 0.2f}, Color(0.35f, 0.36f, 0.4f), {0, 0.1f}, Color(0.15f, 0.16f, 0.18f)));
    p.Ellipse({0.5f, 0.32f}, {0.22f, 0.12f},
              Paint::Radial({0.44f, 0.37f}, 0.22f, Color(0.98f, 0.35f, 0.3f), Color(0.7f, 0.05f, 0.08f)));
    for (int i = 0; i < 6; ++i) {
        float a = 0.4f + i * 0.45f;
        // The sign swaps from drop to drop, which scatters them on both sides of the apple: the
        // first lands near (0.22, 0.33), the second near (0.70, 0.36).
        Vector2 c{0.5f + std::cos(a) * 0.3f * (i % 2 ? 1.f : -1.f), 0.3f + std::sin(a) * 0.08f};
        p.Circle(c, 0.025f, Paint::Solid(Color(0.9f, 0.15f, 0.15f)));
    }
}

}  // namespace

PLENIVO_GAME({
    .name = "Hydraulic Press",
    .build = BuildHydraulicPress,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::hydraulicpress
