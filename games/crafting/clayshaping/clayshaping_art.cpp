/*
 * Makes the clay mesh, its materials, the cheer and the icon. Clay sweeps Outline round the y
 * axis, closes the top with a fan of triangles, then adds a blend shape for each ring at the
 * height RingHeight gives. The template places the ring colliders with that same function, so what
 * is touched and what is deformed stay in line.
 */
#include "games/crafting/clayshaping/clayshaping_art.h"

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/mesh_builder.h"
#include "games/common/procedural.h"

namespace games::clayshaping::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kAround = 48, kUp = 40;

// The lump's outline: a column with a rounded shoulder and a flat top.
float Outline(float v) {
    // Here v runs from 0 at the foot to 1 at the top. Up to 0.85 the shoulder is 1; above that it
    // falls along a quarter ellipse to 0, which leaves a top radius of 1.25 * 0.35 * 0.96 = 0.42.
    // The max keeps rounding from handing sqrt a negative number.
    const float shoulder = v > 0.85f ? std::sqrt(std::max(0.f, 1.f - std::pow((v - 0.85f) / 0.15f, 2.f))) : 1.f;
    return kClayRadius * (0.35f + 0.65f * shoulder) * (1.f - 0.04f * v);
}

}  // namespace

// Rings sit 0.26 apart, from 0.13 for k = 0 to 2.47 for k = 9.
float RingHeight(int k) { return kClayHeight * (0.05f + 0.1f * static_cast<float>(k)); }

std::shared_ptr<engine::Mesh> Clay() {
    return kit::Cached<engine::Mesh>("clayshaping", "clay", [] {
        kit::MeshBuilder b;
        b.Surface(kAround, kUp, [](float u, float v, Vector3& p, Vector3& n, Vector2& uv) {
            const float a = u * 6.2832f;
            const float r = Outline(v);
            p = {r * std::cos(a), v * kClayHeight, r * std::sin(a)};
            // An approximation: straight outwards with a slight upward tilt, not worked out from
            // Outline's slope.
            n = Vector3(std::cos(a), 0.2f, std::sin(a)).normalized();
            uv = {u, v};
        });
        // The flat top.
        const int centre = b.Add({0, kClayHeight, 0}, Vector3::up, {0.5f, 1});
        std::vector<int> rim;
        // One point more than kAround: the last repeats the first, so that i + 1 stays in range in
        // the loop below.
        for (int i = 0; i <= kAround; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / kAround;
            const float r = Outline(1.f);
            rim.push_back(b.Add({r * std::cos(a), kClayHeight, r * std::sin(a)}, Vector3::up, {0.5f, 1}));
        }
        for (int i = 0; i < kAround; ++i) b.Tri(centre, rim[static_cast<size_t>(i)], rim[static_cast<size_t>(i + 1)]);
        auto mesh = b.Build("Clay", true);
        // One ring per blend shape, each a soft band around its height.
        const auto& verts = mesh->vertices();
        for (int k = 0; k < 10; ++k) {
            std::vector<Vector3> delta(verts.size());
            // The width, 0.195, is less than the 0.26 between rings, yet the bands overlap: at a
            // neighbour's middle a ring still has exp(-1.78), about 0.17 of its strength.
            const float h = RingHeight(k), width = kClayHeight * 0.075f;
            for (size_t i = 0; i < verts.size(); ++i) {
                const Vector3& p = verts[i];
                const float radial = std::sqrt(p.x * p.x + p.z * p.z);
                // Points on the axis, such as the middle of the top, have no inward direction and
                // would divide by zero.
                if (radial < 1e-4f) continue;
                const float band = std::exp(-std::pow((p.y - h) / width, 2.f));
                // Scaling by the radius spares the narrow top: at 0.42 out only a third of the
                // pinch applies, so a ring at weight 100 can't push points through the axis.
                const float pinch = 0.55f * band * std::min(1.f, radial / kClayRadius);
                delta[i] = Vector3(-p.x / radial * pinch, 0, -p.z / radial * pinch);
            }
            // The order of adding sets the blend shape's index, which must equal the ring's Id.
            // Weights scale against 100, so -80 pushes the ring 0.44 outwards.
            mesh->AddBlendShapeFrame("Ring" + std::to_string(k + 1), 100.f, std::move(delta));
        }
        return mesh;
    });
}

std::shared_ptr<engine::Material> Lit(Color colour, float glossiness) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", glossiness);
    return m;
}

std::shared_ptr<engine::Material> ClayMaterial() { return Lit(Color(0.78f, 0.48f, 0.32f), 0.45f); }

std::shared_ptr<engine::AudioClip> Cheer() {
    return kit::Cached<engine::AudioClip>("clayshaping", "cheer", [] {
        return engine::synth::Tone({.frequency = 660, .seconds = 0.5f, .volume = 0.6f, .endFrequency = 990},
                                   "ClayCheer");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.98f, 0.9f, 0.78f), Color(0.85f, 0.7f, 0.55f));
    // The wheel head and the clay vase on it.
    p.Ellipse({0.5f, 0.2f}, {0.34f, 0.07f}, Paint::Solid(Color(0.35f, 0.36f, 0.4f)));
    p.Ellipse({0.5f, 0.23f}, {0.3f, 0.06f}, Paint::Solid(Color(0.6f, 0.62f, 0.66f)));
    const Color clay(0.8f, 0.5f, 0.33f), shade(0.62f, 0.36f, 0.22f);
    p.Polygon({{0.34f, 0.25f},
               {0.66f, 0.25f},
               {0.72f, 0.45f},
               {0.6f, 0.66f},
               {0.62f, 0.78f},
               {0.38f, 0.78f},
               {0.4f, 0.66f},
               {0.28f, 0.45f}},
              Paint::Linear({0.3f, 0.5f}, shade, {0.7f, 0.5f}, clay), 0.02f);
    p.Ellipse({0.5f, 0.78f}, {0.12f, 0.03f}, Paint::Solid(shade * 0.8f));
}

}  // namespace games::clayshaping::art
