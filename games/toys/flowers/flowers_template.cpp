/*
 * Builds the flower toy's object tree, draws its home icon and registers the game together with
 * its lock table. Both flower templates are made from one constant table under a holder that is
 * then switched off, and the manager component keeps references to the templates, the buttons and
 * the place where a flower grows. Taps on the choice bar reach that manager through a checked
 * reference. Table row, template, button and lock number share one index, so their order has to
 * stay in step.
 */
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/toys/flowers/flowers.h"

namespace games::flowers {

namespace {

using engine::Color;
using engine::Paint;
using engine::Shapes;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

struct FlowerLook {
    const char* name;
    int petals;
    Color petal;
    Color centre;
    float petalLength;
};

// A row's index is also its position in Flowers, the value handed to OnClickGameBtns and the
// number appended to the lock key. The button loop runs to a literal 2, so a third row needs that
// bound raised to get a button.
constexpr FlowerLook kFlowers[] = {
    {"Daisy", 10, Color(1, 1, 1), Color(1, 0.82f, 0.2f), 2.3f},
    {"Rose", 7, Color(1, 0.45f, 0.6f), Color(0.75f, 0.2f, 0.35f), 2.6f},
};

// The petal sprite's disc (1.28 units across at 100 pixels a unit) as a 20-sided outline just inside it.
std::vector<Vector2> PetalOutline() {
    // Corners lie 0.62 from the centre against the disc's 0.64, and the middles of the straight
    // sides about 0.612 (0.62 * cos 9°).
    std::vector<Vector2> points;
    for (int i = 0; i < 20; ++i) {
        float a = 2 * engine::Mathf::PI * i / 20;
        points.push_back({std::cos(a) * 0.62f, std::sin(a) * 0.62f});
    }
    return points;
}

engine::GameObject* BuildFlower(engine::Transform* holder, const FlowerLook& look, engine::AudioSource* pop) {
    auto* flower = engine::GameObject::Create(look.name, holder);
    auto* fm = flower->AddComponent<FlowerManager>();
    // Read from the same field that bounds the petal loop below, so the total matches the number
    // of PetalsManager children.
    fm->petalTotalNumber = look.petals;
    fm->petalPopSound = pop;
    auto* t = flower->transform();
    kit::MakeSprite("Stem", t, {0, -4.2f, 0.2f}, {0.35f, 7.5f}, Shapes::RoundedRect(32, 256, 14),
                    Color(0.3f, 0.65f, 0.3f), 0);
    for (float side : {-1.f, 1.f}) {
        auto* leaf = kit::MakeSprite("Leaf", t, {side * 0.9f, -5.2f, 0.2f}, {1.8f, 0.8f}, Shapes::Circle(128),
                                     Color(0.35f, 0.72f, 0.32f), 0);
        leaf->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, side * 25.f));
    }
    for (int i = 0; i < look.petals; ++i) {
        // Ten petals stand 36 degrees apart. The position (-sin, cos) is the up vector turned by
        // the same angle as the sprite, so the long axis points outward: daisy petal 1 sits at
        // about (-0.74, 1.02).
        float angle = 360.f * i / look.petals;
        float rad = angle * engine::Mathf::Deg2Rad;
        // A daisy petal is centred 1.265 out and reaches 1.472 each way, from about -0.21 to 2.74.
        // The inner ends cross the middle and are covered by the Centre sprite, whose radius is
        // about 1.09 and whose sorting order is higher.
        float r = look.petalLength * 0.55f;
        Color c = look.petal * (0.92f + 0.08f * (i % 2));
        // Even petals are dimmed to 0.92 and odd ones keep full colour; alpha is set afterwards so
        // the dimming cannot make a petal translucent.
        c.a = 1;
        auto* petal = kit::MakeSprite("Petal" + std::to_string(i), t, {-std::sin(rad) * r, std::cos(rad) * r, 0.1f},
                                      {1.15f, look.petalLength}, Shapes::Circle(128), c, 1 + i % 2);
        petal->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
        // The petal's own outline (the disc sprite, stretched by the petal's scale), so a tap on a
        // petal takes that petal and not the neighbour whose circle used to reach over it.
        petal->gameObject()->AddComponent<engine::PolygonCollider2D>()->SetPoints(PetalOutline());
        petal->gameObject()->AddComponent<PetalsManager>();
    }
    kit::MakeSprite("Centre", t, {0, 0, 0}, {1.7f, 1.7f}, Shapes::Circle(128), look.centre, 5);
    kit::MakeSprite("Shine", t, {-0.25f, 0.25f, 0}, {0.5f, 0.5f}, Shapes::Circle(64), Color(1, 1, 1, 0.4f), 6);
    return flower;
}

engine::GameObject* BuildFlowerPetals(engine::TemplateBuilder& b) {
    auto* root = b.Object("FlowerPetals");
    kit::MakeCamera(root, 9.6f, Color(0.72f, 0.9f, 0.98f));
    kit::MakeSprite("Ground", root->transform(), {0, -8.6f, 1}, {12, 3}, Shapes::RoundedRect(256, 64, 30),
                    Color(0.5f, 0.78f, 0.4f), -5);
    kit::MakeSprite("Sun", root->transform(), {3.4f, 7.2f, 1}, {2.4f, 2.4f},
                    Shapes::RadialGradient(128, Color(1, 0.95f, 0.6f), Color(1, 0.8f, 0.3f, 0)), Color::white, -6);

    auto* gm = root->AddComponent<GameManager_Flower>();
    // The button callbacks run long after this function has returned, so they hold this reference
    // and test it before use.
    engine::Ref<GameManager_Flower> ref = gm;
    auto* place = engine::GameObject::Create("FlowerParent", root->transform());
    place->transform()->SetLocalPosition({0, 2.2f, 0});
    gm->parentTransform = place->transform();

    auto* popGo = engine::GameObject::Create("PetalPop", root->transform());
    auto* pop = popGo->AddComponent<engine::AudioSource>();
    pop->playOnAwake = false;
    engine::synth::PopParams popParams;
    popParams.frequency = 640;
    popParams.volume = 0.6f;
    pop->clip = engine::synth::Pop(popParams, "PetalPop");

    auto* holder = engine::GameObject::Create("FlowerTemplates", root->transform());
    for (const auto& look : kFlowers) gm->Flowers.push_back(BuildFlower(holder->transform(), look, pop));
    holder->SetActive(false);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* bar = ui::MakeImage(canvas.rect, "ChoiceBar", ui::At({0.5f, 0}, {0, 250}, {640, 280}),
                              Shapes::RoundedRect(128, 128, 40), Color(1, 1, 1, 0.55f), false);
    kit::KeepAboveBanner(bar->rectTransform());
    for (int i = 0; i < 2; ++i) {
        auto* button = kit::MakeItemButton(
            std::string("Flower") + kFlowers[i].name, bar->transform(), ui::Centre({220, 220}, {-150.f + 300.f * i, 0}),
            kFlowers[i].petal, engine::Shapes::Star(128, kFlowers[i].petals, 0.55f), 0,
            [ref, i] {
                if (auto* m = ref.get()) m->OnClickGameBtns(i);
            },
            [ref, i] {
                if (auto* m = ref.get()) m->UnlockShape(GameManager_Flower::kLocks.keyPrefix + std::to_string(i));
            });
        // The template shows the first flower free and the other locked.
        if (i == 0) kit::Marker(GameManager_Flower::kLocks, button)->SetActive(false);
        // Pushed in loop order, so flowerbuttons[i] belongs to kFlowers[i].
        gm->flowerbuttons.push_back(button);
    }
    return root;
}

// A daisy over a meadow sky.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.62f, 0.86f, 0.99f), Color(0.55f, 0.82f, 0.45f));
    p.Line({0.5f, 0.1f}, {0.5f, 0.5f}, 0.05f, Paint::Solid(Color(0.3f, 0.62f, 0.3f)));
    p.Ellipse({0.4f, 0.24f}, {0.1f, 0.04f}, Paint::Solid(Color(0.35f, 0.72f, 0.32f)), 30);
    for (int i = 0; i < 10; ++i) {
        float a = 36.f * i * engine::Mathf::Deg2Rad;
        engine::Vector2 c{0.5f + std::sin(a) * 0.17f, 0.58f + std::cos(a) * 0.17f};
        // The offsets here use +sin, which goes round clockwise, so the ellipse turns by -36 * i;
        // BuildFlower has both signs the other way round.
        p.Ellipse(c, {0.065f, 0.14f}, Paint::Linear({0.5f, 0.58f}, Color(0.92f, 0.92f, 0.95f), c, Color::white),
                  -36.f * i);
    }
    p.Circle({0.5f, 0.58f}, 0.1f,
             Paint::Radial({0.47f, 0.61f}, 0.12f, Color(1, 0.88f, 0.3f), Color(0.95f, 0.65f, 0.1f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Flower Petals",
    .build = BuildFlowerPetals,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
    .locks = {.table = GameManager_Flower::kLocks,
              .rewards = {0, 1},
              .liveButtons = []() -> const kit::Buttons* {
                  // With no manager alive there are no buttons to offer, hence null. The pointer
                  // leads into the component and is good for as long as that lives.
                  auto* m = GameManager_Flower::Instance.get();
                  return m ? &m->flowerbuttons : nullptr;
              }},
});

}  // namespace games::flowers
