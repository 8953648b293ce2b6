// The click pen's tree and its designer data: a blue click pen leaning over a lined sheet on a desk,
// its refill and clicker moved by the animator, the ink strokes, the click sounds and burst.
#include <cmath>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "games/common/builders.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/procedural.h"
#include "games/toys/clickpen/clickpen.h"

namespace games::clickpen {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Shared by the trail and the icon, so both show the same ink.
const Color kInk(0.1f, 0.2f, 0.65f);

// Each call creates its own material, so a texture set on the desk's or the paper's doesn't appear
// on the pen's parts.
std::shared_ptr<engine::Material> Paint3D(Color c, float gloss = 0.3f) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A lined sheet: pale blue lines, a red margin and a faint paper grain.
std::shared_ptr<engine::Texture2D> PaperTexture() {
    return engine::Assets::GetOrCreate<engine::Texture2D>("clickpen/paper", [] {
        const int w = 360, h = 540;
        return kit::PaintTexture(w, h, [](float x, float y) {
            // Hashes the whole pixel coordinates, so the grain is the same on every build. The
            // remainder over 400 runs from 0 to 0.2475, which takes the colour at most a quarter
            // of the way to the darker shade.
            unsigned hsh = static_cast<unsigned>(static_cast<int>(x)) * 73856093u ^
                           static_cast<unsigned>(static_cast<int>(y)) * 19349663u;
            Color c = Color::Lerp(Color(0.99f, 0.99f, 0.97f), Color(0.95f, 0.95f, 0.93f), (hsh % 100) / 400.f);
            // Distance from the middle of each 27-pixel band, where the line runs. At y = 40.5 it
            // is 0 and the blue is at its full 0.75; at a distance of 1.1 the strength is halved
            // to 0.375, which softens the edge. The y < 500 test leaves out the line that would
            // fall at 526.5.
            float line = std::fabs(std::fmod(y, 27.f) - 13.5f);
            if (y < 500 && line < 1.6f)
                c = Color::Lerp(c, Color(0.5f, 0.66f, 0.95f), 0.75f * std::min(1.f, 1.6f - line));
            // Painted after the blue lines so that the margin crosses over them.
            if (std::fabs(x - 55.f) < 1.8f) c = Color::Lerp(c, Color(0.95f, 0.4f, 0.45f), 0.85f);
            return c;
        });
    });
}

std::shared_ptr<engine::Texture2D> DeskTexture() {
    return engine::Assets::GetOrCreate<engine::Texture2D>("clickpen/desk", [] {
        auto tex = kit::PaintTexture(256, 256, [](float x, float y) {
            // The phase changes quickly with y and slowly with x, so the grain runs along x in
            // gently bending bands. The outer sine is mapped to 0..1 to serve as the blend factor.
            float grain = 0.5f + 0.5f * std::sin(y * 0.4f + 1.4f * std::sin(x * 0.02f) + std::sin(y * 1.3f) * 0.2f);
            return Color::Lerp(Color(0.42f, 0.3f, 0.22f), Color(0.34f, 0.23f, 0.16f), grain);
        });
        // Needed because the desk material tiles this picture 4 by 4.
        tex->SetWrapMode(engine::TextureWrapMode::Repeat);
        return tex;
    });
}

// The click's burst: a few bright specks off the clicker.
GameObject* ClickBurst(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "ClickBurst");
    go->transform()->SetLocalPosition({0, 4.4f, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.3f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.2f, 0.35f);
    ps->main.startSpeed = engine::MinMaxCurve(1.5f, 3.f);
    ps->main.startSize = engine::MinMaxCurve(0.08f, 0.16f);
    ps->main.startColor = engine::MinMaxGradient(Color(1, 1, 1, 0.9f), Color(0.7f, 0.8f, 1.f, 0.9f));
    // Specks already in the air stay where they were thrown if the pen is led away.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With no steady rate, the ten specks of the burst at time 0 are all that come out.
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 10)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.1f;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create("Particles/Additive");
    mat->SetMainTexture(engine::Shapes::RadialGradient(32, Color::white, Color(1, 1, 1, 0))->texture());
    r->SetSharedMaterial(mat);
    // Starts inactive, so nothing bursts when the game opens. OnMouseDown switches it off and on
    // again to replay it each time the pen clicks to writing.
    go->SetActive(false);
    return go;
}

}  // namespace

// Builds the tree and wires the references the behaviours need. The pen carries the collider, the
// click, the lead and the animator together, as they act on that one object.
GameObject* BuildClickPen(TemplateBuilder& b) {
    GameObject* root = b.Object("ClickPen");

    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalRotation(engine::Quaternion::Euler(60, -25, 0));
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->color = Color(1.f, 0.97f, 0.92f);
    sun->intensity = 0.7f;
    kit::SceneLighting(root, Color(0.42f, 0.43f, 0.47f), Color(0.36f, 0.35f, 0.34f), Color(0.25f, 0.22f, 0.2f), sun);

    // Looking down at the sheet from above the near edge.
    GameObject* camGo = b.Child(root, "Camera");
    camGo->SetTag("MainCamera");
    // The view drops 13.5 while going 6.6 forward, so the camera looks about 64 degrees below the
    // horizontal.
    const Vector3 camAt{0, 13.5f, -6.f};
    camGo->transform()->SetLocalPositionAndRotation(camAt,
                                                    engine::Quaternion::LookRotation(Vector3(0, 0, 0.6f) - camAt));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 48.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.3f, 0.22f, 0.16f);
    cam->depth = 1;

    auto deskMat = Paint3D(Color::white, 0.1f);
    deskMat->SetMainTexture(DeskTexture());
    deskMat->SetMainTextureScale({4.f, 4.f});
    // The desk lies slightly below the paper, so the two surfaces don't fight for the same depth.
    kit::MeshPart(root, "Desk", engine::Meshes::Shared("Plane"), deskMat,
                  {.at = {0, -0.02f, 0}, .scale = {3.f, 1.f, 3.f}});
    auto paperMat = Paint3D(Color::white, 0.f);
    paperMat->SetMainTexture(PaperTexture());
    // The 0.8 by 1.2 scale has the same 2:3 shape as the 360 by 540 texture, so the picture isn't
    // stretched. The sheet lies at y = 0, the plane on which PenFollow places the pen.
    kit::MeshPart(root, "Paper", engine::Meshes::Shared("Plane"), paperMat,
                  {.at = {0, 0, 0.3f}, .scale = {0.8f, 1.f, 1.2f}});

    // The pen: its root is the tip's point on the paper; the lean comes from Penmovement.
    GameObject* pen = b.Child(root, "Pen");
    pen->transform()->SetLocalPosition({0.6f, 0, -0.6f});
    auto* move = pen->AddComponent<Penmovement>();
    // Penmovement applies these as Euler (-rotationY, rotationX, 0), which here means a pitch of
    // 32 and a yaw of 25 degrees.
    move->rotationX = 25.f;
    move->rotationY = -32.f;
    auto blue = Paint3D(Color(0.15f, 0.35f, 0.85f), 0.7f), rubber = Paint3D(Color(0.12f, 0.13f, 0.16f), 0.2f);
    auto chrome = Paint3D(Color(0.85f, 0.86f, 0.9f), 0.9f);
    kit::MeshPart(pen, "Cone", engine::Meshes::Cone(0.16f, 0.42f, 20), chrome,
                  {.at = {0, 0.45f, 0}, .turn = engine::Quaternion::Euler(180, 0, 0), .scale = Vector3::one});
    kit::MeshPart(pen, "Grip", engine::Meshes::Cylinder(0.2f, 1.1f, 20), rubber, {.at = {0, 1.0f, 0}});
    kit::MeshPart(pen, "Barrel", engine::Meshes::Cylinder(0.2f, 2.6f, 20), blue, {.at = {0, 2.85f, 0}});
    kit::MeshPart(pen, "Band", engine::Meshes::Cylinder(0.21f, 0.12f, 20), chrome, {.at = {0, 4.1f, 0}});
    kit::MeshPart(pen, "Clip", engine::Meshes::Shared("Box"), chrome,
                  {.at = {0, 3.4f, -0.23f}, .scale = {0.1f, 1.4f, 0.05f}});
    // The names "Refill" and "Clicker" are the paths the animation curves use below the pen;
    // renaming either object means changing its curves too.
    GameObject* refill = b.Child(pen, "Refill");
    kit::MeshPart(refill, "Ball", engine::Meshes::Sphere(0.05f, 10, 8), Paint3D(Color(0.25f, 0.25f, 0.3f), 0.9f),
                  {.at = {0, 0.04f, 0}});
    // A child of the refill, so the start of each stroke moves in and out with it.
    GameObject* nib = b.Child(refill, "Nib");
    GameObject* clicker = b.Child(pen, "Clicker");
    kit::MeshPart(clicker, "Button", engine::Meshes::Cylinder(0.12f, 0.45f, 16), blue, {.at = {0, 4.35f, 0}});
    auto* box = pen->AddComponent<engine::BoxCollider>();
    // Centre 2.3 and height 4.6 make the box run from 0 to 4.6 along the pen, from tip to clicker.
    // It is wider than the barrel, which makes the pen easier to hit with a finger. The same box
    // decides whether PenFollow ignores a press.
    box->SetCenter({0, 2.3f, 0});
    box->SetSize({0.9f, 4.6f, 0.9f});

    auto* click = pen->AddComponent<touchonoffpen>();
    click->nib = nib->transform();
    click->particle = ClickBurst(b, pen);

    // Ink: each stroke a trail that stays on the paper for half a minute.
    GameObject* ink = b.Child(root, "Ink");
    click->ink = ink->transform();
    GameObject* templates = b.Child(root, "Templates");
    // Keeps the template stroke from running or drawing; only the copies made under the nib come
    // alive.
    templates->SetActive(false);
    GameObject* stroke = b.Child(templates, "Stroke");
    auto* trail = stroke->AddComponent<engine::TrailRenderer>();
    trail->time = 30.f;
    // One step of this size is still below the 0.05 of kDotLength, so a pen that barely stirred
    // counts as having only stood.
    trail->minVertexDistance = 0.04f;
    trail->startWidth = trail->endWidth = 0.09f;
    trail->numCornerVertices = 2;
    trail->numCapVertices = 2;
    trail->SetStartColor(kInk);
    trail->SetEndColor(kInk);
    // Removes a stroke's object when its ink has run out, so the ink node doesn't collect empty
    // trails.
    trail->autodestruct = true;
    trail->SetSharedMaterial(engine::Material::Create("Sprites/Default"));
    click->strokeTemplate = stroke;

    auto* follow = pen->AddComponent<PenFollow>();
    follow->penCollider = box;
    follow->pen = click;

    // The animator: "down" writes with the refill out and the clicker pressed; "up" draws both back.
    auto ctrl = engine::AnimatorController::Create("ClickPen");
    ctrl->AddParameter("up", engine::AnimatorControllerParameterType::Bool);
    // Starts true to agree with Start, which opens a stroke at once. OnMouseDown does nothing
    // unless one of the two bools is set, so one must be true from the beginning.
    ctrl->AddParameter("down", engine::AnimatorControllerParameterType::Bool).defaultBool = true;
    auto downClip = engine::AnimationClip::Create("PenDown");
    // Each curve goes from its first time and value to its second: here the refill's height falls
    // from 0.1 to 0 in 0.06 seconds. The up clip ends at 0.3, which holds the ball inside the cone
    // while the pen is retracted.
    downClip->SetCurve<engine::Transform>("Refill", "localPosition.y",
                                          engine::AnimationCurve::Linear(0, 0.1f, 0.06f, 0.f));
    downClip->SetCurve<engine::Transform>("Clicker", "localPosition.y",
                                          engine::AnimationCurve::Linear(0, 0.f, 0.06f, -0.18f));
    auto upClip = engine::AnimationClip::Create("PenUp");
    upClip->SetCurve<engine::Transform>("Refill", "localPosition.y",
                                        engine::AnimationCurve::Linear(0, 0.f, 0.06f, 0.3f));
    upClip->SetCurve<engine::Transform>("Clicker", "localPosition.y",
                                        engine::AnimationCurve::Linear(0, -0.18f, 0.06f, 0.f));
    auto& downState = ctrl->AddState("Down", downClip);
    auto& upState = ctrl->AddState("Up", upClip);
    // OnMouseDown always sets the two bools to opposite values. If both were true, each state
    // would at once lead to the other.
    downState.AddTransition("Up").When("up");
    upState.AddTransition("Down").When("down");
    auto* animator = pen->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
    click->anim = animator;

    click->adsourc = pen->AddComponent<engine::AudioSource>();
    click->adsourc->playOnAwake = false;
    click->penon = engine::synth::Click({.seconds = 0.02f, .frequency = 4200, .volume = 0.9f, .seed = 71}, "PenOn");
    click->penoff = engine::synth::Click({.seconds = 0.025f, .frequency = 2600, .volume = 0.8f, .seed = 72}, "PenOff");

    kit::AddGameCanvas(root);
    return root;
}

namespace {

// A blue click pen writing a loop of ink on lined paper.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.98f, 0.98f, 0.96f), Color(0.88f, 0.9f, 0.94f));
    // The limit lies midway between 0.8 and 0.9, so rounding in the repeated 0.1 steps can't add
    // or lose a line.
    for (float y = 0.2f; y < 0.85f; y += 0.1f)
        p.Line({0.1f, y}, {0.9f, y}, 0.006f, Paint::Solid({0.55f, 0.7f, 0.95f, 0.8f}));
    p.Line({0.22f, 0.1f}, {0.22f, 0.9f}, 0.006f, Paint::Solid({0.95f, 0.4f, 0.45f, 0.8f}));
    // The angle reaches 12 radians, almost two turns, while the centre drifts 0.3 to the right,
    // which gives the loops. The last point is near (0.60, 0.27), right at the pen's tip.
    for (int i = 0; i < 24; ++i) {
        float t0 = i / 24.f, t1 = (i + 1) / 24.f;
        auto at = [](float t) {
            return engine::Vector2(0.25f + 0.3f * t + 0.06f * std::cos(t * 12.f), 0.3f + 0.06f * std::sin(t * 12.f));
        };
        p.Line(at(t0), at(t1), 0.02f, Paint::Solid(kInk));
    }
    p.Line({0.62f, 0.33f}, {0.85f, 0.8f}, 0.08f, Paint::Solid(Color(0.15f, 0.35f, 0.85f)));
    // Drawn over the barrel from the same end and slightly wider, so no blue shows at the grip's
    // sides.
    p.Line({0.62f, 0.33f}, {0.68f, 0.45f}, 0.085f, Paint::Solid(Color(0.12f, 0.13f, 0.16f)));
    p.Polygon({{0.58f, 0.32f}, {0.65f, 0.29f}, {0.59f, 0.24f}}, Paint::Solid(Color(0.8f, 0.82f, 0.86f)));
    p.Line({0.8f, 0.72f}, {0.88f, 0.68f}, 0.015f, Paint::Solid(Color(0.8f, 0.82f, 0.86f)));
}

}  // namespace

// The prefab name matches the root object made by BuildClickPen, and the tests open the game by
// its display name.
PLENIVO_GAME({
    .name = "Click Pen",
    .prefab = "ClickPen",
    .build = BuildClickPen,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::clickpen
