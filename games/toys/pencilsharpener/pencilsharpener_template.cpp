// The pencil sharpener's tree and its designer data: a red sharpener on a wooden desk with a yellow
// hexagonal pencil in it, the camera rig, shavings and sawdust, the grinding sounds, the turning hint
// and the counter.
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "games/common/builders.h"
#include "games/common/designer_behaviours.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/procedural.h"
#include "games/toys/pencilsharpener/pencilsharpener.h"

namespace games::pencilsharpener {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
using namespace PencilSharpener;
namespace ui = engine::ui;

namespace {

// The pencil's holder: its scale turns the pencil's model units into the scene's; turned round so the
// pencil's tip (its local +z) points into the sharpener.
constexpr float kHolderScale = 0.25f;
// The pencil's body in its own units: a hexagonal prism behind the tip, 0.4 long per length unit.
constexpr float kBodyRadius = 0.0128f, kBodyLength = 0.4f;

// Each call makes a new material, so parts that are to share one must share the pointer, as the
// blade, the screw and the pencil's ferrule do with `steel`.
std::shared_ptr<engine::Material> Paint3D(Color c, float gloss = 0.3f) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A hexagonal prism along z from z0 to z1 with flat faces, a flat face on top.
std::shared_ptr<engine::Mesh> HexPrism(float radius, float z0, float z1) {
    // The key names no sizes, so it stands for this one prism; a prism of other sizes needs a key
    // of its own, the way CurlMesh is handed one.
    return engine::Assets::GetOrCreate<engine::Mesh>("pencilsharpener/hex", [=] {
        std::vector<Vector3> v, n;
        std::vector<int> t;
        // Corners lie at 30, 90, 150 degrees and so on; corner(6) comes to 390 degrees, the same
        // point as corner(0), so the last side closes the ring without a special case.
        auto corner = [&](int k) {
            float a = (30.f + 60.f * k) * engine::Mathf::Deg2Rad;
            return Vector2(std::cos(a), std::sin(a)) * radius;
        };
        // Every side gets four vertices of its own, because neighbours sharing corners would have
        // to share normals and the edges would shade as if round. The normal points halfway
        // between the two corners: for k = 0 they lie at 30 and 90 degrees and the normal at 60.
        for (int k = 0; k < 6; ++k) {
            Vector2 a = corner(k), b = corner(k + 1);
            float mid = (60.f + 60.f * k) * engine::Mathf::Deg2Rad;
            Vector3 normal(std::cos(mid), std::sin(mid), 0);
            int base = static_cast<int>(v.size());
            for (Vector3 p :
                 {Vector3(a.x, a.y, z0), Vector3(b.x, b.y, z0), Vector3(b.x, b.y, z1), Vector3(a.x, a.y, z1)}) {
                v.push_back(p);
                n.push_back(normal);
            }
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        for (float z : {z0, z1}) {  // the two hexagonal ends
            int centre = static_cast<int>(v.size());
            // Comparing floats exactly works here because z is a copy of z0 or z1, not a computed
            // value.
            Vector3 normal(0, 0, z == z0 ? -1.f : 1.f);
            v.push_back({0, 0, z});
            n.push_back(normal);
            for (int k = 0; k < 6; ++k) {
                Vector2 a = corner(k);
                v.push_back({a.x, a.y, z});
                n.push_back(normal);
            }
            for (int k = 0; k < 6; ++k) {
                // Here the rim vertices are shared by neighbouring triangles, so the index has to
                // wrap: for k = 5, b is the first rim vertex again. The two ends list their
                // triangles in opposite orders because they face opposite ways.
                int a = centre + 1 + k, b = centre + 1 + (k + 1) % 6;
                if (z == z0)
                    t.insert(t.end(), {centre, b, a});
                else
                    t.insert(t.end(), {centre, a, b});
            }
        }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "HexPrism";
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetTriangles(t);
        return mesh;
    });
}

// A curled wood shaving: a ribbon winding inwards for a turn and a half, seen from both sides; the
// painted edge is a narrower ribbon along one rim.
std::shared_ptr<engine::Mesh> CurlMesh(float y0, float y1, const char* key) {
    return engine::Assets::GetOrCreate<engine::Mesh>(key, [=] {
        std::vector<Vector3> v, n;
        std::vector<int> t;
        const int steps = 36;
        for (int i = 0; i <= steps; ++i) {
            float u = static_cast<float>(i) / steps;
            // The angle runs from 0 to 540 degrees while the radius shrinks from 0.17 to 0.07 and
            // the ribbon climbs by 0.04. Halfway, at u = 0.5, it stands at 270 degrees with radius
            // 0.12, lifted by 0.02. The climb keeps the inner winding from lying level with the
            // outer one.
            float a = u * 1.5f * 2.f * engine::Mathf::PI, r = 0.17f - 0.1f * u;
            Vector3 radial(std::cos(a), 0, std::sin(a));
            for (float y : {y0, y1}) {
                v.push_back(radial * r + Vector3(0, y + 0.04f * u, 0));
                n.push_back(radial);
            }
        }
        for (int i = 0; i < steps; ++i) {
            // Vertices come in pairs, lower then upper, so step i starts at 2 * i. The last two
            // triangles repeat the first two in reverse order, which gives the strip its second
            // side; without them the inside of the curl would vanish under back-face culling.
            int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            t.insert(t.end(), {a, b, c, c, b, d, a, c, b, c, d, b});
        }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Curl";
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetTriangles(t);
        return mesh;
    });
}

// Walnut desk planks with long grain and darker seams.
std::shared_ptr<engine::Texture2D> WoodTexture() {
    return engine::Assets::GetOrCreate<engine::Texture2D>("pencilsharpener/wood", [] {
        auto tex = kit::PaintTexture(256, 256, [](float x, float y) {
            // The 256 pixels hold four planks of 64. The plank's index shifts both the grain's
            // phase and its waviness, so neighbouring planks do not show the same pattern; the
            // first 1.5 pixels of each plank are darkened into the seam.
            float plank = std::fmod(x, 64.f), index = std::floor(x / 64.f);
            float grain = 0.5f + 0.5f * std::sin(x * 0.45f + 1.6f * std::sin(y * 0.025f + index) + index * 2.f);
            Color c = Color::Lerp(Color(0.6f, 0.42f, 0.28f), Color(0.5f, 0.34f, 0.22f), grain);
            if (plank < 1.5f) c = Color::Lerp(c, Color(0.25f, 0.16f, 0.1f), 0.7f);
            return c;
        });
        // BuildPencilSharpener tiles this texture three times each way, so it has to repeat rather
        // than stretch its border pixels.
        tex->SetWrapMode(engine::TextureWrapMode::Repeat);
        return tex;
    });
}

// A circular arrow: the hint to turn the sharpener clockwise.
std::shared_ptr<engine::Sprite> TurnHintSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("pencilsharpener/hint", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        p.Arc({0.5f, 0.5f}, 0.4f, 0.05f, -40.f, 220.f, Paint::Solid({1, 1, 1, 0.9f}));
        // The arrowhead sits at the -40 degree end of the ring, about (0.81, 0.24). `along` is the
        // ring's tangent in the clockwise direction and `out` points away from the centre, so the
        // triangle has its point 0.1 ahead and a base 0.16 wide across the ring. Moving that end
        // of the arc means changing this angle too.
        float a = -40.f * engine::Mathf::Deg2Rad;
        Vector2 tip{0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a)};
        Vector2 along{std::sin(a), -std::cos(a)}, out{std::cos(a), std::sin(a)};
        p.Polygon({tip + along * 0.1f, tip + out * 0.08f, tip - out * 0.08f}, Paint::Solid({1, 1, 1, 0.9f}));
        return p.ToSprite(256.f / 3.2f);
    });
}

// The shapes run from the point at the lower left to the eraser at the upper right. The lead is
// painted after the wood because it covers the wood's outermost corner.
std::shared_ptr<engine::Sprite> PencilIcon() {
    return engine::Assets::GetOrCreate<engine::Sprite>("pencilsharpener/icon", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Polygon({{0.2f, 0.3f}, {0.7f, 0.8f}, {0.8f, 0.7f}, {0.3f, 0.2f}}, Paint::Solid(Color(1.f, 0.78f, 0.12f)));
        p.Polygon({{0.2f, 0.3f}, {0.3f, 0.2f}, {0.1f, 0.1f}}, Paint::Solid(Color(0.93f, 0.76f, 0.52f)));
        p.Polygon({{0.15f, 0.2f}, {0.2f, 0.15f}, {0.1f, 0.1f}}, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
        p.Polygon({{0.7f, 0.8f}, {0.8f, 0.7f}, {0.88f, 0.78f}, {0.78f, 0.88f}},
                  Paint::Solid(Color(0.95f, 0.55f, 0.6f)));
        return p.ToSprite();
    });
}

// The system loops with a rate of 0, so it gives off nothing until the rate is raised through
// RotateObj::ShavingParticles; the tests expect 5 while the sharpener turns clockwise and 0 once
// the finger lifts. At 5 a second and at most 1.2 seconds of life only about six grains are in the
// air, far below the limit of 60.
engine::ParticleSystem* Sawdust(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "ShavingParticles");
    go->transform()->SetLocalPositionAndRotation({0.45f, 0.5f, 0.f}, engine::Quaternion::Euler(-60, 70, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxCurve(0.7f, 1.2f);
    ps->main.startSpeed = engine::MinMaxCurve(0.8f, 1.6f);
    ps->main.startSize = engine::MinMaxCurve(0.05f, 0.11f);
    ps->main.startColor = engine::MinMaxGradient(Color(0.9f, 0.72f, 0.48f), Color(0.75f, 0.55f, 0.35f));
    ps->main.gravityModifier = 0.6f;
    // The emitter hangs on the turning sharpener; in local space the grains already in the air
    // would swing round with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 0.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 25.f;
    ps->shape.radius = 0.1f;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create("Particles/Alpha");
    mat->SetMainTexture(engine::Shapes::Circle(32)->texture());
    r->SetSharedMaterial(mat);
    return ps;
}

}  // namespace

// Builds the tree from top to bottom and fills in RotateObj's references as the parts they point
// to come into being. The object names are read by people only, except the root's, which has to
// equal `.prefab` in the registration below.
GameObject* BuildPencilSharpener(TemplateBuilder& b) {
    GameObject* root = b.Object("PencilSharpner");

    // Light: a warm sun from the upper left and a soft room around.
    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(engine::Quaternion::Euler(50, 35, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1.f, 0.96f, 0.9f);
    kit::SceneLighting(root, Color(0.62f, 0.64f, 0.7f), Color(0.5f, 0.48f, 0.46f), Color(0.32f, 0.26f, 0.2f), sun);

    // The desk.
    auto deskMat = Paint3D(Color::white, 0.15f);
    deskMat->SetMainTexture(WoodTexture());
    deskMat->SetMainTextureScale({3.f, 3.f});
    GameObject* desk =
        kit::MeshPart(root, "Desk", engine::Meshes::Shared("Plane"), deskMat,
                      {.at = {0, -0.55f, 4.f}, .turn = engine::Quaternion::identity, .scale = {3.f, 1.f, 3.f}});
    // The size is in the desk's own units, so the desk's scale of 3 makes it 30 by 30 in the
    // scene. It gives the shavings, which have bodies and sphere colliders, something to land on.
    desk->AddComponent<engine::BoxCollider>()->SetSize({10.f, 0.02f, 10.f});

    // The sharpener: it turns in the screen's plane about its hole; its 2D circle is the touch area.
    GameObject* sharpener = b.Child(root, "Sharpener");
    // The circle reaches well past the 1.5 by 1.05 body, so a finger circling beside the sharpener
    // still turns it; once the finger leaves the circle, the turn stops until it comes back.
    sharpener->AddComponent<engine::CircleCollider2D>()->SetRadius(2.1f);
    auto* rotate = sharpener->AddComponent<RotateObj>();
    auto red = Paint3D(Color(0.86f, 0.14f, 0.17f), 0.55f), steel = Paint3D(Color(0.82f, 0.83f, 0.86f), 0.85f);
    kit::MeshPart(sharpener, "Body", engine::Meshes::RoundedBox({1.5f, 1.05f, 1.1f}, 0.18f, 6), red,
                  {.at = {0, 0, -0.1f}});
    kit::MeshPart(sharpener, "Blade", engine::Meshes::Shared("Box"), steel,
                  {.at = {0, 0.54f, -0.1f}, .turn = engine::Quaternion::identity, .scale = {1.1f, 0.05f, 0.8f}});
    kit::MeshPart(sharpener, "Screw", engine::Meshes::Cylinder(0.5f, 2.f, 16), steel,
                  {.at = {-0.3f, 0.6f, -0.1f}, .turn = engine::Quaternion::identity, .scale = {0.16f, 0.03f, 0.16f}});
    // The body's far face lies at -0.1 + 0.55 = 0.45. The hole is a dark disc only 0.02 thick,
    // turned to face along z and centred at 0.46, so it stands just proud of that face and is not
    // hidden in it.
    kit::MeshPart(sharpener, "Hole", engine::Meshes::Cylinder(0.5f, 2.f, 20), Paint3D(Color(0.12f, 0.1f, 0.1f), 0.f),
                  {.at = {0, 0, 0.46f}, .turn = engine::Quaternion::Euler(90, 0, 0), .scale = {0.7f, 0.01f, 0.7f}});
    rotate->ShavingParticles = Sawdust(b, sharpener);

    // The pencil in its holder.
    GameObject* holder = b.Child(root, "PencilHolder");
    // These offsets cancel kUpPosition, so a pencil in place has its origin at (0, 0, 0.25), right
    // behind the hole: y is 0.095 - 0.38 * 0.25 = 0, and z is 2.125 - 7.5 * 0.25 = 0.25,
    // subtracted because of the half turn. At kDownPosition, z = -25, the same sum gives 2.125 +
    // 6.25 = 8.375, far back from the sharpener.
    holder->transform()->SetLocalPositionAndRotation({0, 0.38f * kHolderScale, 0.25f + 7.5f * kHolderScale},
                                                     engine::Quaternion::Euler(0, 180, 0));
    holder->transform()->SetLocalScale(Vector3::one * kHolderScale);
    GameObject* pencil = b.Child(holder, "Pencil");
    pencil->transform()->SetLocalPosition(RotateObj::kUpPosition);
    // The z scale is the pencil's length and the number that wears down. The body reaches back
    // from the origin, so shrinking it draws in the far end while the tip stays at the blade: in
    // the scene the body is 0.4 * 55 * 0.25 = 5.5 long when new and 2 at kUsedUp.
    pencil->transform()->SetLocalScale({100, 100, RotateObj::kFullLength});
    auto yellow = Paint3D(Color(1.f, 0.76f, 0.1f), 0.45f), wood = Paint3D(Color(0.93f, 0.76f, 0.52f), 0.1f);
    kit::MeshPart(pencil, "Body", HexPrism(kBodyRadius, -kBodyLength, 0.f), yellow);
    GameObject* tip = b.Child(pencil, "Tip");
    // Wood and lead hang under one Tip object so that a single KeepLength serves both. Its
    // designLength of 55 has to equal kFullLength, the scale at which these parts are laid out.
    tip->AddComponent<KeepLength>();
    const float woodLength = 0.05f, leadLength = 0.016f;
    kit::MeshPart(
        tip, "Wood", engine::Meshes::Cone(1.f, 1.f, 6), wood,
        {.at = {}, .turn = engine::Quaternion::Euler(90, 0, 0), .scale = {kBodyRadius, woodLength, kBodyRadius}});
    kit::MeshPart(tip, "Lead", engine::Meshes::Cone(1.f, 1.f, 12), Paint3D(Color(0.18f, 0.18f, 0.2f), 0.6f),
                  {.at = {0, 0, woodLength * 0.76f},
                   .turn = engine::Quaternion::Euler(90, 0, 0),
                   .scale = {kBodyRadius * 0.3f, leadLength, kBodyRadius * 0.3f}});
    GameObject* end = b.Child(pencil, "End");
    // Placed at the body's rear end in the pencil's units, so the shrinking length scale carries
    // it forward with the body.
    end->transform()->SetLocalPosition({0, 0, -kBodyLength});
    end->AddComponent<KeepLength>();
    // The ferrule spans 0 to -0.022 and the eraser -0.022 to -0.042, so they meet without a gap.
    // The ferrule is 1.04 times the body's radius and so encloses the corners of the hexagon.
    kit::MeshPart(end, "Ferrule", engine::Meshes::Cylinder(1.f, 1.f, 20), steel,
                  {.at = {0, 0, -0.011f},
                   .turn = engine::Quaternion::Euler(90, 0, 0),
                   .scale = {kBodyRadius * 1.04f, 0.022f, kBodyRadius * 1.04f}});
    kit::MeshPart(end, "Eraser", engine::Meshes::Cylinder(1.f, 1.f, 20), Paint3D(Color(0.95f, 0.55f, 0.6f), 0.15f),
                  {.at = {0, 0, -0.032f},
                   .turn = engine::Quaternion::Euler(90, 0, 0),
                   .scale = {kBodyRadius, 0.02f, kBodyRadius}});
    rotate->Pencil = pencil;

    // The camera on its rig, looking over the sharpener along the pencil.
    GameObject* rig = b.Child(root, "PencilCam");
    const Vector3 camAt{2.4f, 4.6f, -8.6f};
    rig->transform()->SetLocalPosition(camAt);
    GameObject* camGo = b.Child(rig, "Camera");
    camGo->SetTag("MainCamera");
    // Aims at a point on the pencil a little behind the sharpener. The rig is not turned, so the
    // camera's local rotation is also its rotation within the tree.
    camGo->transform()->SetLocalRotation(engine::Quaternion::LookRotation(Vector3(-0.1f, 0.2f, 1.3f) - camAt));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 34.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.78f, 0.8f, 0.84f);
    cam->depth = 1;
    auto* follow = rig->AddComponent<CamFollow>();
    follow->target = tip;
    // The 0.25 is the z of the tip when the pencil is in place, so tip plus offset gives back
    // `camAt` and the camera rests where it was set. If the holder's resting place moves, this
    // number has to move with it.
    follow->offset = rig->transform()->localPosition() - Vector3(0, 0, 0.25f);
    follow->followSpeed = 0.1f;
    rotate->_cam = cam;
    rotate->PencilCam = rig;

    // Shavings: a curl of wood with its painted edge, flung out of the blade.
    GameObject* shavings = b.Child(root, "Shavings");
    GameObject* shaving = b.Child(shavings, "Shaving");
    shaving->transform()->SetLocalPosition({0.7f, 0.6f, -0.1f});
    // The curl ends at height 0.04, where the painted edge begins, and both have the same turn, so
    // the yellow runs along the rim. The curl takes the pencil's own wood and paint materials, so
    // the two always match.
    kit::MeshPart(shaving, "Curl", CurlMesh(-0.05f, 0.04f, "pencilsharpener/curl"), wood,
                  {.at = {}, .turn = engine::Quaternion::Euler(60, 20, 10)});
    kit::MeshPart(shaving, "Edge", CurlMesh(0.04f, 0.06f, "pencilsharpener/curledge"), yellow,
                  {.at = {}, .turn = engine::Quaternion::Euler(60, 20, 10)});
    shaving->AddComponent<engine::SphereCollider>()->SetRadius(0.08f);
    auto* shavingBody = shaving->AddComponent<engine::Rigidbody>();
    shavingBody->SetMass(1.f);
    shaving->AddComponent<Shaving>();
    // This one is the pattern that ShavingPrefab points to. Left active, it would drop under its
    // own Rigidbody and run Shaving::Start as soon as the toy opens.
    shaving->SetActive(false);
    rotate->ShavingPrefab = shaving;

    // Grinding: dry rubs of wood on the blade.
    rotate->_sound = sharpener->AddComponent<engine::AudioSource>();
    rotate->_sound->playOnAwake = false;
    // Three clips, each longer and higher than the last: from 0.28 seconds at 260 to 0.38 seconds
    // at 400. A new one does not start while another is playing.
    for (int i = 0; i < 3; ++i)
        rotate->_clips.push_back(engine::synth::Squish({.seconds = 0.28f + 0.05f * i,
                                                        .frequency = 260.f + 70.f * i,
                                                        .wetness = 0.02f,
                                                        .volume = 0.75f,
                                                        .seed = 50u + i},
                                                       "Grind" + std::to_string(i)));

    // The hint: a circular arrow turning clockwise around the sharpener until the pencil is shorter.
    GameObject* hint = b.Child(root, "StartAnim");
    // The body's near face is at z = -0.65, so -0.9 puts the arrow in front of it, on the camera's
    // side.
    hint->transform()->SetLocalPosition({0, 0, -0.9f});
    hint->transform()->SetLocalScale({0.8f, 0.8f, 1.f});
    auto* hintSr = hint->AddComponent<engine::SpriteRenderer>();
    hintSr->SetSprite(TurnHintSprite());
    hintSr->sortingOrder = 5;
    // The sign has to agree with the arrowhead in TurnHintSprite: negative is clockwise on the
    // screen.
    hint->AddComponent<shell::MyRotator>()->Speed = -90.f;
    rotate->startAnim = hint;

    // This variable hides the namespace alias `ui`, yet both work below: a name before `::` is
    // looked up only among namespaces and types, so `ui::MakeImage` finds the namespace and
    // `ui.rect` the canvas.
    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* pill = ui::MakeImage(ui.rect, "Counter", ui::At({0.5f, 1}, {0, -190}, {300, 140}),
                               engine::Shapes::RoundedRect(128, 128, 48), Color(0.15f, 0.16f, 0.25f, 0.5f), false);
    // Icon and number share the 300 wide pill: the icon covers -115 to -25 from its centre and the
    // label -25 to 125, so they touch but do not overlap.
    ui::MakeImage(pill->transform(), "PencilIcon", ui::Centre({90, 90}, {-70, 0}), PencilIcon(), Color::white, false);
    rotate->ScoreText = ui::MakeLabel(pill->transform(), "Score", ui::Centre({150, 120}, {50, 0}), "0", 84,
                                      {.fontStyle = engine::FontStyle::Bold});
    return root;
}

namespace {

// A yellow pencil going into a red sharpener, with a curl of shaving.
void DrawIcon(engine::Painter& p) {
    // Later shapes cover earlier ones, so the pencil comes before the sharpener that hides its
    // end, and the blade goes on top of the sharpener. The two arcs share a centre, the outer one
    // being the curl's painted edge.
    kit::IconBackground(p, Color(0.82f, 0.84f, 0.9f), Color(0.62f, 0.65f, 0.74f));
    p.Polygon({{0.36f, 0.46f}, {0.8f, 0.9f}, {0.9f, 0.8f}, {0.46f, 0.36f}},
              Paint::Linear({0.4f, 0.5f}, Color(1.f, 0.85f, 0.3f), {0.5f, 0.4f}, Color(0.9f, 0.62f, 0.05f)));
    p.RoundedRect({0.34f, 0.34f}, {0.16f, 0.12f}, 0.04f,
                  Paint::Linear({0.2f, 0.46f}, Color(0.98f, 0.35f, 0.35f), {0.4f, 0.22f}, Color(0.7f, 0.08f, 0.1f)),
                  -45.f);
    p.RoundedRect({0.4f, 0.4f}, {0.12f, 0.015f}, 0.01f, Paint::Solid(Color(0.85f, 0.86f, 0.9f)), -45.f);
    p.Arc({0.62f, 0.2f}, 0.07f, 0.025f, 30.f, 300.f, Paint::Solid(Color(0.93f, 0.76f, 0.52f)));
    p.Arc({0.62f, 0.2f}, 0.095f, 0.012f, 30.f, 300.f, Paint::Solid(Color(1.f, 0.78f, 0.12f)));
}

}  // namespace

// `.prefab` repeats the root's name, spelling included, and `.name` is what the test and the bench
// use to open the toy, so a change to either has to be made in those places too.
PLENIVO_GAME({
    .name = "Pencil Sharpener",
    .prefab = "PencilSharpner",
    .build = BuildPencilSharpener,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::pencilsharpener
