// Insect Smash's tree, its designer data (the floor, the play area, the four insects with their
// parts, walk and squash animations, speeds and sounds, the pools, the mode buttons), its icon and
// its registration.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/canvas.h"
#include "games/action/insectsmash/insectsmash.h"
#include "games/action/insectsmash/insectsmash_art.h"
#include "games/common/kit.h"

namespace games::insectsmash {

namespace {

using art::Kind;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
namespace ui = engine::ui;

constexpr float kTwoPi = 6.2831853f;

// Each kind's pace and how long it may be off the floor.
struct Pace {
    float minSpeed, maxSpeed;
};
const Pace kPaces[art::kKinds] = {{80, 160}, {70, 120}, {150, 260}, {110, 200}};
// Insects come in from a ring well outside the floor: they have this long to reach it, and may
// stray this far past its edge before they count as gone.
constexpr float kGraceSeconds = 6, kBuffer = 250;

// ---- animations

// A looping wave of cycles whole turns over length seconds, smooth across the loop.
AnimationCurve Wave(float length, int cycles, float base, float amount, float phase = 0) {
    AnimationCurve c;
    const int keys = 8 * cycles;
    for (int k = 0; k <= keys; ++k)
        c.AddKey(length * k / keys, base + amount * std::cos(kTwoPi * (static_cast<float>(k) / 8.f + phase)));
    return c;
}

// A wing's buzz: flicking between two values every fiftieth of a second, never in step with the frames.
AnimationCurve Buzz(float length, float a, float b) {
    AnimationCurve c;
    const int keys = static_cast<int>(std::round(length / 0.02f));
    for (int k = 0; k <= keys; ++k) c.AddKey(length * k / keys, k % 2 ? b : a);
    return c;
}

std::shared_ptr<engine::AnimatorController> Controller(Kind kind) {
    const art::Look& look = art::LookOf(kind);
    const float length = 2 * look.gaitSeconds;  // two steps, one sway of the antennae
    auto walk = AnimationClip::Create(std::string(look.name) + "Walk");
    walk->loop = true;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Legs step in two tripods: the right front and hind with the left middle, then the others.
        const float right = i == 1 ? 0.5f : 0.f, left = i == 1 ? 0.f : 0.5f;
        const art::Limb& leg = look.legs[i];
        walk->SetCurve<engine::Transform>("Crawler/LegR" + n, "localEulerAngles.z",
                                          Wave(length, 2, leg.angle, look.stride, right));
        walk->SetCurve<engine::Transform>("Crawler/LegL" + n, "localEulerAngles.z",
                                          Wave(length, 2, -leg.angle, -look.stride, left));
    }
    walk->SetCurve<engine::Transform>("Crawler", "localEulerAngles.z", Wave(length, 2, 0, 2.5f));
    if (look.antennae) {
        walk->SetCurve<engine::Transform>("Crawler/AntennaR", "localEulerAngles.z",
                                          Wave(length, 1, look.antenna.angle, 7, 0));
        walk->SetCurve<engine::Transform>("Crawler/AntennaL", "localEulerAngles.z",
                                          Wave(length, 1, -look.antenna.angle, 7, 0.5f));
    }
    if (look.wings) {
        walk->SetCurve<engine::Transform>("Crawler/WingR", "localEulerAngles.z",
                                          Buzz(length, look.wing.angle - 14, look.wing.angle + 10));
        walk->SetCurve<engine::Transform>("Crawler/WingL", "localEulerAngles.z",
                                          Buzz(length, -look.wing.angle + 14, -look.wing.angle - 10));
        walk->SetCurve<engine::Transform>("Crawler/WingR", "localScale.y", Buzz(length, 1, 0.75f));
        walk->SetCurve<engine::Transform>("Crawler/WingL", "localScale.y", Buzz(length, 1, 0.75f));
    }
    // Whole and unmarked while it walks, however its last squash left it.
    walk->SetCurve<engine::CanvasGroup>("Crawler", "alpha", AnimationCurve::Constant(0, length, 1));
    for (const char* axis : {"localScale.x", "localScale.y"}) {
        walk->SetCurve<engine::Transform>("Crawler", axis, AnimationCurve::Constant(0, length, 1));
        walk->SetCurve<engine::Transform>("Splat", axis, AnimationCurve::Constant(0, length, 1));
    }
    walk->SetCurve<engine::Image>("Splat", "m_Color.a", AnimationCurve::Constant(0, length, 0));
    walk->SetLength(length);

    // The squash: the insect flattens and is gone in a blink, its mark bursts out, stays and fades.
    auto smashed = AnimationClip::Create(std::string(look.name) + "Smashed");
    smashed->SetCurve<engine::CanvasGroup>("Crawler", "alpha", AnimationCurve{{0, 1}, {0.07f, 0}});
    smashed->SetCurve<engine::Transform>("Crawler", "localScale.x", AnimationCurve{{0, 1}, {0.07f, 1.3f}});
    smashed->SetCurve<engine::Transform>("Crawler", "localScale.y", AnimationCurve{{0, 1}, {0.07f, 0.55f}});
    smashed->SetCurve<engine::Image>("Splat", "m_Color.a", AnimationCurve{{0, 0}, {0.03f, 1}, {0.3f, 1}, {0.45f, 0}});
    for (const char* axis : {"localScale.x", "localScale.y"})
        smashed->SetCurve<engine::Transform>("Splat", axis, AnimationCurve{{0, 0.45f}, {0.06f, 1.08f}, {0.12f, 1}});
    smashed->SetLength(0.45f);

    auto controller = engine::AnimatorController::Create(std::string(look.name));
    controller->AddParameter("Smashed", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Walk", walk).AddTransition("Smashed").When("Smashed");
    controller->AddState("Smashed", smashed);
    return controller;
}

// ---- one insect

// A limb's picture on its joint, turned, the left one mirrored.
void AddLimb(engine::Transform* crawler, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
             const art::Limb& limb, float width, bool left) {
    const float side = left ? -1.f : 1.f;
    auto* image = ui::MakeImage(
        crawler, name,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {side * limb.hip.x, limb.hip.y}, {limb.length, limb.length * width}, {0, 0.5f}},
        std::move(sprite), Color::white, false);
    image->transform()->SetLocalRotation(Quaternion::Euler(0, 0, side * limb.angle));
    if (left) image->transform()->SetLocalScale({-1, 1, 1});
}

GameObject* BuildInsect(engine::Transform* holder, Kind kind) {
    const art::Look& look = art::LookOf(kind);
    GameObject* insect = ui::MakeRect(holder, look.name, ui::Centre(look.size))->gameObject();
    ui::AddImage(insect, nullptr, Color(1, 1, 1, 0));  // the tap area: the whole insect
    const float s = look.splatSize;
    auto* splat = ui::MakeImage(insect, "Splat", ui::Centre({s, s}), art::Splat(kind), Color(1, 1, 1, 0), false);
    splat->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 37.f * static_cast<float>(kind)));
    auto* crawler = ui::MakeRect(insect, "Crawler", ui::Fill());
    crawler->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    for (int i = 0; i < 3; ++i)
        for (bool left : {false, true})
            AddLimb(crawler, (left ? "LegL" : "LegR") + std::to_string(i + 1), art::Leg(kind), look.legs[i],
                    art::kLegWidth, left);
    if (look.antennae)
        for (bool left : {false, true})
            AddLimb(crawler, left ? "AntennaL" : "AntennaR", art::Antenna(kind), look.antenna, art::kAntennaWidth,
                    left);
    auto* body = ui::MakeImage(crawler, "Body", ui::Fill(), art::Body(kind), Color::white, false);
    if (look.wings)
        for (bool left : {false, true})
            AddLimb(crawler, left ? "WingL" : "WingR", art::Wing(), look.wing, art::kWingWidth, left);

    auto* button = insect->AddComponent<engine::Button>();
    button->targetGraphic = body;  // a press darkens the insect at once
    button->colors.pressedColor = Color(0.72f, 0.72f, 0.72f);
    button->colors.disabledColor = Color::white;
    button->colors.fadeDuration = 0;
    auto* animator = insect->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(Controller(kind));
    auto* controller = insect->AddComponent<InsectController>();
    controller->insectAnimator = animator;
    controller->audioSource = kit::AddSound(insect, nullptr);
    controller->smashedClip = art::Squash(kind);
    const Pace& pace = kPaces[static_cast<int>(kind)];
    controller->minSpeed = pace.minSpeed;
    controller->maxSpeed = pace.maxSpeed;
    controller->spawnGraceTime = kGraceSeconds;
    controller->buffer = kBuffer;
    return insect;
}

// ---- the game

struct Stage {
    engine::RectTransform* area = nullptr;
    engine::Transform* templates = nullptr;
    engine::RectTransform* bar = nullptr;
};

// The floor over the whole screen, the play area over most of it, and
// the insects' templates, kept switched off. The area reaches under the mode bar and the top
// buttons, so insects leave the screen before they are let go; they are placed clear of both.
Stage BuildStage(GameObject* root, const kit::GameCanvas& canvas) {
    kit::MakeCamera(root, 9.6f, art::kTile);
    ui::MakeImage(canvas.rect, "Floor", ui::Fill(), art::Floor(), Color::white, false);
    Stage stage;
    stage.area = ui::MakeRect(canvas.rect, "SpawnArea", ui::Span({0, 0}, {1, 1}, {0, 150}, {0, -150}));
    stage.bar = ui::MakeImage(canvas.rect, "ModeBar", ui::At({0.5f, 0}, {0, 150}, {1040, 230}),
                              engine::Shapes::RoundedRect(128, 128, 56), Color(0.22f, 0.16f, 0.12f, 0.6f))
                    ->rectTransform();
    kit::KeepAboveBanner(stage.bar);
    auto* templates = ui::MakeRect(canvas.rect, "InsectTemplates", ui::Fill());
    templates->gameObject()->SetActive(false);
    stage.templates = templates;
    return stage;
}

InsectSpawnerManager* BuildSpawner(GameObject* root, const Stage& stage) {
    auto* go = GameObject::Create("InsectSpawner", root->transform());
    auto* spawner = go->AddComponent<InsectSpawnerManager>();
    spawner->spawnArea = stage.area;
    // Margins wide enough that insects come in from off the floor and are placed clear of its edges.
    spawner->leftOffset = spawner->rightOffset = 150;
    spawner->topOffset = spawner->bottomOffset = 120;
    engine::Ref<InsectPool>* pools[] = {&spawner->antPool, &spawner->bugPool, &spawner->cockroachPool,
                                        &spawner->flyPool};
    for (int k = 0; k < art::kKinds; ++k) {
        const Kind kind = static_cast<Kind>(k);
        auto* poolGo = GameObject::Create(std::string(art::LookOf(kind).name) + "Pool", go->transform());
        auto* pool = poolGo->AddComponent<InsectPool>();
        pool->insectPrefab = BuildInsect(stage.templates, kind);
        pool->poolParent = stage.area;
        pool->initialSize = 20;
        *pools[k] = pool;
    }
    return spawner;
}

// The five mode buttons: the four kinds with their plain and lit plates, and the mix with its die.
void BuildModes(GameObject* root, const Stage& stage, InsectSpawnerManager* spawner) {
    auto* go = GameObject::Create("InsectModes", root->transform());
    auto* modes = go->AddComponent<InsectUIManager>();
    modes->spawner = spawner;
    modes->audioSource = kit::AddSound(go, nullptr);
    modes->buttonClickClip = art::Click();
    InsectButtonUI* kinds[] = {&modes->antButton, &modes->bugButton, &modes->cockroachButton, &modes->flyButton};
    const auto place = [](int i) { return ui::Centre({180, 180}, {-400.f + 200.f * i, 0}); };
    for (int k = 0; k < art::kKinds; ++k) {
        const Kind kind = static_cast<Kind>(k);
        auto* button = ui::MakeButton(stage.bar, std::string(art::LookOf(kind).name) + "Button", place(k), nullptr,
                                      Color(1, 1, 1, 0), {});
        auto* plain =
            ui::MakeImage(button->gameObject(), "Unselected", ui::Fill(), art::Plate(false), Color::white, false);
        auto* lit = ui::MakeImage(button->gameObject(), "Selected", ui::Fill(), art::Plate(true), Color::white, false);
        lit->gameObject()->SetActive(false);
        auto* icon = ui::MakeImage(button->gameObject(), "Icon", ui::Centre({140, 140}), art::Picture(kind),
                                   Color::white, false);
        button->targetGraphic = icon;
        kinds[k]->button = button;
        kinds[k]->unselectedGO = plain->gameObject();
        kinds[k]->selectedGO = lit->gameObject();
        kinds[k]->iconGO = icon->gameObject();
    }
    auto* random = ui::MakeButton(stage.bar, "RandomButton", place(4), art::RandomPlate(false), Color::white, {});
    modes->randomButton.button = random;
    modes->randomButton.image = random->image();
    modes->randomButton.unactiveSprite = art::RandomPlate(false);
    modes->randomButton.activeSprite = art::RandomPlate(true);
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("InsectSmash");
    const kit::GameCanvas canvas = kit::AddGameCanvas(root);
    const Stage stage = BuildStage(root, canvas);
    InsectSpawnerManager* spawner = BuildSpawner(root, stage);
    BuildModes(root, stage, spawner);  // after the spawner: it starts first, the modes then open on ants
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Insect Smash",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::insectsmash
