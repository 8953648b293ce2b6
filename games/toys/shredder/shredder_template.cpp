// The paper shredder's tree and its designer data: the office backdrop, the shredder's head, bin
// and shred pile drawn by a camera behind the pages, the notepad of five lined pages, the swinging
// light, the shredding burst and the sounds; and the registration.
#include <cmath>
#include <functional>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "engine/ui/mask.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/shredder/shredder.h"

namespace games::shredder {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// The pad loop builds this many pages and enables dragging on the last one, so the count can
// change without touching that loop. Each extra page raises the top of the pad by 0.06.
constexpr int kPages = 5;
// Layer 5 decides which of the two cameras sees an object: the UI camera's mask is 1 << 5 = 32,
// and the main camera takes the complement, so nothing is drawn by both.
constexpr int kUILayer = 5;
const Color kBody(0.2f, 0.21f, 0.25f), kBodyLight(0.34f, 0.36f, 0.42f), kSteel(0.72f, 0.74f, 0.78f);

// Runs the callback at once on a fresh w by h canvas. Coordinates count up from the bottom left,
// and RoundedRect takes a centre and half extents, so {54, 96} with {54, 96} fills a 108 by 192
// picture.
std::shared_ptr<engine::Sprite> Draw(int w, int h, const std::function<void(Painter&)>& draw) {
    Painter p(w, h);
    draw(p);
    return p.ToSprite();
}

// The wall and the desk the shredder stands on.
std::shared_ptr<engine::Sprite> Backdrop() {
    return Draw(108, 192, [](Painter& p) {
        p.RoundedRect({54, 96}, {54, 96}, 0,
                      Paint::Linear({0, 192}, Color(0.93f, 0.9f, 0.84f), {0, 60}, Color(0.83f, 0.8f, 0.75f)));
        // The wall fills the whole picture, so the desk has to be painted after it to show in the
        // lower 52 of the 192 rows.
        p.RoundedRect({54, 26}, {54, 26}, 0,
                      Paint::Linear({0, 52}, Color(0.62f, 0.46f, 0.33f), {0, 0}, Color(0.5f, 0.36f, 0.25f)));
        p.RoundedRect({54, 52}, {54, 1.5f}, 0, Paint::Solid(Color(0.72f, 0.56f, 0.42f)));
    });
}

std::shared_ptr<engine::Sprite> HeadArt() {
    return Draw(520, 170, [](Painter& p) {
        p.RoundedRect({260, 80}, {256, 78}, 26, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 6, {0, -4});
        p.RoundedRect({260, 86}, {254, 78}, 26, Paint::Linear({0, 164}, kBodyLight, {0, 10}, kBody));
        // The top plate and its slot.
        p.RoundedRect({260, 150}, {240, 12}, 10,
                      Paint::Linear({0, 162}, Color(0.5f, 0.52f, 0.58f), {0, 138}, Color(0.28f, 0.29f, 0.33f)));
        // The slot's height in this picture fixes other numbers in the builder. At 150 of 170, in
        // a head 420 high centred at 450, it lies at 240 + 150 / 170 * 420, about 610 in Box
        // units. Move it and the burst and the sheet must move too.
        p.RoundedRect({260, 150}, {196, 4}, 4, Paint::Solid(Color(0.02f, 0.02f, 0.03f)));
        // Vents, the switch and its lamp.
        for (int i = 0; i < 7; ++i)
            p.RoundedRect({120.f + i * 26, 70}, {6, 30}, 5, Paint::Solid(Color(0.12f, 0.12f, 0.15f)));
        p.RoundedRect({410, 80}, {44, 26}, 12, Paint::Solid(Color(0.12f, 0.12f, 0.15f)));
        p.Circle({392, 80}, 10, Paint::Radial({389, 83}, 12, Color(0.6f, 1.f, 0.6f), Color(0.1f, 0.6f, 0.2f)));
        p.RoundedRect({428, 80}, {14, 16}, 6, Paint::Solid(kSteel));
    });
}

std::shared_ptr<engine::Sprite> BinArt() {
    // Painted with low alpha so that what lies behind shows through. The same art also serves as
    // the mask shape for the pile, so a change of outline changes where the shreds are clipped.
    return Draw(240, 250, [](Painter& p) {
        p.RoundedRect({120, 125}, {116, 121}, 18, Paint::Solid(Color(0.15f, 0.17f, 0.22f, 0.55f)));
        p.RoundedRect({120, 125}, {110, 115}, 14, Paint::Solid(Color(0.6f, 0.68f, 0.78f, 0.18f)));
        p.RoundedRect({40, 140}, {6, 90}, 6, Paint::Solid(Color(1, 1, 1, 0.12f)));
    });
}

std::shared_ptr<engine::Sprite> BinFrame() {
    // Uses the same 240 by 250 canvas as BinArt and is placed in the same rectangle, which keeps
    // the bars on the bin's edges.
    return Draw(240, 250, [](Painter& p) {
        p.RoundedRect({120, 8}, {118, 8}, 6, Paint::Solid(kBody));
        p.RoundedRect({4, 125}, {4, 121}, 4, Paint::Solid(kBody));
        p.RoundedRect({236, 125}, {4, 121}, 4, Paint::Solid(kBody));
    });
}

// Cut strips of lined paper heaped up in a dome, with their ends curling.
std::shared_ptr<engine::Sprite> ShredPile() {
    return Draw(220, 200, [](Painter& p) {
        // A fixed seed gives the same heap on each build. Every strip takes six draws in a set
        // order, so adding or moving a draw changes the whole picture.
        uint32_t seed = 5;
        // The multiplication wraps modulo 2^32, which is well defined for unsigned values.
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so dividing by 2^24
        // gives a value from 0 up to but not including 1.
        auto unit = [&] { return ((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.f; };
        for (int i = 0; i < 1100; ++i) {
            const float x = unit() * 220;
            // The dome's height over this column: 190 in the middle, where the cosine is 1, and
            // about 157 at either edge, where it is cos(1.4), about 0.17.
            const float top = 150 + 40 * std::cos((x - 110) / 110 * 1.4f);
            // The square root crowds strips towards the surface: a draw of 0.25 already lands at
            // half height, so three quarters of them fall in the upper half of the column.
            const float y = top * std::sqrt(unit());
            const float len = 10 + unit() * 18;
            const float angle = unit() * 180;
            const float shade = 0.84f + unit() * 0.16f;
            const Color paper = unit() < 0.15f ? Color(0.62f, 0.76f, 0.95f) : Color(shade, shade, shade * 0.97f);
            p.RoundedRect({x, y}, {len * 0.5f, 2.2f}, 1.5f, Paint::Solid(paper), angle);
        }
    });
}

// The sheet in the slot, as the page looks from the front, lines and all.
std::shared_ptr<engine::Sprite> SlotPaper() {
    return Draw(200, 150, [](Painter& p) {
        p.RoundedRect({100, 75}, {96, 73}, 3, Paint::Solid(Color(0.99f, 0.99f, 0.97f)));
        // Eight rules, from y = 134 down to y = 22 in steps of 16.
        for (int i = 1; i < 9; ++i)
            p.RoundedRect({100, 150.f - i * 16}, {96, 0.8f}, 0, Paint::Solid(Color(0.55f, 0.7f, 0.92f)));
        p.RoundedRect({30, 75}, {0.9f, 73}, 0, Paint::Solid(Color(0.95f, 0.45f, 0.45f)));
    });
}

std::shared_ptr<engine::Texture2D> PageTexture() {
    Painter p(256, 352, Color(0.99f, 0.99f, 0.96f, 1));
    for (int i = 1; i < 20; ++i)
        p.RoundedRect({128, 320.f - i * 16}, {128, 0.7f}, 0, Paint::Solid(Color(0.55f, 0.7f, 0.92f)));
    // The page is seen through its turn of 180 degrees: the margin drawn right shows on the left.
    p.RoundedRect({220, 176}, {0.9f, 176}, 0, Paint::Solid(Color(0.95f, 0.45f, 0.45f)));
    // The perforated top, where it was torn off the pad.
    for (int i = 0; i < 16; ++i) p.Circle({8.f + i * 16, 340}, 3.5f, Paint::Solid(Color(0.75f, 0.75f, 0.72f)));
    return p.ToTexture();
}

// Lasts 5.4 s, a little longer than the burst's 5 s of emission, so the motor's release falls
// after the last bits are thrown.
std::shared_ptr<engine::AudioClip> MotorSound() {
    auto motor = engine::synth::Tone({.frequency = 96,
                                      .seconds = 5.4f,
                                      .wave = engine::synth::Wave::Saw,
                                      .envelope = {0.05f, 0.1f, 0.85f, 0.2f},
                                      .volume = 0.35f,
                                      .vibratoHz = 7,
                                      .vibratoSemitones = 0.15f});
    auto grind = engine::synth::NoiseBed({.color = engine::synth::Noise::Brown,
                                          .seconds = 5.4f,
                                          .volume = 0.5f,
                                          .lowpassHz = 2600,
                                          .loopable = false,
                                          .seed = 61});
    // The motor tone sets the length of the mix. A longer grind is cut off, and a shorter one
    // counts as silence past its end through the index check below.
    std::vector<float> mix(motor->data().size(), 0.f);
    for (size_t i = 0; i < mix.size(); ++i) {
        // Bursts of crunching as the blades bite through the sheet.
        const float t = static_cast<float>(i) / engine::synth::kSampleRate;
        // The negative half of the sine is clamped to zero, so the noise rests at 0.55 for half of
        // each cycle and swells to 1.0 at the peak, nine times a second.
        const float bite = 0.55f + 0.45f * std::max(0.f, std::sin(t * 2 * engine::Mathf::PI * 9));
        mix[i] = motor->data()[i] + (i < grind->data().size() ? grind->data()[i] * bite : 0);
    }
    return engine::AudioClip::FromSamples("ShredderMotor", std::move(mix), 1, engine::synth::kSampleRate);
}

// Reaches just the children present at the time of the call, so it has to run after the subtree is
// complete.
void SetLayerRecursive(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (int i = 0; i < go->transform()->childCount(); ++i)
        SetLayerRecursive(go->transform()->GetChild(i)->gameObject(), layer);
}

engine::Image* Picture(GameObject* parent, const std::string& name, ui::Place place,
                       std::shared_ptr<engine::Sprite> sprite) {
    auto* image = ui::MakeImage(parent, name, place, std::move(sprite), Color::white, false);
    return image;
}

// Built not to play by itself; whoever uses it has to activate the object and start it. Sizes and
// speeds are in canvas units, hence values in the hundreds.
engine::ParticleSystem* CuttingBurst(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "PaperCuttingEffect");
    go->AddComponent<engine::RectTransform>();
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 5.f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.5f, 1.1f);
    ps->main.startSpeed = engine::MinMaxCurve(250.f, 520.f);
    ps->main.startSize = engine::MinMaxCurve(18.f, 34.f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.gravityModifier = 90.f;
    ps->main.startColor = engine::MinMaxGradient(Color(1, 1, 1, 1), Color(0.75f, 0.85f, 1, 1));
    // Well above what can be alive at once: the opening 24 plus 30 a second over a longest life of
    // 1.1 s makes about 57.
    ps->main.maxParticles = 200;
    ps->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;  // canvas units
    ps->emission.rateOverTime = 30.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 24)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 35.f;
    ps->shape.radius = 120.f;
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.z = engine::MinMaxCurve(-540.f, 540.f);
    // A cone emits along its local z axis; this turn points that axis up, so the bits spray out of
    // the slot.
    go->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create("Particles/Alpha");
    mat->SetMainTexture(engine::Shapes::RoundedRect(16, 40, 3)->texture());
    r->SetSharedMaterial(mat);
    r->sortingOrder = 5;
    return ps;
}

}  // namespace

// Builds the whole tree and fills the manager's designer-set references as it goes. PaperMoving
// and pageStack stay unset here. Sibling order under a canvas is drawing order, so the order of
// the calls matters.
GameObject* BuildPaperShredder(TemplateBuilder& b) {
    GameObject* root = b.Object("PaperShredder");
    auto* manager = root->AddComponent<PaperGameManager>();

    // The camera behind draws the shredder; the main camera draws the pages over it.
    GameObject* uiCamGo = b.Child(root, "UI Camera");
    // Same position and field of view as the main camera, so both see the scene from one
    // viewpoint.
    uiCamGo->transform()->SetLocalPosition({0, 0, -12});
    auto* uiCam = uiCamGo->AddComponent<engine::Camera>();
    // Lower than the main camera's depth, so the shredder is drawn first and the pages land on
    // top.
    uiCam->depth = -1;
    uiCam->fieldOfView = 38;
    uiCam->clearFlags = engine::CameraClearFlags::SolidColor;
    uiCam->backgroundColor = Color(0.88f, 0.85f, 0.8f);
    uiCam->cullingMask = 1 << kUILayer;
    manager->uiCamera = uiCam;
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0, -12});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 38;
    // Clearing depth alone keeps the UI camera's picture on screen while making sure that nothing
    // in it can hide a page. A solid clear here would wipe out the shredder.
    cam->clearFlags = engine::CameraClearFlags::Depth;
    cam->cullingMask = ~(1 << kUILayer);
    GameObject* lightGo = b.Child(root, "Directional Light");
    // The pitch of 90 equals PageDrag's default lightStartX, the angle its swing begins from.
    lightGo->transform()->SetLocalRotation(Quaternion::Euler(90, -20, 0));
    auto* light = lightGo->AddComponent<engine::Light>();
    light->intensity = 0.95f;
    manager->directionlight = light;

    // The shredder: head on its bin, the pile inside, the sheet in the slot, the burst above it.
    GameObject* back = b.Child(root, "Back Canvas");
    back->AddComponent<engine::RectTransform>();
    auto* backCanvas = shell::AddPortraitCanvas(back, -10);
    backCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    backCanvas->worldCamera = uiCam;
    backCanvas->planeDistance = 30;
    Picture(back, "Backdrop", ui::Fill(), Backdrop());
    // FrontBox below repeats this size and offset; the two must stay equal or the pile drifts away
    // from the bin.
    auto* box = ui::MakeRect(back, "Box", ui::Centre({1300, 1800}, {0, -100}));
    manager->Box = box->transform();
    // Reaches from -900 to 250 in Box units, overlapping the head, whose picture begins at 240, so
    // no gap shows between them.
    auto* bin = ui::MakeImage(box->gameObject(), "Bin", ui::At({0.5f, 0.5f}, {0, -325}, {1100, 1150}), BinArt(),
                              Color::white, false);
    bin->type = engine::Image::Type::Simple;
    bin->gameObject()->AddComponent<engine::Mask>();
    // The pile heaps up in front of the pad lying before the bin: on a twin of the bin's shape, drawn
    // over the pages and under the kit's buttons.
    GameObject* front = b.Child(root, "Front Canvas");
    front->AddComponent<engine::RectTransform>();
    shell::AddPortraitCanvas(front, -5);
    auto* frontBox = ui::MakeRect(front, "FrontBox", ui::Centre({1300, 1800}, {0, -100}));
    manager->FrontBox = frontBox->transform();
    auto* frontBin = ui::MakeImage(frontBox->gameObject(), "BinShape", ui::At({0.5f, 0.5f}, {0, -325}, {1100, 1150}),
                                   BinArt(), Color::white, false);
    frontBin->type = engine::Image::Type::Simple;
    // The shape still clips the pile but is not drawn itself; otherwise a second translucent bin
    // would lie over the pages.
    frontBin->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // The picture spans -1220 to -220 around the bin's centre, while the bin ends at -575, so the
    // mask hides its lower part. Moving it up lets the heap grow.
    auto* pile = Picture(frontBin->gameObject(), "Garbage", ui::At({0.5f, 0.5f}, {0, -720}, {1060, 1000}), ShredPile());
    manager->Garbage = pile;
    Picture(box->gameObject(), "BinFrame", ui::At({0.5f, 0.5f}, {0, -325}, {1100, 1150}), BinFrame());
    // The sheet stands in the slot: anchored inside the head, just under the slot line, its foot
    // showing 10 above the slot at rest; it sinks out of sight as it is used up.
    auto* paper = Picture(box->gameObject(), "boxPaper", ui::Centre({760, 560}), SlotPaper());
    paper->rectTransform()->SetPivot({0.5f, 0});
    // With the pivot at the foot, the position is that of the lower edge: 0.811 * 1800 - 900 + 60
    // is about 620 in Box units, against a slot at about 610.
    paper->rectTransform()->SetAnchorsPositionAndSize({0.5f, 0.811f}, {0.5f, 0.811f}, {0, 60}, {760, 560});
    paper->type = engine::Image::Type::Filled;
    paper->fillMethod = engine::Image::FillMethod::Vertical;
    // Filling from the top means that a shrinking fill amount eats the sheet from its foot, the
    // end that is in the slot.
    paper->fillOrigin = static_cast<int>(engine::Image::OriginVertical::Top);
    paper->gameObject()->SetActive(false);
    manager->boxPaper = paper;
    // Added after the sheet so that the head covers the part of it below the head's upper edge.
    Picture(box->gameObject(), "Head", ui::At({0.5f, 0.5f}, {0, 450}, {1300, 420}), HeadArt());
    auto* burst = CuttingBurst(b, box->gameObject());
    burst->transform()->SetLocalPosition({0, 610, 0});
    burst->gameObject()->SetActive(false);
    manager->PaperCuttingEffect = burst;
    // Must follow the last child of the back canvas: anything left off this layer would be missed
    // by the UI camera.
    SetLayerRecursive(back, kUILayer);

    // The notepad: five lined pages stacked at a tilt, the top one last; a fresh pad is a copy.
    GameObject* templates = b.Child(root, "Templates");
    // Keeps the pad from being drawn or run. The pad's own active flag stays set, so a copy placed
    // under an active parent comes alive.
    templates->SetActive(false);
    GameObject* pad = b.Child(templates, "PageStack");
    auto pageMesh = engine::Meshes::Box({12, 0.3f, 12});
    auto pageMaterial = engine::Material::Create("Standard");
    pageMaterial->SetMainTexture(PageTexture());
    pageMaterial->SetFloat("_Glossiness", 0.1f);
    const Quaternion rest = Quaternion::Euler(45, 180, 0);
    // Works out to about (0, 0.71, -0.71), up and towards the camera at z = -12, so later pages
    // lie nearer the viewer.
    const Vector3 normal = rest * Vector3::up;
    for (int i = 0; i < kPages; ++i) {
        GameObject* page = b.Child(pad, "Page" + std::to_string(i + 1));
        // A page is 0.3 * 0.155 = 0.0465 thick, so a step of 0.06 leaves a thin gap and neighbours
        // neither overlap nor flicker.
        page->transform()->SetLocalPositionAndRotation(normal * (0.06f * i), rest);
        // Gives a sheet 1.86 wide and 2.58 long, close to the 256 by 352 proportions of its
        // texture, so the drawing is hardly stretched.
        page->transform()->SetLocalScale({0.155f, 0.155f, 0.215f});
        page->AddComponent<engine::MeshFilter>()->SetSharedMesh(pageMesh);
        auto* r = page->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(pageMaterial);
        page->AddComponent<engine::BoxCollider>()->SetSize({12, 0.3f, 12});
        auto* drag = page->AddComponent<PageDrag>();
        drag->pageRenderer = r;
        drag->lightEndX = 35;
        // A page underneath ignores the finger until its drag component is enabled, which has to
        // happen once it becomes the top one.
        drag->SetEnabled(i == kPages - 1);
    }
    manager->PaperMovingPrefab = pad->transform();
    GameObject* pages = b.Child(root, "Pages");
    pages->transform()->SetLocalPosition({0, -1.85f, 0});
    manager->pageRoot = pages->transform();

    manager->PaperCuttingAudio = kit::AddSound(root, MotorSound());
    GameObject* rustle = b.Child(root, "PaperMovingAudio");
    // Sits on its own object and loops, because a drag can last longer than the 1.2 s clip.
    manager->PaperMovingAudio = kit::AddSound(
        rustle,
        engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Pink, .seconds = 1.2f, .volume = 0.22f, .lowpassHz = 6000, .seed = 62}),
        {.loop = true});

    kit::AddGameCanvas(root);
    return root;
}

namespace {

// A sheet going into a shredder, strips coming out below.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.98f, 0.85f, 0.6f), Color(0.9f, 0.55f, 0.35f));
    p.RoundedRect({0.5f, 0.7f}, {0.22f, 0.16f}, 0.01f, Paint::Solid(Color(0.99f, 0.99f, 0.97f)), -4);
    for (int i = 0; i < 4; ++i)
        p.Line({0.32f, 0.64f + 0.05f * i}, {0.68f, 0.61f + 0.05f * i}, 0.008f, Paint::Solid(Color(0.55f, 0.7f, 0.92f)));
    p.RoundedRect({0.5f, 0.5f}, {0.34f, 0.1f}, 0.04f, Paint::Linear({0, 0.6f}, kBodyLight, {0, 0.4f}, kBody));
    p.RoundedRect({0.5f, 0.58f}, {0.27f, 0.012f}, 0.01f, Paint::Solid(Color(0.03f, 0.03f, 0.04f)));
    for (int i = 0; i < 7; ++i) {
        const float x = 0.3f + i * 0.067f;
        // Even strips lean left and odd ones right by 0.02, so the seven fan out unevenly.
        p.Line({x, 0.38f}, {x + 0.02f * ((i % 2) ? 1 : -1), 0.18f}, 0.02f, Paint::Solid(Color(0.98f, 0.98f, 0.96f)));
    }
}

}  // namespace

// Hands over the build and icon functions themselves, not their results.
PLENIVO_GAME({
    .name = "Paper Shredder",
    .build = BuildPaperShredder,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::shredder
