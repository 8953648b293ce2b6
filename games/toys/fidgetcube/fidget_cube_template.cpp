// The fidget cube: a rounded cube the finger turns, with three gears and a track ball on its front, a
// joystick and a flip switch on its top, a rotary dial on its right and clicky buttons on the faces
// the turn brings round; the sounds, the home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "games/common/builders.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/toys/fidgetcube/fidget_controls.h"

namespace games::fidgetcube {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Meshes;
using engine::Paint;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The face fittings are placed from this in the cube's own space, so a change moves them with the
// faces. The plates keep their fixed side of 2.0 and would have to be resized by hand.
constexpr float kHalf = 1.2f;  // half the cube's side

// Makes a new material on every call. Parts that should share one, such as the plates and the
// round buttons, are handed the same pointer instead of calling this again.
std::shared_ptr<engine::Material> Lit(Color c, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A part with neither mesh nor material: a bare transform that meshes, colliders and controllers
// hang from, so that a part can turn about a point other than its mesh's centre.
GameObject* Pivot(const std::string& name, engine::Transform* parent, Vector3 at,
                  Quaternion turn = Quaternion::identity) {
    return kit::MeshPart(parent, name, nullptr, nullptr, {.at = at, .turn = turn, .scale = Vector3::one});
}

// A spur gear in the xy plane, from z = 0 out to z = thickness: teeth round a hub with a bore.
std::shared_ptr<Mesh> GearMesh(float radius, int teeth, float thickness) {
    // The rim of the gear, once round counter-clockwise. Both flat faces and the side wall are
    // built from this one list, so they meet exactly.
    std::vector<Vector2> outline;
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        float a = 2 * engine::Mathf::PI * i / steps;
        // Four points make a tooth, two out at the radius and two in at 0.8 of it. With radius 0.3
        // and 12 teeth that is 48 points running 0.3, 0.3, 0.24, 0.24 and so on.
        float r = (i % 4 == 0 || i % 4 == 1) ? radius : radius * 0.8f;
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    std::vector<Vector3> v, n;
    std::vector<int> t;
    // Adds one flat face as a fan round its own centre vertex. It copies the outline instead of
    // sharing vertices with the side wall, because a shared vertex could hold only one normal. For
    // 48 outline points it adds 49 vertices.
    auto face = [&](float z, float nz) {
        const int centre = static_cast<int>(v.size());
        v.push_back({0, 0, z});
        n.push_back({0, 0, nz});
        for (const Vector2& p : outline) {
            v.push_back({p.x, p.y, z});
            n.push_back({0, 0, nz});
        }
        for (int i = 0; i < steps; ++i) {
            // The rim vertices follow the centre, hence the + 1. The remainder joins the last
            // point back to the first and closes the fan.
            int a = centre + 1 + i, b = centre + 1 + (i + 1) % steps;
            if (nz < 0)
                t.insert(t.end(), {centre, a, b});
            else
                t.insert(t.end(), {centre, b, a});
        }
    };
    face(0, -1);
    face(thickness, 1);
    for (int i = 0; i < steps; ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % steps];
        Vector3 side = Vector3(q.y - p.y, p.x - q.x, 0).normalized();
        const int base = static_cast<int>(v.size());
        for (Vector3 c :
             {Vector3(p.x, p.y, 0), Vector3(q.x, q.y, 0), Vector3(q.x, q.y, thickness), Vector3(p.x, p.y, thickness)}) {
            v.push_back(c);
            n.push_back(-side);
        }
        t.insert(t.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto m = std::make_shared<Mesh>();
    m->name = "Gear";
    // The local vectors are moved from here on and must not be read again, so the pass below takes
    // its vertices and normals from the mesh.
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetTriangles(std::move(t));
    // Whatever way the faces came out, make them face the way their normals point.
    auto tri = m->triangles();
    const auto& vv = m->vertices();
    const auto& nn = m->normals();
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        Vector3 f = Vector3::Cross(vv[tri[k + 1]] - vv[tri[k]], vv[tri[k + 2]] - vv[tri[k]]);
        // Checking the first corner's normal is enough, because the three corners of a triangle
        // here carry the same one. Swapping two corners reverses the winding without moving
        // anything.
        if (Vector3::Dot(f, nn[tri[k]]) < 0) std::swap(tri[k + 1], tri[k + 2]);
    }
    // The triangles above were changed in a copy, so the swaps reach the mesh only through this
    // second call.
    m->SetTriangles(tri);
    return m;
}

// ---------------------------------------------------------------- sounds

struct Layer {
    std::shared_ptr<engine::AudioClip> clip;
    // Where the clip starts in the mix, in seconds.
    float at = 0;
    // Loudness relative to the other layers only, since the finished mix is scaled to its own
    // peak.
    float gain = 1;
};

// Adds the layers into one mono buffer and scales it so that its loudest sample equals volume,
// however many layers overlap. Clips are read sample for sample at the synth's rate, without
// resampling. The length must come to at least one sample, since positions are wrapped by it.
std::shared_ptr<engine::AudioClip> Mix(std::string name, float seconds, const std::vector<Layer>& layers,
                                       float volume) {
    const int rate = engine::synth::kSampleRate;
    std::vector<float> out(static_cast<size_t>(seconds * rate), 0.f);
    for (const Layer& l : layers) {
        const size_t start = static_cast<size_t>(l.at * rate);
        const auto& d = l.clip->data();
        // A layer that runs past the end carries on at the beginning, so a looped clip has no
        // cut-off tail at the seam.
        for (size_t i = 0; i < d.size(); ++i) out[(start + i) % out.size()] += d[i] * l.gain;
    }
    // Starting just above zero keeps the division below defined when the mix is silent or has no
    // layers.
    float peak = 1e-6f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    for (float& s : out) s *= volume / peak;
    return engine::AudioClip::FromSamples(std::move(name), std::move(out), 1, rate);
}

// Clicks at a steady rate over a loopable second: a ratchet, detents, a joystick's micro-switches.
std::shared_ptr<engine::AudioClip> Clicks(std::string name, float rate, float frequency, float volume, uint32_t seed) {
    std::vector<Layer> layers;
    // Whole rates keep the loop even: 14 gives 14 clicks 1/14 s apart. A rate of 2.5 would give
    // two clicks, at 0 and 0.4 s, and then a longer gap of 0.6 s before the loop comes round.
    const int count = static_cast<int>(rate);
    for (int i = 0; i < count; ++i) {
        engine::synth::ClickParams c;
        // The pitch steps through 0.94, 1 and 1.06 times the frequency, so a ratchet at 2600 plays
        // 2444, 2600, 2756 and starts over. With the loudness below alternating between 0.8 and 1,
        // the pattern repeats after six clicks.
        c.frequency = frequency * (1.f + 0.06f * ((i * 7) % 3 - 1));
        c.seconds = 0.02f;
        // Neighbouring clicks get different seeds. The callers' base seeds lie a hundred apart, so
        // their runs do not overlap.
        c.seed = seed + i;
        layers.push_back({engine::synth::Click(c), i / rate, 0.8f + 0.2f * ((i * 5) % 2)});
    }
    return Mix(std::move(name), 1.f, layers, volume);
}

// One second of brown noise, low-passed at 700 Hz, which the track ball plays as a loop.
std::shared_ptr<engine::AudioClip> Rumble() {
    engine::synth::NoiseBedParams bed;
    bed.color = engine::synth::Noise::Brown;
    bed.seconds = 1.f;
    bed.volume = 0.35f;
    bed.lowpassHz = 700;
    return engine::synth::NoiseBed(bed, "TrackBallRoll");
}

// ---------------------------------------------------------------- the cube

GameObject* BuildFidgetCube(engine::TemplateBuilder& b) {
    // The two halves of the flip switch take these tags further down, so they are defined first.
    engine::Tags::Define("up");
    engine::Tags::Define("down");
    auto* root = b.Object("FidgetCube");
    auto* scene = root->transform();

    auto* lighting =
        kit::SceneLighting(root, Color(0.85f, 0.86f, 0.95f), Color(0.62f, 0.62f, 0.7f), Color(0.3f, 0.3f, 0.34f));
    auto* sunGo = GameObject::Create("Sun", scene);
    sunGo->transform()->SetLocalRotation(Quaternion::Euler(38, 18, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->intensity = 0.75f;
    lighting->sun = sun;

    // Far enough back that the cube's own touch path (ray hits within ten units) stays out of the way
    // however the cube is turned: a drag on a part turns the part, a drag on the cube the cube.
    auto* camGo = GameObject::Create("Main Camera", scene);
    camGo->SetTag("MainCamera");
    // The cube's corners lie 1.2 times the root of 3, about 2.08, from its centre, so the nearest
    // one stays some 11.5 units from the camera in any turn. Moving the camera closer than about
    // 12 would bring parts within the ten units.
    camGo->transform()->SetLocalPosition({0, 0.2f, -13.6f});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 30;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.42f, 0.36f, 0.62f);
    cam->depth = 1;
    cam->farClipPlane = 50;
    // At z = 8 the backdrop is 21.6 units from the camera, well inside the far plane, and behind
    // the cube however it is turned.
    kit::MeshPart(scene, "Backdrop", Meshes::Quad(30, 40), Lit(Color(0.45f, 0.38f, 0.66f), 0.f), {.at = {0, 0, 8}});

    const Color body(0.18f, 0.7f, 0.72f), rim(0.12f, 0.52f, 0.56f);
    // This starting turn brings the front, the top and the right side toward the camera. The other
    // three faces start out of sight.
    auto* cube =
        kit::MeshPart(scene, "Cube", Meshes::RoundedBox(Vector3::one * (2 * kHalf), 0.28f, 8), Lit(body, 0.35f),
                      {.at = {0, 0, 0}, .turn = Quaternion::Euler(-24, 34, 0), .scale = Vector3::one});
    // A plain box of the full 2.4 side, so it reaches slightly beyond the mesh at the rounded
    // edges.
    cube->AddComponent<engine::BoxCollider>()->SetSize(Vector3::one * (2 * kHalf));
    cube->AddComponent<RotateCube>();
    // The parts below are children of the cube and placed in its space, so they travel with it
    // when it turns.
    auto* c = cube->transform();
    auto insetMat = Lit(rim, 0.25f);

    // Front (-z): three gears and the track ball.
    kit::MeshPart(c, "FrontPlate", Meshes::RoundedBox({2.0f, 2.0f, 0.04f}, 0.2f, 4), insetMat,
                  {.at = {0, 0, -kHalf - 0.005f}});
    const Color gearColours[] = {Color(1.f, 0.62f, 0.15f), Color(0.98f, 0.9f, 0.3f), Color(0.95f, 0.95f, 0.97f)};
    // The three gears share this mesh and the ratchet clip, but have their own material,
    // controller and audio source, so they turn and sound separately.
    auto gearMesh = GearMesh(0.3f, 12, 0.12f);
    auto ratchet = Clicks("GearRatchet", 14, 2600, 0.45f, 101);
    for (int i = 0; i < 3; ++i) {
        // The half turn about y points the mesh's thickness outward, along the face's -z. Centres
        // 0.62 apart leave 0.02 between gears of radius 0.3. The teeth are 30 degrees apart, so
        // the extra 7.5 degrees per gear shifts them by a quarter of that.
        auto* gear = kit::MeshPart(c, "Gear" + std::to_string(i + 1), gearMesh, Lit(gearColours[i], 0.6f),
                                   {.at = {-0.62f + 0.62f * i, 0.45f, -kHalf - 0.01f},
                                    .turn = Quaternion::Euler(0, 180, 7.5f * i),
                                    .scale = Vector3::one});
        auto* box = gear->AddComponent<engine::BoxCollider>();
        // In the gear's turned space +z is outward. The box runs from -0.01 to 0.15 and so takes
        // in both the 0.12 thick gear and the axle cap, which ends at 0.15.
        box->SetCenter({0, 0, 0.07f});
        box->SetSize({0.6f, 0.6f, 0.16f});
        kit::MeshPart(gear->transform(), "Axle", Meshes::Cylinder(0.5f, 2.f, 14), Lit(Color(0.3f, 0.3f, 0.34f), 0.8f),
                      {.at = {0, 0, 0.13f}, .turn = Quaternion::Euler(90, 0, 0), .scale = {0.12f, 0.02f, 0.12f}});
        auto* controller = gear->AddComponent<GearsController>();
        controller->gearSound = kit::AddSound(gear, ratchet, {.loop = true});
    }
    kit::MeshPart(c, "BallSocket", Meshes::Torus(0.38f, 0.06f, 32, 10), Lit(Color(0.2f, 0.22f, 0.26f), 0.6f),
                  {.at = {0, -0.45f, -kHalf - 0.02f}, .turn = Quaternion::Euler(90, 0, 0), .scale = Vector3::one});
    // The centre lies in the plane of the face, so half of the ball, 0.31 units, stands out for
    // the finger.
    auto* ball = kit::MeshPart(c, "TrackBall", Meshes::Sphere(0.5f, 24, 16), Lit(Color(0.9f, 0.15f, 0.2f), 0.9f),
                               {.at = {0, -0.45f, -kHalf}, .scale = Vector3::one * 0.62f});
    ball->AddComponent<engine::SphereCollider>();
    // Off the ball's axes and mostly sunk into it, this spot is what makes a turn of the plain red
    // ball visible. Its place and size are in the ball's scaled space.
    kit::MeshPart(ball->transform(), "Spot", Meshes::Sphere(0.5f, 10, 8), Lit(Color(1.f, 0.95f, 0.95f), 0.9f),
                  {.at = {0, 0.3f, -0.38f}, .scale = Vector3::one * 0.16f});
    ball->AddComponent<TrackBallController>()->rollBallSound = kit::AddSound(ball, Rumble(), {.loop = true});

    // Top (+y): the joystick and the flip switch.
    kit::MeshPart(c, "TopPlate", Meshes::RoundedBox({2.0f, 0.04f, 2.0f}, 0.2f, 4), insetMat,
                  {.at = {0, kHalf + 0.005f, 0}});
    auto* stick = Pivot("Joystick", c, {-0.45f, kHalf, 0.3f});
    kit::MeshPart(stick->transform(), "Base", Meshes::Cylinder(0.5f, 2.f, 24), Lit(Color(0.2f, 0.2f, 0.24f), 0.5f),
                  {.at = {0, 0.03f, 0}, .scale = {0.6f, 0.03f, 0.6f}});
    auto* stickBox = stick->AddComponent<engine::BoxCollider>();
    // The collider belongs to the fixed stick and not to the handle, so the area to grab stays put
    // while the handle tilts. It rises from the face to 0.84, close to the knob's top at 0.87.
    stickBox->SetCenter({0, 0.42f, 0});
    stickBox->SetSize({0.6f, 0.84f, 0.6f});
    // The handle stands along its own z, turned up by -90 about x; the controller keeps x near there.
    auto* handle = Pivot("Handle", stick->transform(), {0, 0.06f, 0}, Quaternion::Euler(-90, 0, 0));
    kit::MeshPart(handle->transform(), "Stick", Meshes::Cylinder(0.5f, 2.f, 12), Lit(Color(0.25f, 0.25f, 0.28f), 0.7f),
                  {.at = {0, 0, 0.3f}, .turn = Quaternion::Euler(90, 0, 0), .scale = {0.09f, 0.3f, 0.09f}});
    kit::MeshPart(handle->transform(), "Knob", Meshes::Sphere(0.5f, 16, 12), Lit(Color(0.95f, 0.2f, 0.25f), 0.8f),
                  {.at = {0, 0, 0.66f}, .scale = Vector3::one * 0.3f});
    auto* joy = stick->AddComponent<JoystickController>();
    joy->joystickHandle = handle->transform();
    joy->joystick = kit::AddSound(stick, Clicks("JoystickTicks", 8, 1700, 0.35f, 201), {.loop = true});

    auto* switchBase = Pivot("SwitchBase", c, {0.5f, kHalf, -0.35f});
    kit::MeshPart(switchBase->transform(), "Plinth", Meshes::RoundedBox({0.5f, 0.1f, 0.7f}, 0.04f, 3),
                  Lit(Color(0.2f, 0.2f, 0.24f), 0.5f), {.at = {0, 0.05f, 0}});
    // The lever points along its own z. At -60 about x it leans toward the back half of the
    // switch, and at -100, the controller's other position, it stands slightly past upright toward
    // the front.
    auto* lever = Pivot("Switch", switchBase->transform(), {0, 0.1f, 0}, Quaternion::Euler(-60, 0, 0));
    kit::MeshPart(lever->transform(), "Lever", Meshes::Capsule(0.5f, 2.f, 12, 4), Lit(Color(0.85f, 0.87f, 0.9f), 0.95f),
                  {.at = {0, 0, 0.22f}, .turn = Quaternion::Euler(90, 0, 0), .scale = {0.12f, 0.22f, 0.12f}});
    auto* flip = lever->AddComponent<SwitchController>();
    flip->switchFlip = kit::AddSound(
        lever, engine::synth::Click({.seconds = 0.03f, .frequency = 1800, .volume = 0.8f, .seed = 301}, "SwitchFlip"),
        {.loop = false});
    // Taps on the switch's two halves: toward the back flips it one way, toward the front the other.
    for (auto [tag, z] : {std::pair{"up", 0.18f}, std::pair{"down", -0.18f}}) {
        auto* half =
            Pivot(std::string("Switch") + (tag[0] == 'u' ? "Up" : "Down"), switchBase->transform(), {0, 0.25f, z});
        half->SetTag(tag);
        // The boxes span 0.01 to 0.35 on either side of the middle, over the whole plinth, and
        // leave a gap of 0.02 so that they do not overlap.
        half->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.4f, 0.34f});
    }

    // Right (+x): the rotary dial, turning about the face's normal.
    kit::MeshPart(c, "RightPlate", Meshes::RoundedBox({0.04f, 2.0f, 2.0f}, 0.2f, 4), insetMat,
                  {.at = {kHalf + 0.005f, 0, 0}});
    // The mount holds the dial's place on the face. The dial itself starts with no offset and no
    // turn, so its local rotation is purely how far it has been turned.
    auto* mount = Pivot("DialMount", c, {kHalf + 0.02f, 0.1f, 0});
    auto* dial = Pivot("Dial", mount->transform(), Vector3::zero);
    kit::MeshPart(dial->transform(), "Knob", Meshes::Cylinder(0.5f, 2.f, 28), Lit(Color(0.96f, 0.96f, 0.98f), 0.6f),
                  {.at = {0.08f, 0, 0}, .turn = Quaternion::Euler(0, 0, 90), .scale = {0.9f, 0.08f, 0.9f}});
    for (int i = 0; i < 12; ++i) {
        // Twelve ridges 30 degrees apart, at 0.45 from the axis, which is the knob's own radius,
        // so half of each ridge stands out from the rim.
        float a = i * 30.f * engine::Mathf::Deg2Rad;
        kit::MeshPart(dial->transform(), "Ridge", Meshes::Box(), Lit(Color(0.7f, 0.72f, 0.76f), 0.4f),
                      {.at = {0.08f, std::cos(a) * 0.45f, std::sin(a) * 0.45f}, .scale = {0.17f, 0.06f, 0.06f}});
    }
    // Set off-centre on the knob's outer surface, so the dial's angle can be read from it.
    kit::MeshPart(dial->transform(), "Mark", Meshes::Box(), Lit(Color(0.95f, 0.3f, 0.2f), 0.4f),
                  {.at = {0.17f, 0.28f, 0}, .scale = {0.02f, 0.22f, 0.07f}});
    auto* dialBox = dial->AddComponent<engine::BoxCollider>();
    dialBox->SetCenter({0.09f, 0, 0});
    dialBox->SetSize({0.2f, 0.92f, 0.92f});
    dial->AddComponent<RotatorController>()->rotationSound =
        kit::AddSound(dial, Clicks("DialDetents", 10, 3400, 0.4f, 401), {.loop = true});

    // The faces the turn brings round: round buttons.
    auto buttonMat = Lit(Color(0.98f, 0.85f, 0.3f), 0.6f);
    for (auto [normal, up] :
         {std::pair{Vector3(-1, 0, 0), Vector3(0, 1, 0)}, std::pair{Vector3(0, 0, 1), Vector3(0, 1, 0)},
          std::pair{Vector3(0, -1, 0), Vector3(0, 0, 1)}}) {
        // The second direction within the face, used with up to lay out the buttons. It has unit
        // length only because up is perpendicular to the normal in the three pairs above.
        Vector3 side = Vector3::Cross(normal, up);
        // The subtraction thins the plate along the normal only: for the left face the size comes
        // to 0.04 by 2 by 2.
        kit::MeshPart(
            c, "Plate",
            Meshes::RoundedBox(
                Vector3::one * 2.f - Vector3(std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z)) * 1.96f,
                0.2f, 4),
            insetMat, {.at = normal * (kHalf + 0.005f)});
        for (int i = 0; i < 5; ++i) {
            // Four corners and then the centre, like the five on a die: i = 0 is (-0.45, 0.45), 1
            // is (0.45, 0.45), 2 and 3 repeat them at -0.45, and 4 is the middle.
            Vector2 at = i < 4 ? Vector2((i % 2 ? 0.45f : -0.45f), (i < 2 ? 0.45f : -0.45f)) : Vector2(0, 0);
            // The cylinder's axis is swung from y onto the normal. For the bottom face the two are
            // opposite and many half turns would do, which makes no difference to a round button.
            kit::MeshPart(c, "Button", Meshes::Cylinder(0.5f, 2.f, 20), buttonMat,
                          {.at = normal * (kHalf + 0.04f) + side * at.x + up * at.y,
                           .turn = Quaternion::FromToRotation(Vector3::up, normal),
                           .scale = {0.42f, 0.04f, 0.42f}});
        }
    }

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    (void)canvas;
    return root;
}

// A teal cube on its corner: gears on one face, a joystick on top, a dial on the side.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.62f, 0.52f, 0.9f), Color(0.36f, 0.28f, 0.62f));
    const Color front(0.2f, 0.72f, 0.74f), top(0.45f, 0.86f, 0.86f), side(0.12f, 0.52f, 0.56f);
    // The three faces share corners, and (0.56, 0.56) belongs to all of them, so a moved corner
    // has to be changed in every polygon that uses it.
    p.Polygon({{0.2f, 0.22f}, {0.56f, 0.14f}, {0.56f, 0.56f}, {0.2f, 0.64f}}, Paint::Solid(front), 0.03f);
    p.Polygon({{0.56f, 0.14f}, {0.82f, 0.3f}, {0.82f, 0.7f}, {0.56f, 0.56f}}, Paint::Solid(side), 0.03f);
    p.Polygon({{0.2f, 0.64f}, {0.56f, 0.56f}, {0.82f, 0.7f}, {0.46f, 0.78f}}, Paint::Solid(top), 0.03f);
    for (int i = 0; i < 3; ++i) {
        // The gears drop 0.022 for each 0.1 to the right, matching the slope of the front face's
        // upper edge, which falls 0.08 over 0.36.
        Vector2 c{0.28f + 0.1f * i, 0.5f - 0.022f * i};
        p.Star(c, 0.05f, 0.036f, 10, Paint::Solid(i == 1 ? Color(1.f, 0.9f, 0.3f) : Color(1.f, 0.62f, 0.15f)));
        p.Circle(c, 0.012f, Paint::Solid(Color(0.3f, 0.3f, 0.34f)));
    }
    p.Circle({0.38f, 0.3f}, 0.07f,
             Paint::Radial({0.36f, 0.33f}, 0.08f, Color(1.f, 0.45f, 0.45f), Color(0.8f, 0.1f, 0.15f)));
    p.Line({0.45f, 0.69f}, {0.47f, 0.84f}, 0.022f, Paint::Solid(Color(0.25f, 0.25f, 0.28f)));
    p.Circle({0.47f, 0.86f}, 0.04f, Paint::Solid(Color(0.95f, 0.2f, 0.25f)));
    p.Ellipse({0.69f, 0.43f}, {0.06f, 0.09f}, Paint::Solid(Color(0.96f, 0.96f, 0.98f)), 10);
    p.Line({0.69f, 0.43f}, {0.7f, 0.5f}, 0.012f, Paint::Solid(Color(0.95f, 0.3f, 0.2f)));
}

}  // namespace

// The tests and the frame bench open the game by this name, so it has to change there too.
PLENIVO_GAME({
    .name = "Fidget Cube",
    .build = BuildFidgetCube,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
});

}  // namespace games::fidgetcube
