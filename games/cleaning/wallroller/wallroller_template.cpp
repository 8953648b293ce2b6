// Wall paint: a garden with a wall to paint, the roller with its frame and paint tray, the birds'
// template, the Next button, the wall colours, and the game's registration.
#include <string>

#include "engine/anim/anim.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "games/cleaning/wallroller/wallroller.h"
#include "games/cleaning/wallroller/wallroller_art.h"
#include "games/common/designer_behaviours.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"

namespace games::WallPaint {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The position in this list is the wall's colour index, and Build makes one roller head for each
// entry in the same order. The first entry is also the head the roller wears when it is built.
const Color kWallColours[] = {
    {0.47f, 0.72f, 0.93f},  // sky blue
    {0.55f, 0.86f, 0.72f},  // mint
    {1.f, 0.72f, 0.55f},    // peach
    {0.74f, 0.64f, 0.92f},  // lavender
    {1.f, 0.84f, 0.3f},     // sunflower
    {0.98f, 0.5f, 0.48f},   // coral
    {0.62f, 0.74f, 0.5f},   // sage
    {0.82f, 0.47f, 0.33f},  // terracotta
    {0.2f, 0.62f, 0.64f},   // teal
    {0.96f, 0.6f, 0.76f},   // rose
};

// Adds a child object with a sprite and returns its renderer; callers reach the object through it.
// The order decides what covers what: garden -20, birds -5, fresh wall 1, old surface 2, trim 3,
// tray 6, roller frame 10, head 11, specks 12.
engine::SpriteRenderer* Sprite(const std::string& name, engine::Transform* parent, Vector3 at,
                               std::shared_ptr<engine::Sprite> s, int order) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(s));
    r->sortingOrder = order;
    return r;
}

std::shared_ptr<engine::AnimatorController> OneClip(const char* name, std::shared_ptr<engine::AnimationClip> clip) {
    auto controller = engine::AnimatorController::Create(name);
    controller->AddState(clip->name, clip);
    return controller;
}

// Builds the pattern from which walls are copied. CheckComplete sits on the outer object, so its
// turn carries the face and the trim together.
GameObject* WallTemplate(engine::Transform* parent, GameObject* nextButton) {
    GameObject* wall = GameObject::Create("Wall", parent);
    // The parent stands at y = 0.89, so the wall's centre comes to 0.89 - 0.94 = -0.05.
    wall->transform()->SetLocalPosition({0, -0.94f, 0.6f});
    wall->AddComponent<CheckComplete>();
    // Must stay the first child, ahead of the trim, because the Manager is looked up on the
    // template's first child.
    GameObject* face = GameObject::Create("WallFace", wall->transform());
    auto* manager = face->AddComponent<Manager>();
    manager->PaintedWall = Sprite("PaintedWall", face->transform(), {0, 0, 0.01f}, art::FreshPlaster(), 1);
    // The seed is fixed, so walls copied from this template start with the same weathering. It
    // lies over the painted wall both in depth and in sorting order, so erased spots open onto the
    // fresh colour.
    engine::SpriteRenderer* old = Sprite("OldSurface", face->transform(), Vector3::zero, art::OldSurface(1), 2);
    old->gameObject()->AddComponent<engine::PaintableTexture>();
    auto* card = old->gameObject()->AddComponent<engine::ScratchCard>();
    card->brushSize = 62.f;
    card->hardness = 0.6f;
    card->progressInterval = 0.1f;
    // Both fields point to one card: the first is read for the erased share, the second is used to
    // switch the card's input.
    manager->progress = card;
    manager->scrachCardManager = card;
    // The button belongs to the canvas, not to the wall, so successive walls show the same one.
    manager->NextButton = nextButton;
    Sprite("Trim", wall->transform(), {0, 0.03f, -0.01f}, art::Trim(), 3);
    wall->SetActive(false);
    return wall;
}

// The mover is on the outer object and the flap on the body inside it. The flap rewrites
// localScale.y all the time, so on the outer object it would overwrite the size given to each
// bird.
GameObject* BirdTemplate(engine::Transform* sky) {
    GameObject* bird = GameObject::Create("Bird", sky);
    bird->AddComponent<shell::NewGamesAutoMove>();
    engine::SpriteRenderer* body = Sprite("Body", bird->transform(), Vector3::zero, art::Bird(), -5);
    auto flap = engine::AnimationClip::Create("Flap");
    flap->loop = true;
    engine::AnimationCurve y;
    // The wings fold to 0.3 of their height and open again in 0.4 seconds, two and a half beats a
    // second. The first and last keys are equal, so the loop has no jump.
    y.AddKey(0.f, 1.f);
    y.AddKey(0.2f, 0.3f);
    y.AddKey(0.4f, 1.f);
    flap->SetCurve<engine::Transform>("", "localScale.y", y);
    body->gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(OneClip("BirdFlap", flap));
    bird->SetActive(false);
    return bird;
}

engine::ParticleSystem* Specks(engine::Transform* roller) {
    GameObject* go = GameObject::Create("RollerSpecks", roller);
    go->transform()->SetLocalPosition({0, -0.12f, -0.05f});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The system emits nothing by itself: it does not start on its own and its rate is zero.
    // PaintSpecks emits by distance rolled instead.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.7f);
    ps->main.startSpeed = engine::MinMaxCurve(0.4f, 1.2f);
    ps->main.startSize = engine::MinMaxCurve(0.03f, 0.08f);
    ps->main.gravityModifier = 0.45f;
    // In world space the specks stay where they were flung while the roller moves on; in local
    // space they would be dragged along with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // At 20 units a second, 14 specks a unit make 280 a second. With an average life of about 0.53
    // seconds, some 147 are alive at once, just under this limit.
    ps->main.maxParticles = 160;
    ps->emission.rateOverTime = 0.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Box;
    ps->shape.scale = Vector3(0.9f, 0.1f, 0.f);
    ps->shape.rotation = Vector3(90, 0, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Particles/Alpha");
    m->SetMainTexture(art::Speck());
    r->SetSharedMaterial(m);
    r->sortingOrder = 12;
    return ps;
}

// The order of the steps matters: the camera has to exist before the roller's drag takes it, and
// the Next button before the wall template that refers to it.
GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("WallPaint");
    auto* gen = root->AddComponent<GameGenerator>();
    engine::Camera* cam = kit::MakeCamera(root, 3.6f, Color(0.6f, 0.8f, 0.98f));
    Sprite("Garden", root->transform(), {0, 0, 10}, art::Garden(), -20);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The click handler holds a Ref instead of the raw pointer, so a press after the generator is
    // gone finds null and does nothing.
    engine::Ref<GameGenerator> ref = gen;
    auto* next = ui::MakeButton(canvas.rect, "NextButton", ui::At({0.5f, 0}, {0, 250}, {320, 150}), art::NextButton(),
                                Color::white, [ref] {
                                    if (auto* g = ref.get()) g->btnNext();
                                });
    kit::KeepAboveBanner(next->rectTransform());
    next->gameObject()->SetActive(false);
    gen->NextButton = next->gameObject();

    GameObject* sky = GameObject::Create("Sky", root->transform());
    sky->transform()->SetLocalPosition({0, -0.4f, 1.f});
    gen->birdTemplate = BirdTemplate(sky->transform());

    GameObject* walls = GameObject::Create("Walls", root->transform());
    walls->transform()->SetLocalPosition({0, 0.89f, 0});
    gen->wallTemplate = WallTemplate(walls->transform(), next->gameObject());

    // Both lists grow in the same pass, which keeps them parallel: one index picks a wall colour
    // and the head soaked in it.
    for (const Color& c : kWallColours) {
        gen->colorsList.push_back(c);
        gen->RollarSprite.push_back(art::RollerHead(c));
    }

    // This parent carries the starting height, so the roller returns to its start with the plain
    // local position (0, 0, -1.5).
    GameObject* rollerRoot = GameObject::Create("RollerRoot", root->transform());
    rollerRoot->transform()->SetLocalPosition({0, -1.2f, 0});
    GameObject* roller = GameObject::Create("Rollar", rollerRoot->transform());
    roller->transform()->SetLocalPosition({0, 0, -1.5f});
    auto* box = roller->AddComponent<engine::BoxCollider>();
    // Slightly larger than the head, which is 1 by 0.375 units, to make it easier to grab. The
    // grip starts about 0.5 below the centre, outside the box, so a touch there does not take hold
    // of the roller.
    box->SetSize({1.05f, 0.45f, 0.4f});
    // The frame hangs from its wire end, so x = 0.47 puts that end inside the metal cap on the
    // head's right, where the head, drawn later, covers it.
    auto* frame = Sprite("Frame", roller->transform(), {0.47f, 0, 0.01f}, art::RollerFrame(), 10);
    (void)frame;
    gen->RollarImg = Sprite("Head", roller->transform(), Vector3::zero, art::RollerHead(kWallColours[0]), 11);
    gen->Rollar = roller;
    engine::ParticleSystem* specks = Specks(roller->transform());
    gen->RollarFXColor = specks;
    roller->AddComponent<PaintSpecks>()->specks = specks;
    auto pop = engine::AnimationClip::Create("RollIn");
    engine::AnimationCurve s;
    // The roller pops in: it grows from 0.4 to 1.12 of its size, then settles at exactly 1 after
    // 0.32 seconds. Width and height share the curve, so it keeps its shape.
    s.AddKey(0.f, 0.4f);
    s.AddKey(0.2f, 1.12f);
    s.AddKey(0.32f, 1.f);
    for (const char* axis : {"localScale.x", "localScale.y"}) pop->SetCurve<engine::Transform>("", axis, s);
    roller->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(OneClip("Roller", pop));
    auto* drag = roller->AddComponent<DragDrop>();
    drag->myMainCamera = cam;
    // The loop plays from the start at zero volume, and dragging only raises or lowers the volume,
    // up to 0.3. The sound therefore never has to be restarted in mid-roll.
    auto* sound = kit::AddSound(roller, art::RollLoop(), {.volume = 0.f, .loop = true, .playOnAwake = true});
    drag->_sound = sound;
    drag->CurvyLines = Sprite("PaintTray", root->transform(), {0, -2.85f, -0.5f}, art::PaintTray(), 6)->transform();
    return root;
}

// A wall half rolled: weathered on the left, fresh blue on the right, the roller on the line.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.62f, 0.84f, 1.f), Color(0.3f, 0.6f, 0.9f));
    kit::SoftShadow(p, {0.5f, 0.16f}, {0.34f, 0.05f});
    p.RoundedRect({0.5f, 0.5f}, {0.33f, 0.3f}, 0.02f, Paint::Solid(Color(0.47f, 0.72f, 0.93f)));
    // Covers x from 0.17 to 0.51 of the fresh wall, which spans 0.17 to 0.83, so the seam falls
    // near the middle, where the roller is painted last.
    p.RoundedRect({0.34f, 0.5f}, {0.17f, 0.3f}, 0.01f,
                  Paint::Linear({0, 0.8f}, Color(0.72f, 0.68f, 0.6f), {0, 0.2f}, Color(0.5f, 0.46f, 0.38f)));
    p.Line({0.24f, 0.7f}, {0.3f, 0.58f}, 0.008f, Paint::Solid(Color(0.25f, 0.2f, 0.16f)));
    p.Line({0.3f, 0.58f}, {0.27f, 0.46f}, 0.008f, Paint::Solid(Color(0.25f, 0.2f, 0.16f)));
    p.Circle({0.38f, 0.32f}, 0.05f, Paint::Solid(Color(0.4f, 0.48f, 0.26f, 0.7f)));
    p.RoundedRect({0.5f, 0.82f}, {0.35f, 0.03f}, 0.01f, Paint::Solid(Color(0.55f, 0.36f, 0.2f)));
    // The roller: a blue nap cylinder on its wire frame and an orange grip.
    p.Line({0.6f, 0.56f}, {0.62f, 0.42f}, 0.02f, Paint::Solid(Color(0.75f, 0.77f, 0.8f)));
    p.Line({0.62f, 0.42f}, {0.52f, 0.36f}, 0.02f, Paint::Solid(Color(0.75f, 0.77f, 0.8f)));
    p.RoundedRect({0.5f, 0.25f}, {0.035f, 0.12f}, 0.03f, Paint::Solid(Color(0.95f, 0.42f, 0.2f)), 10.f);
    p.RoundedRect({0.51f, 0.6f}, {0.12f, 0.05f}, 0.04f,
                  Paint::Linear({0, 0.65f}, Color(0.7f, 0.86f, 1.f), {0, 0.55f}, Color(0.25f, 0.5f, 0.8f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Wall Paint",
    .prefab = "WallPaint",
    .build = Build,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::WallPaint
