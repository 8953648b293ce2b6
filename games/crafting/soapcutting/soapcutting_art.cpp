/*
 * Makes the soap game's meshes, materials, sprite, sounds and icon in code. The template's Build
 * fetches the scene art from here and hands it to the tree and the controller, while DrawIcon only
 * paints on the painter it is given. The piece mesh, tile texture, border sprite and crunches go
 * through kit::Cached under fixed names; materials, blade and grip are made anew at each call.
 * Sizes here must agree with the template's grid and the controller's reach values.
 */
#include "games/crafting/soapcutting/soapcutting_art.h"

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/mesh_builder.h"
#include "games/common/procedural.h"

namespace games::soapcutting::art {

using engine::Color;
using engine::Matrix4x4;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Mesh> Piece() {
    // One unit across and 0.6 high fits the template's spacing of pieces and layers, and the half
    // size of {0.5, 0.3, 0.5} in SoapPiecesController; change them together.
    return kit::Cached<engine::Mesh>("soapcutting", "piece", [] {
        return Meshes::RoundedBox({1.f, 0.6f, 1.f}, 0.05f, 3);
    });
}

std::shared_ptr<engine::Material> Soap() {
    // Not cached, because the game tints it: a shared material would carry one soap's colour over
    // to the next.
    auto m = engine::Material::Create("Standard");
    m->SetColor(Color(1.f, 0.6f, 0.75f));
    m->SetFloat("_Glossiness", 0.35f);
    return m;
}

std::shared_ptr<engine::Material> Tiles() {
    auto texture = kit::Cached<engine::Texture2D>("soapcutting", "tiles", [] {
        // Twenty-four tiles a side over the whole counter, each a little different in tone.
        constexpr int kTiles = 24;
        engine::Painter p(1024, 1024);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, {0.5f, 0.5f}, 0, Paint::Solid(Color(0.85f, 0.9f, 0.9f)));
        // One cell is 1/24 of the picture, about 43 of its 1024 pixels.
        const float size = 1.f / kTiles;
        for (int y = 0; y < kTiles; ++y)
            for (int x = 0; x < kTiles; ++x) {
                const Vector2 c((x + 0.5f) * size, (y + 0.5f) * size);
                // The hash takes the tile's place and a fixed seed, so the counter looks the same
                // each time. The shade comes off red and green only, which keeps the tiles blue.
                const float shade = 0.05f * kit::Hash01(x, y, 5u);
                // Half sizes of 0.45 of a cell leave a tenth of a cell between neighbours, where
                // the pale ground shows as grout.
                p.RoundedRect(
                    c, {size * 0.45f, size * 0.45f}, size * 0.06f,
                    Paint::Linear(c + Vector2(-0.4f, 0.4f) * size, Color(0.44f - shade, 0.72f - shade, 0.78f),
                                  c + Vector2(0.4f, -0.4f) * size, Color(0.36f - shade, 0.62f - shade, 0.7f)));
            }
        return p.ToTexture();
    });
    auto m = engine::Material::Create("Unlit/Texture");
    m->SetMainTexture(texture);
    return m;
}

std::shared_ptr<engine::Mesh> Blade() {
    // In the cutter's own space: its height along x (the cutter stands turned a quarter about z), its
    // length along y (across the soap once turned), its thickness along z; the edge 0.55 below the pivot.
    kit::MeshBuilder b;
    // The body runs from x = 0.95 - 1.5 = -0.55, the controller's bladeReach, up to 2.45.
    b.Append(*Meshes::Box({3.f, 4.f, 0.08f}), Matrix4x4::TRS({0.95f, 0, 0}, Quaternion::identity, Vector3::one));
    // The thinner strip spans -0.77 to -0.47, so it overlaps the body and leaves no gap.
    b.Append(*Meshes::Box({0.3f, 4.f, 0.04f}), Matrix4x4::TRS({-0.62f, 0, 0}, Quaternion::identity, Vector3::one));
    return b.Build("SoapBlade");
}

std::shared_ptr<engine::Mesh> Grip() {
    kit::MeshBuilder b;
    // With a radius of 0.32 about x = 2.7 the grip begins at 2.38, just inside the blade's back at
    // 2.45.
    b.Append(*Meshes::Capsule(0.32f, 4.6f, 16, 4), Matrix4x4::TRS({2.7f, 0, 0}, Quaternion::identity, Vector3::one));
    return b.Build("SoapGrip", true);
}

std::shared_ptr<engine::Sprite> Border() {
    return kit::Cached<engine::Sprite>("soapcutting", "border", [] {
        engine::Painter p(1024, 128);
        p.UseUnits();
        const Paint glow = Paint::Solid(Color(1.f, 1.f, 1.f, 0.35f));
        p.RoundedRect({0.5f, 0.0625f}, {0.49f, 0.05f}, 0.04f, glow);
        for (int k = 0; k < 12; ++k)
            p.RoundedRect({0.06f + 0.08f * k, 0.0625f}, {0.025f, 0.008f}, 0.006f, Paint::Solid(Color::white));
        for (int k = 0; k < 3; ++k) {
            const float x = 0.25f + 0.25f * k;
            p.Polygon({{x - 0.03f, 0.1f}, {x + 0.03f, 0.1f}, {x, 0.03f}}, Paint::Solid(Color(1.f, 0.95f, 0.5f)));
        }
        // 1024 / 14 pixels to a unit makes the sprite 14 wide and 128 / 73.1 = 1.75 high, the size
        // the template places it at.
        return p.ToSprite(1024.f / 14.f);
    });
}

std::shared_ptr<engine::AudioClip> Crunch(int which) {
    // Each crunch needs its own cache name, or the second would come back as the first.
    return kit::Cached<engine::AudioClip>("soapcutting", which == 0 ? "crunch0" : "crunch1", [which] {
        return engine::synth::Squish({.seconds = which == 0 ? 0.11f : 0.09f,
                                      .frequency = which == 0 ? 780.f : 1050.f,
                                      .wetness = 0.08f,
                                      .volume = 0.7f,
                                      .seed = which == 0 ? 71u : 73u},
                                     which == 0 ? "SoapCrunch0" : "SoapCrunch1");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.86f, 0.93f, 1.f), Color(0.7f, 0.8f, 0.92f));
    const Color pink(1.f, 0.58f, 0.74f);
    kit::SoftShadow(p, {0.5f, 0.22f}, {0.36f, 0.06f});
    // The block in three layers of small pieces, the top one half cut away.
    for (int layer = 0; layer < 3; ++layer)
        for (int x = 0; x < 6; ++x) {
            if (layer == 0 && x > 2) continue;
            // Columns stand 0.11 apart and are 0.1 wide, which leaves a thin line between pieces.
            const Vector2 c(0.22f + 0.11f * x, 0.3f + 0.1f * layer);
            const Color tone = Color::Lerp(pink, Color::white, 0.08f * layer);
            p.RoundedRect(c, {0.05f, 0.045f}, 0.015f, Paint::Solid(tone));
        }
    // Loose crumbs and the blade.
    p.RoundedRect({0.62f, 0.58f}, {0.04f, 0.035f}, 0.012f, Paint::Solid(pink), 25);
    p.RoundedRect({0.74f, 0.66f}, {0.035f, 0.03f}, 0.012f, Paint::Solid(pink), -15);
    p.RoundedRect({0.6f, 0.5f}, {0.015f, 0.2f}, 0.005f,
                  Paint::Linear({0.58f, 0.5f}, Color(0.9f, 0.92f, 0.95f), {0.62f, 0.5f}, Color(0.6f, 0.62f, 0.66f)),
                  -20);
    // The same -20 degree tilt as the blade keeps the handle in line with it.
    p.RoundedRect({0.67f, 0.72f}, {0.03f, 0.1f}, 0.02f, Paint::Solid(Color(0.55f, 0.35f, 0.2f)), -20);
}

}  // namespace games::soapcutting::art
