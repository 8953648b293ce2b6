// The cake maker's tree and designer data (the kitchen, the turntable and the cake shapes with their
// decoration layouts, the icing balls, the tools and the screen), for both controller revisions; the
// home-tile icons and the registration of this folder's two catalogue games.
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/toggle.h"
#include "games/common/haptics.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/food/cake/cake_art.h"
#include "games/food/cake/companions.h"
#include "games/food/cake/controller.h"
#include "games/food/cake/template_parts.h"
#include "games/food/cake/templates.h"

namespace games::cake {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

constexpr float kCakeBase = 13.9f;     // the cake shapes' origin: the board's top
constexpr float kTableHeight = 12.6f;  // the turntable's origin
// Shared by the turntable and the four cake shapes. The cakes are not children of the table, so
// equal speeds are what keep a cake from sliding round on its board. At 30 degrees a second a full
// turn takes 12 seconds.
constexpr float kSpin = -30.f;         // turntable speed, degrees per game second

// BuildCakeGame calls this before it makes any object, so each tag is defined by the time SetTag
// names it. A tag that is newly used in this template has to be added to the list as well.
void DefineTags() {
    for (const char* tag :
         {"Sphere", "Cake", "PositionCheck", "IceGun", "Top", "Spatula", "SphereTop", "CakeTop", "CakeBody", "Pasteri",
          "pasteriGun", "greenLeafGun", "greenTree", "umbrellaGun", "Umbrella", "cherryGun", "cherry"})
        engine::Tags::Define(tag);
}

// ---------------------------------------------------------------- the icing balls

GameObject* Ball(TemplateBuilder& b, GameObject* parent, const std::string& name, int colour) {
    // Builds one icing ball with its flattened form already inside it, so smoothing can swap what
    // is shown without making new objects. Both parts take the same colour index, which keeps the
    // ball and its smoothed patch alike.
    GameObject* ball = parts::MeshObject(b, parent, name, art::BallMesh(), art::IcingMaterial(colour), Vector3::zero,
                                         Quaternion::identity, {0.8f, 0.8f, 0.8f});
    ball->SetTag("Sphere");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<SkewCheck>();
    // The patch inherits the ball's 0.8 scale, so its 1.35 by 1.35 by 0.8 comes out as 1.08 wide
    // and 0.64 thick: broader and flatter than the ball it stands for.
    GameObject* smooth = parts::MeshObject(b, ball, "Smoothed", art::SmoothedMesh(), art::IcingMaterial(colour),
                                           Vector3::zero, Quaternion::identity, {1.35f, 1.35f, 0.8f});
    smooth->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    smooth->AddComponent<RepositionCheck>();
    // Off from the start, together with its collider and RepositionCheck; a fresh ball shows its
    // round form alone.
    smooth->SetActive(false);
    return ball;
}

// A loose decoration at its full ItemScale, unlike the ones on the spots, which start at a
// fiftieth of it. The item meshes stand along +z, and the -90 degree turn about x stands them up
// along +y.
GameObject* ItemTemplate(TemplateBuilder& b, GameObject* parent, art::Item item) {
    return parts::MeshObject(b, parent, std::string("Item") + art::SpotTag(item), art::ItemMesh(item),
                             art::ItemMaterial(item), Vector3::zero, Quaternion::Euler(-90, 0, 0),
                             art::ItemScale(item));
}

// ---------------------------------------------------------------- decoration layouts

struct StagePlan {
    // Decides the mesh, the material and the tags of both the spots and the gun, so a stage's gun
    // and spots belong to the same decoration.
    art::Item item;
    // Spread evenly round the circle. The same count places the hint's markers.
    int spots;
    // Used for the ring of spots, the hint's light and markers, the gun's arm and its nozzle. They
    // have to share it, or the nozzle would pass beside the spots.
    float radius;
};

// One stage set: its spots, then the hint, then the decoration gun. Spots and guns stand in the
// cake's frame; the holder may be turned (the older template's decorations turn themselves).
void StageSet(TemplateBuilder& b, GameObject* combination, int index, const StagePlan& plan, float top,
              Revision revision, Quaternion holderRotation) {
    // The set is named by its index within the combination and starts hidden, so nothing of a
    // stage shows until it is switched on.
    GameObject* set = b.Child(combination, "Stage" + std::to_string(index));
    set->SetActive(false);
    // Undoes the holder's turn, so positions can be written in the cake's own frame. With a holder
    // turned 180 degrees about x, a point at height 5 is stored at -5, and the holder brings it
    // back to 5. For the newer revision both rotations are identity and nothing changes.
    const Quaternion toHolder = Quaternion::Inverse(holderRotation);
    for (int i = 0; i < plan.spots; ++i) {
        // The half step keeps every spot away from angle 0, where the gun's nozzle starts. Six
        // spots stand at 30, 90, 150 degrees and so on; four stand at 45, 135, 225 and 315.
        const float a = 2.f * 3.14159265f * (i + 0.5f) / plan.spots;
        const Vector3 at(plan.radius * std::cos(a), top + 0.12f, plan.radius * std::sin(a));
        GameObject* spot = b.Child(set, "Spot" + std::to_string(i));
        spot->SetTag(art::SpotTag(plan.item));
        // Just the position is corrected for the holder's turn. The spot's own rotation is left
        // alone, so what hangs under it still turns with the holder.
        spot->transform()->SetLocalPosition(toHolder * at);
        spot->AddComponent<engine::SphereCollider>()->SetRadius(0.6f);
        // Newer items are stood up here. Older ones start unturned, because their holder is
        // already rotated and each carries a rotationScript.
        Quaternion itemRotation = revision == Revision::Newer ? Quaternion::Euler(-90, 0, 0) : Quaternion::identity;
        GameObject* shown = parts::MeshObject(b, spot, "Item", art::ItemMesh(plan.item), art::ItemMaterial(plan.item),
                                              Vector3::zero, itemRotation, art::ItemScale(plan.item) * 0.02f);
        // In the newer revision the item's renderer starts off, so an unfilled spot shows nothing
        // at all. In the older one the item is drawn from the start, but at 0.02 of its final
        // scale.
        auto* r = shown->GetComponent<engine::MeshRenderer>();
        if (revision == Revision::Newer) r->SetEnabled(false);
        if (revision == Revision::Older) shown->AddComponent<rotationScript>();
        // Pastry has several looks, so its spots carry the list of materials to choose from. The
        // other three decorations have a single material and need no such component.
        if (plan.item == art::Item::Pastry) spot->AddComponent<SkewCheck>()->PasteriMaterials = art::PastryLooks();
    }

    // The hint: a light circling the path the gun will take, and markers on the spots.
    GameObject* hint = b.Child(set, "Hint");
    // The hint takes the inverse turn as its rotation too, so its children can use plain cake
    // coordinates without correcting each one, as the spots have to.
    hint->transform()->SetLocalPositionAndRotation(toHolder * Vector3(0, top + 0.5f, 0), toHolder);
    GameObject* orbit = b.Child(hint, "Orbit");
    // Same direction as the gun and twice its speed, so the light runs a full circle in 3 seconds
    // where the gun needs 6.
    orbit->AddComponent<Rotate>()->speed = -120.f;
    GameObject* light = b.Child(orbit, "Light");
    // Out at the ring's radius under a parent that turns about the centre: rotating Orbit is what
    // carries the light along the gun's path.
    light->transform()->SetLocalPosition({plan.radius, 0.2f, 0});
    auto* trail = light->AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.45f;
    trail->endWidth = 0.f;
    trail->colorGradient = engine::Gradient::TwoColors(Color(1.f, 0.9f, 0.5f, 0.9f), Color(1.f, 0.6f, 0.8f, 0.f));
    auto trailMat = engine::Material::Create("Particles/Additive");
    trailMat->SetMainTexture(art::GlowTexture());
    trail->SetSharedMaterial(trailMat);
    auto* glow = light->AddComponent<engine::SpriteRenderer>();
    glow->SetSprite(art::SparkleSprite());
    glow->color = Color(1.f, 0.95f, 0.6f, 0.95f);
    light->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    light->transform()->SetLocalRotation(Quaternion::Euler(50, 0, 0));
    for (int i = 0; i < plan.spots; ++i) {
        // Must stay the same formula as for the spots above, half step included, or the markers
        // would point between the spots.
        const float a = 2.f * 3.14159265f * (i + 0.5f) / plan.spots;
        GameObject* mark = b.Child(hint, "Mark" + std::to_string(i));
        // The hint stands at top + 0.5, so -0.3 puts a marker at top + 0.2, just 0.08 above the
        // spot's centre at top + 0.12. The 90 degree turn lays the ring flat on the cake.
        mark->transform()->SetLocalPositionAndRotation({plan.radius * std::cos(a), -0.3f, plan.radius * std::sin(a)},
                                                       Quaternion::Euler(90, 0, 0));
        mark->transform()->SetLocalScale({1.4f, 1.4f, 1.4f});
        auto* ring = mark->AddComponent<engine::SpriteRenderer>();
        ring->SetSprite(engine::Shapes::Ring(64, 0.25f));
        ring->color = Color(1.f, 1.f, 1.f, 0.85f);
    }

    // The gun: an arm turning about the cake's axis with a cup at its end; its trigger fills spots.
    GameObject* gun = parts::MeshObject(b, set, "Gun", art::ArmMesh(plan.radius), art::ItemMaterial(plan.item),
                                        toHolder * Vector3(0, top + 0.9f, 0), toHolder);
    // The tag names the decoration the gun carries and pairs with the SpotTag on this stage's
    // spots; both come from the same plan.
    gun->SetTag(art::GunTag(plan.item));
    auto* spin = gun->AddComponent<Rotate>();
    spin->speed = -60.f;
    // The arm stands still until its Rotate is enabled. As the gun is a child of the cake shape,
    // its 60 degrees a second are measured against the spots and not the room, so one pass over
    // the whole ring takes 6 seconds whatever the turntable does.
    spin->SetEnabled(false);
    if (revision == Revision::Newer)
        gun->AddComponent<colliderScript>()->newGame = true;
    else
        gun->AddComponent<DestructorCollissionHandler>();
    // Kinematic and without gravity, so the arm goes where Rotate turns it and does not fall or
    // get pushed.
    auto* body = gun->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject* nozzle = b.Child(gun, "Nozzle");
    // The arm is at top + 0.9, so the nozzle ends up at top + 0.3, only 0.18 above the spots'
    // centres. With radii of 0.35 and 0.6 the spheres overlap as the nozzle passes. Raising the
    // arm or shrinking a radius has to keep the height gap well under their sum of 0.95.
    nozzle->transform()->SetLocalPosition({plan.radius, -0.6f, 0});
    auto* trigger = nozzle->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.35f);
    // A trigger, so passing over a spot is noticed without the nozzle bumping into the spot's
    // solid collider.
    trigger->SetIsTrigger(true);
    GameObject* load =
        parts::MeshObject(b, gun, "Load", art::ItemMesh(plan.item), art::ItemMaterial(plan.item),
                          {plan.radius, 1.25f, 0}, Quaternion::Euler(-90, 0, 0), art::ItemScale(plan.item) * 0.7f);
    (void)load;
}

// Gives a cake two combinations of two stages each, everything hidden. The tree is
// decorationItems, then Combination0 or 1, then Stage0 or 1, so a stage is picked by two indices.
void DecorationLayout(TemplateBuilder& b, GameObject* shape, const art::CakeShapeArt& a, Revision revision,
                      Quaternion holderRotation) {
    GameObject* items = b.Child(shape, "decorationItems");
    items->transform()->SetLocalRotation(holderRotation);
    // The first index is the combination, the second the stage. The first stage goes round the
    // outside and the second at about half that radius, so the later ring fits inside the earlier
    // one: with a spotRadius of 4, cherries stand at 4 and umbrellas at 2.
    const StagePlan plans[2][2] = {
        {{art::Item::Cherry, 6, a.spotRadius}, {art::Item::Umbrella, 4, a.spotRadius * 0.5f}},
        {{art::Item::Pastry, 5, a.spotRadius}, {art::Item::Tree, 3, a.spotRadius * 0.48f}},
    };
    // Both combinations are built for every shape and left inactive. The 0.16 added to the top
    // lifts the whole layout above the sponge; with the spots' own 0.12 they sit 0.28 above it.
    for (int c = 0; c < 2; ++c) {
        GameObject* combination = b.Child(items, "Combination" + std::to_string(c));
        combination->SetActive(false);
        for (int s = 0; s < 2; ++s) StageSet(b, combination, s, plans[c][s], a.top + 0.16f, revision, holderRotation);
    }
}

// Builds one cake with all its states inside it: the bare sponge, the cream coat, the piped border
// with its glaze, and the decorations. The later states start hidden. The index has to be from 0
// to 3, as it also picks the older name.
GameObject* CakeShapeObject(TemplateBuilder& b, GameObject* parent, art::CakeKind kind, int index, Revision revision) {
    const art::CakeShapeArt a = art::CakeShape(kind);
    // The older template's shapes are named as its decorations expect.
    static const char* kOlderNames[] = {"Cake", "Cake1", "Cake3", "Cake4"};
    const std::string name = revision == Revision::Older ? kOlderNames[index] : "CakeShape" + std::to_string(index);
    GameObject* shape = b.Child(parent, name);
    // The sponge below gets the same tag. The tag alone therefore doesn't tell the turning parent
    // from the part that has the collider.
    shape->SetTag("Cake");
    shape->AddComponent<Rotate>()->speed = kSpin;
    GameObject* coat = parts::MeshObject(b, shape, "DecoratingLayer", a.coat, art::CreamMaterial());
    coat->SetActive(false);
    // The sponge carries the collider the icing lands on; one kinematic body holds it and every
    // ball laid on it, so the spinning cake moves one body, not hundreds of colliders.
    GameObject* sponge = parts::MeshObject(b, shape, "MeshRendererObject", a.sponge, art::SpongeMaterial());
    sponge->SetTag("Cake");
    // The drawn mesh doubles as the collider, so icing lands exactly on the surface the player
    // sees, the heart's notch and the tiers included.
    sponge->AddComponent<engine::MeshCollider>()->SetSharedMesh(a.sponge);
    auto* body = sponge->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject* border = parts::MeshObject(b, shape, "Cake2", a.border, art::CreamMaterial());
    // A child of the border, so switching the border on brings the glaze with it.
    parts::MeshObject(b, border, "Glaze", a.glaze, art::GlazeMaterial());
    border->SetActive(false);
    Quaternion holder = Quaternion::identity;
    // The older template turns its decoration holder, by -90 degrees on the first shape and by 180
    // on the other three. StageSet receives the same rotation and cancels it for positions; giving
    // the two different values would throw the spots off the cake.
    if (revision == Revision::Older) holder = index == 0 ? Quaternion::Euler(-90, 0, 0) : Quaternion::Euler(180, 0, 0);
    DecorationLayout(b, shape, a, revision, holder);
    // All four shapes are built in the same place, so each starts hidden and waits to be chosen.
    shape->SetActive(false);
    return shape;
}

// ---------------------------------------------------------------- the tools

GameObject* IcingGun(TemplateBuilder& b, GameObject* root, CakeControllerCore* c) {
    // One parent for the piping bag and the four decoration heads. Moving IceGun moves whichever
    // of them is showing.
    GameObject* gun = b.Child(root, "IceGun");
    gun->transform()->SetLocalPosition({3.f, 22.f, -9.f});
    // The piping bag with its nozzle animation, and the tip that shows the icing colour.
    GameObject* bag =
        parts::MeshObject(b, gun, "coneGun", art::PipingBagMesh(), art::Lit(Color(0.97f, 0.97f, 1.f), 0.7f),
                          Vector3::zero, Quaternion::identity, {0.55f, 0.55f, 0.55f});
    GameObject* tip = parts::MeshObject(b, bag, "Tip", art::PipingTipMesh(), art::Lit(Color(0.8f, 0.8f, 0.85f), 0.9f),
                                        {0, 0, -1.25f});
    (void)tip;
    auto squeeze = engine::AnimationClip::Create("Squeeze");
    squeeze->loop = true;
    engine::AnimationCurve sx, sy;
    sx.AddKey(0.f, 1.f), sx.AddKey(0.15f, 1.08f), sx.AddKey(0.3f, 1.f);
    sy.AddKey(0.f, 1.f), sy.AddKey(0.15f, 0.93f), sy.AddKey(0.3f, 1.f);
    squeeze->SetCurve<engine::Transform>("", "localScale.x", sx);
    squeeze->SetCurve<engine::Transform>("", "localScale.y", sy);
    auto controller = engine::AnimatorController::Create("Nozzle");
    controller->AddState("Squeeze", squeeze);
    auto* nozzle = bag->AddComponent<engine::Animator>();
    nozzle->SetRuntimeAnimatorController(controller);
    // The animation rests until it is enabled; building the gun does not start a squeeze.
    nozzle->SetEnabled(false);
    c->coneGun = bag;
    const art::Item items[] = {art::Item::Cherry, art::Item::Umbrella, art::Item::Pastry, art::Item::Tree};
    // Addresses of the controller's fields, in the same order as items above. The loop pairs them
    // by index, so reordering one list alone would hand the cherry button another decoration's
    // head.
    engine::Ref<GameObject>* guns[] = {&c->cherryGun, &c->umbrellaGun, &c->pasteriGun, &c->greenTreeGun};
    for (int i = 0; i < 4; ++i) {
        GameObject* head = b.Child(gun, std::string("Gun") + art::SpotTag(items[i]));
        parts::MeshObject(b, head, "Cup", art::DispenserMesh(items[i]), art::ItemMaterial(items[i]), {0, 0, -1.5f},
                          Quaternion::Euler(-90, 0, 0), {1.6f, 1.6f, 1.6f});
        parts::MeshObject(b, head, "Load", art::ItemMesh(items[i]), art::ItemMaterial(items[i]), {0, 0.2f, -2.6f},
                          Quaternion::Euler(-90, 0, 0), art::ItemScale(items[i]) * 0.9f);
        // Only the piping bag is left showing; the four heads share its place and would overlap
        // it.
        head->SetActive(false);
        *guns[i] = head;
    }
    c->IceGun = gun;
    return gun;
}

GameObject* SpatulaTool(TemplateBuilder& b, GameObject* root, GameObject* target) {
    // The parts must come in this order: the position first, then LookAt, which aims from wherever
    // the spatula is at that moment.
    GameObject* spatula = b.Child(root, "Spatula");
    spatula->transform()->SetLocalPosition({2.f, 17.f, -8.2f});
    auto* face = spatula->AddComponent<PlayerCamera>();
    face->target = target->transform();
    // Aiming is off at first, so the LookAt call below gives the starting pose.
    face->SetEnabled(false);
    parts::MeshObject(b, spatula, "Spatula_Final", art::SpatulaMesh(), art::Lit(Color::white, 0.85f, true));
    // Reads the target's world position now, so the caller has to place the target before calling
    // this.
    spatula->transform()->LookAt(target->transform()->position());
    spatula->SetActive(false);
    return spatula;
}

// ---------------------------------------------------------------- the scenery

void Scenery(TemplateBuilder& b, GameObject* root, CakeControllerCore* c, engine::Light* sun) {
    GameObject* kitchen = b.Child(root, "Environment");
    auto wallMat = engine::Material::Create("Unlit/Texture");
    wallMat->SetMainTexture(art::KitchenTexture());
    // The wall is at z 34 and the camera looks towards +z from -33. The shelves at 33.5 are
    // therefore half a unit nearer and are not lost in the wall. The bunting does the same in
    // front of the plain backdrop.
    parts::MeshObject(b, kitchen, "Wall", engine::Meshes::Quad(150, 112), wallMat, {0, 40, 34});
    // Two units thick and centred at -1, which puts the worktop at height 0. The cloth of the
    // plain scene and the ray floor use the same numbers, so the surface stays level whichever
    // scene shows.
    GameObject* counter = parts::MeshObject(b, kitchen, "Counter", engine::Meshes::Box({150, 2, 70}),
                                            art::Textured(art::CounterTexture(), 0.35f), {0, -1, 0});
    counter->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTextureScale({3, 1.5f});
    auto shelfMat = engine::Material::Create("Unlit/Transparent");
    shelfMat->SetMainTexture(art::ShelfTexture());
    GameObject* shelfL =
        parts::MeshObject(b, kitchen, "ShelfLeft", engine::Meshes::Quad(34, 17), shelfMat, {-34, 46, 33.5f});
    GameObject* shelfR =
        parts::MeshObject(b, kitchen, "ShelfRight", engine::Meshes::Quad(34, 17), shelfMat, {32, 60, 33.5f});

    GameObject* plain = b.Child(root, "BGEnable");
    auto plainMat = engine::Material::Create("Unlit/Texture");
    plainMat->SetMainTexture(art::PlainBackdropTexture());
    parts::MeshObject(b, plain, "Gradient", engine::Meshes::Quad(150, 112), plainMat, {0, 40, 34});
    GameObject* table = parts::MeshObject(b, plain, "Cloth", engine::Meshes::Box({150, 2, 70}),
                                          art::Lit(Color(1.f, 0.9f, 0.93f), 0.1f), {0, -1, 0});
    (void)table;
    auto buntingMat = engine::Material::Create("Unlit/Transparent");
    buntingMat->SetMainTexture(art::BuntingTexture());
    GameObject* buntingA =
        parts::MeshObject(b, plain, "Bunting", engine::Meshes::Quad(60, 15), buntingMat, {-10, 62, 33.5f});
    GameObject* buntingB =
        parts::MeshObject(b, plain, "BuntingLow", engine::Meshes::Quad(60, 15), buntingMat, {20, 50, 33.5f});
    // The two scenes fill the same space, so one has to be off; the game opens in the kitchen.
    plain->SetActive(false);

    c->Environment = kitchen;
    c->BGEnable = plain;
    // Sized here and filled in two places: this function sets 10 to 14, and Screen sets 0 and 6 to
    // 9. Scenery must run first, since Screen writes by index into a list it expects to be long
    // enough.
    c->UI.resize(17);
    c->UI[10] = shelfL;
    c->UI[11] = shelfR;
    c->UI[12] = buntingA;
    c->UI[13] = buntingB;
    c->UI[14] = sun->gameObject();

    // What the rays meet off the cake: the gun follows the finger there too.
    GameObject* back = b.Child(root, "RayBackdrop");
    // A child of the root and not of either scene, so it keeps catching rays when the backdrop is
    // switched. One unit thick at z 30, it stands in front of the wall and is wide enough to reach
    // past the picture on both sides.
    back->transform()->SetLocalPosition({0, 20, 30});
    back->AddComponent<engine::BoxCollider>()->SetSize({300, 200, 1});
    GameObject* floor = b.Child(root, "RayFloor");
    floor->transform()->SetLocalPosition({0, -1, 0});
    // The box's upper face lies at height 0, level with the counter.
    floor->AddComponent<engine::BoxCollider>()->SetSize({300, 2, 200});
}

// ---------------------------------------------------------------- the screen

void Screen(engine::Transform* screen, CakeControllerCore* c, Revision revision) {
    // The handlers below keep this Ref by value, since they live on after Screen returns, and each
    // asks it again at every press. When it gives null the press does nothing.
    engine::Ref<CakeControllerCore> ref(c);
    // Turns a plain controller method into a button handler with that null test, so buttons
    // without extra arguments need no lambda of their own.
    auto call = [ref](void (CakeControllerCore::*fn)()) {
        return [ref, fn] {
            if (auto* m = ref.get()) (m->*fn)();
        };
    };

    c->TouchImage =
        parts::MakeProgressBar(screen, "ProgressBar", ui::At({0.5f, 1}, {0, -125}, {560, 74}), Color(1.f, 0.45f, 0.6f));

    // The icing colours at the bottom, each with its highlight ring.
    auto* colours = ui::MakeImage(screen, "Colors", ui::At({0.5f, 0}, {0, 250}, {900, 220}),
                                  engine::Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.75f));
    kit::KeepAboveBanner(colours->rectTransform());
    // Index i ties together the method, the button picture, the ring at UI[6 + i] and the icing
    // colour. All follow red, blue, green, yellow, so a change of order has to be made in each.
    void (CakeControllerCore::*select[4])() = {
        &CakeControllerCore::SelectRedColor, &CakeControllerCore::SelectBlueColor,
        &CakeControllerCore::SelectGreenColor, &CakeControllerCore::SelectYellowColor};
    auto* rings = ui::MakeRect(colours->transform(), "Rings", ui::Fill());
    // The name matters: BuildCakeGame finds this child as "Buttons" to fill the older controller's
    // scrollItems. With the rings under a parent of their own, it holds the four colour buttons
    // and nothing else.
    auto* buttons = ui::MakeRect(colours->transform(), "Buttons", ui::Fill());
    for (int i = 0; i < 4; ++i) {
        // Gives -315, -105, 105 and 315, which is centred on the bar. Buttons 170 wide leave gaps
        // of 40, and the 196 wide rings still leave 14.
        const Vector2 at(-315.f + 210.f * i, 0);
        auto* ring = kit::MakeHighlight(rings, ui::Centre({196, 196}, at));
        // Hidden by a zero scale while the object stays active, so choosing a colour only has to
        // set the scale.
        ring->transform()->SetLocalScale(Vector3::zero);
        c->UI[6 + i] = ring->gameObject();
        // Copied out because select is a local array that is gone by the time a button is pressed;
        // the lambda takes the copy.
        auto fn = select[i];
        ui::MakeButton(buttons, "Colour" + std::to_string(i), ui::Centre({170, 170}, at), art::ColourButton(i),
                       Color::white, [ref, fn, i] {
                           auto* m = ref.get();
                           if (!m) return;
                           (m->*fn)();
                           // Goes through all four rings, so the ring of the colour chosen before
                           // is put away in the same pass that shows the new one.
                           for (int k = 0; k < 4; ++k)
                               if (m->UI[6 + k])
                                   m->UI[6 + k]->transform()->SetLocalScale(k == i ? Vector3::one : Vector3::zero);
                       });
    }
    c->Colors = colours->gameObject();

    auto* smooth = parts::MakeIconButton(screen, "ButtonEnable", ui::At({0.5f, 0}, {0, 520}, {200, 200}),
                                         art::SpatulaIcon(), call(&CakeControllerCore::EnableSpatula), "Smooth it");
    smooth->gameObject()->SetActive(false);
    c->ButtonEnable = smooth->gameObject();

    // The handler needs the button it sits on, which doesn't exist until MakeButton returns. So
    // the button is made with no handler and gets its listener afterwards.
    engine::Ref<GameObject> decorateRef;
    auto* decorate = ui::MakeButton(screen, "DecorationBtn", ui::At({0.5f, 0}, {0, 300}, {260, 260}),
                                    art::RoundButton(Color(1.f, 0.55f, 0.7f)), Color::white, {});
    ui::MakeImage(decorate->transform(), "Icon", ui::Centre({150, 150}), art::ItemButton(art::Item::Cherry),
                  Color::white, false);
    // Has to be set before the lambda below is created. The capture is a copy, so a later
    // assignment would leave the handler holding an empty Ref.
    decorateRef = decorate->gameObject();
    decorate->onClick.AddPersistentListener([ref, decorateRef] {
        if (auto* m = ref.get()) m->startDecoratingCake(decorateRef.get());
    });
    decorate->gameObject()->SetActive(false);
    c->decorationBtn = decorate->gameObject();
    GameObject* decorateText =
        parts::MakeCaption(screen, "DecorationBtnText", ui::At({0.5f, 0}, {0, 500}, {460, 90}), "Decorate it!", 46);
    decorateText->SetActive(false);
    c->decorationBtnText = decorateText;

    // The decoration bar: the item heads of the piping gun, the hold hint above it.
    auto* items = ui::MakeImage(screen, "DecorationItems", ui::At({0.5f, 0}, {0, 250}, {900, 220}),
                                engine::Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.75f));
    kit::KeepAboveBanner(items->rectTransform());
    // Follows the order of art::kItems, which supplies the button pictures, so picture and action
    // match by index.
    void (CakeControllerCore::*pick[4])() = {&CakeControllerCore::cherryBtnFun, &CakeControllerCore::umbrellaBtnFun,
                                             &CakeControllerCore::pasteriBtnFun, &CakeControllerCore::GreenTreeBtnFun};
    for (int i = 0; i < 4; ++i)
        ui::MakeButton(items->transform(), "Item" + std::to_string(i), ui::Centre({170, 170}, {-315.f + 210.f * i, 0}),
                       art::ItemButton(art::kItems[i]), Color::white, call(pick[i]));
    auto* hold = ui::MakeRect(items->transform(), "HoldToDecorateText", ui::At({0.5f, 1}, {0, 90}, {560, 96}));
    // The caption below is scaled by 1 / 0.12, about 8.33, and 0.12 times 8.33 is 1, so the text
    // shows at its normal size while the holder is at 0.12. Change both numbers together, or the
    // hint comes out tiny or huge.
    hold->SetLocalScale({0.12f, 0.12f, 1.f});
    GameObject* holdCaption = parts::MakeCaption(hold, "Caption", ui::Centre({560, 96}), "Hold to decorate", 46);
    holdCaption->transform()->SetLocalScale({1.f / 0.12f, 1.f / 0.12f, 1.f});
    c->holdToDecorateText = hold->gameObject();
    // Hides the hold hint as well, since that is a child of this bar.
    items->gameObject()->SetActive(false);
    c->decorationItemsScrollBar = items->gameObject();

    engine::Ref<GameObject> doneRef;
    auto* done =
        parts::MakeIconButton(screen, "DoneBtn", ui::At({1, 0}, {-130, 560}, {170, 170}), art::CheckIcon(), {}, "Done");
    // As with the decorate button, the Ref is filled first and the listener that copies it comes
    // after.
    doneRef = done->gameObject();
    done->onClick.AddPersistentListener([ref, doneRef] {
        if (auto* m = ref.get()) m->doneBtnFun(doneRef.get());
    });
    done->gameObject()->SetActive(false);
    c->doneBtn = done->gameObject();

    // The turntable's speed.
    auto speed = [ref](bool faster) {
        // The inner lambda runs at each press, so it acts on the cake that is current then and not
        // on the one present when the screen was built.
        return [ref, faster] {
            auto* m = ref.get();
            if (!m) return;
            // Speeds up or slows down the table and the cake together, because they turn
            // separately and would drift apart otherwise. Before a cake is chosen currentcake is
            // null and only the table changes; an object without a Rotate is passed over.
            for (GameObject* go : {m->Table2.get(), m->currentcake ? m->currentcake->gameObject() : nullptr})
                if (auto* spin = go ? go->GetComponent<Rotate>() : nullptr) faster ? spin->Fast() : spin->slowDown();
        };
    };
    c->arrow1Btn = parts::MakeIconButton(screen, "Slower", ui::At({1, 0.5f}, {-100, 60}, {130, 130}),
                                         art::ArrowIcon(false), speed(false))
                       ->gameObject();
    c->arrow2Btn = parts::MakeIconButton(screen, "Faster", ui::At({1, 0.5f}, {-100, 220}, {130, 130}),
                                         art::ArrowIcon(true), speed(true))
                       ->gameObject();

    // The side bar: the backgrounds and the vibration switch, sliding in from the left.
    auto* bar = ui::MakeImage(screen, "SideBar", ui::At({0, 1}, {-120, -560}, {200, 520}),
                              engine::Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.85f));
    parts::MakeIconButton(bar->transform(), "Plain", ui::At({0.5f, 1}, {0, -95}, {130, 130}), art::PictureIcon(false),
                          call(&CakeControllerCore::BGon));
    parts::MakeIconButton(bar->transform(), "Scenery", ui::At({0.5f, 1}, {0, -255}, {130, 130}), art::PictureIcon(true),
                          call(&CakeControllerCore::EnvironmentOn));
    auto* vibrate =
        ui::MakeImage(bar->transform(), "tglVibrate", ui::At({0.5f, 1}, {0, -415}, {130, 130}), art::VibrationIcon());
    auto* toggle = vibrate->gameObject()->AddComponent<engine::Toggle>();
    auto* off = ui::MakeImage(vibrate->transform(), "Off", ui::Fill(), engine::Shapes::Ring(128, 0.12f),
                              Color(0.9f, 0.2f, 0.3f), false);
    toggle->graphic = off;
    // Stores the choice as 1 or 0 as soon as the switch is flipped. It captures nothing, so it
    // doesn't depend on the controller.
    toggle->onValueChanged.AddPersistentListener(
        [](bool on) { engine::PlayerPrefs::SetInt(kit::kVibrationKey, on ? 1 : 0); });
    c->_vibrate = toggle;
    // Hangs past the bar's right edge and moves with it, so it can still be reached while the bar
    // itself is tucked away at the left.
    auto* open = parts::MakeIconButton(bar->transform(), "OpenPanelBtn", ui::At({1, 0.5f}, {70, 0}, {120, 120}),
                                       art::MenuIcon(true), call(&CakeControllerCore::OpenSideBar));
    auto* close = parts::MakeIconButton(bar->transform(), "ClosePanelBtn", ui::At({1, 0.5f}, {70, 0}, {120, 120}),
                                        art::MenuIcon(false), call(&CakeControllerCore::CloseSideBar));
    // The two buttons lie in the same spot, so one is shown at a time; the bar starts closed and
    // shows the opener.
    close->gameObject()->SetActive(false);
    c->openPanelBtn = open->gameObject();
    c->closePanelBtn = close->gameObject();
    auto slides = engine::AnimatorController::Create("SideBar");
    // The trigger names appear again in the transitions below and must match them letter for
    // letter.
    slides->AddParameter("openSideBar", engine::AnimatorControllerParameterType::Trigger);
    slides->AddParameter("closeSideBar", engine::AnimatorControllerParameterType::Trigger);
    // Has no clip, so the bar rests where it was laid out until the first trigger arrives.
    slides->AddState("Idle");
    // The clip begins at -120, the x the bar was given above, and Close ends there again. If the
    // bar's resting place moves, both clips have to follow, or it will jump when opened.
    slides->AddState("Open", parts::SlideClip("Open", -120, 110, 0.4f));
    slides->AddState("Close", parts::SlideClip("Close", 110, -120, 0.4f));
    auto& layer = slides->baseLayer();
    // Reachable from any state, so the bar can turn back halfway. Because a state can't lead to
    // itself, a second open request does not restart the slide.
    layer.AddAnyStateTransition("Open").When("openSideBar").canTransitionToSelf = false;
    layer.AddAnyStateTransition("Close").When("closeSideBar").canTransitionToSelf = false;
    bar->gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(slides);
    c->UI[0] = bar->gameObject();
    (void)revision;
}

// The camera's focus on the cake for decorating, and the way back at the end.
void CameraAnimations(engine::Camera* camera, CakeControllerCore* c, Vector3 overview, Vector3 overviewEuler) {
    // The near pose for decorating: about 16 above the cake's base and looking down at 52 degrees,
    // so the top of the cake fills the view.
    const Vector3 close(0.f, 30.f, -19.f), closeEuler(52.f, 0.f, 0.f);
    auto controller = engine::AnimatorController::Create("CakeCamera");
    controller->AddParameter("focusIt", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("removeFocus", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    // The clip starts from a written pose and not from wherever the camera is. The caller
    // therefore has to pass the camera's real position and angles, or the view would jump on the
    // first frame.
    controller->AddState("Focus", parts::PoseClip("Focus", overview, overviewEuler, close, closeEuler, 1.2f));
    controller->AddState("Unfocus", parts::PoseClip("Unfocus", close, closeEuler, overview, overviewEuler, 1.2f));
    auto& layer = controller->baseLayer();
    // A repeated focus request while already focused is ignored, so the camera does not run its
    // move again.
    layer.AddAnyStateTransition("Focus").When("focusIt").canTransitionToSelf = false;
    layer.AddAnyStateTransition("Unfocus").When("removeFocus").canTransitionToSelf = false;
    auto* animator = camera->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    c->_camera = animator;
    // A second controller with a single state, kept apart from the first and handed over without
    // being put on the animator here. From the near pose it ends a little beyond the overview: (0,
    // 34, -33) plus (0, 2, -4) is (0, 36, -37).
    auto zoomOut = engine::AnimatorController::Create("CakeCameraDone");
    zoomOut->AddState("ZoomOut",
                      parts::PoseClip("ZoomOut", close, closeEuler, overview + Vector3(0, 2, -4), overviewEuler, 1.6f));
    c->removeFocusCameraAnim = zoomOut;
}

}  // namespace

// Builds either revision's tree and fills the controller's fields as it goes. The order counts:
// tags before objects, the controller before the helpers that write to it, Scenery before Screen
// for the size of UI, and Screen before the older block, which searches the finished colour bar.
GameObject* BuildCakeGame(TemplateBuilder& b, Revision revision) {
    DefineTags();
    GameObject* root = b.Object(revision == Revision::Newer ? "CakeMaker" : kCakeMakerClassicGame);
    const Vector3 cameraAt(0.f, 34.f, -33.f);
    parts::Stage stage = parts::MakeStage(b, root,
                                          {.cameraPosition = cameraAt,
                                           .lookAt = {0.f, 15.5f, 0.f},
                                           .fieldOfView = 55.f,
                                           .sunEuler = {50.f, -20.f, 0.f},
                                           .sunIntensity = 1.f,
                                           .background = Color(0.98f, 0.9f, 0.85f),
                                           .ambientIntensity = 0.6f});
    stage.sun->color = Color(0.92f, 0.96f, 1.f);

    GameObject* controllerGo = b.Child(root, "CakeController");
    // The two revisions use different classes that share this base. Everything common goes through
    // c; what belongs to one revision is set where its own type is known.
    CakeControllerCore* c = nullptr;
    if (revision == Revision::Newer) {
        auto* newer = controllerGo->AddComponent<newGames::MouseClickInstantiate>();
        newer->isCakeMakerGame = true;
        newer->parentTransform = root;
        c = newer;
    } else {
        c = controllerGo->AddComponent<MouseClickInstantiate>();
    }
    controllerGo->AddComponent<engine::AudioSource>()->playOnAwake = false;
    b.Child(controllerGo, "Secondary")->AddComponent<engine::AudioSource>()->playOnAwake = false;
    c->IceGunSound = art::SquirtSound();
    c->SpatulaSound = art::ScrapeSound();

    Scenery(b, root, c, stage.sun);
    // The angles are read back from the camera after MakeStage has aimed it, so the camera clips
    // start at the very pose the player sees.
    CameraAnimations(stage.camera, c, cameraAt, stage.camera->transform()->localEulerAngles());

    // The stand and the turntable with its board.
    parts::MeshObject(b, root, "Pedestal", art::PedestalMesh(), art::Lit(Color(0.98f, 0.78f, 0.82f), 0.6f));
    GameObject* table = parts::MeshObject(b, root, "Table2", art::PlateMesh(), art::Lit(Color(0.98f, 0.98f, 1.f), 0.8f),
                                          {0, kTableHeight, 0});
    table->AddComponent<Rotate>()->speed = kSpin;
    // A child of the table, so it turns along without a Rotate of its own.
    parts::MeshObject(b, table, "Board", art::BoardMesh(), art::Lit(Color(0.95f, 0.8f, 0.45f), 0.85f), {0, 1.05f, 0});
    kit::AddSound(table, art::CompletionJingle());
    c->Table2 = table;

    GameObject* cakes = b.Child(root, "Cakes");
    cakes->transform()->SetLocalPosition({0, kCakeBase, 0});
    // The shapes are added in the order of kCakeKinds: round, square, heart, tiered. An index into
    // cakeShapes means the same cake as an index into that list.
    for (int i = 0; i < 4; ++i) c->cakeShapes.emplace_back(CakeShapeObject(b, cakes, art::kCakeKinds[i], i, revision));

    GameObject* templates = b.Child(root, "Templates");
    // The originals stay active themselves and are held back by this inactive parent alone. Taking
    // one out from under it, or switching the parent on, would make it appear in the scene.
    templates->SetActive(false);
    c->PrefabPasteRed = Ball(b, templates, "PasteRed", 0);
    c->PrefabPasteBlue = Ball(b, templates, "PasteBlue", 1);
    c->PrefabPasteGreen = Ball(b, templates, "PasteGreen", 2);
    c->PrefabPasteYellow = Ball(b, templates, "PasteYellow", 3);
    // Red is the starting icing, so there is a ball to lay before any colour is pressed. The
    // highlight rings don't show this, as all four start at zero scale.
    c->PrefabPaste = c->PrefabPasteRed;
    c->cherry = ItemTemplate(b, templates, art::Item::Cherry);
    c->umbrella = ItemTemplate(b, templates, art::Item::Umbrella);
    c->pasteri = ItemTemplate(b, templates, art::Item::Pastry);
    c->greenTree = ItemTemplate(b, templates, art::Item::Tree);
    // The icing colours take the last four places: colour i is at 8 + i, so red is 8 and yellow is
    // 11. The first eight stay as resize leaves them.
    c->CakeMaterial.resize(12);
    for (int i = 0; i < 4; ++i) c->CakeMaterial[8 + i] = art::IcingMaterial(i);

    IcingGun(b, root, c);
    GameObject* target = b.Child(root, "SpatulaTarget");
    // Height 16.4, a little up from the cake's base. It hangs on the root and not on the turning
    // cake, so the spatula has a still point to face. It must be placed before SpatulaTool aims at
    // it.
    target->transform()->SetLocalPosition({0, kCakeBase + 2.5f, 0});
    c->Spatula = SpatulaTool(b, root, target);

    auto* confetti = parts::MakeParticles(b, root, "Complete",
                                          {.a = Color(1.f, 0.5f, 0.65f),
                                           .b = Color(0.5f, 0.8f, 1.f),
                                           .count = 120,
                                           .speedMin = 12,
                                           .speedMax = 24,
                                           .sizeMin = 0.5f,
                                           .sizeMax = 1.f,
                                           .lifeMin = 1.5f,
                                           .lifeMax = 2.5f,
                                           .gravity = 1.2f,
                                           .radius = 2,
                                           .playOnAwake = true,
                                           .shape = engine::ParticleSystemShapeType::Cone,
                                           .angle = 35,
                                           .sprite = art::ConfettiSprite()});
    // Turns the cone from +z to straight up, so the confetti is thrown over the cake and then
    // falls back.
    confetti->transform()->SetLocalPositionAndRotation({0, 22, -4}, Quaternion::Euler(-90, 0, 0));
    // The system plays on awake, so keeping the object inactive is what holds the burst back;
    // activating it sets it off. The decoration sparkles below work the same way.
    confetti->gameObject()->SetActive(false);
    c->Complete = confetti->gameObject();
    auto* sparkles = parts::MakeParticles(b, root, "DecorationParticles",
                                          {.a = Color(1.f, 0.95f, 0.6f),
                                           .b = Color(1.f, 0.8f, 0.95f),
                                           .speedMin = 0.5f,
                                           .speedMax = 1.5f,
                                           .sizeMin = 0.4f,
                                           .sizeMax = 0.9f,
                                           .lifeMin = 1.f,
                                           .lifeMax = 2.f,
                                           .gravity = -0.05f,
                                           .radius = 9,
                                           .loop = true,
                                           .rate = 14,
                                           .playOnAwake = true,
                                           .additive = true,
                                           .sprite = art::SparkleSprite()});
    sparkles->transform()->SetLocalPosition({0, 20, 0});
    sparkles->gameObject()->SetActive(false);
    c->decorationParticles = sparkles->gameObject();
    auto* dust = parts::MakeParticles(b, root, "GamePlayParticles",
                                      {.a = Color(1.f, 1.f, 1.f, 0.7f),
                                       .b = Color(1.f, 0.9f, 0.8f, 0.5f),
                                       .speedMin = 0.2f,
                                       .speedMax = 0.6f,
                                       .sizeMin = 0.15f,
                                       .sizeMax = 0.35f,
                                       .lifeMin = 3.f,
                                       .lifeMax = 5.f,
                                       .gravity = -0.01f,
                                       .radius = 20,
                                       .loop = true,
                                       .rate = 6,
                                       .playOnAwake = true,
                                       .additive = true,
                                       .sprite = art::SparkleSprite()});
    dust->transform()->SetLocalPosition({0, 24, 0});
    // Left active, unlike the confetti and the sparkles, so the faint dust drifts from the first
    // frame.
    c->gamePlayParticles = dust->gameObject();

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    Screen(ui.rect, c, revision);

    if (revision == Revision::Older) {
        // Valid because the branch tests the same revision that chose the class above. The two
        // conditions must not come apart.
        auto* older = static_cast<MouseClickInstantiate*>(c);
        // Holds the ball templates and not materials, whatever its name says. It runs in the same
        // red, blue, green, yellow order as itemConeMaterials, so one index gives a ball and the
        // matching colour for the cone.
        older->itemMaterials = {c->PrefabPasteRed, c->PrefabPasteBlue, c->PrefabPasteGreen, c->PrefabPasteYellow};
        older->itemConeMaterials = {art::IcingMaterial(0), art::IcingMaterial(1), art::IcingMaterial(2),
                                    art::IcingMaterial(3)};
        // Needs Screen to have run, as that sets Colors and makes the child looked up here.
        older->scrollItems = c->Colors->transform()->Find("Buttons");
        older->coneSelectionItems = c->Colors;
        auto* panel = ui::MakeImage(ui.rect, "LevelCompletePanel", ui::At({0.5f, 0}, {0, 300}, {700, 200}),
                                    art::Pill(Color(1.f, 0.7f, 0.8f)));
        ui::MakeLabel(panel->transform(), "Text", ui::Fill(20), "Yummy!", 64,
                      {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
        panel->gameObject()->SetActive(false);
        older->levelCompletePanel = panel->gameObject();
        older->rotatingTable = table;
        // This and defaultCake both point at the holder of all four shapes, not at a single cake.
        older->cakeElement = cakes->transform();
        older->defaultCake = cakes->transform();
        // A bare marker at the same place as the Cakes holder. It serves as both the completion
        // position and the default one, so the cake's two positions coincide.
        GameObject* shown = b.Child(root, "LevelCompletionCakePos");
        shown->transform()->SetLocalPosition({0, kCakeBase, 0});
        older->levelcompletioncakePos = shown->transform();
        older->defaultcaketablePos = shown->transform();
        older->levelcompletiontablePos = table->transform();
    }
    return root;
}

// Makes a small root whose only job is to hold the game's template by name. The game's tree is
// separate from it, so the host can outlast any one copy of the game. The name passed in has to be
// one that is registered below.
GameObject* BuildClassicHost(TemplateBuilder& b, const char* name, const char* gameTemplate) {
    GameObject* root = b.Object(name);
    auto* host = root->AddComponent<ClickIntantiate>();
    host->Cake = engine::Assets::Template(gameTemplate);
    return root;
}

// A frosted cake on a stand with a cherry on top and a piping bag.
void DrawCakeMakerIcon(engine::Painter& p) {
    using engine::Paint;
    // The picture is painted from back to front in a unit square with y going up, so the order of
    // the calls decides what covers what.
    kit::IconBackground(p, Color(1.f, 0.86f, 0.9f), Color(0.98f, 0.68f, 0.76f));
    kit::SoftShadow(p, {0.5f, 0.17f}, {0.34f, 0.05f});
    p.RoundedRect({0.5f, 0.2f}, {0.34f, 0.03f}, 0.02f, Paint::Solid(Color(0.98f, 0.98f, 1.f)));
    p.RoundedRect({0.5f, 0.36f}, {0.28f, 0.14f}, 0.05f,
                  Paint::Linear({0, 0.5f}, Color(1.f, 0.97f, 0.93f), {0, 0.22f}, Color(0.95f, 0.85f, 0.8f)));
    p.Ellipse({0.5f, 0.5f}, {0.28f, 0.07f}, Paint::Solid(Color(1.f, 0.55f, 0.68f)));
    // Drips along the icing's edge, at x 0.3 to 0.7. With a radius of 0.045 and steps of 0.1 they
    // stay just 0.01 apart.
    for (int i = 0; i < 5; ++i) p.Circle({0.3f + i * 0.1f, 0.45f}, 0.045f, Paint::Solid(Color(1.f, 0.55f, 0.68f)));
    p.RoundedRect({0.5f, 0.33f}, {0.28f, 0.02f}, 0.01f, Paint::Solid(Color(0.9f, 0.3f, 0.4f)));
    // The bright centre sits up and to the left of the cherry's own centre, which makes the flat
    // circle look round and lit from that side.
    p.Circle({0.5f, 0.6f}, 0.06f,
             Paint::Radial({0.48f, 0.62f}, 0.07f, Color(1.f, 0.4f, 0.45f), Color(0.75f, 0.02f, 0.1f)));
    p.Line({0.5f, 0.64f}, {0.56f, 0.74f}, 0.015f, Paint::Solid(Color(0.3f, 0.55f, 0.2f)));
    // Drawn last, with its tip below, so the piping bag lies over the cake and the background.
    p.Polygon({{0.7f, 0.58f}, {0.9f, 0.86f}, {0.8f, 0.92f}, {0.66f, 0.62f}}, Paint::Solid(Color(0.97f, 0.97f, 1.f)),
              0.02f);
    p.Polygon({{0.64f, 0.56f}, {0.7f, 0.6f}, {0.67f, 0.64f}}, Paint::Solid(Color(0.75f, 0.75f, 0.8f)));
}

}  // namespace games::cake

namespace games::cake {

// Two kinds of entry: the newer games are registered with a name and an icon, while the older ones
// are registered as bare templates with neither.
PLENIVO_REGISTER_GAMES() {
    kit::RegisterGame({.name = "Cake Maker",
                       .prefab = "CakeMaker",
                       .build = [](engine::TemplateBuilder& b) { return BuildCakeGame(b, Revision::Newer); },
                       .icon = DrawCakeMakerIcon},
                      PLENIVO_GAME_FOLDER);
    kit::RegisterGame({.name = "Car Wash",
                       .prefab = "CarWash",
                       .build = [](engine::TemplateBuilder& b) { return BuildCarWashGame(b, Revision::Newer); },
                       .icon = DrawCarWashIcon},
                      PLENIVO_GAME_FOLDER);
    // The older revision's games, reached through their restart hosts.
    engine::Assets::RegisterTemplate(kCakeMakerClassicGame,
                                     [](engine::TemplateBuilder& b) { return BuildCakeGame(b, Revision::Older); });
    // The same builder as for the newer game, with the revision as the only difference, so a
    // change in the shared part of the tree reaches both.
    engine::Assets::RegisterTemplate(kCarWashClassicGame,
                                     [](engine::TemplateBuilder& b) { return BuildCarWashGame(b, Revision::Older); });
    // Each classic entry is a pair: this host and the game template it refers to. The second name
    // given to BuildClassicHost must be the one registered for the game above.
    engine::Assets::RegisterTemplate(kCakeMakerClassic, [](engine::TemplateBuilder& b) {
        return BuildClassicHost(b, kCakeMakerClassic, kCakeMakerClassicGame);
    });
    engine::Assets::RegisterTemplate(kCarWashClassic, [](engine::TemplateBuilder& b) {
        return BuildClassicHost(b, kCarWashClassic, kCarWashClassicGame);
    });
}

}  // namespace games::cake
