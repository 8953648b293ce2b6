// The balloon field's tree and its designer data, and the toy's registration.
#include <string>

#include "engine/audio/synth.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/material.h"
#include "games/common/families/balloons.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/balloons/balloons.h"

namespace games::balloons {

using engine::Color;
using engine::GameObject;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
using kit::BalloonArt;
using kit::BalloonSprite;
using kit::Pattern;
namespace ui = engine::ui;

namespace {

// At 1080 by 1920 the view is 33 units high and 33 * 9 / 16, about 18.6, wide. Balloon centres
// from -8 to 8 then leave about 1.3 units at either side for the balloons' own width.
constexpr float kOrthoSize = 16.5f;  // half the view height: the field's 16 units fit the width
constexpr float kBalloonPpu = 77.f;  // balloon sprite pixels per world unit
const Color kSky0(0.58f, 0.80f, 0.98f), kSky1(0.99f, 0.86f, 0.93f);

// One entry of the pattern bar. The name prefixes the object names of its templates and button, a
// template is made per colour, and the first colour also paints the button.
struct PatternRow {
    Pattern pattern;
    const char* name;
    std::vector<Color> colours;
};

// Row order is the pattern index used by the bar, the click handler, GameReset's switch and the
// lock table. Moving or inserting a row means changing those together.
const std::vector<PatternRow>& PatternRows() {
    static const std::vector<PatternRow> rows{
        {Pattern::Plain,
         "Plain",
         {Color(0.95f, 0.25f, 0.3f), Color(0.25f, 0.55f, 0.95f), Color(1.f, 0.78f, 0.2f), Color(0.35f, 0.8f, 0.45f)}},
        {Pattern::Lines, "Lines", {Color(0.6f, 0.35f, 0.9f), Color(0.98f, 0.45f, 0.2f), Color(0.15f, 0.7f, 0.75f)}},
        {Pattern::Stars, "Stars", {Color(0.2f, 0.3f, 0.75f), Color(0.9f, 0.2f, 0.55f), Color(0.1f, 0.55f, 0.4f)}},
        {Pattern::Stripes, "Stripes", {Color(0.95f, 0.3f, 0.25f), Color(0.3f, 0.45f, 0.95f), Color(0.95f, 0.6f, 0.1f)}},
        {Pattern::Dots, "Dots", {Color(0.95f, 0.4f, 0.6f), Color(0.3f, 0.75f, 0.9f), Color(0.55f, 0.8f, 0.25f)}},
    };
    return rows;
}

// Returns null when the shader yields no material; without a sprite the material simply keeps its
// default texture.
std::shared_ptr<engine::Material> ParticleMaterial(const char* shader, const std::shared_ptr<engine::Sprite>& sprite) {
    auto m = engine::Material::Create(shader);
    if (m && sprite) m->SetMainTexture(sprite->texture());
    return m;
}

// A single puff: no steady rate, one burst of 14 at time 0, no loop. PopAt only instantiates the
// clone and never calls Play, so the system has to start by itself; the Destroy stop action then
// removes the clone once it has finished.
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
    // Scales the start size over a particle's life from 0.6 to 1.4, so a puff born at size 1
    // swells from 0.6 to 1.4 units while it fades out.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.6f, 1.f, 1.4f));
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(
        ParticleMaterial("Particles/Alpha", engine::Shapes::RadialGradient(64, Color::white, Color(1, 1, 1, 0))));
    // Effects are layered by sorting order: smoke at 20, sparks at 21 and confetti at 30, with the
    // sky far behind at -100.
    r->sortingOrder = 20;
    return go;
}

// Starts and cleans up after itself like the smoke, but is quicker and shorter: at 12 units a
// second for 0.45 seconds, the farthest spark flies 5.4 units.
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
    // Stretches sparks along their flight so that they read as streaks instead of dots.
    r->renderMode = engine::ParticleSystemRenderMode::Stretch;
    r->lengthScale = 3.f;
    r->SetSharedMaterial(ParticleMaterial("Particles/Additive", engine::Shapes::Circle(32)));
    r->sortingOrder = 21;
    return go;
}

// Stays in the tree and is replayed by CheckScores after a full field, so unlike smoke and sparks
// it has no Destroy stop action.
engine::ParticleSystem* Confetti(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "Confetti");
    // Sits at y -17.5, one unit below the view's bottom edge at -16.5, and the -90 degree turn
    // about x points the cone's forward axis upwards. The pieces thus shoot into view from below.
    go->transform()->SetLocalPositionAndRotation({0, -kOrthoSize - 1.f, 0}, engine::Quaternion::Euler(-90, 0, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = false;
    // The object is active from the moment the toy opens, so without this the confetti would go
    // off on entry.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(2.5f, 3.5f);
    ps->main.startSpeed = engine::MinMaxCurve(22.f, 34.f);
    ps->main.startSize = engine::MinMaxCurve(0.35f, 0.7f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    ps->main.gravityModifier = 1.6f;
    ps->main.maxParticles = 400;
    engine::Gradient rainbow;
    rainbow.SetKeys({{Color(1, 0.3f, 0.35f), 0},
                     {Color(1, 0.8f, 0.2f), 0.25f},
                     {Color(0.3f, 0.85f, 0.4f), 0.5f},
                     {Color(0.3f, 0.6f, 1), 0.75f},
                     {Color(0.8f, 0.4f, 1), 1}},
                    {{1, 0}, {1, 1}});
    ps->main.startColor = engine::MinMaxGradient(rainbow);
    // The whole burst is emitted at time 0, so colours picked by time would all come from the
    // gradient's start. A random pick spreads them over the rainbow. The mode is set after the
    // assignment above, which would overwrite it.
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

// Renderer and collider share one object because PopAt looks for the SpriteRenderer on the very
// object whose collider was hit.
GameObject* BalloonTemplate(TemplateBuilder& b, GameObject* parent, const std::string& name, Color colour,
                            Pattern pattern) {
    GameObject* go = b.Child(parent, name);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(BalloonSprite(colour, pattern, kBalloonPpu));
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    // Dividing by kBalloonPpu turns the art's pixel radius into world units, so it must be the
    // same value the sprite was made with. The factor 1.05 makes the touch circle 5% wider than
    // the drawn balloon's horizontal radius.
    col->SetRadius(BalloonArt::kRadiusX * 1.05f / kBalloonPpu);
    return go;
}

}  // namespace

// Builds the tree and fills in the manager's designer fields. The input behaviour gets just its
// camera here; its smoke and spark come from the manager in Start.
GameObject* BuildBalloonBurst(TemplateBuilder& b) {
    GameObject* root = b.Object("BalloonBurst");
    auto* gm = root->AddComponent<GameManager_Baloon>();
    auto* input = root->AddComponent<BalloonManager_BaloonBurst>();

    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    // Ten units in front of the field, the same distance PopAt uses to turn a screen point into a
    // world point.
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
    // The divisors are the 8 by 256 pixel sprite's size in units at 100 pixels per unit, 0.08 by
    // 2.56. The sky ends up 33 units wide and 36.3 high, 10% more than the view's height.
    bg->transform()->SetLocalScale({kOrthoSize * 2.f / 0.08f, kOrthoSize * 2.2f / 2.56f, 1});

    // BuildField destroys whatever lies under this object and under Particles, so nothing
    // permanent may be parented to either.
    GameObject* field = b.Child(root, "Balloons");
    gm->parentObject = field;
    GameObject* fx = b.Child(root, "Particles");
    gm->particleParent = fx;
    gm->confetti = Confetti(b, root);

    // Templates live switched off inside the tree, so the clones' references stay within it.
    GameObject* templates = b.Child(root, "Templates");
    // Just the parent is switched off. The templates stay active in themselves, so a clone placed
    // under the field or the particle parent comes alive at once, while the originals neither draw
    // nor take touches.
    templates->SetActive(false);
    for (const PatternRow& row : PatternRows()) {
        // The last branch catches whatever isn't named above, so a new pattern needs its own list
        // and branch or its balloons would join the dots.
        Templates& list = row.pattern == Pattern::Plain     ? gm->balloonSimplePrefabs
                          : row.pattern == Pattern::Lines   ? gm->balloonLinePrefabs
                          : row.pattern == Pattern::Stars   ? gm->balloonStarPrefabs
                          : row.pattern == Pattern::Stripes ? gm->balloonStripePrefabs
                                                            : gm->balloonDotsPrefabs;
        for (size_t c = 0; c < row.colours.size(); ++c)
            list.emplace_back(
                BalloonTemplate(b, templates, std::string(row.name) + std::to_string(c), row.colours[c], row.pattern));
    }
    // These two share the inactive parent, which keeps the originals from playing.
    gm->smoke = Smoke(b, templates);
    gm->spark = Spark(b, templates);

    // Sounds.
    gm->pop = root->AddComponent<engine::AudioSource>();
    // The pop source sits on the active root and must sound only when PopAt plays it.
    gm->pop->playOnAwake = false;
    gm->pop->clip =
        engine::synth::Pop({.seconds = 0.08f, .frequency = 620, .sweep = 2.4f, .volume = 0.9f}, "BalloonPop");
    GameObject* done = b.Child(root, "CompletionSound");
    gm->gameCompletion =
        kit::AddSound(done, engine::synth::Melody(engine::synth::Instrument::Marimba,
                                                  {{72, 0.f, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.6f}},
                                                  0.8f, "BalloonFieldDone"));

    // UI: the counter and the pattern bar, under the kit's home and next-game buttons.
    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* pill = ui::MakeImage(ui.rect, "Counter", ui::At({0.5f, 1}, {0, -190}, {300, 150}),
                               engine::Shapes::RoundedRect(128, 128, 48), Color(0.12f, 0.15f, 0.3f, 0.45f), false);
    gm->balloonText =
        ui::MakeLabel(pill->transform(), "Count", ui::Fill(), "0", 96, {.fontStyle = engine::FontStyle::Bold});

    auto* bar = ui::MakeImage(ui.rect, "PatternBar", ui::At({0.5f, 0}, {0, 250}, {1020, 230}),
                              engine::Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.55f));
    kit::KeepAboveBanner(bar->rectTransform());
    // The listeners below capture this reference by value and test it before use, so a click
    // without a live manager does nothing.
    engine::Ref<GameManager_Baloon> manager(gm);
    const auto& rows = PatternRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // Spaces five tiles 200 apart around the middle: -400, -200, 0, 200 and 400. The outer
        // tiles end at 488, inside the bar's half width of 510; a sixth row would need a new
        // layout.
        float x = -400.f + 200.f * i;
        ui::MakeImage(bar->transform(), std::string("Tile") + std::to_string(i), ui::Centre({176, 176}, {x, 0}),
                      engine::Shapes::RoundedRect(128, 128, 40), Color::white, false);
        auto* btn =
            ui::MakeButton(bar->transform(), std::string(rows[i].name) + "Button", ui::Centre({150, 176}, {x, 0}),
                           BalloonSprite(rows[i].colours[0], rows[i].pattern, kBalloonPpu, false), Color::white, {});
        btn->GetComponent<engine::Image>()->preserveAspect = true;
        auto* btnRt = btn->GetComponent<engine::RectTransform>();
        engine::ColorBlock colours;
        // BottomBtnsChecker disables the chosen button, so this grey tint is also what marks the
        // current selection.
        colours.disabledColor = Color(0.7f, 0.7f, 0.75f, 1.f);
        btn->colors = colours;
        btn->onClick.AddPersistentListener([manager, i] {
            GameManager_Baloon* m = manager.get();
            if (!m) return;
            // Stores the index before building, because the builders don't touch countBallonBar.
            // Without this call the field would change now, but GameReset would go back to the
            // earlier pattern after completion.
            m->BottomBtnsChecker(i);
            switch (i) {
                case 0:
                    m->SimpleBalloon();
                    break;
                case 1:
                    m->LineBalloon();
                    break;
                case 2:
                    m->StarBalloon();
                    break;
                case 3:
                    m->StripeBalloon();
                    break;
                // Index 4, the last row, lands here.
                default:
                    m->DotsBalloon();
                    break;
            }
        });
        // Child 0: the lock marker, itself the button that asks for the unlocking ad.
        std::string key = kit::ItemKey(GameManager_Baloon::kLocks, i);
        // The lock table finds the marker by child index 0, so nothing may be added under the
        // button ahead of it. The key, such as balloon3 for index 3, is captured by value because
        // the local ends with this pass of the loop.
        auto* lockBtn = kit::MakeLockMarker(btnRt->transform(), {150, 150}, [manager, key] {
            if (GameManager_Baloon* m = manager.get()) m->UnlockShape(key);
        });
        auto* lockRt = lockBtn->GetComponent<engine::RectTransform>();
        // Patterns below the first lockable one never show a lock in the template.
        lockRt->gameObject()->SetActive(i >= GameManager_Baloon::kLocks.lockFrom);
        // Both lists are filled in step, so one index means the same pattern in each: ballonsBar
        // serves the selection, popModelsButtons the locks.
        gm->ballonsBar.emplace_back(btnRt->gameObject());
        gm->popModelsButtons.emplace_back(btn);
    }
    return root;
}

namespace {

// Glossy balloons of three colours rising over a pale sky.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.7f, 0.88f, 1.f), Color(1.f, 0.86f, 0.93f));
    struct B {
        engine::Vector2 at;
        float r;
        Color c;
    };
    // Positions and radii are fractions of the icon, with y pointing up. The red balloon comes
    // last because it overlaps the other two and has to be painted over them.
    const B balloons[] = {{{0.32f, 0.6f}, 0.16f, Color(0.25f, 0.55f, 0.95f)},
                          {{0.68f, 0.62f}, 0.15f, Color(1.f, 0.78f, 0.2f)},
                          {{0.5f, 0.48f}, 0.19f, Color(0.95f, 0.25f, 0.3f)}};
    for (const B& b : balloons) {
        // The string starts at 1.1 radii below the centre, just under the body, and ends at 2.2
        // radii, drifting 0.02 to the right. For the red balloon it runs from y 0.271 down to
        // 0.062.
        p.Line(b.at - engine::Vector2(0, b.r * 1.1f), b.at - engine::Vector2(-0.02f, b.r * 2.2f), 0.012f,
               engine::Paint::Solid(Color(0.95f, 0.95f, 0.95f, 0.9f)));
        // The gradient's centre is shifted up and to the left, towards the highlight drawn next,
        // so the light seems to come from one side.
        p.Ellipse(b.at, {b.r * 0.88f, b.r},
                  engine::Paint::Radial(b.at + engine::Vector2(-0.3f, 0.35f) * b.r, b.r * 1.3f,
                                        Color::Lerp(b.c, Color::white, 0.5f), b.c * 0.85f));
        p.Ellipse(b.at + engine::Vector2(-0.35f, 0.42f) * b.r, {b.r * 0.2f, b.r * 0.3f},
                  engine::Paint::Solid({1, 1, 1, 0.6f}), -30);
    }
}

}  // namespace

PLENIVO_GAME({
    .name = "Balloon Burst",
    .build = BuildBalloonBurst,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
    .locks = {.table = GameManager_Baloon::kLocks,
              .rewards = {0, 4},
              .liveButtons = []() -> const kit::Buttons* {
                  // Asked for at call time because the buttons belong to the running toy; the
                  // result is null while no manager is registered, so callers have to handle that.
                  auto* m = GameManager_Baloon::ins.get();
                  return m ? &m->popModelsButtons : nullptr;
              }},
});

}  // namespace games::balloons
