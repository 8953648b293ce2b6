// The ice-cream parlour: a soft-serve machine hanging over a cone on its stand, a counter before a
// parlour wall, the spiral the machine walks, the pooled pieces, sprinkles and fruits, the bottom bar
// with its six categories and item data, and the game's registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/meshes.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "games/common/builders.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/common/sounds.h"
#include "games/food/icecream/icecream.h"
#include "games/food/icecream/icecream_art.h"
#include "games/food/icecream/icecream_bar.h"
#include "games/food/icecream/icecream_touch.h"

namespace games::icecream {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Meshes;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The rim is the shared origin of the scene. MakeCone, SwirlBase, the start of the machine and its
// maxHeight all add this value, so changing it moves cone, swirl and machine together. The counter
// stays at 0.62, and the cones' rods stretch to meet it.
constexpr float kRimHeight = 2.45f;  // world height of every cone's rim
// These three sizes are per template, not totals. One piece template, four sprinkles and five
// fruits make 340 + 4 * 120 + 5 * 10 = 870 pooled objects.
constexpr int kPiecePool = 340;      // a whole walk's pieces, so a long hold never makes more
constexpr int kSprinklePool = 120;
constexpr int kFruitPool = 10;
// The z value is used twice: it places the camera, and its negative is the plane distance of the
// play-area canvas. With -9 that canvas lies 9 units ahead of the camera, at z = 0, where the
// cones stand.
const Vector3 kCamera(0, 2.6f, -9.f);

// Labels an object with the kind of touch target it is. Callers put the collider on the same
// object first, because a touch has to hit something there.
TouchReceiver* Receiver(GameObject* go, TouchDetector::TouchObject kind) {
    auto* r = go->AddComponent<TouchReceiver>();
    r->touchObject = kind;
    return r;
}

// The spiral of the soft serve in the rim's space: wide at the rim, narrowing as it rises, ending in
// a little tip on the axis.
engine::BezierPath Spiral() {
    // With 3 turns of 8 points, count is 24, so the loop gives 25 points and the tip makes 26. The
    // radius shrinks from 0.58 to 0.02 while the height climbs from 0.12 to 1.77, and the tip ends
    // at 1.91.
    const float turns = 3.f, rim = 0.56f, rise = 1.65f, lift = 0.12f;
    const int perTurn = 8, count = static_cast<int>(turns * perTurn);
    std::vector<Vector3> points;
    for (int k = 0; k <= count; ++k) {
        const float s = static_cast<float>(k) / count;
        // The power below 1 keeps the swirl fuller than a straight taper: halfway up, 0.5 to the
        // 0.8 is about 0.574, so r is 0.342 instead of 0.30. As s stops at exactly 1, the base
        // never goes negative and pow stays defined.
        const float r = rim * std::pow(1.f - s, 0.8f) + 0.02f;
        // One turn takes a third of s. At k = 12, s is 0.5 and the angle is three half-turns,
        // which puts the point at about (-0.342, 0.945, 0). At k = 0 it is (0.58, 0.12, 0), the
        // place the machine starts above.
        const float a = 2.f * engine::Mathf::PI * turns * s;
        points.emplace_back(r * std::cos(a), lift + rise * s, r * std::sin(a));
    }
    points.emplace_back(0.f, lift + rise + 0.14f, 0.f);
    return engine::BezierPath::Through(points, 1.f);
}

// ---- cones

Cone* MakeCone(TemplateBuilder& b, GameObject* parent, const char* name, art::ConeKind kind,
               engine::Transform* swirlBase, Vector3 swirlPosition, Vector3 swirlScale) {
    // The object's origin is the centre of the rim, so everything below it, body and holder alike,
    // has a negative y.
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPosition({0, kRimHeight, 0});
    kit::MeshPart(go, "Body", art::ConeBody(kind), art::ConeMaterial(kind), {.at = {}});
    // The waffle cone has no separate band. BuildIceCream looks up a child called "Band" on the
    // second cone, so both the name and the kind at that place in the list matter.
    if (kind != art::ConeKind::Waffle)
        kit::MeshPart(go, "Band", art::ConeRim(kind), art::RimMaterial(kind), {.at = {}});
    // Its holder down to the counter: a ring round a cone, a plate under the cup.
    const float counter = 0.62f - kRimHeight;
    // The cup stands on a plate at its bottom and has its rod on the axis. The rod's length is
    // bottom - counter, where counter is 0.62 - 2.45 = -1.83, so a cup must stay shorter than 1.83
    // or the length turns negative.
    if (kind == art::ConeKind::Cup) {
        const float bottom = -art::ConeHeight(kind);
        kit::MeshPart(go, "Plate", Meshes::Cylinder(0.42f, 0.04f, 32), art::Chrome(), {.at = {0, bottom - 0.025f, 0}});
        kit::MeshPart(go, "Rod", Meshes::Cylinder(0.035f, bottom - counter, 12), art::Chrome(),
                      {.at = {0, (bottom + counter) * 0.5f, 0.f}});
        kit::MeshPart(go, "Foot", Meshes::Cylinder(0.24f, 0.05f, 28), art::Chrome(),
                      {.at = {0, counter + 0.025f, 0.f}});
    } else {
        // A pointed cone hangs in a ring 0.7 below its rim, and the rod stands 0.5 behind the axis
        // so that it does not run through the cone. The rod is -0.7 + 1.83 = 1.13 long and centred
        // at -1.265.
        const float ringY = -0.7f;
        kit::MeshPart(go, "Ring", Meshes::Torus(0.37f, 0.028f, 36, 10), art::Chrome(), {.at = {0, ringY, 0}});
        kit::MeshPart(go, "Arm", Meshes::Cylinder(0.022f, 0.14f, 8), art::Chrome(),
                      {.at = {0, ringY, 0.44f}, .turn = engine::Quaternion::Euler({90, 0, 0})});
        kit::MeshPart(go, "Rod", Meshes::Cylinder(0.03f, ringY - counter, 12), art::Chrome(),
                      {.at = {0, (ringY + counter) * 0.5f, 0.5f}});
        kit::MeshPart(go, "Foot", Meshes::Cylinder(0.22f, 0.05f, 28), art::Chrome(),
                      {.at = {0, counter + 0.025f, 0.5f}});
    }
    // The touch shape is the convex hull of the body alone. The hull closes the open top, and
    // band, ring and rods stay outside the touch volume.
    auto* collider = go->AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(art::ConeBody(kind));
    Receiver(go, TouchDetector::TouchObject::IceCreamCone);

    // The sprinkles' pivot above the swirl, with the box they appear in.
    GameObject* pivot = b.Child(go, "SprinklePivot");
    // The pivot is 2.7 above the rim, higher than the spiral's tip at 1.91 and the touch volume's
    // top at 2.45, so sprinkles start above the cream.
    pivot->transform()->SetLocalPosition({0, 2.7f, 0});
    GameObject* showerGo = b.Child(pivot, "SprinkleShower");
    // The same layer as the pieces, which keeps the shower out of the way of touch rays.
    showerGo->SetLayer(2);
    auto* box = showerGo->AddComponent<engine::BoxCollider>();
    // The box reaches 0.45 to either side and 0.25 to front and back of the pivot. The component
    // is handed to the shower for its dimensions, so switching it off loses nothing.
    box->SetSize({0.9f, 0.1f, 0.5f});
    box->SetEnabled(false);  // a volume only
    showerGo->AddComponent<SprinkleShower>()->spawnAreaCollider = box;

    auto* cone = go->AddComponent<Cone>();
    cone->sprinkleShowerPivot = pivot->transform();
    // All three cones share the one SwirlBase. What differs is the pose each asks of it: the
    // chocolate cone lifts the swirl by 0.02, and the cup widens it by 1.06, taking the spiral's
    // outer radius from 0.58 to about 0.615.
    cone->sourceTransform = swirlBase;
    cone->targetPosition = swirlPosition;
    cone->targetScale = swirlScale;
    // Every cone is built switched off, so none shows until the game picks one.
    go->SetActive(false);
    return cone;
}

// ---- pooled templates

GameObject* PieceTemplate(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "IceCreamPiece");
    // The tag must already be defined, which BuildIceCream does before it builds anything. It is
    // also how a stuck sprinkle's parent can be recognised as a piece of cream.
    go->SetTag(Sprinkle::kPieceTag);
    go->SetLayer(2);  // away from the touch rays: the ice cream's own receiver takes them
    // The filter is left without a mesh here, since the chunk generator below makes a slightly
    // different ball from its radius and noise.
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(art::Cream());
    go->AddComponent<engine::MeshCollider>()->SetConvex(true);
    auto* chunk = go->AddComponent<IceCreamChunkGenerator>();
    chunk->radius = 0.3f;
    chunk->noiseStrength = 0.05f;
    // The grid resolution sets the cost of the pool. At 10 a ball has 11 * 11 = 121 vertices and
    // 200 triangles, so 340 pieces reach 68,000 triangles; doubling the resolution would make that
    // four times as many.
    chunk->androidResolution = 10;
    go->AddComponent<IceCreamPieceColorHandler>();
    return go;
}

// Builds one kind of sprinkle. The shape number picks the collider: 0 is a rod with a capsule, 1 a
// pearl with a sphere, and any other value a thin flat box. It must agree with the mesh passed in,
// as nothing here compares the two.
GameObject* SprinkleTemplate(TemplateBuilder& b, GameObject* parent, const std::string& name,
                             std::shared_ptr<engine::Mesh> mesh,
                             std::vector<std::shared_ptr<engine::Material>> materials, int shape) {
    GameObject* go = b.Child(parent, name);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    // The first material is only the starting look; the whole list goes to the sprinkle below. The
    // list must not be empty, and this read has to come before the std::move that empties it.
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials.front());
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(0.01f);
    body->drag = 0.6f;
    // Discrete steps: a piece is thicker than a sprinkle falls in one, and sweeps cost a frame.
    switch (shape) {
        case 0: {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->SetRadius(0.022f);
            c->SetHeight(0.15f);
            break;
        }
        case 1:
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.04f);
            break;
        default:
            go->AddComponent<engine::BoxCollider>()->SetSize({0.09f, 0.014f, 0.09f});
            break;
    }
    auto* sprinkle = go->AddComponent<Sprinkle>();
    sprinkle->possibleMaterials = std::move(materials);
    Receiver(go, TouchDetector::TouchObject::Sprinkles);
    go->transform()->SetLocalRotation(Quaternion::Euler(20, 30, 70));
    go->transform()->SetLocalScale(Vector3(1.4f, 1.4f, 1.4f));  // big enough to read on the swirl from the counter
    return go;
}

// Assembles a fruit from its parts as children called Part0, Part1 and so on, with one sphere on
// the root for touches. However many parts there are, a tap meets a single receiver. Unlike the
// sprinkles, a fruit gets no rigid body.
GameObject* FruitTemplate(TemplateBuilder& b, GameObject* parent, const std::string& name, art::FruitKind kind) {
    GameObject* go = b.Child(parent, name);
    int i = 0;
    for (const art::Part& part : art::Fruit(kind))
        kit::MeshPart(go, "Part" + std::to_string(i++), part.mesh, part.material,
                      {.at = part.position, .turn = engine::Quaternion::Euler(part.euler), .scale = part.scale});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.16f);
    Receiver(go, TouchDetector::TouchObject::Fruits);
    return go;
}

// ---- item data

template <class T>
T* Item(TemplateBuilder& b, GameObject* category, const std::string& asset, const std::string& itemName,
        std::shared_ptr<engine::Sprite> icon) {
    // The object takes the asset name while itemName keeps the plain one, so "CherryFruit" the
    // item and "Cherry" the template can both be found by name in one tree.
    GameObject* go = b.Child(category, asset);
    auto* item = go->AddComponent<T>();
    item->itemName = itemName;
    item->icon = std::move(icon);
    // The order of the calls becomes the order of the cards in the panel. The category must come
    // from Category(), which gives it the component read here. The item is returned so that the
    // caller can set the field special to its type.
    category->GetComponent<BottomBarCategory>()->items.emplace_back(item);
    return item;
}

// Makes one list of items. The caller's order must follow the bar's buttons, because MakeBar pairs
// the two by index.
BottomBarCategory* Category(TemplateBuilder& b, GameObject* data, const std::string& name) {
    GameObject* go = b.Child(data, name);
    auto* c = go->AddComponent<BottomBarCategory>();
    c->categoryName = name;
    return c;
}

// ---- the bar

struct Bar {
    BottomBarManager* manager = nullptr;
    UIButtonHighlighter* highlighter = nullptr;
};

// A category's panel: a scroll view centred over the bar with a grid of cards growing from its foot.
void Panel(TemplateBuilder& b, engine::Button* button, float buttonX, const std::string& name) {
    GameObject* go = b.Child(button->gameObject(), name + "Panel");
    // The panel is a child of its button, so the button's own offset is taken away again to centre
    // it over the bar. For Fruits the button is at x = -85 and the panel is shifted by +85.
    ui::PlaceRect(go, ui::At({0.5f, 0.5f}, {-buttonX, 330}, {1000, 330}));
    auto* canvas = go->AddComponent<engine::Canvas>();
    // A nested canvas with its own sorting needs its own raycaster as well; without the next
    // component the cards would show but take no taps.
    canvas->overrideSorting = true;
    go->AddComponent<engine::GraphicRaycaster>();
    go->AddComponent<engine::CanvasGroup>();
    auto* background =
        ui::MakeImage(go, "Background", ui::At({0.5f, 0}, {0, 0}, {1000, 160}), art::PanelBack(), Color::white);
    // With the pivot at its foot, the background grows upwards when its height changes, as the
    // content does. It is a sibling of the viewport, so scrolling does not carry it and the mask
    // does not cut it.
    background->rectTransform()->SetPivot({0.5f, 0});
    engine::RectTransform* viewport = ui::MakeRect(go, "Viewport", ui::Fill());
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content =
        ui::MakeRect(viewport->transform(), "Content", ui::At({0.5f, 0}, {0, 0}, {960, 160}));
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Six cards across need 6 * 148 + 5 * 10 + 12 = 950 of the 960 units. Two rows need 2 * 148 +
    // 10 + 20 = 326, which just fits the panel's 330, so the eight colours show without scrolling
    // and a third row would scroll.
    grid->cellSize = {148, 148};
    grid->spacing = {10, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 6;
    grid->childAlignment = engine::TextAnchor::LowerCenter;
    grid->padding = engine::RectOffset(6, 6, 10, 10);
    content->gameObject()->AddComponent<TweenedContentSizeFitter>();
    auto* scroll = go->AddComponent<CustomScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->staticBackground = background->rectTransform();
}

Bar MakeBar(TemplateBuilder& b, engine::RectTransform* screen, BottomBarCategory* const* categories) {
    Bar out;
    auto* bar = ui::MakeImage(screen, "BottomBar", ui::At({0.5f, 0}, {0, 250}, {1040, 200}),
                              engine::Shapes::RoundedRect(128, 128, 48), Color(1.f, 1.f, 1.f, 0.7f));
    kit::KeepAboveBanner(bar->rectTransform());
    // Made before the buttons, so it is drawn behind them. It starts fully transparent at x =
    // -425, the place of the first button.
    auto* glow = ui::MakeImage(bar->transform(), "Highlight", ui::Centre({200, 200}, {-425, 0}), art::Glow(),
                               Color(1, 1, 1, 0), false);

    GameObject* managerGo = bar->gameObject();
    out.manager = managerGo->AddComponent<BottomBarManager>();
    out.highlighter = managerGo->AddComponent<UIButtonHighlighter>();
    out.highlighter->highlightImage = glow->rectTransform();
    out.highlighter->highlightColorImage = glow;
    out.highlighter->targetColor = Color(1.f, 0.82f, 0.35f, 1.f);
    out.manager->buttonHighlighter = out.highlighter;

    // The position in this list is the category's number throughout: it picks the button, its art,
    // its sprites and its item data. The numbers must match BottomButtonType, whose values are
    // used as indices into these lists.
    const char* names[6] = {"Colors", "Sprinkles", "Fruits", "Cones", "Backgrounds", "Remover"};
    for (int i = 0; i < 6; ++i) {
        // Six buttons 170 apart run from -425 to 425, so they sit evenly about the bar's middle.
        // The outermost edge, 425 + 75 = 500, stays inside the bar's half width of 520.
        const float x = -425.f + 170.f * i;
        auto* button = ui::MakeButton(bar->transform(), std::string(names[i]) + "Button",
                                      ui::Centre({150, 150}, {x, 0}), art::CategoryButton(i, false), Color::white, {});
        engine::ColorBlock colours;
        colours.disabledColor = Color(1, 1, 1, 1);  // locked for a moment after a press, not greyed
        button->colors = colours;
        // The remover is a tool, not a list, so it gets no panel, and further down a null
        // category. That null still has to be pushed so that index 5 means the same button in each
        // list.
        if (i < 5) Panel(b, button, x, names[i]);
        out.manager->buttons.emplace_back(button);
        out.highlighter->buttons.emplace_back(button);
        // The manager keeps its own copy of both looks because a button's normal sprite can change
        // in play: choosing a cherry puts the cherry's icon at index 2.
        out.manager->normalButtonSprites.push_back(art::CategoryButton(i, false));
        out.manager->highlightedButtonSprites.push_back(art::CategoryButton(i, true));
        out.manager->categories.emplace_back(i < 5 ? categories[i] : nullptr);
    }
    // The card every panel shows its items on.
    GameObject* cards = b.Child(bar->gameObject(), "CardTemplates");
    ui::PlaceRect(cards, ui::Centre({10, 10}));
    // The card is a pattern to copy, so its holder is inactive and the original never shows.
    cards->SetActive(false);
    auto* card = ui::MakeButton(cards, "ItemCard", ui::Centre({148, 148}), art::Card(), Color::white, {});
    // The icon has no sprite yet, since each copy shows its own item. Keeping the aspect stops an
    // icon that is not square from being stretched to the card.
    auto* icon = ui::MakeImage(card->transform(), "Icon", ui::Fill(14), nullptr, Color::white, false);
    icon->preserveAspect = true;
    auto* itemUi = card->gameObject()->AddComponent<BottomBarItemUI>();
    itemUi->iconImage = icon;
    out.manager->itemPrefabs = itemUi;
    return out;
}

// Builds the cold mist at the nozzle, switched off. The machine receives its object, not the
// particle system, so it can be turned on and off as a whole.
engine::ParticleSystem* NozzleMist(TemplateBuilder& b, GameObject* parent) {
    GameObject* go = b.Child(parent, "NozzleParticle");
    go->transform()->SetLocalPosition({0, -0.1f, 0});
    // The cone shape emits along its forward axis, and a quarter turn about x points that axis
    // down.
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    ps->main.startSpeed = engine::MinMaxCurve(0.2f, 0.6f);
    ps->main.startSize = engine::MinMaxCurve(0.08f, 0.2f);
    ps->main.startColor = engine::MinMaxGradient(Color(1, 1, 1, 0.6f), Color(0.92f, 0.97f, 1.f, 0.35f));
    // In world space the puffs stay where they were let go, so the mist trails behind the walking
    // head instead of travelling with it.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 60;
    // At 30 a second and at most 0.8 seconds of life, about 24 puffs are alive at once, well
    // within the limit of 60.
    ps->emission.rateOverTime = 30.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 25.f;
    ps->shape.radius = 0.05f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.6f, 1.f, 1.6f));
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSharedMaterial(art::Unlit(art::SoftDot()->texture(), true));
    r->sortingOrder = 5;
    go->SetActive(false);
    return ps;
}

IceCreamMachine* Machine(TemplateBuilder& b, GameObject* root, engine::Transform* swirlBase,
                         const engine::BezierPath& spiral) {
    GameObject* go = b.Child(root, "IceCreamMachine");
    // The path is in the rim's space, so the rim height is added to place the head over the first
    // point: (0.58, 2.57, 0), with the head 1.05 above it at y = 3.62.
    const Vector3 start = spiral.PointAtNormalized(0.f) + Vector3(0, kRimHeight, 0);
    go->transform()->SetLocalPosition({start.x, start.y + 1.05f, start.z});
    go->transform()->SetLocalEulerAngles({0, 90, 0});
    auto* m = go->AddComponent<IceCreamMachine>();
    m->path = spiral;
    // The path's points are read in SwirlBase's space, so when a cone moves or scales the swirl,
    // the walk follows.
    m->pathSpace = swirlBase;
    m->speed = 1.15f;
    m->travelMode = engine::SplineWalker::TravelMode::Once;
    // The highest place of the head: 2.45 for the rim, 1.91 for the tip and 0.95 of clearance,
    // 5.31 in all. It must stay above the start height of 3.62, as the head climbs during the
    // walk.
    m->maxHeight = kRimHeight + spiral.PointAtNormalized(1.f).y + 0.95f;
    // The handler holds a Ref and tests it, so a completion that arrives after the machine is gone
    // does nothing.
    engine::Ref<IceCreamMachine> ref(m);
    m->onPathCompleted.Add([ref] {
        if (ref) ref->OnPathCompleted();
    });

    // The chrome head with its pink plate and lever, the star nozzle, and the pipe it hangs from.
    const Color pink(1.f, 0.55f, 0.72f), cream(1.f, 0.96f, 0.9f);
    kit::MeshPart(go, "Head", Meshes::RoundedBox({0.56f, 0.42f, 0.46f}, 0.1f, 6), art::Chrome(), {.at = {0, 0.36f, 0}});
    kit::MeshPart(go, "Plate", Meshes::RoundedBox({0.38f, 0.24f, 0.03f}, 0.04f, 3), art::Lit(pink, 0.7f),
                  {.at = {0, 0.38f, -0.235f}});
    kit::MeshPart(go, "Badge", Meshes::Sphere(0.07f, 14, 10), art::Lit(cream, 0.8f),
                  {.at = {0, 0.39f, -0.255f}, .turn = engine::Quaternion::Euler({}), .scale = {1, 1, 0.4f}});
    kit::MeshPart(go, "LeverArm", Meshes::Cylinder(0.025f, 0.28f, 10), art::Chrome(),
                  {.at = {0.33f, 0.42f, -0.08f}, .turn = engine::Quaternion::Euler({0, 0, -30})});
    kit::MeshPart(go, "LeverKnob", Meshes::Sphere(0.06f, 14, 10), art::Lit(pink, 0.8f), {.at = {0.4f, 0.55f, -0.08f}});
    kit::MeshPart(go, "Collar", Meshes::Cylinder(0.11f, 0.06f, 20), art::Chrome(), {.at = {0, 0.13f, 0}});
    kit::MeshPart(go, "Nozzle", Meshes::Cone(0.1f, 0.16f, 8), art::Chrome(),
                  {.at = {0, 0.02f, 0}, .turn = engine::Quaternion::Euler({180, 0, 0})});
    // The pipe is 6 long and centred at 3.55, so its top is 6.55 above the head. Even at the
    // lowest head position that is y = 10.17, while the built camera sees up to about 6.8 at the
    // cone's depth, so the cut end stays out of sight.
    kit::MeshPart(go, "Pipe", Meshes::Cylinder(0.08f, 6.f, 16), art::Chrome(), {.at = {0, 3.55f, 0.05f}});
    GameObject* filter = b.Child(go, "CreamFilter");
    filter->transform()->SetLocalPosition({0, -0.08f, 0});
    m->creamFilter = filter->transform();
    m->nozelParticle = NozzleMist(b, go)->gameObject();

    // The hum loops at zero volume, so it is silent until the machine raises the volume.
    auto* hum = kit::AddSound(go, art::MachineHum(), {.volume = 0.f, .loop = true});
    m->audioSource = hum;
    return m;
}

}  // namespace

GameObject* BuildIceCream(TemplateBuilder& b) {
    // This has to come first: PieceTemplate tags its object with this name further down.
    engine::Tags::Define(Sprinkle::kPieceTag);
    GameObject* root = b.Object("IceCream");
    auto* gm = root->AddComponent<GM_IceCream>();
    auto* pool = root->AddComponent<ObjectPool>();
    root->AddComponent<TouchDetector>();
    // The screen fit is given its references as the parts are made: the camera, the wall, the two
    // decor sprites and, at the very end, the border they must stay in.
    auto* fit = root->AddComponent<PerspectiveResolutionHandler>();

    // Camera, sun and the tree's own light.
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition(kCamera);
    auto* cam = camGo->AddComponent<engine::Camera>();
    // The camera looks straight ahead, so at the wall, 20 units away, this angle shows 2 * 20 *
    // tan(25) = about 18.65 units of height.
    cam->fieldOfView = 50.f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 60.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(1.f, 0.86f, 0.91f);
    fit->mainCamera = cam;
    GameObject* sunGo = b.Child(root, "Sun");
    sunGo->transform()->SetLocalEulerAngles({42, -35, 0});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = Color(1.f, 0.96f, 0.92f);
    sun->intensity = 0.55f;
    kit::SceneLighting(root, Color(0.66f, 0.64f, 0.66f), Color(0.56f, 0.53f, 0.55f), Color(0.42f, 0.38f, 0.4f), sun);

    // The wall: sized to fill the view by the screen fit, and the background that the finger holds.
    auto* wall = kit::MakeSprite("Background", root->transform(), {0, 0, 11}, {3.6f, 6.4f}, art::Background(0),
                                 Color::white, -100);
    // The collider is on the sprite's own object and has its built size, so it is scaled along
    // with the wall. A finger can then hold any visible part of it.
    wall->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({3.6f, 6.4f, 0.05f});
    Receiver(wall->gameObject(), TouchDetector::TouchObject::Bg);
    fit->backgroundSprite = wall;
    // The cover lies a hair in front of the wall and one step later in sorting order. As a child
    // it takes the wall's scale, so during a cross-fade the two pictures line up exactly.
    auto* cover = kit::MakeSprite("BackgroundCover", wall->transform(), {0, 0, -0.01f}, {3.6f, 6.4f},
                                  art::Background(0), Color::white, -99);
    cover->gameObject()->SetActive(false);
    auto* burst = kit::MakeSprite("Sunburst", root->transform(), {0, 3.6f, 8.f}, {13.f, 13.f}, art::Sunburst(),
                                  Color(1, 1, 1, 0.8f), -95);
    burst->gameObject()->AddComponent<RotateZController>()->rotationSpeed = 8.f;
    kit::MakeSprite("Counter", root->transform(), {0, 0.62f, 0.7f}, {12.f, 2.4f}, art::Counter(), Color::white, -80);
    auto* jar = kit::MakeSprite("SprinkleJar", root->transform(), {-1.72f, 0.6f, 0.1f}, {0.64f, 0.88f},
                                art::SprinkleJar(), Color::white, -70);
    auto* menu = kit::MakeSprite("MenuBoard", root->transform(), {1.72f, 0.6f, 0.1f}, {0.7f, 0.9f}, art::MenuBoard(),
                                 Color::white, -70);
    // Only these two are listed for moving into the play area; the counter and the sunburst are
    // wide enough to run past the edges.
    fit->spritesToAdjust = {jar, menu};

    // The swirl's frame: the spiral, the pieces and the ice cream's own touch volume; each cone moves it.
    GameObject* swirl = b.Child(root, "SwirlBase");
    swirl->transform()->SetLocalPosition({0, kRimHeight, 0});
    // Pieces and IceCream are kept apart on purpose of use: the first holds the pooled cream, the
    // second the touch volume and the fruits. Counting the children of one therefore never counts
    // those of the other.
    GameObject* pieces = b.Child(swirl, "Pieces");
    GameObject* iceCream = b.Child(swirl, "IceCream");
    {
        // Pairs of radius and height, turned about the axis. The outline is a little wider than
        // the cream: at the rim the spiral's 0.58 plus a ball of 0.3 is 0.88 against 0.92, and at
        // the top 1.91 + 0.3 = 2.21 against 2.45.
        const Vector2 envelope[] = {{0.92f, 0.f},   {0.9f, 0.45f},  {0.72f, 1.1f},
                                    {0.45f, 1.75f}, {0.18f, 2.25f}, {0.02f, 2.45f}};
        auto* volume = iceCream->AddComponent<engine::MeshCollider>();
        volume->SetConvex(true);
        volume->SetSharedMesh(Meshes::Revolve(envelope, 16, true));
        volume->SetIsTrigger(true);
        // For touch rays only: a body that meets nothing, or every sprinkle in the swirl would be
        // tested against it each step.
        auto* still = iceCream->AddComponent<engine::Rigidbody>();
        still->SetIsKinematic(true);
        still->SetUseGravity(false);
        still->SetDetectCollisions(false);
        Receiver(iceCream, TouchDetector::TouchObject::IceCream);
    }
    const engine::BezierPath spiral = Spiral();
    IceCreamMachine* machine = Machine(b, root, swirl->transform(), spiral);
    // Despite its name, iceCreamCone is the holder that dropped pieces are put under, not a cone.
    machine->iceCreamCone = pieces->transform();

    GameObject* cones = b.Child(root, "Cones");
    // The order is used again below: coneKinds must list the kinds in the same order for each item
    // to show the right icon. The first entry is also the cone a reset goes back to.
    gm->AllCones.emplace_back(
        MakeCone(b, cones, "Waffle Cone", art::ConeKind::Waffle, swirl->transform(), {0, kRimHeight, 0}, Vector3::one));
    gm->AllCones.emplace_back(MakeCone(b, cones, "Choco Cone", art::ConeKind::Choco, swirl->transform(),
                                       {0, kRimHeight + 0.02f, 0}, Vector3::one));
    gm->AllCones.emplace_back(MakeCone(b, cones, "Paper Cup", art::ConeKind::Cup, swirl->transform(),
                                       {0, kRimHeight, 0}, Vector3(1.06f, 1.06f, 1.06f)));
    if (GameObject* band = gm->AllCones[1]->gameObject()->transform()->Find("Band")->gameObject())
        band->AddComponent<MeshRendererOrder_Debug>()->orderInLayer = 0;

    // Pooled templates, switched off inside the tree.
    GameObject* templates = b.Child(root, "Templates");
    // Templates stay inactive in the tree; the copies handed out by the pool are what the player
    // sees.
    templates->SetActive(false);
    GameObject* piece = PieceTemplate(b, templates);
    // The index ties a template to its name and its icon below, so the three lists must keep one
    // order. The last argument must suit the mesh: 0 for rods, 1 for pearls, 2 for confetti.
    GameObject* sprinkles[4] = {
        SprinkleTemplate(b, templates, "RainbowSprinkle", art::RodSprinkle(), art::RainbowSprinkles(), 0),
        SprinkleTemplate(b, templates, "ChocolateSprinkle", art::RodSprinkle(), art::ChocolateSprinkles(), 0),
        SprinkleTemplate(b, templates, "SugarPearl", art::PearlSprinkle(), art::PearlColours(), 1),
        SprinkleTemplate(b, templates, "Confetti", art::ConfettiSprinkle(), art::ConfettiColours(), 2),
    };
    // Kinds and names are parallel lists, and both the templates and the item data are made from
    // them by index.
    const art::FruitKind fruitKinds[5] = {art::FruitKind::Strawberry, art::FruitKind::Cherry, art::FruitKind::Blueberry,
                                          art::FruitKind::Kiwi, art::FruitKind::Banana};
    const char* fruitNames[5] = {"Strawberry", "Cherry", "Blueberry", "Kiwi", "Banana"};
    GameObject* fruits[5];
    for (int i = 0; i < 5; ++i) fruits[i] = FruitTemplate(b, templates, fruitNames[i], fruitKinds[i]);
    // A pool is looked up by its template object. The prefab given to the game and to each item
    // must therefore be the very object listed here, since a template without a pool yields
    // nothing but a warning.
    pool->pools.push_back({piece, kPiecePool});
    for (GameObject* s : sprinkles) pool->pools.push_back({s, kSprinklePool});
    for (GameObject* f : fruits) pool->pools.push_back({f, kFruitPool});

    gm->iceCreamMachine = machine;
    gm->iceCreamPrefab = piece;
    gm->iceCreamMeshHolder = iceCream;  // the fruits placed on the ice cream

    // The bar's item data.
    GameObject* data = b.Child(root, "ItemData");
    data->SetActive(false);
    // Five categories for six buttons, in the order of the bar's names; MakeBar fills the sixth
    // place with null.
    BottomBarCategory* categories[5] = {Category(b, data, "Colors"), Category(b, data, "Sprinkles"),
                                        Category(b, data, "Fruits"), Category(b, data, "Cones"),
                                        Category(b, data, "Backgrounds")};
    struct Flavour {
        const char* name;
        Color colour;
    } flavours[] = {{"Vanilla", Color(0.98f, 0.93f, 0.8f)},    {"Strawberry", Color(1.f, 0.62f, 0.74f)},
                    {"Chocolate", Color(0.55f, 0.33f, 0.2f)},  {"Mint", Color(0.62f, 0.92f, 0.78f)},
                    {"Blueberry", Color(0.58f, 0.62f, 0.95f)}, {"Mango", Color(1.f, 0.78f, 0.32f)},
                    {"Lavender", Color(0.8f, 0.66f, 0.95f)},   {"Pistachio", Color(0.74f, 0.86f, 0.52f)}};
    for (const Flavour& f : flavours)
        Item<IceCreamColorItem>(b, categories[0]->gameObject(), std::string(f.name) + "Color", f.name,
                                art::ColourIcon(f.colour))
            ->iceCreamColor = f.colour;
    const char* sprinkleNames[4] = {"Rainbow", "Chocolate", "Pearls", "Confetti"};
    for (int i = 0; i < 4; ++i)
        Item<SprinkleItem>(b, categories[1]->gameObject(), std::string(sprinkleNames[i]) + "Sprinkles",
                           sprinkleNames[i], art::SprinkleIcon(i))
            ->sprinklePrefab = sprinkles[i];
    for (int i = 0; i < 5; ++i)
        Item<FruitItem>(b, categories[2]->gameObject(), std::string(fruitNames[i]) + "Fruit", fruitNames[i],
                        art::FruitIcon(fruitKinds[i]))
            ->fruitPrefab = fruits[i];
    const art::ConeKind coneKinds[3] = {art::ConeKind::Waffle, art::ConeKind::Choco, art::ConeKind::Cup};
    for (int i = 0; i < 3; ++i) {
        // The name is read from the cone itself, so the card and the object cannot drift apart.
        // conePrefab is the cone already standing in the tree, not a template for copies, so
        // choosing it means switching cones.
        const std::string name = gm->AllCones[i]->gameObject()->name;
        Item<ConeItem>(b, categories[3]->gameObject(), name + "Item", name, art::ConeIcon(coneKinds[i]))->conePrefab =
            gm->AllCones[i]->gameObject();
    }
    // The list must have kBackgrounds names. More would not compile, while fewer would leave null
    // pointers that cannot be turned into a string.
    const char* walls[art::kBackgrounds] = {"Candy Stripes", "Mint Dots", "Summer Sky", "Cafe"};
    for (int i = 0; i < art::kBackgrounds; ++i)
        Item<BackgroundItem>(b, categories[4]->gameObject(), std::string(walls[i]) + "Background", walls[i],
                             art::Background(i))
            ->backgroundImage = art::Background(i);

    // The screen: the bar with the finished text, and the reset button inside the safe area; the play area
    // the screen fit keeps the decor inside, on a canvas in front of the camera at the cone's depth.
    kit::GameCanvas screen = kit::AddGameCanvas(root);
    // The bar and the reset button are children of this rectangle, so whatever the safe area does
    // to it moves both.
    engine::RectTransform* safe = ui::MakeRect(screen.rect, "SafeArea", ui::Fill());
    safe->gameObject()->AddComponent<SafeAreaAdjuster>()->rectTransform = safe;
    Bar bar = MakeBar(b, safe, categories);
    bar.manager->mainBackgroundImage = wall;
    bar.manager->fadeOverlayImage = cover;
    auto* reset = ui::MakeButton(safe, "ResetButton", ui::At({1, 1}, {-110, -310}, {140, 140}), art::ResetButton(),
                                 Color::white, {});
    // As with the machine, the click goes through a Ref that is tested first, so it does nothing
    // once the game object is gone.
    engine::Ref<GM_IceCream> gmRef(gm);
    reset->onClick.AddPersistentListener([gmRef] {
        if (gmRef) gmRef->ResetUIButtonFn();
    });
    gm->resetUIButton = reset->gameObject();
    // The finished text stands on the bar, below the cone, where the swirl never reaches.
    machine->tmpText =
        ui::MakeLabel(bar.manager->transform(), "FinishedText", ui::At({0.5f, 1}, {0, 80}, {980, 100}),
                      "Yummy! Your ice cream is ready", 72,
                      {.color = Color(0.86f, 0.2f, 0.48f, 0.f), .fontStyle = engine::FontStyle::Bold, .minSize = 40});

    GameObject* fitCanvasGo = b.Child(root, "PlayAreaCanvas");
    ui::PlaceRect(fitCanvasGo, ui::Fill());
    auto* fitCanvas = fitCanvasGo->AddComponent<engine::Canvas>();
    fitCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    fitCanvas->worldCamera = cam;
    // The plane distance of 9 puts this canvas at z = 0 in the world, so the corners of the border
    // can be compared directly with the bounds of sprites standing near that depth.
    fitCanvas->planeDistance = -kCamera.z;
    auto* scaler = fitCanvasGo->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // The margins are 30 at the sides, 470 at the foot to leave room for the bar, and 300 at the
    // top.
    fit->uiBorderReference = ui::MakeRect(fitCanvasGo, "PlayArea", ui::Span({0, 0}, {1, 1}, {30, 470}, {-30, -300}));
    return root;
}

namespace {

// A waffle cone with a pink swirl and rainbow sprinkles on a candy-pink tile.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(1.f, 0.8f, 0.88f), Color(1.f, 0.93f, 0.86f));
    using engine::Paint;
    const Color waffle(0.9f, 0.63f, 0.32f), dark(0.64f, 0.4f, 0.17f), pink(1.f, 0.6f, 0.74f), light(1.f, 0.86f, 0.9f);
    kit::SoftShadow(p, {0.5f, 0.1f}, {0.16f, 0.03f});
    // Coordinates run from 0 to 1 with y upwards: the cone's point is at 0.1 and its rim at 0.5.
    std::vector<Vector2> cone = {{0.5f, 0.1f}, {0.66f, 0.5f}, {0.34f, 0.5f}};
    p.Polygon(cone, Paint::Linear({0.34f, 0.5f}, waffle, {0.66f, 0.5f}, dark), 0.01f);
    // Five lines slant one way and five the other, 0.06 apart, which makes the waffle's diamonds.
    for (int k = -2; k <= 2; ++k) {
        const float x = 0.5f + k * 0.06f;
        p.Fill(
            [&](Vector2 q) {
                // Both distances are negative inside their shape, so the larger one is negative
                // only where the two overlap. That cuts each line off at the cone's edge.
                // Subtracting 0.006 gives the bare segment its half thickness.
                return std::max(engine::Painter::SegmentDistance(q, {x - 0.1f, 0.5f}, {x + 0.06f, 0.12f}) - 0.006f,
                                engine::Painter::PolygonDistance(q, cone));
            },
            engine::Rect(0.3f, 0.08f, 0.4f, 0.44f), Paint::Solid(Color(dark.r, dark.g, dark.b, 0.7f)));
        p.Fill(
            [&](Vector2 q) {
                return std::max(engine::Painter::SegmentDistance(q, {x + 0.1f, 0.5f}, {x - 0.06f, 0.12f}) - 0.006f,
                                engine::Painter::PolygonDistance(q, cone));
            },
            engine::Rect(0.3f, 0.08f, 0.4f, 0.44f), Paint::Solid(Color(dark.r, dark.g, dark.b, 0.7f)));
    }
    p.RoundedRect({0.5f, 0.5f}, {0.18f, 0.025f}, 0.02f, Paint::Solid(waffle * 1.05f));
    // Each row is the centre height, half width and half height of a ridge. They overlap, 0.49 to
    // 0.63 and then 0.60 to 0.72, and are painted from the bottom up so that each lies on the one
    // below.
    const float ridges[][3] = {{0.56f, 0.2f, 0.07f}, {0.66f, 0.16f, 0.06f}, {0.75f, 0.11f, 0.05f}};
    for (const auto& r : ridges)
        p.Ellipse({0.5f, r[0]}, {r[1], r[2]},
                  Paint::Linear({0.5f, r[0] - r[2]}, pink * 0.88f, {0.5f, r[0] + r[2]}, light));
    p.Circle({0.51f, 0.83f}, 0.045f, Paint::Radial({0.5f, 0.85f}, 0.05f, light, pink));
    const Color sprinkles[] = {Color(0.95f, 0.25f, 0.35f), Color(1.f, 0.75f, 0.15f), Color(0.35f, 0.8f, 0.4f),
                               Color(0.25f, 0.55f, 0.95f), Color(0.7f, 0.4f, 0.9f)};
    // Each row is x, y and an angle in degrees. The loop's count of 8 must match the rows, while
    // the five colours repeat, so the sixth sprinkle has the first one's colour.
    const float at[][3] = {{0.4f, 0.6f, 30},   {0.55f, 0.58f, -40}, {0.62f, 0.66f, 60}, {0.46f, 0.7f, -10},
                           {0.57f, 0.76f, 45}, {0.36f, 0.55f, 80},  {0.65f, 0.55f, 10}, {0.5f, 0.64f, 100}};
    for (int i = 0; i < 8; ++i) {
        const float a = at[i][2] * engine::Mathf::Deg2Rad;
        // d is half the sprinkle's length, so drawing from c - d to c + d gives a stroke 0.036
        // long centred on the listed point.
        const Vector2 c(at[i][0], at[i][1]), d(std::cos(a) * 0.018f, std::sin(a) * 0.018f);
        p.Line(c - d, c + d, 0.014f, Paint::Solid(sprinkles[i % 5]));
    }
    // The gloss is drawn last so that it lies over cream and sprinkles alike.
    p.Ellipse({0.42f, 0.62f}, {0.05f, 0.02f}, Paint::Solid(Color(1, 1, 1, 0.45f)), 15);
}

}  // namespace

// Registers the game. The name is also the key the tests use to enter it from its tile.
PLENIVO_GAME({
    .name = "Ice Cream",
    .build = BuildIceCream,
    .icon = DrawIcon,
});

}  // namespace games::icecream
