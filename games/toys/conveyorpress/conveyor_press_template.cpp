// The conveyor press's two trees: the factory, the belt with its two scrolling strips, the press and
// its stroke, the items of every category (fruit, bottles, bricks, mud pots, stones and balls, each
// with its fragments, splat, juice and broken look), the category bar of the newer conveyor, the
// sounds, the home-tile icons and the registration of both tiles.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/toys/conveyorpress/conveyor_press.h"

namespace games::conveyorpress {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The frame, the strips, the bottom of the stroke, the end trigger and the start of the line are
// measured from this height. The press's rest height, the columns and the floor are fixed numbers,
// so a higher belt leaves less room between the tallest item and the raised press.
constexpr float kBeltTop = -0.5f;     // world y the items stand on
// The longest horizontal diagonal of an item's collider is about 1.47 (the watermelon, 1.2 by
// 0.84), so at 1.5 neighbours stay apart whatever way their bodies are turned. A wider item needs
// a wider spacing.
constexpr float kItemSpacing = 1.5f;  // between placed items, as appended ones are
// The placed line reaches 17 * 1.5 = 25.5 units back from its first item, about 21 seconds of belt
// at 1.2 units a second.
constexpr int kPlacedItems = 18;
// Both line scripts get their speed from here and kStripScale is derived from it (1.2 / 400 =
// 0.003), which keeps the strips and the items moving together. Setting a script's speed on its
// own would make items slide over the belt.
constexpr float kSpeed = 1.2f;
// The strips' parent scale: 400 strip units a second move as fast as the items.
constexpr float kStripScale = kSpeed / 400.f;

// ---------------------------------------------------------------- meshes

struct MeshParts {
    // Positions, normals and colours run in parallel, one entry per vertex, while t indexes into
    // them in threes. Add keeps the three equally long, even for a part that comes without
    // normals.
    std::vector<Vector3> v, n;
    std::vector<Color> c;
    std::vector<int> t;

    // Appends a part scaled first, then turned, then moved. The paint function, when given,
    // replaces the flat colour and is handed the part's own vertex before any of that, so its
    // thresholds are in the part's coordinates: for a sphere of radius 0.5 they run from -0.5 to
    // 0.5 whatever the scale.
    void Add(const Mesh& part, Vector3 at = Vector3::zero, Quaternion turn = Quaternion::identity,
             Vector3 scale = Vector3::one, Color colour = Color::white,
             const std::function<Color(Vector3)>& paint = {}) {
        // Taken before any vertex is pushed, because the part's indices count from its own first
        // vertex: after a part of 100 vertices, the next part's index 0 has to become 100.
        const int base = static_cast<int>(v.size());
        const auto& pv = part.vertices();
        const auto& pn = part.normals();
        for (size_t i = 0; i < pv.size(); ++i) {
            v.push_back(at + turn * Vector3::Scale(pv[i], scale));
            Vector3 nn = i < pn.size() ? pn[i] : Vector3::up;
            // Normals are divided by the scale, not multiplied, so that they stay at right angles
            // to a surface stretched unevenly; the length is then restored to one. No component of
            // the scale may be zero, and a mirroring scale would leave the triangles facing
            // inwards, as their order is copied unchanged.
            n.push_back((turn * Vector3(nn.x / scale.x, nn.y / scale.y, nn.z / scale.z)).normalized());
            c.push_back(paint ? paint(pv[i]) : colour);
        }
        for (int i : part.triangles()) t.push_back(base + i);
    }
    // Hands the arrays over to the mesh by moving them, which leaves the builder spent: use a
    // fresh MeshParts for the next mesh.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetColors(std::move(c));
        m->SetTriangles(std::move(t));
        return m;
    }
};

// A repeatable pseudo-random fraction between 0 and 1, the fractional part of a large multiple of
// a sine. The same point gives the same number, so shapes, speckles and scattered pieces come out
// alike whenever they are rebuilt, with no random state to carry around.
float Hash(Vector3 p) {
    float h = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f) * 43758.5453f;
    return h - std::floor(h);
}

// A lumpy ball: an ico-sphere pushed in and out by a hashed noise.
std::shared_ptr<Mesh> Lumpy(float bumps, uint32_t seed) {
    auto m = Meshes::IcoSphere(0.5f, 2);
    std::vector<Vector3> v = m->vertices();
    for (Vector3& p : v) {
        // Scaling by 3 and taking the floor sorts the vertices into cells a third of a unit wide,
        // and the seed shifts which cells they land in. Vertices at the same position share a cell
        // and so move together, which keeps the surface from cracking open.
        Vector3 q = p * 3.f + Vector3(seed * 1.7f, seed * 0.3f, seed * 2.1f);
        // The factor is centred on 1: with bumps at 0.35 it runs from 0.825 to 1.175, so the ball
        // keeps its average size.
        float k = 1.f + bumps * (Hash(Vector3(std::floor(q.x), std::floor(q.y), std::floor(q.z))) - 0.5f);
        p = p * k;
    }
    m->SetVertices(std::move(v));
    // The sphere's old normals no longer fit the displaced surface, so they are computed again
    // from the triangles.
    m->RecalculateNormals();
    return m;
}

// A curved tube along an arc: the banana.
std::shared_ptr<Mesh> Banana() {
    // This gives 15 rings of 11 vertices. The eleventh repeats the position of the first, so the
    // index arithmetic below can step to a + 1 without wrapping round.
    const int rings = 14, sides = 10;
    std::vector<Vector3> v, n;
    std::vector<int> t;
    for (int i = 0; i <= rings; ++i) {
        float u = static_cast<float>(i) / rings;
        // The arc runs from -1.05 to 1.05 radians about a centre at height 0.62, so the middle
        // hangs lowest (its centre line at 0.07) and both ends curve up to about 0.35.
        float a = (u - 0.5f) * 2.1f;
        Vector3 centre(std::sin(a) * 0.55f, 0.62f - std::cos(a) * 0.55f, 0);
        Vector3 along(std::cos(a), std::sin(a), 0);
        Vector3 side = Vector3::Cross(along, Vector3::forward).normalized();
        // The sine's argument stays between 0.06 and 0.94 of pi, so its value stays positive and
        // the fractional power is well defined. The radius goes from about 0.08 at the tips to
        // 0.185 in the middle.
        float r = 0.17f * std::pow(std::sin(engine::Mathf::PI * (0.06f + 0.88f * u)), 0.6f) + 0.015f;
        for (int j = 0; j <= sides; ++j) {
            float b = 2 * engine::Mathf::PI * j / sides;
            Vector3 dir = side * std::cos(b) + Vector3::forward * std::sin(b);
            v.push_back(centre + dir * r);
            n.push_back(dir);
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            // a and b are the same place on two neighbouring rings; the quad between them is split
            // into two triangles, 280 in all.
            int a = i * (sides + 1) + j, b = a + sides + 1;
            t.insert(t.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetTriangles(std::move(t));
    // The winding follows from the sweep; make it face out whatever it came out as.
    auto tri = m->triangles();
    const auto& vv = m->vertices();
    const auto& nn = m->normals();
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        // The cross product gives the direction the triangle faces. If it points against the
        // outward normal of its first corner, swapping the other two corners turns it round. The
        // work is done on a copy of the indices, which has to be set back on the mesh afterwards.
        Vector3 face = Vector3::Cross(vv[tri[k + 1]] - vv[tri[k]], vv[tri[k + 2]] - vv[tri[k]]);
        if (Vector3::Dot(face, nn[tri[k]]) < 0) std::swap(tri[k + 1], tri[k + 2]);
    }
    m->SetTriangles(tri);
    return m;
}

// Pass true for meshes whose colours were painted in through MeshParts, with white as the colour,
// and false for meshes that take their whole colour from the material. Every call makes a new
// material, so pieces that should share one must be handed the same pointer.
std::shared_ptr<engine::Material> Lit(Color colour, float gloss, bool vertexColours = true) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    if (vertexColours) m->EnableKeyword("VERTEX_COLOR");
    return m;
}

std::shared_ptr<engine::Material> Unlit(std::shared_ptr<engine::Texture> texture, Color tint = Color::white) {
    auto m = engine::Material::Create("Unlit/Texture");
    m->SetMainTexture(std::move(texture));
    m->SetColor(tint);
    return m;
}

// The transform values are local to the parent. Mesh and material are set as shared ones, so
// several objects can use the same pair, as the shards and fragments do; changing such a material
// later changes all of them.
GameObject* MeshObject(const std::string& name, engine::Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<engine::Material> material, Vector3 at = Vector3::zero,
                       Vector3 scale = Vector3::one, Quaternion turn = Quaternion::identity) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(turn);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// ---------------------------------------------------------------- item looks

struct Look {
    // A recipe that BuildItem turns into one template object. The name also becomes the name of
    // the item and of its placed copies.
    const char* name{};
    // The categories after fruit borrow fruit tags: bottles are "melon", bricks "kiwi", pots
    // "pineApple", stones "apple" and balls "orange". A tag therefore shows that something is an
    // item, but cannot tell a stone from an apple. A new tag also has to be added to the lists at
    // the top of both builders.
    const char* tag{};
    std::shared_ptr<Mesh> body{};  // standing on y = 0
    std::shared_ptr<engine::Material> material{};
    Vector3 size{};                                    // of the body's collider
    Color inside{};                                    // fragments' colour
    // With alpha 0 the splat sprite is invisible at any scale, and the particles take the inside
    // colour instead.
    Color juice{};                                     // splat and drops; alpha 0 for none
    // BuildItem calls both functions whenever it is asked for looks, and calling an empty
    // std::function throws, so a look for categories 2 to 6 must set both. Fruit leaves them empty
    // and is built without looks.
    std::function<void(engine::Transform*)> intact{};  // categories 2..6: the details that break
    std::function<void(engine::Transform*)> broken{};
};

// The outline is a list of radius and height pairs that starts and ends at radius 0, which closes
// the solid of revolution at both poles. The pear, strawberry, bottle and pot follow the same
// rule.
std::shared_ptr<Mesh> Apple() {
    MeshParts m;
    std::vector<Vector2> skin{{0.f, 0.05f},   {0.12f, 0.02f}, {0.28f, 0.02f}, {0.4f, 0.08f},
                              {0.47f, 0.22f}, {0.49f, 0.4f},  {0.46f, 0.58f}, {0.39f, 0.72f},
                              {0.27f, 0.8f},  {0.14f, 0.8f},  {0.f, 0.74f}};
    // The skin goes from dark to light red across x: at x = -0.33 the blend is 0, and at the
    // right-hand edge, x = 0.49, it is about 0.99.
    m.Add(*Meshes::Revolve(skin, 20), Vector3::zero, Quaternion::identity, Vector3::one, Color::white, [](Vector3 p) {
        return Color::Lerp(Color(0.75f, 0.08f, 0.1f), Color(0.95f, 0.35f, 0.2f),
                           std::clamp(p.x * 1.2f + 0.4f, 0.f, 1.f));
    });
    m.Add(*Meshes::Cylinder(0.5f, 2.f, 8), {0.02f, 0.84f, 0}, Quaternion::Euler(0, 0, -10), {0.05f, 0.09f, 0.05f},
          Color(0.35f, 0.22f, 0.1f));
    m.Add(*Meshes::Sphere(0.5f, 8, 6), {0.12f, 0.86f, 0}, Quaternion::Euler(0, 0, -40), {0.22f, 0.05f, 0.1f},
          Color(0.3f, 0.62f, 0.2f));
    return m.Build("Apple");
}

std::shared_ptr<Mesh> Orange() {
    MeshParts m;
    // The hash only darkens, to between 0.93 and 1 of the base colour, which gives a faint speckle
    // that differs from vertex to vertex.
    m.Add(*Meshes::Sphere(0.5f, 20, 14), {0, 0.44f, 0}, Quaternion::identity, {0.9f, 0.86f, 0.9f}, Color::white,
          [](Vector3 p) { return Color(0.98f, 0.55f, 0.08f) * (0.93f + 0.07f * Hash(p * 40.f)); });
    m.Add(*Meshes::Sphere(0.5f, 6, 4), {0, 0.87f, 0}, Quaternion::identity, {0.08f, 0.03f, 0.08f},
          Color(0.35f, 0.45f, 0.15f));
    return m.Build("Orange");
}

std::shared_ptr<Mesh> Pear() {
    MeshParts m;
    std::vector<Vector2> p{{0.f, 0.03f},  {0.2f, 0.01f},  {0.36f, 0.08f}, {0.43f, 0.22f}, {0.4f, 0.38f},
                           {0.3f, 0.52f}, {0.22f, 0.66f}, {0.19f, 0.8f},  {0.14f, 0.92f}, {0.f, 0.96f}};
    // The left side is the yellow one: at x = -0.43 the blend is 0.93 and at x = 0.43 it is 0.07.
    m.Add(*Meshes::Revolve(p, 18), Vector3::zero, Quaternion::identity, Vector3::one, Color::white, [](Vector3 q) {
        return Color::Lerp(Color(0.62f, 0.78f, 0.22f), Color(0.92f, 0.8f, 0.25f), std::clamp(0.5f - q.x, 0.f, 1.f));
    });
    m.Add(*Meshes::Cylinder(0.5f, 2.f, 8), {-0.02f, 1.0f, 0}, Quaternion::Euler(0, 0, 15), {0.04f, 0.08f, 0.04f},
          Color(0.35f, 0.22f, 0.1f));
    return m.Build("Pear");
}

std::shared_ptr<Mesh> Watermelon() {
    MeshParts m;
    m.Add(*Meshes::Sphere(0.5f, 24, 14), {0, 0.42f, 0}, Quaternion::identity, {1.2f, 0.84f, 0.84f}, Color::white,
          [](Vector3 p) {
              // The angle is taken round the long x axis, so the stripes run from end to end, and
              // the sine of x makes them wavy. The multiplier has to be a whole number: 8 gives
              // eight stripes that meet without a break where the angle jumps from pi to -pi.
              float a = std::atan2(p.z, p.y) * 8.f + std::sin(p.x * 9.f) * 0.9f;
              // A threshold above 0 makes the dark stripes narrower than the light ones, about 42
              // percent of the way round.
              return std::sin(a) > 0.25f ? Color(0.12f, 0.38f, 0.12f) : Color(0.35f, 0.62f, 0.25f);
          });
    return m.Build("Watermelon");
}

std::shared_ptr<Mesh> Strawberry() {
    MeshParts m;
    std::vector<Vector2> p{{0.f, 0.02f},  {0.12f, 0.06f}, {0.26f, 0.22f}, {0.36f, 0.44f},
                           {0.38f, 0.6f}, {0.32f, 0.72f}, {0.16f, 0.77f}, {0.f, 0.78f}};
    // Roughly 12 vertices in 100 pass the threshold and turn yellow as seeds. Their density
    // follows the number of vertices, so a finer mesh would show more and smaller ones.
    m.Add(*Meshes::Revolve(p, 18), Vector3::zero, Quaternion::identity, Vector3::one, Color::white,
          [](Vector3 q) { return Hash(q * 30.f) > 0.88f ? Color(1.f, 0.85f, 0.3f) : Color(0.88f, 0.1f, 0.14f); });
    // Five flattened spheres crossing at the stalk, 72 degrees apart. The right-hand rotation
    // applies first, so a leaf is tilted by 20 degrees and then turned to its place; the other way
    // round they would all tilt in one direction.
    for (int i = 0; i < 5; ++i)
        m.Add(*Meshes::Sphere(0.5f, 6, 4), {0, 0.78f, 0},
              Quaternion::Euler(0, i * 72.f, 0) * Quaternion::Euler(0, 0, 20), {0.34f, 0.04f, 0.12f},
              Color(0.2f, 0.55f, 0.18f));
    return m.Build("Strawberry");
}

std::shared_ptr<Mesh> BananaMesh() {
    // The sweep is passed through MeshParts to gain vertex colours. An x beyond 0.5 is reached
    // just on the outer side of the two ends, which makes the dark tips.
    MeshParts m;
    m.Add(*Banana(), Vector3::zero, Quaternion::identity, Vector3::one, Color::white,
          [](Vector3 p) { return std::fabs(p.x) > 0.5f ? Color(0.35f, 0.28f, 0.1f) : Color(0.98f, 0.85f, 0.25f); });
    return m.Build("Banana");
}

std::shared_ptr<Mesh> Bottle() {
    std::vector<Vector2> p{{0.f, 0.01f},   {0.26f, 0.f},  {0.3f, 0.05f}, {0.3f, 0.7f}, {0.24f, 0.9f},
                           {0.12f, 1.02f}, {0.1f, 1.12f}, {0.1f, 1.3f},  {0.f, 1.3f}};
    MeshParts m;
    m.Add(*Meshes::Revolve(p, 20));
    return m.Build("Bottle");
}

std::shared_ptr<Mesh> Pot() {
    std::vector<Vector2> p{{0.f, 0.f},   {0.28f, 0.f},  {0.4f, 0.15f},  {0.46f, 0.4f}, {0.42f, 0.65f},
                           {0.3f, 0.8f}, {0.34f, 0.9f}, {0.28f, 0.93f}, {0.f, 0.9f}};
    MeshParts m;
    m.Add(*Meshes::Revolve(p, 22));
    return m.Build("Pot");
}

// Shards: flat wedges lying about, for the broken looks.
void Shards(engine::Transform* parent, std::shared_ptr<engine::Material> material, int count, float size,
            uint32_t seed) {
    // A cone with three sides, flattened by the scale below, serves as a wedge; all shards of a
    // call share this mesh and the caller's material.
    auto shard = Meshes::Cone(0.5f, 1.f, 3);
    for (int i = 0; i < count; ++i) {
        // One number drives the offset, size and turn of a shard, and the seed gives callers
        // different layouts.
        float u = Hash(Vector3(static_cast<float>(seed), static_cast<float>(i), 1.f));
        // The row is centred on the parent: six shards of size 0.32 are spaced 0.288 apart, from
        // -0.72 to 0.72, and then shifted by up to a fifth of their size.
        float x = (i - (count - 1) * 0.5f) * size * 0.9f + (u - 0.5f) * size * 0.4f;
        MeshObject("Shard", parent, shard, material, {x, 0.04f, (u - 0.5f) * 0.4f},
                   Vector3(size, size * 0.35f, size * 0.6f) * (0.7f + 0.6f * u),
                   Quaternion::Euler(80.f * (u - 0.5f), 360.f * u, 90.f + 40.f * (u - 0.5f)));
    }
}

// Builds new meshes and materials on every call, so the caller should keep the result while it
// makes its items. The order matters, as a fruit's place in the list decides its turn and where it
// appears in the placed line.
std::vector<Look> FruitLooks() {
    return {
        {"Apple",
         "apple",
         Apple(),
         Lit(Color::white, 0.7f),
         {0.98f, 0.85f, 0.98f},
         Color(0.98f, 0.93f, 0.72f),
         Color(0.95f, 0.9f, 0.6f, 0.85f)},
        {"Orange",
         "orange",
         Orange(),
         Lit(Color::white, 0.45f),
         {0.9f, 0.88f, 0.9f},
         Color(1.f, 0.62f, 0.15f),
         Color(1.f, 0.6f, 0.1f, 0.85f)},
        {"Pear",
         "pear",
         Pear(),
         Lit(Color::white, 0.5f),
         {0.86f, 1.0f, 0.86f},
         Color(0.97f, 0.95f, 0.75f),
         Color(0.92f, 0.95f, 0.6f, 0.8f)},
        {"Watermelon",
         "waterMelon",
         Watermelon(),
         Lit(Color::white, 0.65f),
         {1.2f, 0.84f, 0.84f},
         Color(0.95f, 0.25f, 0.3f),
         Color(0.95f, 0.2f, 0.3f, 0.85f)},
        {"Strawberry",
         "strawberry",
         Strawberry(),
         Lit(Color::white, 0.6f),
         {0.76f, 0.8f, 0.76f},
         Color(0.95f, 0.3f, 0.35f),
         Color(0.85f, 0.05f, 0.15f, 0.85f)},
        {"Banana",
         "banana",
         BananaMesh(),
         Lit(Color::white, 0.45f),
         {1.2f, 0.7f, 0.4f},
         Color(0.98f, 0.95f, 0.78f),
         Color(0.98f, 0.95f, 0.75f, 0.8f)},
    };
}

// Returns two looks for a category from 2 to 6. Fruit, category 1, comes from FruitLooks; here any
// number without a case of its own ends up as balls.
std::vector<Look> CategoryLooks(int category) {
    std::vector<Look> looks;
    switch (category) {
        case 2:
            for (auto [name, glass] : {std::pair{"GreenBottle", Color(0.15f, 0.5f, 0.25f)},
                                       std::pair{"BrownBottle", Color(0.45f, 0.25f, 0.08f)}}) {
                // The body and the shards use the same glass. The broken function captures the
                // pointer by value, so the material lives as long as the look does.
                auto glassMat = Lit(glass, 0.95f, false);
                looks.push_back({name,
                                 "melon",
                                 Bottle(),
                                 glassMat,
                                 {0.62f, 1.3f, 0.62f},
                                 glass * 1.3f,
                                 Color(0, 0, 0, 0),
                                 [](engine::Transform* t) {
                                     // The label's radius, 0.3075, is just more than the bottle's
                                     // 0.3, so it wraps the glass instead of flickering in the
                                     // same surface.
                                     MeshObject("Label", t, Meshes::Cylinder(0.5f, 2.f, 20),
                                                Lit(Color(0.96f, 0.9f, 0.72f), 0.2f, false), {0, 0.42f, 0},
                                                {0.615f, 0.14f, 0.615f});
                                     MeshObject("Cap", t, Meshes::Cylinder(0.5f, 2.f, 14),
                                                Lit(Color(0.85f, 0.15f, 0.12f), 0.7f, false), {0, 1.3f, 0},
                                                {0.24f, 0.05f, 0.24f});
                                 },
                                 [glassMat](engine::Transform* t) {
                                     Shards(t, glassMat, 6, 0.32f, 3);
                                     MeshObject("Cap", t, Meshes::Cylinder(0.5f, 2.f, 14),
                                                Lit(Color(0.85f, 0.15f, 0.12f), 0.7f, false), {0.5f, 0.03f, -0.1f},
                                                {0.24f, 0.03f, 0.24f});
                                     MeshObject("Label", t, Meshes::Box(), Lit(Color(0.96f, 0.9f, 0.72f), 0.2f, false),
                                                {-0.1f, 0.03f, 0}, {0.7f, 0.04f, 0.3f}, Quaternion::Euler(0, 20, 4));
                                 }});
            }
            break;
        case 3:
            for (auto [name, clay] : {std::pair{"RedBrick", Color(0.72f, 0.28f, 0.18f)},
                                      std::pair{"YellowBrick", Color(0.82f, 0.62f, 0.35f)}}) {
                auto mat = Lit(clay, 0.15f, false);
                looks.push_back({name,
                                 "kiwi",
                                 Meshes::RoundedBox({1.1f, 0.5f, 0.55f}, 0.04f, 3),
                                 mat,
                                 {1.1f, 0.5f, 0.55f},
                                 clay,
                                 Color(0, 0, 0, 0),
                                 [](engine::Transform* t) {
                                     for (float x : {-0.3f, 0.f, 0.3f})
                                         MeshObject("Hole", t, Meshes::Cylinder(0.5f, 2.f, 12),
                                                    Lit(Color(0.25f, 0.1f, 0.08f), 0.f, false), {x, 0.5f, 0},
                                                    {0.14f, 0.005f, 0.14f});
                                 },
                                 [mat](engine::Transform* t) {
                                     // Four pieces in a row at x = -0.5, -0.17, 0.16 and 0.49,
                                     // alternating by 0.05 to the back and front, turned 25
                                     // degrees further each time and tilted by 0, 8, 16 and 0
                                     // degrees, so that they do not look like copies.
                                     for (int i = 0; i < 4; ++i)
                                         MeshObject("Piece", t, Meshes::RoundedBox({0.3f, 0.22f, 0.4f}, 0.03f, 2), mat,
                                                    {-0.5f + i * 0.33f, 0.11f, (i % 2) * 0.1f - 0.05f}, Vector3::one,
                                                    Quaternion::Euler(0, 25.f * i, 8.f * (i % 3)));
                                     Shards(t, mat, 4, 0.16f, 7);
                                 }});
            }
            break;
        case 4:
            for (auto [name, clay] :
                 {std::pair{"ClayPot", Color(0.75f, 0.4f, 0.22f)}, std::pair{"MudPot", Color(0.5f, 0.33f, 0.2f)}}) {
                auto mat = Lit(clay, 0.2f, false);
                looks.push_back({name,
                                 "pineApple",
                                 Pot(),
                                 mat,
                                 {0.92f, 0.93f, 0.92f},
                                 clay * 0.85f,
                                 Color(0, 0, 0, 0),
                                 [clay](engine::Transform* t) {
                                     MeshObject("Band", t, Meshes::Torus(0.5f, 0.04f, 24, 6),
                                                Lit(clay * 0.7f, 0.2f, false), {0, 0.45f, 0}, {0.92f, 0.6f, 0.92f});
                                 },
                                 [mat](engine::Transform* t) {
                                     MeshObject("Base", t, Meshes::Cylinder(0.5f, 2.f, 16), mat, {0, 0.05f, 0},
                                                {0.56f, 0.05f, 0.56f});
                                     Shards(t, mat, 6, 0.34f, 11);
                                 }});
            }
            break;
        case 5:
            for (auto [name, rock, seed] : {std::tuple{"GreyStone", Color(0.55f, 0.55f, 0.56f), 1u},
                                            std::tuple{"SandStone", Color(0.72f, 0.62f, 0.48f), 2u}}) {
                auto mat = Lit(rock, 0.1f, false);
                // The rubble reuses the stone's own mesh at about a third of its size, so both
                // seeds give broken looks that match their stone.
                auto lumps = Lumpy(0.35f, seed);
                looks.push_back(
                    {name,
                     "apple",
                     lumps,
                     mat,
                     {1.0f, 0.7f, 0.8f},
                     rock,
                     Color(0, 0, 0, 0),
                     [rock](engine::Transform* t) {
                         MeshObject("Moss", t, Meshes::Sphere(0.5f, 8, 6), Lit(Color(0.4f, 0.55f, 0.25f), 0.f, false),
                                    {0.15f, 0.6f, -0.2f}, {0.35f, 0.12f, 0.3f});
                     },
                     [mat, lumps](engine::Transform* t) {
                         for (int i = 0; i < 5; ++i)
                             MeshObject("Rubble", t, lumps, mat, {-0.55f + i * 0.27f, 0.1f, (i % 2) * 0.12f - 0.06f},
                                        Vector3(0.32f, 0.22f, 0.3f) * (0.8f + 0.1f * (i % 3)),
                                        Quaternion::Euler(0, 50.f * i, 0));
                     }});
                looks.back().body = lumps;
            }
            break;
        default:
            for (auto [name, a, b] : {std::tuple{"BeachBall", Color(0.95f, 0.2f, 0.2f), Color(0.2f, 0.45f, 0.95f)},
                                      std::tuple{"Basketball", Color(0.95f, 0.5f, 0.12f), Color(0.15f, 0.1f, 0.08f)}}) {
                MeshParts m;
                // Inside the paint function the name a is taken by an angle, so the two ball
                // colours go in under these names.
                Color ca = a, cb = b;
                // The name is a character pointer, so it is turned into a string to compare the
                // text and not the address.
                bool beach = std::string(name) == "BeachBall";
                m.Add(*Meshes::Sphere(0.5f, 24, 16), {0, 0.42f, 0}, Quaternion::identity, Vector3::one * 0.84f,
                      Color::white, [ca, cb, beach](Vector3 p) {
                          if (beach) {
                              float a = std::atan2(p.z, p.x);
                              // Sectors are 60 degrees wide and numbered from 0 to 5. Odd ones get
                              // the first colour, 2 and 4 the second and 0 yellow. An angle of
                              // exactly pi gives 6, which also comes out yellow, so the seam
                              // matches sector 0.
                              int sector =
                                  static_cast<int>(std::floor((a + engine::Mathf::PI) / (engine::Mathf::PI / 3)));
                              return std::fabs(p.y) > 0.46f ? Color::white
                                     : sector % 2           ? ca
                                                            : (sector % 3 ? cb : Color(1.f, 0.9f, 0.2f));
                          }
                          // The colour is chosen per vertex, so the dark lines appear where
                          // vertices fall within 0.025 of the two planes and blend out towards
                          // their neighbours.
                          return std::fabs(p.x) < 0.025f || std::fabs(p.y) < 0.025f ? cb : ca;
                      });
                auto mat = Lit(Color::white, beach ? 0.8f : 0.3f);
                auto ball = m.Build(name);
                looks.push_back({name,
                                 "orange",
                                 ball,
                                 mat,
                                 {0.84f, 0.84f, 0.84f},
                                 a,
                                 Color(0, 0, 0, 0),
                                 [](engine::Transform* t) {
                                     MeshObject("Shine", t, Meshes::Sphere(0.5f, 8, 6),
                                                engine::Material::Create("Unlit/Color"), {-0.16f, 0.66f, -0.38f},
                                                {0.12f, 0.08f, 0.02f});
                                 },
                                 [mat, ball](engine::Transform* t) {
                                     // The ball's mesh rests on its own origin, so squashing it to
                                     // a fifth flattens it towards the belt instead of shrinking
                                     // it in mid-air: 0.84 high becomes about 0.17, while the
                                     // sides spread.
                                     MeshObject("Flat", t, ball, mat, {0, -0.02f, 0}, {1.35f, 0.2f, 1.2f});
                                 }});
            }
            break;
    }
    return looks;
}

// ---------------------------------------------------------------- items

std::shared_ptr<engine::Sprite> SplatSprite() {
    // Kept under a key, so the items share one sprite instead of painting it again. It is plain
    // white, because the renderer's colour gives it the juice of its fruit.
    return engine::Assets::GetOrCreate<engine::Sprite>("conveyorpress/splat", [] {
        engine::Painter p(256, 160);
        p.UseUnits();
        const Color w(1, 1, 1, 1);
        p.Ellipse({0.5f, 0.3f}, {0.3f, 0.12f}, Paint::Solid(w));
        for (int i = 0; i < 9; ++i) {
            // Nine steps of 0.7 radians go almost once round, from 0.3 to 5.9. The reach cycles
            // through 0.30, 0.38 and 0.46, so the furthest drop still has its centre inside the
            // picture at x = 0.04.
            float a = i * 0.7f + 0.3f;
            Vector2 c{0.5f + std::cos(a) * (0.3f + 0.08f * (i % 3)), 0.3f + std::sin(a) * 0.16f};
            p.Circle(c, 0.025f + 0.012f * (i % 3), Paint::Solid(w));
            p.Line({0.5f, 0.3f}, c, 0.03f, Paint::Solid(w));
        }
        // 256 pixels over 1000 units: the splat grows to the item's size at a scale of 0.0015.
        return p.ToSprite(0.256f, {0.5f, 0.3f});
    });
}

std::shared_ptr<engine::Texture> DropTexture() {
    return engine::Shapes::RadialGradient(64, Color(1, 1, 1, 1), Color(1, 1, 1, 0))->texture();
}

// The order in which the children are created fixes their index, and the item layout is read by
// index, so a new part must not be slipped in between. The phase is the body's turn in degrees and
// also seeds the fragments' scatter.
GameObject* BuildItem(engine::Transform* parent, const Look& look, bool withLooks, float phase) {
    auto* item = GameObject::Create(look.name, parent);

    auto* body = MeshObject("Body", item->transform(), look.body, look.material);
    body->SetTag(look.tag);
    auto* box = body->AddComponent<engine::BoxCollider>();
    // Raised by half its height, the box runs from the item's origin up to size.y, so an item
    // placed at belt height has its collider standing on the belt.
    box->SetCenter({0, look.size.y * 0.5f, 0});
    box->SetSize(look.size);
    body->transform()->SetLocalRotation(Quaternion::Euler(0, phase, 0));

    auto* juiceGo = GameObject::Create("Juice", item->transform());
    juiceGo->transform()->SetLocalPosition({0, look.size.y * 0.5f, -0.2f});
    auto* ps = juiceGo->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.loop = false;
    // Without this the juice would burst as soon as the item became active; it has to wait for the
    // crush.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    ps->main.startSpeed = engine::MinMaxCurve(1.5f, 4.f);
    ps->main.startSize = engine::MinMaxCurve(0.06f, 0.16f);
    // Looks without juice, such as bottles, throw drops in the colour of their inside; taking the
    // juice colour as it is would make them fully transparent.
    Color juice = look.juice.a > 0 ? look.juice : look.inside;
    ps->main.startColor = engine::MinMaxGradient(juice, Color::Lerp(juice, Color::white, 0.3f));
    ps->main.gravityModifier = 1.f;
    // Drops are simulated in world space, so they fall where they burst while the item rides on
    // with the belt.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 40;
    ps->emission.rateOverTime = 0.f;
    // One burst of 20 to 28 drops and no steady emission, well under the limit of 40. The
    // longest-lived drop is gone 0.8 seconds after the burst.
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, engine::MinMaxCurve(20.f, 28.f))});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    ps->shape.radius = 0.3f;
    ps->shape.rotation = {-90, 0, 0};
    auto* pr = juiceGo->AddComponent<engine::ParticleSystemRenderer>();
    auto dropMat = engine::Material::Create("Particles/Alpha");
    dropMat->SetTexture("_MainTex", DropTexture());
    pr->SetSharedMaterial(dropMat);

    auto* splat = GameObject::Create("Splat", item->transform());
    splat->transform()->SetLocalPosition({0, 0.02f, 0.35f});
    // Zero scale hides the splat until a crush grows it. The sorting order of -1 puts it behind
    // sprites of the default order.
    splat->transform()->SetLocalScale(Vector3::zero);
    auto* sr = splat->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(SplatSprite());
    sr->color = look.juice;
    sr->sortingOrder = -1;

    auto* fragments = GameObject::Create("Fragments", item->transform());
    auto piece = Meshes::RoundedBox(Vector3::one, 0.25f, 2);
    auto pieceMat = Lit(look.inside, 0.3f, false);
    for (int i = 0; i < 6; ++i) {
        // Mixing the phase into the hash gives items of different phase differently scattered
        // fragments.
        float u = Hash(Vector3(static_cast<float>(i), phase, 3.f));
        // Six pieces side by side from x = -0.35 to 0.35, between 30 and 70 percent of the item's
        // height and 0.3 towards the camera, all sharing one mesh and one material.
        auto* f = MeshObject("Fragment", fragments->transform(), piece, pieceMat,
                             {-0.35f + 0.14f * i, look.size.y * (0.3f + 0.4f * u), -0.3f},
                             Vector3(0.16f, 0.12f, 0.14f) * (0.8f + 0.5f * u),
                             Quaternion::Euler(30.f * u, 60.f * u, 90.f * u));
        auto* rb2 = f->AddComponent<engine::Rigidbody2D>();
        rb2->SetMass(0.2f);
    }
    // Switched off after the pieces have their 2D bodies, so they neither show nor fall while the
    // item is whole.
    fragments->SetActive(false);

    if (withLooks) {
        auto* intact = GameObject::Create("Intact", item->transform());
        look.intact(intact->transform());
        auto* broken = GameObject::Create("Broken", item->transform());
        look.broken(broken->transform());
        // The intact look starts visible and the broken one hidden; a crush has to swap the two.
        broken->SetActive(false);
    }
    return item;
}

// A carrier of placed items: from its origin to the left, spaced as new ones are appended.
GameObject* BuildCarrier(engine::Transform* parent, const std::string& name, const std::vector<GameObject*>& templates,
                         engine::Transform* itemsParent = nullptr) {
    auto* carrier = GameObject::Create(name, parent);
    engine::Transform* holder = carrier->transform();
    if (itemsParent) holder = itemsParent;
    for (int i = 0; i < kPlacedItems; ++i) {
        // Stepping by 7 visits all templates because 7 shares no factor with 6 or 2: six fruits
        // come out as 3, 4, 5, 0, 1, 2 and so on, two bottles as 1, 0, 1, 0. With 7 templates the
        // line would repeat a single one.
        GameObject* item = engine::Instantiate(templates[(i * 7 + 3) % templates.size()], holder, false);
        item->name = templates[(i * 7 + 3) % templates.size()]->name;
        // Item 0 is at the carrier's origin and leads the line; later ones trail to the left, the
        // last at -25.5, since the belt carries them to the right.
        item->transform()->SetLocalPosition({-kItemSpacing * i, 0, 0});
        item->SetActive(true);
    }
    return carrier;
}

// ---------------------------------------------------------------- the factory

std::shared_ptr<engine::Texture2D> BeltTexture() {
    engine::Painter p(256, 32);
    p.RoundedRect({128, 16}, {128, 16}, 0,
                  Paint::Linear({0, 32}, Color(0.22f, 0.22f, 0.24f), {0, 0}, Color(0.1f, 0.1f, 0.11f)));
    // The cleats sit at 32, 96, 160 and 224. From the last to the first of the next repeat is
    // again 64 pixels, so the tiling shows no seam.
    for (int i = 0; i < 4; ++i)
        p.RoundedRect({32.f + 64 * i, 16}, {6, 14}, 3, Paint::Solid(Color(0.32f, 0.32f, 0.35f)));
    auto t = p.ToTexture();
    // The strips repeat this picture about 21 times along their length, which needs the texture to
    // wrap.
    t->SetWrapMode(engine::TextureWrapMode::Repeat);
    return t;
}

std::shared_ptr<engine::Texture2D> WallTexture() {
    engine::Painter p(256, 512);
    p.RoundedRect({128, 256}, {128, 256}, 0,
                  Paint::Linear({0, 512}, Color(0.35f, 0.45f, 0.58f), {0, 0}, Color(0.6f, 0.68f, 0.74f)));
    for (int i = 0; i < 3; ++i)
        p.RoundedRect({128, 380.f - i * 60}, {100, 18}, 8, Paint::Solid(Color(0.75f, 0.85f, 0.95f, 0.25f)));
    for (int i = 0; i < 5; ++i)
        p.Line({0, 120.f + i * 4}, {256, 120.f + i * 4}, 1.5f, Paint::Solid(Color(0.95f, 0.75f, 0.2f, 0.7f)));
    return p.ToTexture();
}

// What the builders still need from the factory: the press for its button, and the two triggers,
// which come back without a line script so that each toy can add its own.
struct Press {
    hydrolicPress* press = nullptr;
    GameObject* trigger = nullptr;
    GameObject* beltEnd = nullptr;
};

// The room, the belt and the press shared by both conveyors.
Press BuildFactory(GameObject* root) {
    auto* scene = root->transform();
    auto* lighting =
        kit::SceneLighting(root, Color(0.8f, 0.82f, 0.88f), Color(0.58f, 0.58f, 0.6f), Color(0.35f, 0.33f, 0.3f));
    auto* sunGo = GameObject::Create("Sun", scene);
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(35, -25, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->intensity = 0.8f;
    lighting->sun = sun;

    auto* cam = kit::MakeCamera(root, 8.f, Color(0.45f, 0.55f, 0.65f));
    cam->transform()->SetLocalPosition({0, 1.f, -10});
    cam->farClipPlane = 40;

    MeshObject("Wall", scene, Meshes::Quad(12, 18), Unlit(WallTexture()), {0, 1, 6});
    MeshObject("Floor", scene, Meshes::Box({14, 0.2f, 6}), Lit(Color(0.45f, 0.43f, 0.42f), 0.1f, false), {0, -5.5f, 2});

    // The belt: a frame, the top strand the items ride and the return strand below, each a strip that
    // scrolls and jumps back by a whole number of cleats.
    const Color steel(0.6f, 0.63f, 0.67f), dark(0.22f, 0.23f, 0.25f);
    MeshObject("Frame", scene, Meshes::Box({14, 0.42f, 0.3f}), Lit(Color(0.32f, 0.36f, 0.42f), 0.6f, false),
               {0, kBeltTop - 0.42f, -0.75f});
    MeshObject("Rail", scene, Meshes::Box({14, 0.06f, 0.32f}), Lit(Color(0.95f, 0.75f, 0.15f), 0.5f, false),
               {0, kBeltTop - 0.22f, -0.76f});
    MeshObject("FrameBack", scene, Meshes::Box({14, 0.6f, 0.3f}), Lit(steel * 0.8f, 0.4f, false),
               {0, kBeltTop - 0.55f, 0.75f});
    for (float x : {-3.5f, 0.f, 3.5f})
        MeshObject("Leg", scene, Meshes::Box({0.25f, 4.f, 0.25f}), Lit(dark, 0.3f, false),
                   {x, kBeltTop - 2.9f, -0.75f});
    auto* strips = GameObject::Create("Strips", scene);
    strips->transform()->SetLocalPosition({0, kBeltTop, 0});
    // Under this parent, x and y are in strip units and z stays in world units, which is why
    // heights below are divided by kStripScale and depths are not.
    strips->transform()->SetLocalScale({kStripScale, kStripScale, 1});
    auto beltMat = Unlit(BeltTexture());
    // 1534 strip units a loop are 16 cleat lengths.
    const float stripLength = 8000, cleat = 1534.f / 16.f;
    // The picture holds four cleats, hence the division by 4: 8000 units are about 83.4 cleats of
    // 95.875 units, or 20.9 repeats. The figure must follow the loop length, or the jump back
    // would show.
    beltMat->SetMainTextureScale({stripLength / cleat / 4.f, 1});
    // The strips start at 233 and 1767, exactly one loop of 1534 units apart.
    auto* top = MeshObject("TopBelt", strips->transform(), Meshes::Quad(stripLength, 0.12f / kStripScale), beltMat,
                           {233, -0.06f / kStripScale, -0.85f});
    auto* bottom = MeshObject("BottomBelt", strips->transform(), Meshes::Quad(stripLength, 0.1f / kStripScale), beltMat,
                              {1767, -1.2f / kStripScale, -0.6f});
    MeshObject("Surface", scene, Meshes::Box({14, 0.02f, 1.4f}), Lit(Color(0.16f, 0.16f, 0.17f), 0.2f, false),
               {0, kBeltTop - 0.02f, 0});

    // The press over the belt.
    const Color red(0.82f, 0.16f, 0.12f);
    for (float x : {-1.4f, 1.4f})
        MeshObject("Column", scene, Meshes::Cylinder(0.5f, 2.f, 16), Lit(Color(0.85f, 0.86f, 0.88f), 0.9f, false),
                   {x, 2.4f, 0.9f}, {0.26f, 3.0f, 0.26f});
    MeshObject("Crown", scene, Meshes::Box({3.4f, 0.9f, 1.2f}), Lit(red, 0.45f, false), {0, 5.6f, 0.6f});
    MeshObject("Cylinder", scene, Meshes::Cylinder(0.5f, 2.f, 20), Lit(red * 0.9f, 0.45f, false), {0, 7.3f, 0.6f},
               {0.9f, 1.3f, 0.9f});

    auto* presser =
        MeshObject("Presser", scene, Meshes::Box({1.7f, 0.55f, 1.1f}), Lit(red, 0.45f, false), {0, 3.0f, 0});
    MeshObject("Plate", presser->transform(), Meshes::Box({1.6f, 0.1f, 1.0f}), Lit(steel, 0.8f, false), {0, -0.32f, 0});
    // The ram reaches from 0.28 to 5.28 above the presser's centre. At the bottom of the stroke
    // its top is at 5.18, still inside the crown, which starts at 5.15; at rest it is at 8.28,
    // hidden in the cylinder. A deeper stroke needs a longer ram.
    MeshObject("Ram", presser->transform(), Meshes::Cylinder(0.5f, 2.f, 16), Lit(Color(0.9f, 0.92f, 0.95f), 1.f, false),
               {0, 2.78f, 0.6f}, {0.34f, 2.5f, 0.34f});
    auto* trigger = GameObject::Create("PressTrigger", presser->transform());
    trigger->SetTag("machine");
    // At rest the box spans 2.55 to 2.95, far above the tallest item (a bottle, up to 0.8). At the
    // bottom of the stroke it spans -0.55 to -0.15 and so overlaps whatever stands under the
    // press.
    trigger->transform()->SetLocalPosition({0, -0.25f, 0});
    auto* tbox = trigger->AddComponent<engine::BoxCollider>();
    tbox->SetIsTrigger(true);
    tbox->SetSize({1.3f, 0.4f, 2.f});
    // Item bodies have colliders but no rigid body, so the trigger brings one for the contact.
    // Being kinematic, it follows the animated press head and is not pulled down by gravity.
    trigger->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    // The stroke: down onto the belt, a beat there, back up.
    const float rest = 3.0f, bottomY = kBeltTop + 0.4f;
    auto clip = engine::AnimationClip::Create("PressStroke");
    clip->SetCurve<engine::Transform>(
        "", "localPosition.y",
        engine::AnimationCurve({engine::Keyframe(0.f, rest), engine::Keyframe(0.14f, bottomY),
                                engine::Keyframe(0.22f, bottomY), engine::Keyframe(0.5f, rest)}));
    // The event sits on the first key, so the hiss starts with the descent; PressStrokeSound on
    // the same object receives it.
    clip->AddEvent(engine::AnimationEvent(0.f, "PressSound"));
    auto ctrl = engine::AnimatorController::Create("Presser");
    ctrl->AddState("Press", clip);
    auto* animator = presser->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
    // Left off so that the press hangs at rest until a stroke is started.
    animator->SetEnabled(false);
    auto* strokeSound = presser->AddComponent<PressStrokeSound>();
    strokeSound->source = presser->AddComponent<engine::AudioSource>();
    strokeSound->source->playOnAwake = false;
    engine::synth::WhooshParams hiss;
    hiss.seconds = 0.3f;
    hiss.lowHz = 500;
    hiss.highHz = 2500;
    hiss.volume = 0.5f;
    strokeSound->source->clip = engine::synth::Whoosh(hiss, "PressHiss");

    auto* beltEnd = GameObject::Create("BeltEnd", scene);
    beltEnd->SetTag("fruitDetection");
    // The box starts at x = 5.35 and covers heights from -1 to 2, enough for every item. An item
    // that passes the press uncrushed gets here a little under five seconds later.
    beltEnd->transform()->SetLocalPosition({5.6f, kBeltTop + 1, 0});
    auto* ebox = beltEnd->AddComponent<engine::BoxCollider>();
    ebox->SetIsTrigger(true);
    ebox->SetSize({0.5f, 3.f, 3.f});
    beltEnd->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    auto* press = root->AddComponent<hydrolicPress>();
    press->topBelt = top;
    press->bottomBelt = bottom;
    press->presser = presser;
    // Replaces the component's default of 6 for both toys.
    press->explosionForce = 1.4f;
    // Three variants with a source of their own, so that crunches close together can overlap. The
    // seed picks the pitch too: 31, 32 and 33 leave 1, 2 and 0 when divided by 3, giving 180, 210
    // and 150 Hz.
    for (uint32_t seed : {31u, 32u, 33u}) {
        auto* go = GameObject::Create("CrushSound", scene);
        auto* src = go->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        engine::synth::SquishParams wet;
        wet.seconds = 0.35f;
        wet.frequency = 150.f + 30.f * (seed % 3);
        wet.wetness = 0.9f;
        wet.seed = seed;
        src->clip = engine::synth::Squish(wet, "FruitCrush");
        press->fruitCrushingSounds.emplace_back(src);
    }
    return {press, trigger, beltEnd};
}

// The big red press button, in the bar (or, without one, at the bottom) and y above its centre.
engine::Button* PressButton(engine::Transform* parent, hydrolicPress* press, float y) {
    engine::Painter p(256, 256);
    p.UseUnits();
    p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f, {0, -0.02f});
    p.Circle({0.5f, 0.5f}, 0.45f,
             Paint::Linear({0, 0.95f}, Color(0.6f, 0.62f, 0.66f), {0, 0.05f}, Color(0.3f, 0.31f, 0.34f)));
    p.Circle({0.5f, 0.52f}, 0.36f,
             Paint::Radial({0.42f, 0.64f}, 0.45f, Color(1.f, 0.45f, 0.4f), Color(0.72f, 0.06f, 0.05f)));
    p.Polygon(
        {{0.5f, 0.33f}, {0.68f, 0.55f}, {0.57f, 0.55f}, {0.57f, 0.72f}, {0.43f, 0.72f}, {0.43f, 0.55f}, {0.32f, 0.55f}},
        Paint::Solid(Color(1, 1, 1, 0.95f)), 0.01f);
    // The callback holds a Ref and checks it, so a tap that arrives after the press is gone does
    // nothing. The button is looked up at the time of the tap, because pressButton is filled in
    // below, after the callback has been made.
    engine::Ref<hydrolicPress> pressRef = press;
    auto* button = ui::MakeButton(parent, "PressButton", ui::At({0.5f, 0.5f}, {0, y}, {300, 300}), p.ToSprite(),
                                  Color::white, [pressRef] {
                                      if (auto* p = pressRef.get()) p->pressingFun(p->pressButton.get());
                                  });
    press->pressButton = button;
    return button;
}

// The numbers must stay in step with CategoryLooks: 4 is the pot and 5 the stone, and anything
// without a case draws the ball.
std::shared_ptr<engine::Sprite> CategoryIcon(int category) {
    engine::Painter p(160, 160);
    p.UseUnits();
    p.RoundedRect({0.5f, 0.5f}, {0.47f, 0.47f}, 0.16f,
                  Paint::Linear({0, 1}, Color(1, 1, 1), {0, 0}, Color(0.86f, 0.9f, 0.95f)));
    switch (category) {
        case 1:
            p.Circle({0.5f, 0.45f}, 0.27f,
                     Paint::Radial({0.42f, 0.53f}, 0.3f, Color(1.f, 0.35f, 0.3f), Color(0.7f, 0.05f, 0.08f)));
            p.Line({0.5f, 0.7f}, {0.54f, 0.82f}, 0.03f, Paint::Solid(Color(0.4f, 0.25f, 0.1f)));
            p.Ellipse({0.62f, 0.78f}, {0.09f, 0.04f}, Paint::Solid(Color(0.3f, 0.65f, 0.2f)), 20);
            break;
        case 2:
            p.RoundedRect({0.5f, 0.4f}, {0.15f, 0.25f}, 0.06f,
                          Paint::Linear({0.35f, 0}, Color(0.25f, 0.7f, 0.4f), {0.65f, 0}, Color(0.1f, 0.4f, 0.2f)));
            p.RoundedRect({0.5f, 0.72f}, {0.06f, 0.1f}, 0.02f, Paint::Solid(Color(0.15f, 0.5f, 0.28f)));
            p.RoundedRect({0.5f, 0.83f}, {0.065f, 0.025f}, 0.01f, Paint::Solid(Color(0.85f, 0.15f, 0.12f)));
            p.RoundedRect({0.5f, 0.4f}, {0.152f, 0.07f}, 0.0f, Paint::Solid(Color(0.96f, 0.9f, 0.72f)));
            break;
        case 3:
            p.RoundedRect({0.5f, 0.5f}, {0.34f, 0.16f}, 0.03f,
                          Paint::Linear({0, 0.66f}, Color(0.85f, 0.4f, 0.28f), {0, 0.34f}, Color(0.6f, 0.22f, 0.14f)));
            p.Line({0.16f, 0.5f}, {0.84f, 0.5f}, 0.015f, Paint::Solid(Color(0.9f, 0.85f, 0.78f)));
            p.Line({0.5f, 0.34f}, {0.5f, 0.66f}, 0.015f, Paint::Solid(Color(0.9f, 0.85f, 0.78f)));
            break;
        case 4:
            p.Polygon({{0.33f, 0.2f}, {0.67f, 0.2f}, {0.76f, 0.55f}, {0.64f, 0.72f}, {0.36f, 0.72f}, {0.24f, 0.55f}},
                      Paint::Linear({0.25f, 0}, Color(0.88f, 0.52f, 0.3f), {0.75f, 0}, Color(0.6f, 0.3f, 0.16f)),
                      0.04f);
            p.RoundedRect({0.5f, 0.76f}, {0.17f, 0.04f}, 0.02f, Paint::Solid(Color(0.55f, 0.28f, 0.15f)));
            break;
        case 5:
            p.Polygon({{0.2f, 0.32f},
                       {0.36f, 0.22f},
                       {0.7f, 0.24f},
                       {0.82f, 0.42f},
                       {0.7f, 0.68f},
                       {0.42f, 0.72f},
                       {0.24f, 0.55f}},
                      Paint::Radial({0.42f, 0.56f}, 0.45f, Color(0.78f, 0.78f, 0.8f), Color(0.42f, 0.42f, 0.45f)),
                      0.05f);
            break;
        default:
            p.Circle({0.5f, 0.5f}, 0.3f,
                     Paint::Radial({0.42f, 0.58f}, 0.35f, Color(1.f, 0.65f, 0.3f), Color(0.85f, 0.4f, 0.08f)));
            p.Line({0.2f, 0.5f}, {0.8f, 0.5f}, 0.02f, Paint::Solid(Color(0.2f, 0.12f, 0.08f)));
            p.Line({0.5f, 0.2f}, {0.5f, 0.8f}, 0.02f, Paint::Solid(Color(0.2f, 0.12f, 0.08f)));
            break;
    }
    return p.ToSprite();
}

std::shared_ptr<engine::Sprite> TickSprite() {
    engine::Painter p(64, 64);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.2f, 0.72f, 0.35f)));
    p.Line({0.28f, 0.52f}, {0.44f, 0.34f}, 0.09f, Paint::Solid(Color::white));
    p.Line({0.44f, 0.34f}, {0.74f, 0.68f}, 0.09f, Paint::Solid(Color::white));
    return p.ToSprite();
}

GameObject* BuildDestructor(engine::TemplateBuilder& b) {
    // All tags are defined before BuildFactory and BuildItem assign them. Both builders do this
    // for themselves, since either toy may be built without the other.
    for (std::string_view tag : {"apple", "banana", "kiwi", "melon", "orange", "pear", "pineApple", "strawberry",
                                 "waterMelon", "machine", "fruitDetection"})
        engine::Tags::Define(tag);
    auto* root = b.Object("Destructor");
    Press factory = BuildFactory(root);
    auto* handler = root->AddComponent<DestructorHandler>();
    handler->speed = kSpeed;
    // The same component goes on the press and on the belt's end; the two objects carry different
    // tags, "machine" and "fruitDetection".
    factory.trigger->AddComponent<DestructorCollissionHandler>();
    factory.beltEnd->AddComponent<DestructorCollissionHandler>();

    auto* gridParent = GameObject::Create("Grids", root->transform());
    auto* start = GameObject::Create("GridStart", root->transform());
    // The line's first item starts 1.2 units left of the press, so at kSpeed it is centred under
    // the head after one second.
    start->transform()->SetLocalPosition({-1.2f, kBeltTop, 0});
    handler->movingGridParent = gridParent->transform();
    handler->movingGridstartPos = start->transform();

    auto* templates = GameObject::Create("Templates", root->transform());
    for (int c = 1; c <= DestructorHandler::kCategories; ++c) {
        // The choice of looks and the c != 1 flag below belong together: fruit has no intact and
        // broken functions to call.
        std::vector<Look> looks = c == 1 ? FruitLooks() : CategoryLooks(c);
        auto* itemHolder = GameObject::Create("Items" + std::to_string(c), templates->transform());
        std::vector<GameObject*> items;
        for (size_t k = 0; k < looks.size(); ++k)
            items.push_back(BuildItem(itemHolder->transform(), looks[k], c != 1, 37.f * k));
        // Prefabs gives null for a number outside 1 to 6, and this loop stays within that range.
        // Categories count from 1 while the arrays of grids and marks count from 0, hence c - 1.
        for (GameObject* item : items) handler->Prefabs(c)->emplace_back(item);
        handler->movingGrids[c - 1] = BuildCarrier(templates->transform(), "MovingGrid" + std::to_string(c), items);
    }
    // The item templates and the ready-made carriers all hang under this object, so switching it
    // off keeps the originals from showing or moving; they serve to be copied.
    templates->SetActive(false);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(canvas.rect, "CategoryBar", ui::At({0.5f, 0}, {0, 250}, {1040, 200}),
                              engine::Shapes::RoundedRect(128, 128, 40), Color(1, 1, 1, 0.3f));
    bar->raycastTarget = false;
    kit::KeepAboveBanner(bar->rectTransform());
    engine::Ref<DestructorHandler> handlerRef = handler;
    for (int c = 1; c <= DestructorHandler::kCategories; ++c) {
        // The centres run from -430 to 430 in steps of 172, leaving 22 between buttons 150 wide.
        // The outer edges, at 505 either side, just fit the bar's half width of 520, so a seventh
        // category needs a new layout.
        auto* button = ui::MakeButton(bar->transform(), "Category" + std::to_string(c),
                                      ui::At({0.5f, 0.5f}, {-430.f + 172.f * (c - 1), 0}, {150, 150}), CategoryIcon(c),
                                      Color::white, [handlerRef, c] {
                                          if (auto* h = handlerRef.get()) h->SelectedItem(c);
                                      });
        auto* tick = ui::MakeImage(button->transform(), "Tick", ui::At({1, 1}, {-20, -20}, {56, 56}), TickSprite());
        // The tick lies on top of its button and would otherwise catch taps meant for it.
        tick->raycastTarget = false;
        tick->gameObject()->SetActive(false);
        handler->selectionMark[c - 1] = tick->gameObject();
    }
    // At 300 above the bar's centre the button covers 150 to 450, clear of the bar's upper edge at
    // 100.
    PressButton(bar->transform(), factory.press, 300);
    return root;
}

GameObject* BuildFruitCrusher(engine::TemplateBuilder& b) {
    for (std::string_view tag : {"apple", "banana", "kiwi", "melon", "orange", "pear", "pineApple", "strawberry",
                                 "waterMelon", "machine", "fruitDetection"})
        engine::Tags::Define(tag);
    auto* root = b.Object("FruitCrusher");
    Press factory = BuildFactory(root);
    auto* line = root->AddComponent<ParallexingScript>();
    line->speed = kSpeed;
    factory.trigger->AddComponent<colliderScript>();
    factory.beltEnd->AddComponent<colliderScript>();

    auto* templates = GameObject::Create("Templates", root->transform());
    std::vector<GameObject*> fruit;
    for (const Look& look : FruitLooks()) {
        // The phase is worked out before the new item is appended, so the first fruit gets 0 and
        // the following ones 37, 74 and so on.
        fruit.push_back(BuildItem(templates->transform(), look, false, 37.f * fruit.size()));
        line->fruitPrefabs.emplace_back(fruit.back());
    }
    templates->SetActive(false);

    // Unlike the carriers of the other toy, this line is built outside the templates and is live
    // from the start, with its first item also 1.2 units short of the press.
    auto* grid = GameObject::Create("FruitsGrid", root->transform());
    grid->transform()->SetLocalPosition({-1.2f, kBeltTop, 0});
    auto* clones = GameObject::Create("FruitsClone", grid->transform());
    for (int i = 0; i < kPlacedItems; ++i) {
        // A step of 5 shares no factor with the six fruits, so all of them appear: 2, 1, 0, 5, 4,
        // 3 and then again.
        GameObject* item = engine::Instantiate(fruit[(i * 5 + 2) % fruit.size()], clones->transform(), false);
        item->name = fruit[(i * 5 + 2) % fruit.size()]->name;
        item->transform()->SetLocalPosition({-kItemSpacing * i, 0, 0});
        item->SetActive(true);
        // Stored from the front of the line to the back, so the last entry is the rearmost item.
        line->fruits.emplace_back(item);
    }
    line->fruitsGrid = grid;
    line->fruitsCloneObject = clones->transform();

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeRect(canvas.rect, "ButtonBar", ui::At({0.5f, 0}, {0, 250}, {400, 300}));
    kit::KeepAboveBanner(bar);
    PressButton(bar, factory.press, 0);
    return root;
}

void DrawBelt(engine::Painter& p) {
    p.RoundedRect({0.5f, 0.3f}, {0.5f, 0.05f}, 0.02f, Paint::Solid(Color(0.15f, 0.15f, 0.17f)));
    for (int i = 0; i < 6; ++i) p.Circle({0.1f + i * 0.16f, 0.3f}, 0.03f, Paint::Solid(Color(0.5f, 0.52f, 0.56f)));
    p.RoundedRect({0.5f, 0.2f}, {0.5f, 0.04f}, 0.01f, Paint::Solid(Color(0.6f, 0.63f, 0.67f)));
}

void DrawPressHead(engine::Painter& p) {
    p.RoundedRect({0.5f, 0.88f}, {0.06f, 0.14f}, 0.02f,
                  Paint::Linear({0.45f, 0}, Color(0.95f, 0.95f, 0.97f), {0.55f, 0}, Color(0.6f, 0.62f, 0.66f)));
    p.RoundedRect({0.5f, 0.68f}, {0.2f, 0.08f}, 0.03f,
                  Paint::Linear({0, 0.76f}, Color(0.9f, 0.2f, 0.15f), {0, 0.6f}, Color(0.6f, 0.08f, 0.06f)));
}

// A red press head over a belt, an apple bursting under it.
void DrawDestructorIcon(engine::Painter& p) {
    // Later shapes cover earlier ones, so the background comes first, then the belt and the head,
    // and the items on top.
    kit::IconBackground(p, Color(0.98f, 0.75f, 0.35f), Color(0.85f, 0.35f, 0.2f));
    DrawBelt(p);
    DrawPressHead(p);
    p.RoundedRect({0.22f, 0.42f}, {0.1f, 0.07f}, 0.02f,
                  Paint::Linear({0, 0.5f}, Color(0.9f, 0.45f, 0.3f), {0, 0.35f}, Color(0.6f, 0.22f, 0.14f)));
    p.Ellipse({0.52f, 0.38f}, {0.16f, 0.05f}, Paint::Solid(Color(0.95f, 0.25f, 0.2f)));
    for (int i = 0; i < 6; ++i) {
        // The angles go from 0.5 to 2.5 radians, where the sine is positive, so all drops fly
        // upwards from the splash; the fruit icon does the same with 0.3 to 2.7.
        float a = 0.5f + i * 0.4f;
        p.Circle({0.52f + std::cos(a) * 0.2f, 0.46f + std::sin(a) * 0.1f}, 0.022f,
                 Paint::Solid(Color(0.95f, 0.85f, 0.4f)));
    }
    p.Circle({0.82f, 0.42f}, 0.08f,
             Paint::Radial({0.79f, 0.46f}, 0.1f, Color(0.4f, 0.6f, 1.f), Color(0.15f, 0.3f, 0.8f)));
}

// Fruit riding the belt into the press, one bursting into juice.
void DrawFruitCrusherIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.6f, 0.9f, 0.5f), Color(0.2f, 0.6f, 0.3f));
    DrawBelt(p);
    DrawPressHead(p);
    p.Circle({0.2f, 0.43f}, 0.09f,
             Paint::Radial({0.17f, 0.47f}, 0.1f, Color(1.f, 0.7f, 0.25f), Color(0.9f, 0.45f, 0.05f)));
    p.Ellipse({0.52f, 0.37f}, {0.17f, 0.05f}, Paint::Solid(Color(0.95f, 0.2f, 0.3f, 0.9f)));
    for (int i = 0; i < 7; ++i) {
        float a = 0.3f + i * 0.4f;
        p.Circle({0.52f + std::cos(a) * 0.2f, 0.45f + std::sin(a) * 0.12f}, 0.02f,
                 Paint::Solid(Color(0.95f, 0.3f, 0.35f)));
    }
    p.Circle({0.83f, 0.43f}, 0.09f,
             Paint::Radial({0.8f, 0.47f}, 0.1f, Color(1.f, 0.4f, 0.35f), Color(0.75f, 0.05f, 0.1f)));
}

}  // namespace

// The frame benches ask for the toys by these names, so a renamed toy has to be renamed in
// conveyor_press_bench.cpp as well.
PLENIVO_GAMES(
    {
        .name = "Destructor",
        .build = BuildDestructor,
        .icon = DrawDestructorIcon,
        .homeCategory = shell::MiniGameData::Category::TapTap,
    },
    {
        .name = "Fruit Crusher",
        .build = BuildFruitCrusher,
        .icon = DrawFruitCrusherIcon,
        .homeCategory = shell::MiniGameData::Category::TapTap,
    });

}  // namespace games::conveyorpress
