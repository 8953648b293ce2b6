// Ring Colors' tree, its designer data (themes, allowed angles, rings, pegs, effects), its icon and
// its registration.
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "games/common/effects.h"
#include "games/common/kit.h"
#include "games/puzzles/ringcolors/ringcolors.h"
#include "games/puzzles/ringcolors/ringcolors_art.h"

namespace games::RingColorMatch {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

constexpr float kCameraSize = 9.6f;
// Rings, handles, pegs, effects and hub share this centre; OnOuterRing in the bench repeats its
// 0.4.
const Vector3 kCentre{0.f, 0.4f, 0.f};
constexpr int kIgnoreRaycast = 2;  // the pegs and edges take no presses

// Steps of one segment, so that a ring at rest has its edges clear of the pegs; a new kSegments
// needs a new list.
const std::vector<float> kAllowedAngles = {0.f, 60.f, 120.f, 180.f, 240.f, 300.f};

// Each theme needs six colours: ChooseTheme leaves a segment beyond the list as it was, and
// BuildEffects reads colours[0], [1] and [4] without a test.
std::vector<Themes> MakeThemes() {
    return {
        {{Color(1.f, 0.36f, 0.42f), Color(1.f, 0.62f, 0.2f), Color(1.f, 0.88f, 0.3f), Color(0.36f, 0.86f, 0.5f),
          Color(0.3f, 0.66f, 1.f), Color(0.7f, 0.45f, 0.95f)}},  // rainbow
        {{Color(0.1f, 0.3f, 0.62f), Color(0.12f, 0.56f, 0.8f), Color(0.3f, 0.82f, 0.86f), Color(0.72f, 0.95f, 0.9f),
          Color(0.98f, 0.9f, 0.7f), Color(0.96f, 0.56f, 0.46f)}},  // sea and shore
        {{Color(0.98f, 0.78f, 0.86f), Color(0.8f, 0.74f, 0.98f), Color(0.66f, 0.86f, 0.98f), Color(0.7f, 0.96f, 0.8f),
          Color(0.99f, 0.95f, 0.7f), Color(0.99f, 0.8f, 0.66f)}},  // pastel
        {{Color(0.2f, 0.42f, 0.22f), Color(0.46f, 0.66f, 0.26f), Color(0.82f, 0.76f, 0.32f), Color(0.86f, 0.5f, 0.18f),
          Color(0.6f, 0.28f, 0.16f), Color(0.42f, 0.3f, 0.22f)}},  // autumn forest
        {{Color(1.f, 0.1f, 0.6f), Color(0.1f, 1.f, 0.9f), Color(0.95f, 1.f, 0.2f), Color(0.55f, 0.2f, 1.f),
          Color(0.2f, 1.f, 0.35f), Color(1.f, 0.45f, 0.1f)}},  // neon
    };
}

// One visible ring: six segments, an edge trigger at each segment boundary.
GameObject* BuildRing(GameObject* root, int ring) {
    auto* go = engine::GameObject::Create("Circle" + std::to_string(ring), root->transform());
    go->transform()->SetLocalPosition(kCentre);
    // Segments come first because ChooseTheme colours children by index from 0; an edge created
    // before them would shift every colour.
    for (int i = 0; i < art::kSegments; ++i) {
        auto* seg = kit::MakeSprite("Segment" + std::to_string(i + 1), go->transform(), {}, {1, 1}, art::Segment(ring),
                                    Color::white, i + 1);
        seg->transform()->SetLocalScale(Vector3::one);
        // The sprite's pivot is the ring's centre, so a turn alone places a segment: the third, i
        // = 2, covers 121.6 to 178.4 degrees.
        seg->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, i * 360.f / art::kSegments));
    }
    for (int i = 0; i < art::kSegments; ++i) {
        auto* edge = engine::GameObject::Create("Col", go->transform());
        edge->SetLayer(kIgnoreRaycast);
        const float a = i * 360.f / art::kSegments * engine::Mathf::Deg2Rad;
        // On ring 1, whose middle radius is 1.4, the edge at 60 degrees stands at (0.7, 1.21). As
        // a child of the ring it moves with every turn.
        edge->transform()->SetLocalPosition(
            Vector3(std::cos(a) * art::MidRadius(ring), std::sin(a) * art::MidRadius(ring), 0));
        auto* trigger = edge->AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(0.1f);
        trigger->SetIsTrigger(true);
    }
    return go;
}

// The invisible handle a finger turns, nearer the camera the smaller its ring, so a press falls on
// the ring under it.
RingRotator* BuildHandle(GameObject* root, int ring, GameObject* visible, ColorManager* cm) {
    auto* go = engine::GameObject::Create("Circle" + std::to_string(ring) + "Controller", root->transform());
    // Each handle is a full disc, so a press on ring 1 lies over all four; ring 1's is at z -0.4
    // and ring 4's at -0.1.
    go->transform()->SetLocalPosition(kCentre + Vector3(0, 0, -0.1f * (art::kRings + 1 - ring)));
    // Ends halfway across the 0.1 gap to the next ring: ring 1's disc has radius 1.9, its band
    // ends at 1.85 and ring 2 starts at 1.95.
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(art::InnerRadius(ring) + art::kRingWidth + 0.05f);
    auto* rotator = go->AddComponent<RingRotator>();
    rotator->listAngles = kAllowedAngles;
    rotator->rotSpeed = 360.f;
    rotator->OtherCircle = visible;
    rotator->CM = cm;
    return rotator;
}

// The peg at the top of a ring, in the middle of a segment when the ring rests.
void BuildPeg(GameObject* root, int ring) {
    auto* peg = kit::MakeSprite("Peg" + std::to_string(ring), root->transform(),
                                kCentre + Vector3(0, art::MidRadius(ring) + 0.28f, 0), {0.42f, 0.42f}, art::Peg(),
                                Color::white, 20);
    GameObject* go = peg->gameObject();
    go->SetLayer(kIgnoreRaycast);
    // The edges carry no body, so the peg brings the one that trigger contacts need. Frozen and
    // free of gravity it stays in place, and as it never moves it is kept awake to notice edges
    // that are moved by their transforms.
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.f);
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    // Wide along the turn, so an edge passing at full speed meets it within one physics step.
    auto* sensor = go->AddComponent<engine::BoxCollider2D>();
    // At 360 degrees a second an edge of ring 4, at radius 4.4, covers about 27.6 units a second;
    // the box plus the edge's own 0.2 is 0.84 wide, about 0.03 seconds of travel. Width has an
    // upper limit too: ring 1's nearest edges rest 0.7 to either side, and contact begins at 0.42.
    sensor->SetSize({0.64f, 0.3f});
    // Cancels the peg's 0.28 rise, bringing the sensor back to the middle radius where the edges
    // travel.
    sensor->SetOffset({0, -0.28f});
    sensor->SetIsTrigger(true);
    auto* player = go->AddComponent<SoundPlayer>();
    player->source = kit::AddSound(go, art::Click(), {.volume = 0.6f});
}

// One effect per theme: a halo in the theme's colour and a burst of sparkles in all its colours.
void BuildEffects(GameObject* root, ColorManager* cm) {
    auto* fx = engine::GameObject::Create("CompleteFX", root->transform());
    fx->transform()->SetLocalPosition(kCentre);
    cm->CompleteFX = fx;
    // Children follow the order of _theme, since ColorManager::Update picks the effect to show by
    // themeID.
    for (size_t t = 0; t < cm->_theme.size(); ++t) {
        const std::vector<Color>& colours = cm->_theme[t].Color;
        auto* effect = engine::GameObject::Create("Theme" + std::to_string(t + 1), fx->transform());
        kit::MakeSprite("Halo", effect->transform(), {}, {12.f, 12.f}, art::Halo(), colours[0], 0);
        for (int k = 0; k < 10; ++k) {
            // The radii cycle through 5.1, 5.4 and 5.7, all outside the outer ring's 4.85.
            const float a = k * 36.f * engine::Mathf::Deg2Rad, r = 5.1f + 0.3f * (k % 3);
            kit::MakeSprite("Sparkle" + std::to_string(k + 1), effect->transform(),
                            {std::cos(a) * r, std::sin(a) * r, -0.5f}, {0.5f + 0.1f * (k % 2), 0.5f + 0.1f * (k % 2)},
                            art::Sparkle(), colours[static_cast<size_t>(k) % colours.size()], 30);
        }
        kit::AddPuffBurst(effect->transform(), "Sparkles", {0, 0, -1},
                          {.lifetime = engine::MinMaxCurve(0.6f, 1.2f),
                           .speed = engine::MinMaxCurve(3.f, 6.f),
                           .size = engine::MinMaxCurve(0.15f, 0.3f),
                           .colour = engine::MinMaxGradient(colours[1], colours[4]),
                           .maxParticles = 60,
                           .count = engine::MinMaxCurve(40.f),
                           .radius = 4.5f,
                           .growTo = 0.8f,
                           .fadeKey = {0.8f, 0.6f}});
        // Stays hidden until ColorManager::Update finds the rings aligned.
        effect->SetActive(false);
    }
}

void BuildInterface(GameObject* root, ColorManager* cm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Ref<ColorManager> ref = cm;
    auto* next = ui::MakeButton(canvas.rect, "NextButton", ui::At({0.5f, 0}, {0, 330}, {440, 160}),
                                engine::Shapes::RoundedRect(128, 128, 60), Color(0.98f, 0.78f, 0.26f), [ref] {
                                    if (auto* m = ref.get()) m->btnNext();
                                });
    // The label must not catch presses meant for the button beneath it.
    ui::MakeLabel(next->gameObject(), "Label", ui::Fill(), "Next", 84,
                  {.color = Color(0.2f, 0.14f, 0.08f),
                   .alignment = engine::TextAnchor::MiddleCenter,
                   .fontStyle = engine::FontStyle::Bold})
        ->raycastTarget = false;
    kit::KeepAboveBanner(next->GetComponent<engine::RectTransform>());
    next->gameObject()->SetActive(false);
    cm->NextButton = next->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("RingColors");
    auto* cm = root->AddComponent<ColorManager>();
    // Has to come before BuildEffects, which makes one effect per entry.
    cm->_theme = MakeThemes();
    kit::MakeCamera(root, kCameraSize, Color(0.05f, 0.06f, 0.16f));
    kit::MakeSprite("Background", root->transform(), {0, 0, 5}, {11.f, 19.6f}, art::Background(), Color::white, -10);
    BuildEffects(root, cm);
    // Lets the loop fill the numbered fields; each array needs kRings entries, in ring order.
    engine::Ref<GameObject>* rings[] = {&cm->Circle1, &cm->Circle2, &cm->Circle3, &cm->Circle4};
    engine::Ref<RingRotator>* handles[] = {&cm->Circle1Controller, &cm->Circle2Controller, &cm->Circle3Controller,
                                           &cm->Circle4Controller};
    for (int ring = 1; ring <= art::kRings; ++ring) {
        // The ring is built before its handle, which takes it as OtherCircle.
        GameObject* visible = BuildRing(root, ring);
        *rings[ring - 1] = visible;
        *handles[ring - 1] = BuildHandle(root, ring, visible, cm);
        BuildPeg(root, ring);
    }
    // Order 25 draws the cap over the pegs at 20 and under the sparkles at 30. Its disc, of radius
    // 0.42 * 1.5 = 0.63, stays inside ring 1, which begins at 0.95.
    kit::MakeSprite("Hub", root->transform(), kCentre + Vector3(0, 0, -0.6f), {1.5f, 1.5f}, art::Hub(), Color::white,
                    25);
    BuildInterface(root, cm);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Ring Colors",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::RingColorMatch
