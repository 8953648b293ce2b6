// Dish washing: the kitchen's tree with its designer data (layout, the three dishes with six stains
// and six drops each, the sponge, the two bottles, the towel, the hint ribbon, the switches and the
// sounds), its home-tile icon and its registration.
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "games/cleaning/dishes/dishes.h"
#include "games/cleaning/dishes/dishes_art.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"

namespace games::dishes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Builds the whole scene in code and hands it to the app through the registration at the end.
// Build makes one root with the manager on it, then the scenery, towel, sponge, bottles, UI and
// dishes, and stores pointers to them in the manager and in each other. The order matters: the
// dishes come last because they take the two sliders and the towel, which must exist by then. The
// small helpers above Build hold the setup that several objects share. Draw orders are plain
// numbers spread over the code, so a change to one has to be checked against its neighbours.
constexpr float kOrthoSize = 5.f;
// The foam is sized from this too: 2.7 * 0.92 = 2.484, so a thin rim of the plate stays clear of
// it. The stain spots are fixed offsets and do not follow a change here.
constexpr float kDishDiameter = 2.7f;
// The loop index is passed to art::Dish, whose kinds run from 0 to 2, so a fourth dish needs a
// fourth drawing.
constexpr int kDishes = 3;
// Where the six stains (and their water drops) sit on a dish, from its centre.
const Vector2 kStainSpots[6] = {{-0.52f, 0.42f}, {0.46f, 0.5f},   {0.02f, 0.02f},
                                {-0.5f, -0.42f}, {0.55f, -0.32f}, {0.04f, 0.76f}};

// A looping pulse of the object's scale while the switch is on.
std::shared_ptr<engine::AnimatorController> Indicator(const std::string& name, const std::string& parameter) {
    // The curve starts and ends at 1, so the 0.7 second loop has no visible jump. Both axes get
    // the same keys, which keeps the picture's proportions while it swells to 1.12.
    auto clip = engine::AnimationClip::Create(name + "Pulse");
    clip->loop = true;
    for (const char* axis : {"localScale.x", "localScale.y"}) {
        engine::AnimationCurve curve;
        curve.AddKey(0.f, 1.f);
        curve.AddKey(0.35f, 1.12f);
        curve.AddKey(0.7f, 1.f);
        clip->SetCurve<engine::Transform>("", axis, curve);
    }
    auto controller = engine::AnimatorController::Create(name);
    controller->AddParameter(parameter, engine::AnimatorControllerParameterType::Bool);
    auto& idle = controller->AddState("Idle");
    auto& pulse = controller->AddState("Pulse", clip);
    // One Bool drives both directions: true enters the pulse and false leaves it. The game code
    // sets the parameter by its name, so the string given here must match that name exactly.
    idle.AddTransition("Pulse").When(parameter);
    pulse.AddTransition("Idle").WhenNot(parameter);
    return controller;
}

// Gives back null when the material can't be created; without a sprite the material is returned
// with no main texture set.
std::shared_ptr<engine::Material> ParticleMaterial(const std::shared_ptr<engine::Sprite>& sprite) {
    auto m = engine::Material::Create("Particles/Alpha");
    if (m && sprite) m->SetMainTexture(sprite->texture());
    return m;
}

// A body the trigger areas notice: moved by the game, never by physics.
void Carried(GameObject* go, Vector2 size) {
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // Without this the body would fall, since nothing else holds a resting sponge, towel or bottle
    // in place.
    body->SetGravityScale(0.f);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    // A trigger reports overlaps without pushing, so a carried thing can pass over the dish and
    // the other things freely.
    box->SetIsTrigger(true);
}

// Builds a slider used purely as a display: the background image hosts it, and the fill lies in an
// area inset by 5 so that a border stays visible. The caller gets the slider and writes its value.
engine::Slider* MakeProgress(engine::Transform* parent, const std::string& name, const ui::Place& place, Color fill) {
    auto* back = ui::MakeImage(parent, name, place, art::Bar(), Color(0.1f, 0.2f, 0.35f, 0.35f), false);
    auto* area = ui::MakeRect(back->transform(), "Fill Area", ui::Fill(5));
    auto* bar = ui::MakeImage(area, "Fill", ui::Fill(), art::Bar(), fill, false);
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = bar->rectTransform();
    // Keeps the player's finger from dragging the progress.
    slider->SetInteractable(false);
    // Counting starts at 1, so the bar stands empty at the first entry. The maximum is not set
    // here.
    slider->SetMinValue(1.f);
    return slider;
}

engine::Button* MakeSwitch(engine::Transform* parent, const std::string& name, const ui::Place& place,
                           std::shared_ptr<engine::Sprite> icon, GameObject** offMark, std::function<void()> onClick) {
    auto* button = ui::MakeButton(parent, name, place, art::RoundButton(), Color::white, std::move(onClick));
    ui::MakeImage(button->transform(), "Icon", ui::Fill(22), std::move(icon), Color::white, false);
    // The mark is optional: a caller with nothing to switch off passes null and gets a plain
    // button. Otherwise the mark's object is handed back through the pointer, for the manager to
    // show or hide.
    if (offMark) {
        auto* off = ui::MakeImage(button->transform(), "Off", ui::Fill(18), art::OffMark(), Color::white, false);
        *offMark = off->gameObject();
    }
    return button;
}

// Builds one bottle with its target marker and gel stream, and links the three. Marker and stream
// hang under the root and not under the bottle, so they neither move nor tilt with it.
SoapBottle* BuildBottle(GameObject* root, bool large, Vector3 at, Vector3 target) {
    auto* go = GameObject::Create(large ? "LargeBottle" : "SmallBottle", root->transform());
    go->transform()->SetLocalPosition(at);
    const Vector2 size = large ? Vector2{0.8f, 1.6f} : Vector2{0.62f, 1.15f};
    // The casts give both branches one type; the two component pointers have no common type that
    // the conditional could choose by itself.
    SoapBottle* bottle = large ? static_cast<SoapBottle*>(go->AddComponent<BottleDrag>())
                               : static_cast<SoapBottle*>(go->AddComponent<BottleDragSmall>());
    auto* order = go->AddComponent<DrawOrder>();
    // This is the resting order and matches the body sprite's 11. It is raised during a pour, so
    // the body must be drawn through this component's value.
    order->sortingOrder = 11;
    bottle->canvas = order;
    kit::MakeSprite("Body", go->transform(), {0, 0, 0}, size, art::Bottle(large ? 0 : 1), Color::white, 11);
    // The box is smaller than the picture: the large bottle's 0.8 by 1.6 becomes 0.64 by 0.992.
    Carried(go, {size.x * 0.8f, size.y * 0.62f});
    auto* nozzle = GameObject::Create("Nozzle", go->transform());
    // The bottle's top edge, 0.8 above the centre for the large one and 0.575 for the small one.
    // As a child it swings with the tilt, and the stream reads its place from there.
    nozzle->transform()->SetLocalPosition({0, size.y * 0.5f, 0});
    auto* anim = go->AddComponent<engine::Animator>();
    anim->SetRuntimeAnimatorController(
        Indicator(large ? "LargeBottle" : "SmallBottle", large ? "BottleIndicate2" : "BottleIndicate1"));
    bottle->anim = anim;
    bottle->audioSource = kit::AddSound(go, art::Pour(), {.volume = 0.8f});

    auto* marker = GameObject::Create(large ? "TargetLargeBottle" : "TargetSmallBottle", root->transform());
    marker->transform()->SetLocalPosition(target);
    bottle->targetMarker = marker->transform();
    // The pouring place: the bottle's arrival there is a trigger contact.
    auto* zone = GameObject::Create("PourZone", marker->transform());
    // The zone is a child of the marker, so it follows when the marker is moved.
    auto* circle = zone->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.25f);
    circle->SetIsTrigger(true);

    auto* streamObject = GameObject::Create(large ? "GelStreamLarge" : "GelStreamSmall", root->transform());
    auto* stream = streamObject->AddComponent<GelStream>();
    stream->nozzle = nozzle->transform();
    // The blobs are made once and start hidden, so pouring needs no new objects. Order 14 puts
    // them over the sponge at 10 and its gel spots at 11.
    for (int i = 0; i < 36; ++i) {
        auto* blob = kit::MakeSprite("Gel", streamObject->transform(), {0, 0, 0}, {0.12f, 0.12f}, art::GelBlob(),
                                     Color::white, 14);
        blob->gameObject()->SetActive(false);
        stream->blobs.push_back(blob);
    }
    streamObject->SetActive(false);
    bottle->water = stream;
    return bottle;
}

// Creates the tree and returns its root. The manager is added first because later steps fill in
// its fields and read its StartPos.
GameObject* Build(engine::TemplateBuilder& b) {
    auto* root = b.Object("DishWashing");
    auto* manager = root->AddComponent<DishSelectionAndWashing>();
    kit::MakeCamera(root, kOrthoSize, Color(0.72f, 0.87f, 0.91f));
    auto* t = root->transform();

    // The kitchen: tiled wall, faucet, worktop with the sink, the cabinet below.
    kit::MakeSprite("Wall", t, {0, 2.75f, 5}, {5.8f, 4.9f}, art::Wall(), Color::white, -10);
    kit::MakeSprite("Faucet", t, {2.15f, 1.25f, 4}, {0.75f, 1.5f}, art::Faucet(), Color::white, -5);
    // Order 9 lies above everything on a dish (plate 5, stains 6, foam 7, drops 8), so the worktop
    // covers a dish that is still down in the sink. Its top edge is at -2.32 + 2.875 = 0.555, and
    // the bubbles below sit along that edge.
    kit::MakeSprite("Counter", t, {0, -2.32f, 1}, {5.8f, 5.75f}, art::Counter(), Color::white, 9);
    for (auto [x, y, r] : {std::tuple{-1.35f, 0.42f, 0.16f},
                           {-1.1f, 0.5f, 0.1f},
                           {1.25f, 0.44f, 0.13f},
                           {1.45f, 0.5f, 0.08f},
                           {0.9f, 0.47f, 0.07f}})
        kit::MakeSprite("SinkBubble", t, {x, y, 0.5f}, {r * 2, r * 2}, art::Bubble(), Color::white, 9);
    manager->bubbleAudio = kit::AddSound(root, art::SinkBubbles(), {.volume = 0.7f, .loop = true, .playOnAwake = true});
    manager->splashWater = kit::AddSound(root, art::Splash(), {.volume = 0.8f});
    manager->winningSound = kit::AddSound(root, art::Win(), {.volume = 0.8f});

    // The towel and the sponge first: the dishes hide the towel when they reset themselves.
    auto* towelObject = GameObject::Create("Towel", t);
    // The spare towel further down is placed at the same x and y; move both together.
    towelObject->transform()->SetLocalPosition({0.25f, -2.55f, 0});
    auto* towel = towelObject->AddComponent<TowelDrag>();
    auto* towelOrder = towelObject->AddComponent<DrawOrder>();
    towelOrder->sortingOrder = 10;
    towel->canvas = towelOrder;
    towel->look =
        kit::MakeSprite("Look", towelObject->transform(), {0, 0, 0}, {1.0f, 1.25f}, art::Towel(), Color::white, 10);
    Carried(towelObject, {0.8f, 0.9f});
    towel->audioSource = kit::AddSound(towelObject, art::TowelRub(), {.volume = 0.8f});
    auto* spare = kit::MakeSprite("SpareTowel", t, {0.25f, -2.55f, 0.2f}, {1.0f, 1.25f}, art::Towel(), Color::white, 8);
    towel->towelImage.push_back(spare);

    auto* spongeObject = GameObject::Create("Sponge", t);
    spongeObject->transform()->SetLocalPosition({-1.75f, -0.74f, 0});
    auto* sponge = spongeObject->AddComponent<SpongeMove>();
    auto* spongeOrder = spongeObject->AddComponent<DrawOrder>();
    spongeOrder->sortingOrder = 10;
    sponge->canvas = spongeOrder;
    // Front and back share one place and size, so showing one and hiding the other looks like
    // turning the sponge over.
    sponge->spongeFront = kit::MakeSprite("Front", spongeObject->transform(), {0, 0, 0}, {1.1f, 0.82f},
                                          art::SpongeFront(), Color::white, 10)
                              ->gameObject();
    sponge->spongeBack = kit::MakeSprite("Back", spongeObject->transform(), {0, 0, 0}, {1.1f, 0.82f}, art::SpongeBack(),
                                         Color::white, 10)
                             ->gameObject();
    for (auto [x, y, r] : {std::tuple{-0.2f, 0.26f, 0.13f}, {0.08f, 0.3f, 0.16f}, {0.3f, 0.24f, 0.1f}}) {
        auto* gel = kit::MakeSprite("Gel", spongeObject->transform(), {x, y, 0}, {r * 2, r * 2}, art::GelBlob(),
                                    Color::white, 11);
        // These three spots are the gel lying on the sponge, and the list lets the sponge code
        // switch them as a group.
        sponge->gelparticles.push_back(gel->gameObject());
    }
    Carried(spongeObject, {0.9f, 0.55f});
    auto* spongeAnim = spongeObject->AddComponent<engine::Animator>();
    spongeAnim->SetRuntimeAnimatorController(Indicator("Sponge", "SpongeIndicate"));
    sponge->anim = spongeAnim;
    sponge->audioSource = kit::AddSound(spongeObject, art::SpongeRub(), {.volume = 0.8f});
    {
        auto* lather = GameObject::Create("Lather", spongeObject->transform());
        // The object stays inactive while it is set up, so the particle system wakes with
        // playOnAwake already false and does not start by itself.
        lather->SetActive(false);
        auto* ps = lather->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = true;
        ps->main.duration = 1.f;
        ps->main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
        ps->main.startSpeed = engine::MinMaxCurve(0.3f, 1.1f);
        ps->main.startSize = engine::MinMaxCurve(0.12f, 0.3f);
        // In world space the bubbles stay where they were released, leaving a trail behind the
        // moving sponge.
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        ps->main.maxParticles = 60;
        // At most 30 * 0.9 = 27 bubbles are alive at once, well under the limit of 60.
        ps->emission.rateOverTime = 30.f;
        ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
        ps->shape.radius = 0.4f;
        auto* r = lather->AddComponent<engine::ParticleSystemRenderer>();
        r->SetSharedMaterial(ParticleMaterial(art::Bubble()));
        r->sortingOrder = 13;
        lather->SetActive(true);
        sponge->particle = ps;
    }

    // Tilted, a bottle's nozzle hangs left of and below its target; the gel falls on the sponge
    // with the targets where they are (phones) and moved left (tablets).
    SoapBottle* large = BuildBottle(root, true, {1.9f, -0.29f, 0}, {-0.78f, 0.42f, 0});
    SoapBottle* small = BuildBottle(root, false, {1.12f, -0.52f, 0}, {-0.94f, 0.12f, 0});
    // Manager and bottle hold the same marker, so a shift made through either one moves the
    // pouring place for both.
    manager->targetlargebottle = large->targetMarker;
    manager->targetsmallbottle = small->targetMarker;

    // The celebration over the dish.
    {
        auto* go = GameObject::Create("Sparkles", t);
        go->transform()->SetLocalPosition({0, 2, 0});
        // Inactive during setup for the same reason as the lather.
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        ps->main.startLifetime = engine::MinMaxCurve(0.7f, 1.3f);
        ps->main.startSpeed = engine::MinMaxCurve(1.5f, 4.f);
        ps->main.startSize = engine::MinMaxCurve(0.15f, 0.45f);
        ps->main.gravityModifier = 0.3f;
        ps->main.maxParticles = 80;
        ps->emission.rateOverTime = 0.f;
        // With the steady rate at zero, one play is a single burst of 45 that has faded after 1.3
        // seconds. A replay before that would ask for 90 particles and meet the limit of 80.
        ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, 45)});
        ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
        ps->shape.radius = 1.1f;
        auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
        r->SetSharedMaterial(ParticleMaterial(engine::Shapes::Star(64, 4, 0.35f)));
        r->sortingOrder = 20;
        go->SetActive(true);
        manager->_particleSystem = ps;
    }

    // The UI: the hint ribbon sliding in, the two progress bars and the switches.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* screen = canvas.rect;
    auto* rub = MakeProgress(screen, "RubSlider", ui::At({0.5f, 1}, {0, -236}, {520, 34}), Color(0.45f, 0.85f, 1.f));
    auto* dry = MakeProgress(screen, "DryingSlider", ui::At({0.5f, 1}, {0, -286}, {520, 34}), Color(1.f, 0.78f, 0.3f));
    // Ribbon and text wait 1400 to the left and to the right of the centre, off the screen.
    // HintTarget marks the meeting place at x 0, on the same height of -118; keep the three
    // heights equal.
    auto* strip = ui::MakeImage(screen, "HintStrip", ui::At({0.5f, 1}, {-1400, -118}, {690, 112}), art::Ribbon(),
                                Color::white, false);
    auto* text = ui::MakeLabel(screen, "HintText", ui::At({0.5f, 1}, {1400, -118}, {630, 92}), "", 44,
                               {.color = Color::white, .fontStyle = engine::FontStyle::Bold, .minSize = 24});
    auto* target = ui::MakeRect(screen, "HintTarget", ui::At({0.5f, 1}, {0, -118}, {10, 10}));
    manager->strip = strip->rectTransform();
    manager->textUI = text;
    manager->target = target;
    // The buttons hold this reference and not the bare pointer, so a click that comes after the
    // manager is gone finds null and does nothing.
    engine::Ref<DishSelectionAndWashing> ref = manager;
    GameObject* soundOff = nullptr;
    GameObject* vibrateOff = nullptr;
    MakeSwitch(screen, "SoundButton", ui::At({0, 1}, {110, -300}, {120, 120}), art::SpeakerIcon(), &soundOff, [ref] {
        if (auto* m = ref.get()) m->SoundOnOff();
    });
    MakeSwitch(screen, "VibrateButton", ui::At({0, 1}, {110, -440}, {120, 120}), art::VibrateIcon(), &vibrateOff,
               [ref] {
                   if (auto* m = ref.get()) m->VibrateOnOff();
               });
    MakeSwitch(screen, "NextDishButton", ui::At({1, 1}, {-110, -300}, {120, 120}), art::NextDishIcon(), nullptr, [ref] {
        if (auto* m = ref.get()) m->GameReset();
    });
    manager->soundOff = soundOff;
    manager->vibrateOff = vibrateOff;

    // The dishes, each with its stains, foam, drops and the spots the sponge rubs.
    auto* dishes = GameObject::Create("Dishes", t);
    for (int d = 0; d < kDishes; ++d) {
        auto* dish = GameObject::Create("Dish" + std::to_string(d), dishes->transform());
        dish->transform()->SetLocalPosition(manager->StartPos);
        auto* body = dish->AddComponent<engine::Rigidbody2D>();
        // The game moves the dish itself, so physics must not. The RubSpot circles below have no
        // body of their own and belong to this one, so contacts with them reach the dish's
        // mechanics.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* mechanics = dish->AddComponent<DirtyDishMechanics>();
        kit::MakeSprite("Plate", dish->transform(), {0, 0, 0}, {kDishDiameter, kDishDiameter}, art::Dish(d),
                        Color::white, 5);
        for (int s = 0; s < 6; ++s) {
            const Vector2 at = kStainSpots[s];
            // Size and kind cycle with different periods, 3 and 4, so the dishes don't look alike.
            // Stain 5 on dish 1 gives 6 % 3 = 0, hence size 0.5, and 6 % 4 = 2, chocolate, turned
            // by 47 * 5 + 30 = 265 degrees.
            const float size = 0.5f + 0.12f * ((s + d) % 3);
            auto* stain = kit::MakeSprite("Stain" + std::to_string(s), dish->transform(), {at.x, at.y, 0}, {size, size},
                                          art::Stain((s + d) % 4), Color::white, 6);
            stain->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 47.f * s + 30.f * d));
            // Stain s and drop s share a spot and an index in their lists, so the drop of an index
            // appears where the stain of that index was.
            mechanics->dirt.push_back(stain->gameObject());
            auto* drop = kit::MakeSprite("Drop" + std::to_string(s), dish->transform(), {at.x, at.y, 0}, {0.42f, 0.42f},
                                         art::WaterDrop(), Color::white, 8);
            mechanics->waterParticles.push_back(drop->gameObject());
            auto* spot = GameObject::Create("RubSpot" + std::to_string(s), dish->transform());
            spot->transform()->SetLocalPosition({at.x, at.y, 0});
            auto* circle = spot->AddComponent<engine::CircleCollider2D>();
            // Circles of 0.3 stay apart except for spots 1 and 5, whose centres are about 0.49
            // from each other.
            circle->SetRadius(0.3f);
            circle->SetIsTrigger(true);
        }
        mechanics->soap = kit::MakeSprite("Foam", dish->transform(), {0, 0, 0},
                                          {kDishDiameter * 0.92f, kDishDiameter * 0.92f}, art::Foam(), Color::white, 7)
                              ->gameObject();
        // The three dishes share these sliders and the towel, which works because one dish is in
        // play at a time.
        mechanics->slider = rub;
        mechanics->waterSlider = dry;
        mechanics->towelDrag = towel;
        manager->Dishpos.push_back(dish);
    }
    return root;
}

}  // namespace

// Tests and benches open the game by this name, so renaming it means changing them as well.
PLENIVO_GAME({
    .name = "Dish Washing",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::dishes
