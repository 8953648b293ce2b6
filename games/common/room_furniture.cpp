/*
 * Builds furniture as lists of coloured, posed meshes and turns such a list into scene objects.
 * Each builder switches on its style, fills a Maker part by part and returns the Maker's list;
 * nothing reaches the scene until PlaceFurniture walks that list. BoundsOf measures the same list
 * without needing a scene. Positions are written out as numbers that depend on one another, so
 * moving or resizing one part usually means adjusting those that touch it. The builders keep no
 * state between calls.
 */
#include "games/common/room_furniture.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/assets/meshes.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "games/common/mesh_builder.h"

namespace games::kit {

using engine::Color;
using engine::Meshes;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace furniture {

namespace {

// A piece being put together, part by part.
struct Maker {
    // Parts stay in the order they were added, and PlaceFurniture creates its objects in that
    // order.
    Furniture parts;
    // The other helpers all end here. The position is where the mesh's own origin lands, so Box
    // and Soft take a centre while Post converts from a base point.
    void Add(std::string name, std::shared_ptr<engine::Mesh> mesh, Color c, Vector3 at, float gloss = 0.2f,
             Quaternion turn = Quaternion::identity, Vector3 scale = Vector3::one) {
        parts.push_back({std::move(name), std::move(mesh), c, gloss, {.at = at, .turn = turn, .scale = scale}});
    }
    void Box(std::string name, Vector3 size, Vector3 centre, Color c, float gloss = 0.2f) {
        Add(std::move(name), Meshes::Box(size), c, centre, gloss);
    }
    void Soft(std::string name, Vector3 size, float radius, Vector3 centre, Color c, float gloss = 0.1f) {
        Add(std::move(name), Meshes::RoundedBox(size, radius, 3), c, centre, gloss);
    }
    // A vertical cylinder standing from y = bottom.
    void Post(std::string name, float radius, float height, Vector3 base, Color c, float gloss = 0.3f, int seg = 16) {
        // The cylinder mesh is centred on its origin, so it is lifted by half its height. A base
        // at y 0.41 with height 0.025 puts the centre at 0.4225 and the top at 0.435.
        Add(std::move(name), Meshes::Cylinder(radius, height, seg), c, base + Vector3(0, height * 0.5f, 0), gloss);
    }
    // A cylinder from a to b.
    void Rod(std::string name, Vector3 a, Vector3 b, float radius, Color c, float gloss = 0.4f) {
        const Vector3 d = b - a;
        const float length = d.magnitude();
        // Points that nearly coincide give no direction to turn towards, and dividing by the
        // length would blow up, so no part is added at all.
        if (length < 1e-4f) return;
        // The cylinder runs along y; it is centred midway between the ends and turned so that up
        // points from a to b.
        Add(std::move(name), Meshes::Cylinder(radius, length, 10), c, (a + b) * 0.5f, gloss,
            Quaternion::FromToRotation(Vector3::up, d / length));
    }
};

// A pot turned about y, with a rim, from the floor up to height.
std::shared_ptr<engine::Mesh> Pot(float radius, float height) {
    // Pairs of radius and height, from the axis outwards and up. Starting at radius 0 closes the
    // bottom, and stopping at 0.9 of the radius leaves the top open, which is why plants add a
    // soil disc. For radius 0.2 and height 0.32 the wall goes from 0.144 at the floor to 0.18 at y
    // 0.256, under a rim of 0.204.
    const Vector2 profile[] = {{0.f, 0.f},
                               {radius * 0.72f, 0.f},
                               {radius * 0.9f, height * 0.8f},
                               {radius * 1.02f, height * 0.82f},
                               {radius * 1.02f, height},
                               {radius * 0.9f, height}};
    return Meshes::Revolve(std::span<const Vector2>(profile), 24, true);
}

// A leaf blade from the origin along a direction, arching up then down, seen from both sides.
std::shared_ptr<engine::Mesh> Leaf(float length, float width, float rise, float droop, int cuts) {
    // Two surfaces are laid over the same points, one with normals up and one with normals down,
    // so each face gets its own lighting. The normals ignore the blade's curve.
    MeshBuilder m;
    for (int side = 0; side < 2; ++side) {
        const float facing = side == 0 ? 1.f : -1.f;
        m.Surface(10, 2, [&](float u, float v, Vector3& p, Vector3& n, Vector2& uv) {
            // Starts narrow at the stem, is widest near u = 0.42 and closes to a point near u =
            // 0.85. The cap at 1 holds the width at about zero from there on; without it the sine
            // would turn negative and the blade would cross over itself.
            const float halfWidth = width * 0.5f * std::sin(engine::Mathf::PI * std::min(1.f, u * 1.15f + 0.02f));
            // Fronds are cut into fingers; a plain blade is smooth.
            const float notch = cuts > 0 ? 0.75f + 0.25f * std::cos(u * engine::Mathf::PI * 2.f * cuts) : 1.f;
            // The sine lifts the blade early and the square term pulls the tip down. At u = 1 the
            // height is 0.951 * rise - droop: the palm's 0.25 and 0.75 end about 0.51 below the
            // stem. Length is the reach along z, not the length along the curve.
            const float y = rise * std::sin(u * engine::Mathf::PI * 0.6f) - droop * u * u;
            p = Vector3((v - 0.5f) * 2.f * halfWidth * notch, y, u * length);
            n = Vector3(0, facing, 0);
            uv = Vector2(u, v);
        });
    }
    return m.Build("Leaf");
}

Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }

}  // namespace

// The flat set on a cabinet has no case of its own: it is the default, so an unknown style gives
// it too. The viewer stands on the -z side, so details meant to lie in front have smaller z values
// than the surface behind them.
Furniture Television(int style) {
    Maker k;
    const Color black(0.07f, 0.07f, 0.08f), screen(0.1f, 0.16f, 0.28f), glare(0.32f, 0.46f, 0.66f);
    switch (style) {
        case kRetroSet: {
            const Color wood(0.55f, 0.34f, 0.18f);
            // The parity of i picks left or right and i < 2 picks the front pair. Feet stand at x
            // 0.34 and lean in to 0.3 at y 0.4, which is the underside of the body (0.76 - 0.36).
            for (int i = 0; i < 4; ++i)
                k.Rod("Leg" + std::to_string(i), {i % 2 ? 0.34f : -0.34f, 0, i < 2 ? -0.2f : 0.2f},
                      {i % 2 ? 0.3f : -0.3f, 0.4f, i < 2 ? -0.18f : 0.18f}, 0.025f, wood);
            k.Soft("Body", {0.95f, 0.72f, 0.62f}, 0.08f, {0, 0.76f, 0}, wood, 0.3f);
            // The layers step towards the viewer: the body's front is at z -0.31, the screen's at
            // -0.33 and the glare's at -0.34. Equal depths would make the faces flicker.
            k.Soft("Screen", {0.6f, 0.5f, 0.04f}, 0.08f, {-0.1f, 0.78f, -0.31f}, Color(0.2f, 0.27f, 0.24f), 0.8f);
            k.Soft("Glare", {0.22f, 0.1f, 0.01f}, 0.03f, {-0.22f, 0.9f, -0.335f}, Color(0.42f, 0.52f, 0.48f), 0.9f);
            k.Box("Panel", {0.2f, 0.56f, 0.02f}, {0.33f, 0.76f, -0.315f}, Color(0.78f, 0.7f, 0.55f));
            // A quarter turn about x points the cylinder's axis along z, so the flat end of the
            // knob faces the viewer. The knobs sit at y 0.9 and 0.72.
            for (int i = 0; i < 2; ++i)
                k.Add("Knob" + std::to_string(i), Meshes::Cylinder(0.045f, 0.04f, 14), Color(0.2f, 0.2f, 0.2f),
                      {0.33f, 0.9f - 0.18f * i, -0.34f}, 0.5f, Quaternion::Euler(90, 0, 0));
            // Both rods start at y 1.12, the top of the body, and the small sphere at the same
            // point covers the joint.
            k.Rod("AntennaL", {0, 1.12f, 0.05f}, {-0.28f, 1.6f, 0.1f}, 0.008f, Color(0.75f, 0.75f, 0.78f), 0.8f);
            k.Rod("AntennaR", {0, 1.12f, 0.05f}, {0.3f, 1.58f, 0.1f}, 0.008f, Color(0.75f, 0.75f, 0.78f), 0.8f);
            k.Add("AntennaBase", Meshes::Sphere(0.06f, 12, 8), black, {0, 1.12f, 0.05f}, 0.6f);
            break;
        }
        case kWideWithSoundBar: {
            const Color white(0.93f, 0.93f, 0.9f), oak(0.72f, 0.55f, 0.36f);
            // The heights stack: feet 0 to 0.12, console 0.12 to 0.48, oak top 0.48 to 0.51, sound
            // bar 0.51 to 0.59. A change to one shifts all those above it.
            k.Soft("Console", {2.1f, 0.36f, 0.42f}, 0.03f, {0, 0.3f, 0}, white, 0.3f);
            k.Box("Top", {2.14f, 0.03f, 0.44f}, {0, 0.495f, 0}, oak, 0.35f);
            // Doors 0.64 wide at a spacing of 0.68 leave gaps of 0.04. Their backs lie on the
            // console's front at z -0.21.
            for (int i = 0; i < 3; ++i)
                k.Box("Door" + std::to_string(i), {0.64f, 0.28f, 0.01f}, {-0.68f + 0.68f * i, 0.3f, -0.215f},
                      Color(0.86f, 0.86f, 0.84f));
            for (int i = 0; i < 2; ++i)
                k.Rod("Foot" + std::to_string(i), {i ? 0.95f : -0.95f, 0, 0}, {i ? 0.95f : -0.95f, 0.12f, 0}, 0.03f,
                      black);
            k.Box("SoundBar", {1.1f, 0.08f, 0.1f}, {0, 0.55f, -0.08f}, Color(0.16f, 0.16f, 0.18f), 0.4f);
            k.Box("Grille", {1.04f, 0.05f, 0.01f}, {0, 0.55f, -0.131f}, Color(0.3f, 0.3f, 0.33f));
            k.Box("Neck", {0.08f, 0.32f, 0.05f}, {0, 0.68f, 0.06f}, black, 0.5f);
            k.Box("Bezel", {1.9f, 1.06f, 0.05f}, {0, 1.32f, 0.04f}, black, 0.6f);
            // The screen spans z 0.005 to 0.015, with its back on the front of the bezel, and the
            // glare floats 0.001 ahead of it.
            k.Box("Screen", {1.84f, 1.0f, 0.01f}, {0, 1.32f, 0.01f}, screen, 0.9f);
            k.Add("Glare", Meshes::Box({0.5f, 0.9f, 0.004f}), glare, {-0.45f, 1.32f, 0.002f}, 0.9f,
                  Quaternion::Euler(0, 0, -25));
            break;
        }
        default: {
            const Color walnut(0.42f, 0.27f, 0.16f);
            // Cabinet up to 0.46, foot to 0.48, and a neck from 0.47 to 0.63 that runs into the
            // foot below and the bezel above, whose lower edge is at 0.61. The overlaps keep seams
            // from showing.
            k.Soft("Cabinet", {1.6f, 0.46f, 0.46f}, 0.03f, {0, 0.23f, 0}, walnut, 0.35f);
            for (int i = 0; i < 2; ++i) {
                // Drawer fronts reach z -0.237 and the handles start at -0.235, so each handle is
                // sunk slightly into its drawer rather than floating before it.
                k.Box("Drawer" + std::to_string(i), {0.72f, 0.34f, 0.01f}, {-0.38f + 0.76f * i, 0.23f, -0.232f},
                      Color(0.5f, 0.33f, 0.2f));
                k.Box("Handle" + std::to_string(i), {0.2f, 0.02f, 0.02f}, {-0.38f + 0.76f * i, 0.34f, -0.245f},
                      Color(0.8f, 0.72f, 0.5f), 0.8f);
            }
            k.Box("Foot", {0.42f, 0.02f, 0.22f}, {0, 0.47f, 0.02f}, black, 0.5f);
            k.Box("Neck", {0.06f, 0.16f, 0.04f}, {0, 0.55f, 0.04f}, black, 0.5f);
            k.Box("Bezel", {1.4f, 0.82f, 0.05f}, {0, 1.02f, 0.02f}, black, 0.6f);
            k.Box("Screen", {1.34f, 0.76f, 0.01f}, {0, 1.02f, -0.01f}, screen, 0.9f);
            k.Add("Glare", Meshes::Box({0.36f, 0.7f, 0.004f}), glare, {-0.35f, 1.02f, -0.018f}, 0.9f,
                  Quaternion::Euler(0, 0, -25));
            break;
        }
    }
    return k.parts;
}

// Layers all rest on the floor and overlap; each inner one is a little taller, so its top shows
// above the one around it. With equal heights the tops would share a plane and flicker.
Furniture Carpet(int style) {
    Maker k;
    switch (style) {
        case kRound: {
            const Color rings[] = {Color(0.16f, 0.46f, 0.5f), Color(0.86f, 0.8f, 0.62f), Color(0.2f, 0.55f, 0.58f),
                                   Color(0.92f, 0.66f, 0.34f)};
            const float radii[] = {1.15f, 0.92f, 0.62f, 0.28f};
            // The tops rise from 0.014 to 0.026 as the radii shrink. The count is written out, so
            // another ring needs a colour, a radius and a higher limit here.
            for (int i = 0; i < 4; ++i)
                k.Post("Ring" + std::to_string(i), radii[i], 0.014f + 0.004f * i, {0, 0, 0}, rings[i], 0.05f, 40);
            break;
        }
        case kStriped: {
            k.Box("Base", {2.8f, 0.014f, 1.3f}, {0, 0.007f, 0}, Color(0.9f, 0.88f, 0.82f), 0.05f);
            const Color stripes[] = {Color(0.82f, 0.36f, 0.3f), Color(0.95f, 0.75f, 0.3f), Color(0.3f, 0.5f, 0.7f),
                                     Color(0.95f, 0.75f, 0.3f), Color(0.82f, 0.36f, 0.3f)};
            // The stripes lie at x -1.1, -0.55, 0, 0.55 and 1.1, and their tops at 0.018 clear the
            // base's 0.014.
            for (int i = 0; i < 5; ++i)
                k.Box("Stripe" + std::to_string(i), {0.3f, 0.018f, 1.3f}, {-1.1f + 0.55f * i, 0.009f, 0}, stripes[i],
                      0.05f);
            // Each fringe runs from x 1.40 to 1.46, or the mirror of that, starting right at the
            // end of the base.
            for (int i = 0; i < 2; ++i)
                k.Box("Fringe" + std::to_string(i), {0.06f, 0.012f, 1.26f}, {i ? 1.43f : -1.43f, 0.006f, 0},
                      Color(0.96f, 0.95f, 0.9f), 0.05f);
            break;
        }
        default: {
            k.Box("Border", {2.6f, 0.014f, 1.8f}, {0, 0.007f, 0}, Color(0.6f, 0.12f, 0.14f), 0.05f);
            k.Box("Field", {2.3f, 0.018f, 1.5f}, {0, 0.009f, 0}, Color(0.93f, 0.86f, 0.7f), 0.05f);
            k.Box("Inner", {1.9f, 0.02f, 1.1f}, {0, 0.01f, 0}, Color(0.72f, 0.2f, 0.2f), 0.05f);
            // The low segment counts are the shapes themselves: six sides make a hexagon here and
            // four make the square corner pieces. Both reach y 0.024, above the inner field's
            // 0.02.
            k.Add("Medallion", Meshes::Cylinder(0.36f, 0.024f, 6), Color(0.95f, 0.8f, 0.45f), {0, 0.012f, 0}, 0.05f);
            for (int i = 0; i < 4; ++i)
                k.Add("Corner" + std::to_string(i), Meshes::Cylinder(0.12f, 0.024f, 4), Color(0.95f, 0.8f, 0.45f),
                      {i % 2 ? 0.78f : -0.78f, 0.012f, i < 2 ? 0.4f : -0.4f}, 0.05f);
            break;
        }
    }
    return k.parts;
}

Furniture CoffeeTable(int style) {
    Maker k;
    switch (style) {
        case kRoundGlass: {
            const Color chrome(0.78f, 0.8f, 0.84f);
            // Each Post starts where the one below ends: base 0 to 0.03, pedestal to 0.41, glass
            // to 0.435, then the bowl.
            k.Post("Base", 0.3f, 0.03f, {0, 0, 0}, chrome, 0.8f, 28);
            k.Post("Pedestal", 0.05f, 0.38f, {0, 0.03f, 0}, chrome, 0.8f);
            k.Post("Glass", 0.55f, 0.025f, {0, 0.41f, 0}, Color(0.62f, 0.8f, 0.86f), 0.95f, 36);
            k.Post("Bowl", 0.12f, 0.05f, {0.15f, 0.435f, 0.05f}, Color(0.95f, 0.55f, 0.3f), 0.4f);
            break;
        }
        case kOttoman: {
            const Color velvet(0.36f, 0.44f, 0.62f);
            for (int i = 0; i < 4; ++i)
                k.Post("Leg" + std::to_string(i), 0.025f, 0.08f, {i % 2 ? 0.36f : -0.36f, 0, i < 2 ? 0.36f : -0.36f},
                       Color(0.75f, 0.6f, 0.35f), 0.6f);
            // The cushion spans y 0.08, the top of the legs, to 0.44. The buttons are centred on
            // that top face, so only their upper halves show, and the tray rests on it.
            k.Soft("Cushion", {0.92f, 0.36f, 0.92f}, 0.12f, {0, 0.26f, 0}, velvet, 0.15f);
            for (int i = 0; i < 4; ++i)
                k.Add("Button" + std::to_string(i), Meshes::Sphere(0.025f, 10, 6), Color(0.25f, 0.32f, 0.48f),
                      {i % 2 ? 0.2f : -0.2f, 0.44f, i < 2 ? 0.2f : -0.2f}, 0.3f);
            k.Box("Tray", {0.5f, 0.03f, 0.34f}, {0.05f, 0.455f, 0}, Color(0.85f, 0.75f, 0.5f), 0.6f);
            break;
        }
        default: {
            const Color oak(0.66f, 0.46f, 0.27f);
            k.Box("Top", {1.2f, 0.06f, 0.62f}, {0, 0.42f, 0}, oak, 0.35f);
            k.Box("Shelf", {1.08f, 0.03f, 0.52f}, {0, 0.14f, 0}, Color(0.58f, 0.4f, 0.23f), 0.3f);
            // The legs are 0.39 tall to meet the underside of the top, 0.42 - 0.03. Book and mug
            // stand on its upper face at 0.45.
            for (int i = 0; i < 4; ++i)
                k.Box("Leg" + std::to_string(i), {0.06f, 0.39f, 0.06f},
                      {i % 2 ? 0.54f : -0.54f, 0.195f, i < 2 ? 0.25f : -0.25f}, Color(0.5f, 0.34f, 0.19f), 0.3f);
            k.Box("Book", {0.3f, 0.05f, 0.22f}, {-0.25f, 0.475f, 0.02f}, Color(0.3f, 0.5f, 0.4f), 0.2f);
            k.Post("Mug", 0.045f, 0.1f, {0.3f, 0.45f, -0.05f}, Color(0.95f, 0.95f, 0.92f), 0.5f);
            break;
        }
    }
    return k.parts;
}

Furniture Couch(int style) {
    Maker k;
    const Color legs(0.3f, 0.2f, 0.12f);
    switch (style) {
        case kLoveseat: {
            const Color fabric(0.78f, 0.42f, 0.36f), cushion(0.84f, 0.5f, 0.42f);
            k.Soft("Base", {1.5f, 0.34f, 0.86f}, 0.06f, {0, 0.3f, 0}, fabric);
            k.Soft("Back", {1.5f, 0.5f, 0.22f}, 0.09f, {0, 0.66f, 0.33f}, fabric);
            for (int i = 0; i < 2; ++i) {
                // Arm, roll and legs share this x so that they move together; the legs are drawn
                // in by 5 percent, to 0.684.
                const float x = i ? 0.72f : -0.72f;
                k.Soft("Arm" + std::to_string(i), {0.18f, 0.38f, 0.86f}, 0.06f, {x, 0.5f, 0}, fabric);
                // Laid along z, with the same 0.86 depth as the arm. Its centre is just above the
                // arm's top at 0.69 and its radius exceeds half the arm's width, so it bulges out
                // on both sides.
                k.Add("Roll" + std::to_string(i), Meshes::Cylinder(0.13f, 0.86f, 18), fabric, {x, 0.7f, 0}, 0.1f,
                      Quaternion::Euler(90, 0, 0));
                // A seat covers x 0.01 to 0.63, and 0.63 is the inner face of the arm; a wider
                // seat would push into it.
                k.Soft("Seat" + std::to_string(i), {0.62f, 0.14f, 0.66f}, 0.06f, {i ? 0.32f : -0.32f, 0.53f, -0.04f},
                       cushion);
                k.Post("Leg" + std::to_string(i), 0.03f, 0.13f, {x * 0.95f, 0, -0.36f}, legs);
                k.Post("LegB" + std::to_string(i), 0.03f, 0.13f, {x * 0.95f, 0, 0.36f}, legs);
            }
            k.Soft("Pillow", {0.36f, 0.34f, 0.12f}, 0.08f, {-0.38f, 0.72f, 0.18f}, Color(0.95f, 0.85f, 0.55f));
            break;
        }
        case kCorner: {
            const Color fabric(0.46f, 0.5f, 0.54f), cushion(0.55f, 0.6f, 0.64f);
            k.Soft("Base", {2.2f, 0.32f, 0.9f}, 0.05f, {-0.25f, 0.27f, 0}, fabric);
            // The chaise shares the base's right edge at x 0.85 and runs forward to z -1.4. It
            // overlaps the base by 0.05 in depth, so the two read as one L shape.
            k.Soft("Chaise", {0.9f, 0.32f, 1.0f}, 0.05f, {0.4f, 0.27f, -0.9f}, fabric);
            k.Soft("Back", {2.2f, 0.5f, 0.2f}, 0.07f, {-0.25f, 0.64f, 0.35f}, fabric);
            k.Soft("ArmL", {0.2f, 0.34f, 0.9f}, 0.06f, {-1.35f, 0.48f, 0}, fabric);
            for (int i = 0; i < 3; ++i)
                k.Soft("Seat" + std::to_string(i), {0.62f, 0.13f, 0.68f}, 0.05f, {-1.0f + 0.66f * i, 0.49f, -0.05f},
                       cushion);
            k.Soft("ChaiseSeat", {0.8f, 0.13f, 0.9f}, 0.05f, {0.4f, 0.49f, -0.95f}, cushion);
            k.Soft("Pillow0", {0.4f, 0.36f, 0.12f}, 0.08f, {-0.9f, 0.74f, 0.2f}, Color(0.95f, 0.7f, 0.3f));
            k.Soft("Pillow1", {0.4f, 0.36f, 0.12f}, 0.08f, {0.35f, 0.74f, 0.2f}, Color(0.3f, 0.6f, 0.55f));
            // The base is centred at x -0.25 and ends at -1.35 and 0.85, so the legs are not
            // mirrored about zero: each stands 0.05 in from its end.
            for (int i = 0; i < 4; ++i)
                k.Box("Leg" + std::to_string(i), {0.06f, 0.11f, 0.06f},
                      {i % 2 ? 0.8f : -1.3f, 0.055f, i < 2 ? 0.38f : -0.38f}, legs, 0.3f);
            break;
        }
        default: {
            const Color fabric(0.28f, 0.4f, 0.58f), cushion(0.34f, 0.47f, 0.66f);
            k.Soft("Base", {2.2f, 0.34f, 0.9f}, 0.05f, {0, 0.29f, 0}, fabric);
            k.Soft("Back", {2.2f, 0.52f, 0.22f}, 0.08f, {0, 0.68f, 0.34f}, fabric);
            for (int i = 0; i < 2; ++i)
                k.Soft("Arm" + std::to_string(i), {0.2f, 0.56f, 0.9f}, 0.08f, {i ? 1.05f : -1.05f, 0.4f, 0}, fabric);
            // Three seats 0.62 wide at a spacing of 0.64 reach x 0.95 on either side, exactly the
            // inner faces of the arms. The back cushions use the same spacing and sink 0.02 into
            // the seats.
            for (int i = 0; i < 3; ++i) {
                k.Soft("Seat" + std::to_string(i), {0.62f, 0.14f, 0.7f}, 0.06f, {-0.64f + 0.64f * i, 0.53f, -0.05f},
                       cushion);
                k.Soft("BackCushion" + std::to_string(i), {0.6f, 0.4f, 0.14f}, 0.07f, {-0.64f + 0.64f * i, 0.78f, 0.2f},
                       cushion);
            }
            // Here i < 2 is the back pair, the reverse of the retro television's legs. The rods
            // lean inwards and end at the base's underside, y 0.12.
            for (int i = 0; i < 4; ++i)
                k.Rod("Leg" + std::to_string(i), {i % 2 ? 1.0f : -1.0f, 0, i < 2 ? 0.36f : -0.36f},
                      {i % 2 ? 0.98f : -0.98f, 0.12f, i < 2 ? 0.34f : -0.34f}, 0.025f, Color(0.75f, 0.6f, 0.35f));
            break;
        }
    }
    return k.parts;
}

Furniture Plant(int style) {
    Maker k;
    const Color soil(0.25f, 0.17f, 0.1f);
    switch (style) {
        case kCactus: {
            const Color green(0.28f, 0.55f, 0.3f);
            k.Add("Pot", Pot(0.2f, 0.32f), Color(0.92f, 0.9f, 0.85f), {0, 0, 0}, 0.4f);
            k.Post("Soil", 0.18f, 0.02f, {0, 0.28f, 0}, Color(0.85f, 0.75f, 0.55f), 0.05f);
            k.Add("Stem", Meshes::Capsule(0.11f, 0.85f, 14, 4), green, {0, 0.7f, 0}, 0.25f);
            k.Add("ArmL", Meshes::Capsule(0.07f, 0.32f, 12, 4), green, {-0.15f, 0.82f, 0}, 0.25f);
            // The joint starts inside the stem, at x 0.02 against a radius of 0.11, and ends on
            // the arm's axis, so neither end of the rod is seen.
            k.Rod("ArmLJoint", {-0.02f, 0.66f, 0}, {-0.15f, 0.7f, 0}, 0.06f, green, 0.25f);
            k.Add("ArmR", Meshes::Capsule(0.07f, 0.26f, 12, 4), green, {0.15f, 0.72f, 0}, 0.25f);
            k.Rod("ArmRJoint", {0.02f, 0.58f, 0}, {0.15f, 0.62f, 0}, 0.06f, green, 0.25f);
            k.Add("Flower", Meshes::Sphere(0.06f, 12, 8), Color(0.95f, 0.4f, 0.6f), {0, 1.13f, 0}, 0.3f);
            break;
        }
        case kPalm: {
            k.Add("Pot", Pot(0.26f, 0.45f), Color(0.28f, 0.3f, 0.34f), {0, 0, 0}, 0.4f);
            k.Post("Soil", 0.24f, 0.02f, {0, 0.4f, 0}, soil, 0.05f);
            const Color trunk(0.55f, 0.42f, 0.28f);
            // Each piece begins where the last one ended, drifting 0.02 sideways and rising 0.3
            // while thinning from 0.045 to 0.03. The trunk ends at (0.08, 1.62), and the fronds
            // start just below that, at 1.6.
            for (int i = 0; i < 4; ++i)
                k.Rod("Trunk" + std::to_string(i), {0.02f * i, 0.42f + 0.3f * i, 0},
                      {0.02f * (i + 1), 0.72f + 0.3f * i, 0}, 0.045f - 0.005f * i, trunk, 0.1f);
            // One mesh is shared by all seven fronds; changing its vertices would change every one
            // of them.
            auto frond = Leaf(0.9f, 0.28f, 0.25f, 0.75f, 6);
            // Seven steps of 51 degrees come to 357, close to a full circle. The tilt is on the
            // right of the product and so applies first; the other way round, all the fronds would
            // tip about the same axis.
            for (int i = 0; i < 7; ++i)
                k.Add("Frond" + std::to_string(i), frond, Color(0.2f + 0.02f * i, 0.5f, 0.24f), {0.08f, 1.6f, 0}, 0.2f,
                      Yaw(i * 51.f) * Quaternion::Euler(-20, 0, 0));
            break;
        }
        default: {
            k.Add("Pot", Pot(0.22f, 0.36f), Color(0.75f, 0.4f, 0.25f), {0, 0, 0}, 0.2f);
            k.Post("Soil", 0.2f, 0.02f, {0, 0.32f, 0}, soil, 0.05f);
            auto leaf = Leaf(0.55f, 0.16f, 0.28f, 0.45f, 5);
            // Odd leaves turn 12 degrees further (0, 42, 60, 102 and so on) and the tilt cycles
            // through -35, -23 and -11, which breaks up the regular ring. The colour cycles of 4
            // and 3 only repeat after 12, so no two leaves match.
            for (int i = 0; i < 12; ++i)
                k.Add("Leaf" + std::to_string(i), leaf, Color(0.18f + 0.015f * (i % 4), 0.52f + 0.03f * (i % 3), 0.22f),
                      {0, 0.34f, 0}, 0.2f,
                      Yaw(i * 30.f + (i % 2) * 12.f) * Quaternion::Euler(-35.f + (i % 3) * 12.f, 0, 0));
            break;
        }
    }
    return k.parts;
}

Furniture Lamp(int style) {
    Maker k;
    const Color glow(1.f, 0.93f, 0.7f), brass(0.8f, 0.65f, 0.35f);
    switch (style) {
        case kArc: {
            const Color steel(0.7f, 0.72f, 0.76f);
            k.Box("Base", {0.32f, 0.08f, 0.32f}, {0, 0.04f, 0}, Color(0.9f, 0.9f, 0.88f), 0.6f);
            // Begins on top of the base, which is also the curve's point at angle 0; that is why
            // the loop starts at 1.
            Vector3 last(0, 0.08f, 0);
            for (int i = 1; i <= 10; ++i) {
                const float a = engine::Mathf::PI * 0.5f * static_cast<float>(i) / 10.f;
                // A quarter ellipse, 0.9 wide and 1.7 high. Halfway, at 45 degrees, it passes
                // about (-0.26, 1.28), and it ends at (-0.9, 1.78). Shade and bulb are placed from
                // the final value of last, so they follow if the curve changes.
                const Vector3 p(-0.9f + 0.9f * std::cos(a), 0.08f + 1.7f * std::sin(a), 0);
                k.Rod("Arc" + std::to_string(i), last, p, 0.018f, steel, 0.7f);
                last = p;
            }
            // The shade hangs at the end of the arc, opening downwards.
            k.Add("Shade", Meshes::Cone(0.26f, 0.22f, 24), Color(0.2f, 0.22f, 0.25f), last + Vector3(0, -0.02f, 0),
                  0.5f, Quaternion::Euler(180, 0, 0));
            k.Add("Bulb", Meshes::Sphere(0.1f, 12, 8), glow, last + Vector3(0, -0.2f, 0), 0.9f);
            break;
        }
        case kTableLamp: {
            const Color wood(0.55f, 0.36f, 0.2f);
            k.Post("TableTop", 0.3f, 0.04f, {0, 0.52f, 0}, wood, 0.35f, 28);
            for (int i = 0; i < 3; ++i) {
                // Three legs at 90, 210 and 330 degrees lean from 0.24 out at the floor to 0.16
                // under the table top.
                const float a = engine::Mathf::Deg2Rad * (90.f + 120.f * i);
                k.Rod("Leg" + std::to_string(i), {0.24f * std::cos(a), 0, 0.24f * std::sin(a)},
                      {0.16f * std::cos(a), 0.52f, 0.16f * std::sin(a)}, 0.018f, wood, 0.3f);
            }
            // Heights in the profile count from the table top at 0.56, so the body ends at 0.86,
            // where the stem begins.
            const Vector2 body[] = {{0.f, 0.f},    {0.08f, 0.f},   {0.12f, 0.08f},
                                    {0.11f, 0.2f}, {0.04f, 0.28f}, {0.02f, 0.3f}};
            k.Add("Body", Meshes::Revolve(std::span<const Vector2>(body), 20, true), Color(0.3f, 0.56f, 0.6f),
                  {0, 0.56f, 0}, 0.7f);
            k.Post("Stem", 0.012f, 0.16f, {0, 0.86f, 0}, brass, 0.8f);
            // Neither point lies on the axis, so the shade is open at both ends. It narrows to
            // about 0.1375 at the height of the glowing disc, whose radius of 0.12 fits inside.
            const Vector2 shade[] = {{0.22f, 0.f}, {0.13f, 0.24f}};
            k.Add("Shade", Meshes::Revolve(std::span<const Vector2>(shade), 24, false), Color(0.96f, 0.9f, 0.78f),
                  {0, 0.92f, 0}, 0.1f);
            k.Add("ShadeInside", Meshes::Cylinder(0.12f, 0.01f, 16), glow, {0, 1.14f, 0}, 0.9f);
            k.Add("Bulb", Meshes::Sphere(0.06f, 10, 8), glow, {0, 1.02f, 0}, 0.9f);
            break;
        }
        default: {
            k.Post("Base", 0.17f, 0.03f, {0, 0, 0}, Color(0.15f, 0.15f, 0.16f), 0.6f, 24);
            k.Post("Pole", 0.018f, 1.42f, {0, 0.03f, 0}, brass, 0.8f, 10);
            k.Post("Shade", 0.26f, 0.34f, {0, 1.3f, 0}, Color(0.95f, 0.88f, 0.74f), 0.1f, 28);
            // A radius 0.005 larger than the shade's keeps the trim visible outside it.
            k.Post("Trim", 0.265f, 0.03f, {0, 1.3f, 0}, brass, 0.7f, 28);
            k.Add("Bulb", Meshes::Sphere(0.08f, 12, 8), glow, {0, 1.36f, 0}, 0.9f);
            break;
        }
    }
    return k.parts;
}

// Measures the piece before any placement pose. Every vertex is visited on each call, so keep the
// result if it is needed often. A piece with no vertices leaves both corners at their default
// values, which measure nothing.
engine::Bounds BoundsOf(const Furniture& piece) {
    bool any = false;
    Vector3 lo, hi;
    for (const FurniturePart& part : piece) {
        if (!part.mesh) continue;
        // Transforming the vertices themselves, not the corners of each mesh's box, keeps the
        // result tight around turned parts.
        const engine::Matrix4x4 m = engine::Matrix4x4::TRS(part.pose.at, part.pose.turn, part.pose.scale);
        for (const Vector3& v : part.mesh->vertices()) {
            const Vector3 p = m.MultiplyPoint3x4(v);
            // The first vertex sets both corners. Starting from the origin instead would stretch a
            // piece that spans y 0.92 to 1.16 down to 0.
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    engine::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace furniture

// The root has no mesh or material and carries only the given pose. Parts keep their own poses
// beneath it, so moving the root moves the whole piece.
engine::GameObject* PlaceFurniture(engine::GameObject* parent, const std::string& name, const Furniture& piece,
                                   const PartPose& pose) {
    engine::GameObject* root = MeshPart(parent, name, nullptr, nullptr, pose);
    for (const FurniturePart& part : piece) {
        // Created inside the loop because colour and gloss differ from part to part.
        auto material = engine::Material::Create("Standard");
        material->SetColor(part.colour);
        material->SetFloat("_Glossiness", part.gloss);
        MeshPart(root, part.name, part.mesh, material, part.pose);
    }
    return root;
}

}  // namespace games::kit
