// The balloon field's tree and its designer data, and the toy's registration.
#include <string>

#include "engine/assets/icons.h"
#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"
#include "games/toys/balloons/balloon_art.h"
#include "games/toys/balloons/balloons.h"
#include "shell/game_loop.h"
#include "shell/game_registration.h"
#include "shell/game_canvas.h"

namespace games::balloons {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kOrthoSize = 16.5f;     // half the view height: the field's 16 units fit the width
constexpr float kBalloonPpu = 77.f;      // balloon sprite pixels per world unit
const Color kSky0(0.58f, 0.80f, 0.98f), kSky1(0.99f, 0.86f, 0.93f);

struct PatternRow {
    Pattern pattern;
    const char* name;
    std::vector<Color> colours;
};

const std::vector<PatternRow>& PatternRows() {
    static const std::vector<PatternRow> rows{
        {Pattern::Plain, "Plain", {Color(0.95f, 0.25f, 0.3f), Color(0.25f, 0.55f, 0.95f), Color(1.f, 0.78f, 0.2f), Color(0.35f, 0.8f, 0.45f)}},
        {Pattern::Lines, "Lines", {Color(0.6f, 0.35f, 0.9f), Color(0.98f, 0.45f, 0.2f), Color(0.15f, 0.7f, 0.75f)}},
        {Pattern::Stars, "Stars", {Color(0.2f, 0.3f, 0.75f), Color(0.9f, 0.2f, 0.55f), Color(0.1f, 0.55f, 0.4f)}},
        {Pattern::Stripes, "Stripes", {Color(0.95f, 0.3f, 0.25f), Color(0.3f, 0.45f, 0.95f), Color(0.95f, 0.6f, 0.1f)}},
        {Pattern::Dots, "Dots", {Color(0.95f, 0.4f, 0.6f), Color(0.3f, 0.75f, 0.9f), Color(0.55f, 0.8f, 0.25f)}},
    };
    return rows;
}

engine::RectTransform* Rect(TemplateBuilder& b, GameObject* parent, const std::string& name, Vector2 anchor,
                            Vector2 position, Vector2 size) {
    GameObject* go = b.Child(parent, name);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

std::shared_ptr<engine::Material> ParticleMaterial(const char* shader, const std::shared_ptr<engine::Sprite>& sprite) {
    auto m = engine::Material::Create(shader);
    if (m && sprite) m->SetMainTexture(sprite->texture());
    return m;
}

GameObject* Smoke(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "Smoke");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.45f, 0.85f);
    ps->main.startSpeed = engine::MinMaxCurve(0.8f, 2.6f);
    ps->main.startSize = engine::MinMaxCurve(0.9f, 1.8f);
    ps->main.startColor = engine::MinMaxGradient(Color(1, 1, 1, 0.55f), Color(0.9f, 0.9f, 0.95f, 0.35f));
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 14)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.8f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.6f, 1.f, 1.4f));
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(ParticleMaterial("Particles/Alpha", engine::Shapes::RadialGradient(64, Color::white, Color(1, 1, 1, 0))));
    r->sortingOrder = 20;
    return go;
}

GameObject* Spark(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "Spark");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.4f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.2f, 0.45f);
    ps->main.startSpeed = engine::MinMaxCurve(6.f, 12.f);
    ps->main.startSize = engine::MinMaxCurve(0.15f, 0.35f);
    ps->main.startColor = engine::MinMaxGradient(Color(1.f, 0.95f, 0.5f), Color(1.f, 0.6f, 0.2f));
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 18)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.3f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->renderMode = engine::ParticleSystemRenderMode::Stretch;
    r->lengthScale = 3.f;
    r->SetSharedMaterial(ParticleMaterial("Particles/Additive", engine::Shapes::Circle(32)));
    r->sortingOrder = 21;
    return go;
}

engine::ParticleSystem* Confetti(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "Confetti");
    go->transform()->SetLocalPositionAndRotation({0, -kOrthoSize - 1.f, 0}, engine::Quaternion::Euler(-90, 0, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(2.5f, 3.5f);
    ps->main.startSpeed = engine::MinMaxCurve(22.f, 34.f);
    ps->main.startSize = engine::MinMaxCurve(0.35f, 0.7f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.gravityModifier = 1.6f;
    ps->main.maxParticles = 400;
    engine::Gradient rainbow;
    rainbow.SetKeys({{Color(1, 0.3f, 0.35f), 0}, {Color(1, 0.8f, 0.2f), 0.25f}, {Color(0.3f, 0.85f, 0.4f), 0.5f},
                     {Color(0.3f, 0.6f, 1), 0.75f}, {Color(0.8f, 0.4f, 1), 1}},
                    {{1, 0}, {1, 1}});
    ps->main.startColor = engine::MinMaxGradient(rainbow);
    ps->main.startColor.mode = engine::ParticleSystemGradientMode::RandomColor;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 160)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 30.f;
    ps->shape.radius = 4.f;
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.z = engine::MinMaxCurve(-360.f, 360.f);
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(ParticleMaterial("Particles/Alpha", engine::Shapes::Square(8)));
    r->sortingOrder = 30;
    return ps;
}

GameObject* BalloonTemplate(TemplateBuilder& b, GameObject* parent, const std::string& name, Color colour,
                            Pattern pattern) {
    GameObject* go = b.Child(parent, name);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(BalloonSprite(colour, pattern, kBalloonPpu));
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    col->SetRadius(BalloonArt::kRadiusX * 1.05f / kBalloonPpu);
    return go;
}

engine::Text* Label(GameObject* go, const std::string& text, int size) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = engine::FontStyle::Bold;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = Color::white;
    t->raycastTarget = false;
    return t;
}

}  // namespace

GameObject* BuildBalloonBurst(TemplateBuilder& b) {
    GameObject* root = b.Object("BalloonBurst");
    auto* gm = root->AddComponent<GameManager_Baloon>();
    auto* input = root->AddComponent<BalloonManager_BaloonBurst>();

    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kOrthoSize;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = kSky0;
    input->worldCamera = cam;

    GameObject* bg = b.Child(root, "Background");
    auto* bgSr = bg->AddComponent<engine::SpriteRenderer>();
    bgSr->SetSprite(engine::Shapes::Gradient(8, 256, kSky1, kSky0));
    bgSr->sortingOrder = -100;
    bg->transform()->SetLocalPosition({0, 0, 5});
    bg->transform()->SetLocalScale({kOrthoSize * 2.f / 0.08f, kOrthoSize * 2.2f / 2.56f, 1});

    GameObject* field = b.Child(root, "Balloons");
    gm->parentObject = field;
    GameObject* fx = b.Child(root, "Particles");
    gm->particleParent = fx;
    gm->confetti = Confetti(b, root);

    // Templates live switched off inside the tree, so the clones' references stay within it.
    GameObject* templates = b.Child(root, "Templates");
    templates->SetActive(false);
    for (const PatternRow& row : PatternRows()) {
        Templates& list = row.pattern == Pattern::Plain     ? gm->balloonSimplePrefabs
                          : row.pattern == Pattern::Lines   ? gm->balloonLinePrefabs
                          : row.pattern == Pattern::Stars   ? gm->balloonStarPrefabs
                          : row.pattern == Pattern::Stripes ? gm->balloonStripePrefabs
                                                            : gm->balloonDotsPrefabs;
        for (size_t c = 0; c < row.colours.size(); ++c)
            list.emplace_back(BalloonTemplate(b, templates, std::string(row.name) + std::to_string(c), row.colours[c], row.pattern));
    }
    gm->smoke = Smoke(b, templates);
    gm->spark = Spark(b, templates);

    // Sounds.
    gm->pop = root->AddComponent<engine::AudioSource>();
    gm->pop->playOnAwake = false;
    gm->pop->clip = engine::synth::Pop({.seconds = 0.08f, .frequency = 620, .sweep = 2.4f, .volume = 0.9f}, "BalloonPop");
    GameObject* done = b.Child(root, "CompletionSound");
    gm->gameCompletion = done->AddComponent<engine::AudioSource>();
    gm->gameCompletion->playOnAwake = false;
    gm->gameCompletion->clip = engine::synth::Melody(engine::synth::Instrument::Marimba,
                                                     {{72, 0.f, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.6f}},
                                                     0.8f, "BalloonFieldDone");

    // UI: counter, home button and the pattern bar.
    b.Child(root, "EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* ui = b.Child(root, "Canvas");
    shell::AddPortraitCanvas(ui);

    auto* pill = Rect(b, ui, "Counter", {0.5f, 1}, {0, -190}, {300, 150});
    auto* pillImg = pill->gameObject()->AddComponent<engine::Image>();
    pillImg->sprite = engine::Shapes::RoundedRect(128, 128, 48);
    pillImg->type = engine::Image::Type::Sliced;
    pillImg->color = Color(0.12f, 0.15f, 0.3f, 0.45f);
    pillImg->raycastTarget = false;
    auto* countRt = Rect(b, pill->gameObject(), "Count", {0.5f, 0.5f}, {0, 0}, {300, 150});
    gm->balloonText = Label(countRt->gameObject(), "0", 96);

    auto* home = Rect(b, ui, "HomeButton", {0, 1}, {110, -110}, {150, 150});
    home->gameObject()->AddComponent<engine::Image>()->sprite = HomeIcon();
    auto* homeBtn = home->gameObject()->AddComponent<engine::Button>();
    engine::Ref<shell::btnHome> homeAction(home->gameObject()->AddComponent<shell::btnHome>());
    homeBtn->onClick.AddPersistentListener([homeAction] {
        if (homeAction) homeAction->btnHomePress();
    });

    auto* bar = Rect(b, ui, "PatternBar", {0.5f, 0}, {0, 170}, {1020, 230});
    auto* barImg = bar->gameObject()->AddComponent<engine::Image>();
    barImg->sprite = engine::Shapes::RoundedRect(128, 128, 48);
    barImg->type = engine::Image::Type::Sliced;
    barImg->color = Color(1, 1, 1, 0.55f);
    engine::Ref<GameManager_Baloon> manager(gm);
    const auto& rows = PatternRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        float x = -400.f + 200.f * i;
        auto* tile = Rect(b, bar->gameObject(), std::string("Tile") + std::to_string(i), {0.5f, 0.5f}, {x, 0}, {176, 176});
        auto* tileImg = tile->gameObject()->AddComponent<engine::Image>();
        tileImg->sprite = engine::Shapes::RoundedRect(128, 128, 40);
        tileImg->type = engine::Image::Type::Sliced;
        tileImg->raycastTarget = false;

        auto* btnRt = Rect(b, bar->gameObject(), std::string(rows[i].name) + "Button", {0.5f, 0.5f}, {x, 0}, {150, 176});
        auto* preview = btnRt->gameObject()->AddComponent<engine::Image>();
        preview->sprite = BalloonSprite(rows[i].colours[0], rows[i].pattern, kBalloonPpu, false);
        preview->preserveAspect = true;
        auto* btn = btnRt->gameObject()->AddComponent<engine::Button>();
        engine::ColorBlock colours;
        colours.disabledColor = Color(0.7f, 0.7f, 0.75f, 1.f);
        btn->colors = colours;
        btn->onClick.AddPersistentListener([manager, i] {
            GameManager_Baloon* m = manager.get();
            if (!m) return;
            m->BottomBtnsChecker(i);
            switch (i) {
                case 0: m->SimpleBalloon(); break;
                case 1: m->LineBalloon(); break;
                case 2: m->StarBalloon(); break;
                case 3: m->StripeBalloon(); break;
                default: m->DotsBalloon(); break;
            }
        });
        // Child 0: the lock marker, itself the button that asks for the unlocking ad.
        auto* lockRt = Rect(b, btnRt->gameObject(), "Lock", {0.5f, 0.5f}, {0, 0}, {150, 150});
        lockRt->gameObject()->AddComponent<engine::Image>()->sprite = LockIcon();
        auto* lockBtn = lockRt->gameObject()->AddComponent<engine::Button>();
        std::string key = shapelock::ItemKey(GameManager_Baloon::kLocks, i);
        lockBtn->onClick.AddPersistentListener([manager, key] {
            if (GameManager_Baloon* m = manager.get()) m->UnlockShape(key);
        });
        // Patterns below the first lockable one never show a lock in the template.
        lockRt->gameObject()->SetActive(i >= GameManager_Baloon::kLocks.lockFrom);
        gm->ballonsBar.emplace_back(btnRt->gameObject());
        gm->popModelsButtons.emplace_back(btn);
    }
    return root;
}

}  // namespace games::balloons

PLENIVO_GAME_REGISTRATION {
    using games::balloons::GameManager_Baloon;
    namespace shapelock = games::shapelock;
    engine::Assets::RegisterTemplate("BalloonBurst", games::balloons::BuildBalloonBurst);
    shell::MiniGameData data;
    data.gameName = "Balloon Burst";
    data.icon = engine::Icons::Tile("Balloon Burst", engine::Color(0.95f, 0.35f, 0.45f));
    data.prefab = "BalloonBurst";
    data.IamInCategory = shell::MiniGameData::Category::Satisfy;
    data.folder = "toys";
    shell::GameRegistry::Register({data, {}});
    shapelock::RegisterRewardFamily(shapelock::AdTypes("balloon", 0, 4), [] {
        if (auto* m = GameManager_Baloon::ins.get()) m->UnlockShapes();
    });
    shapelock::RegisterLockedGame({"Balloon Burst", GameManager_Baloon::kLocks, []() -> const shapelock::Buttons* {
                                       auto* m = GameManager_Baloon::ins.get();
                                       return m ? &m->popModelsButtons : nullptr;
                                   }});
}
