/*
 * Makes the game's looks and sounds from code: meshes are merged from simple solids in a
 * MeshBuilder, pictures are drawn by a Painter, and the motor is summed sample by sample.
 * Textures, sprites and clips go through kit::Cached under a text key, while meshes and materials
 * are made anew on each call, so a caller that wants to share one keeps the pointer. The driver's
 * parts are modelled in one common space, running down the y axis to the bit's tip, and fit
 * together when placed at the same origin.
 */
#include "games/crafting/screwdriver/screwdriver_art.h"

#include <cmath>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/mesh_builder.h"
#include "games/common/procedural.h"

namespace games::screwdriver::art {

using engine::Color;
using engine::Matrix4x4;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Gives a new material on each call; the template makes one set and hands it to all the sockets.
std::shared_ptr<engine::Material> Lit(Color colour, float glossiness) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", glossiness);
    return m;
}

std::shared_ptr<engine::Material> BenchWood() {
    // Just the texture is cached; the material around it is new each time.
    auto texture = kit::Cached<engine::Texture2D>("screwdriver", "bench", [] {
        engine::Painter p(512, 512);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, Vector2(1.f, 1.f) * 0.5f, 0, Paint::Solid(Color(0.72f, 0.52f, 0.32f)));
        // Planks with their grain running along x.
        for (int plank = 0; plank < 4; ++plank) {
            // Four planks of 0.25 fill the square: plank 2 starts at 0.5.
            const float y0 = plank * 0.25f;
            const Color tone =
                Color::Lerp(Color(0.74f, 0.53f, 0.33f), Color(0.64f, 0.45f, 0.27f), kit::Hash01(plank, 3, 7u));
            // 0.245 high in a slot of 0.25, which leaves a thin line between planks for the seam.
            p.RoundedRect({0.5f, y0 + 0.125f}, Vector2(1.f, 0.245f) * 0.5f, 0, Paint::Solid(tone));
            for (int g = 0; g < 14; ++g) {
                // Keeps the grain off the plank's edges: on plank 1 the lines fall between 0.27
                // and 0.48. Hashing the indices gives the same wood on every run.
                const float y = y0 + 0.02f + 0.21f * kit::Hash01(plank, g, 31u);
                p.RoundedRect({0.5f, y}, {0.5f, 0.0015f + 0.002f * kit::Hash01(g, plank, 13u)}, 0,
                              Paint::Solid(Color(0.5f, 0.33f, 0.18f, 0.35f)));
            }
            // Drawn after its plank because it straddles y0 by 0.004 each way; drawn before, its
            // upper part would vanish under the plank, which begins 0.0025 above y0.
            p.RoundedRect({0.5f, y0}, Vector2(1.f, 0.008f) * 0.5f, 0, Paint::Solid(Color(0.3f, 0.2f, 0.12f)));
        }
        return p.ToTexture();
    });
    auto m = engine::Material::Create("Standard");
    m->SetMainTexture(texture);
    m->SetFloat("_Glossiness", 0.15f);
    return m;
}

std::shared_ptr<engine::Mesh> ScrewMesh() {
    kit::MeshBuilder b;
    // Pan head: a short cylinder with a rounded dome on top.
    b.Append(*Meshes::Cylinder(0.7f, 0.32f, 28), Matrix4x4::TRS({0, -0.26f, 0}, Quaternion::identity, Vector3::one));
    // The sphere is squashed to a half height of 0.5 * 0.28 = 0.14, so the dome tops out at 0.02;
    // its radius of 0.69 stays just inside the head's 0.7.
    b.Append(*Meshes::Sphere(0.5f, 24, 12),
             Matrix4x4::TRS({0, -0.12f, 0}, Quaternion::identity, {1.38f, 0.28f, 1.38f}));
    // Shaft with a thread: rings stacked down to the point.
    b.Append(*Meshes::Cylinder(0.24f, 2.1f, 16), Matrix4x4::TRS({0, -1.45f, 0}, Quaternion::identity, Vector3::one));
    // Nine closed rings from -0.62 down to -2.22; the tilt of 4 degrees makes them read as a
    // spiral thread.
    for (int k = 0; k < 9; ++k)
        b.Append(*Meshes::Torus(0.25f, 0.06f, 16, 6),
                 Matrix4x4::TRS({0, -0.62f - 0.2f * k, 0}, Quaternion::Euler(4, 0, 0), Vector3::one));
    // Turned over to taper downwards from the shaft's lower end: -1.45 - 2.1 / 2 = -2.5.
    b.Append(*Meshes::Cone(0.24f, 0.4f, 16), Matrix4x4::TRS({0, -2.5f, 0}, Quaternion::Euler(180, 0, 0), Vector3::one));
    return b.Build("ScrewMesh");
}

// Two dark bars rather than a cut: their top at -0.02 + 0.05 = 0.03 stands 0.01 above the dome, or
// the head would hide them in the middle.
std::shared_ptr<engine::Mesh> CrossSlot() {
    kit::MeshBuilder b;
    b.Append(*Meshes::Box({0.95f, 0.1f, 0.16f}), Matrix4x4::TRS({0, -0.02f, 0}, Quaternion::identity, Vector3::one));
    b.Append(*Meshes::Box({0.16f, 0.1f, 0.95f}), Matrix4x4::TRS({0, -0.02f, 0}, Quaternion::identity, Vector3::one));
    return b.Build("ScrewCross");
}

std::shared_ptr<engine::Mesh> DriverBody() {
    kit::MeshBuilder b;
    // The motor housing with a rounded back and a tapering nose towards the chuck.
    b.Append(*Meshes::Capsule(1.6f, 10.f, 28, 8), Matrix4x4::TRS({0, 1.f, 0}, Quaternion::identity, Vector3::one));
    b.Append(*Meshes::Cone(1.55f, 1.8f, 28), Matrix4x4::TRS({0, -4.4f, 0}, Quaternion::Euler(180, 0, 0), Vector3::one));
    return b.Build("DriverBody", true);
}

std::shared_ptr<engine::Mesh> DriverGrip() {
    kit::MeshBuilder b;
    for (int k = 0; k < 3; ++k)
        b.Append(*Meshes::Torus(1.6f, 0.13f, 32, 8),
                 Matrix4x4::TRS({0, 4.25f - 0.36f * k, 0}, Quaternion::identity, Vector3::one));
    // The collar's radius of 1.64 is 0.04 more than the housing's 1.6, which keeps it visible.
    b.Append(*Meshes::Cylinder(1.64f, 0.5f, 28), Matrix4x4::TRS({0, -2.6f, 0}, Quaternion::identity, Vector3::one));
    return b.Build("DriverGrip");
}

std::shared_ptr<engine::Mesh> Chuck() {
    kit::MeshBuilder b;
    b.Append(*Meshes::Cylinder(0.85f, 1.3f, 24), Matrix4x4::TRS({0, -5.6f, 0}, Quaternion::identity, Vector3::one));
    for (int k = 0; k < 12; ++k) {
        // A full turn in radians split in twelve, so the ribs stand 30 degrees apart. Their
        // centres lie at 0.86, just outside the chuck's 0.85, and about half of each rib shows.
        const float a = 6.2832f * k / 12;
        b.Append(*Meshes::Box({0.14f, 1.1f, 0.14f}),
                 Matrix4x4::TRS({0.86f * std::cos(a), -5.6f, 0.86f * std::sin(a)}, Quaternion::identity, Vector3::one));
    }
    b.Append(*Meshes::Cone(0.85f, 0.5f, 24),
             Matrix4x4::TRS({0, -6.25f, 0}, Quaternion::Euler(180, 0, 0), Vector3::one));
    return b.Build("DriverChuck");
}

std::shared_ptr<engine::Mesh> Bit() {
    kit::MeshBuilder b;
    // Six sides give a hexagonal shank. It spans -6.3 to -8.9, its upper end hidden inside the
    // chuck's cone.
    b.Append(*Meshes::Cylinder(0.22f, 2.6f, 6), Matrix4x4::TRS({0, -7.6f, 0}, Quaternion::identity, Vector3::one));
    // The cross tip.
    b.Append(*Meshes::Box({0.5f, 0.55f, 0.12f}), Matrix4x4::TRS({0, -8.9f, 0}, Quaternion::identity, Vector3::one));
    // The blades end at -8.9 - 0.275 = -9.175, a little past the nominal tip at -9, so a seated
    // bit dips into the cross on the screw.
    b.Append(*Meshes::Box({0.12f, 0.55f, 0.5f}), Matrix4x4::TRS({0, -8.9f, 0}, Quaternion::identity, Vector3::one));
    return b.Build("DriverBit");
}

std::shared_ptr<engine::Sprite> ButtonArrow(bool in) {
    // The key has to differ with the direction, or the second button would get the first one's
    // picture.
    return kit::Cached<engine::Sprite>("screwdriver", in ? "arrowIn" : "arrowOut", [in] {
        engine::Painter p(128, 128);
        p.UseUnits();
        const Paint ink = Paint::Solid(Color::white);
        // Both arcs sweep 280 degrees; the end is written as 400 rather than 40 to stay above the
        // start of 120. The arrowhead below covers the arc's start.
        p.Arc({0.5f, 0.5f}, 0.28f, 0.09f, in ? 120.f : 60.f, in ? 400.f : 340.f, ink);
        if (in)
            p.Polygon({{0.28f, 0.78f}, {0.5f, 0.9f}, {0.48f, 0.64f}}, ink);
        else
            p.Polygon({{0.72f, 0.78f}, {0.5f, 0.9f}, {0.52f, 0.64f}}, ink);
        return p.ToSprite(128.f);
    });
}

std::shared_ptr<engine::Sprite> Shadow() {
    return kit::Cached<engine::Sprite>("screwdriver", "shadow", [] {
        engine::Painter p(128, 256);
        p.UseUnits();
        // The gradient reaches zero alpha at 0.9, the ellipse's long radius, so the shadow's ends
        // fade out without an edge.
        p.Ellipse({0.5f, 1.f}, {0.44f, 0.9f},
                  Paint::Radial({0.5f, 1.f}, 0.9f, Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0.f)));
        return p.ToSprite(128.f);
    });
}

std::shared_ptr<engine::Sprite> ChangeButton() {
    return kit::Cached<engine::Sprite>("screwdriver", "change", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        // Lies 0.03 lower than the green disc and is painted first, leaving a dark rim below as a
        // drop shadow.
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)));
        p.Circle({0.5f, 0.5f}, 0.46f,
                 Paint::Radial({0.4f, 0.65f}, 0.6f, Color(0.45f, 0.9f, 0.45f), Color(0.1f, 0.6f, 0.2f)));
        const Paint ink = Paint::Solid(Color::white);
        // The bar ends at 0.42 + 0.17 = 0.59, just past the arrowhead's base at 0.58, so no gap
        // shows.
        p.RoundedRect({0.42f, 0.5f}, Vector2(0.34f, 0.14f) * 0.5f, 0, ink);
        p.Polygon({{0.58f, 0.7f}, {0.8f, 0.5f}, {0.58f, 0.3f}}, ink);
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::AudioClip> ScrewAttach() {
    return kit::Cached<engine::AudioClip>("screwdriver", "attach", [] {
        return engine::synth::Click({.seconds = 0.06f, .frequency = 2600, .volume = 0.8f, .seed = 41}, "ScrewAttach");
    });
}

std::shared_ptr<engine::AudioClip> MotorWhirr(bool in) {
    return kit::Cached<engine::AudioClip>("screwdriver", in ? "whirrIn" : "whirrOut", [in] {
        // A small brushed motor: a buzzing fundamental with its gear whine above, looping seamlessly.
        const int n = engine::synth::kSampleRate;  // one second, a whole number of cycles of each partial
        // Must be a whole number of hertz for the one-second loop to close: 140 gives partials of
        // 140 to 840 and a whine at 1260, while 140.5 would stop half a cycle short and click at
        // each repeat.
        const float f = in ? 140.f : 120.f;
        std::vector<float> s(static_cast<size_t>(n));
        uint32_t seed = in ? 7u : 9u;
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / engine::synth::kSampleRate;
            float v = 0;
            // Weighting each harmonic by 1/h approaches a sawtooth, which gives the buzz.
            for (int h = 1; h <= 6; ++h) v += std::sin(6.2832f * f * h * t) / static_cast<float>(h);
            // The ninth harmonic swells between 0.2 and 1 of its level six times a second, again a
            // whole number of cycles.
            v += 0.25f * std::sin(6.2832f * f * 9 * t) * (0.6f + 0.4f * std::sin(6.2832f * 6 * t));
            // Unsigned arithmetic wraps by definition, and the fixed seed gives the same noise on
            // every run.
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^24 fall in 0 to 1, so the noise stays within 0.06
            // either way.
            v += 0.12f * (static_cast<float>(seed >> 8) / 16777216.f - 0.5f);
            s[static_cast<size_t>(i)] = v;
        }
        // The summed partials rise above 1, so the samples are levelled before they become a clip.
        auto clip = engine::synth::Normalised(in ? "ScrewdriverWhirrIn" : "ScrewdriverWhirrOut", std::move(s), 0.5f);
        return clip;
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.82f, 0.6f), Color(0.76f, 0.55f, 0.34f));
    // The socket plate with its screw.
    p.RoundedRect({0.5f, 0.28f}, {0.35f, 0.15f}, 0.06f, Paint::Solid(Color(0.97f, 0.97f, 0.95f)));
    p.Circle({0.3f, 0.28f}, 0.08f, Paint::Solid(Color(0.8f, 0.8f, 0.78f)));
    p.Circle({0.5f, 0.3f}, 0.07f,
             Paint::Radial({0.47f, 0.33f}, 0.08f, Color(0.9f, 0.9f, 0.92f), Color(0.5f, 0.5f, 0.55f)));
    p.Circle({0.7f, 0.28f}, 0.08f, Paint::Solid(Color(0.8f, 0.8f, 0.78f)));
    // The driver above it.
    p.RoundedRect({0.5f, 0.43f}, Vector2(0.03f, 0.1f) * 0.5f, 0, Paint::Solid(Color(0.75f, 0.76f, 0.8f)));
    // Overlaps both neighbours: it spans 0.475 to 0.545, the bit ends at 0.48 and the body starts
    // at 0.52, so the driver shows no gaps.
    p.RoundedRect({0.5f, 0.51f}, Vector2(0.12f, 0.07f) * 0.5f, 0, Paint::Solid(Color(0.15f, 0.15f, 0.17f)));
    p.RoundedRect({0.5f, 0.7f}, {0.12f, 0.18f}, 0.1f,
                  Paint::Linear({0.38f, 0.7f}, Color(1.f, 0.82f, 0.15f), {0.62f, 0.7f}, Color(0.9f, 0.6f, 0.05f)));
    p.RoundedRect({0.5f, 0.74f}, {0.045f, 0.035f}, 0.03f, Paint::Solid(Color(0.2f, 0.75f, 0.3f)));
    p.RoundedRect({0.5f, 0.64f}, {0.045f, 0.035f}, 0.03f, Paint::Solid(Color(0.9f, 0.25f, 0.2f)));
}

}  // namespace games::screwdriver::art
