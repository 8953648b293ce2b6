// The car wash's tree and designer data (the wash bay, the turning ramp, the four cars with their
// dirt layers and check colliders, the pressure washer and its foam and water, the screen), for
// both controller revisions, and its home-tile icon.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/assets/shapes.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/toggle.h"
#include "games/common/haptics.h"
#include "games/common/kit.h"
#include "games/food/cake/cake_art.h"
#include "games/food/cake/car_art.h"
#include "games/food/cake/car_side.h"
#include "games/food/cake/controller.h"
#include "games/food/cake/template_parts.h"
#include "games/food/cake/templates.h"
#include "games/food/cake/wash_spray.h"

namespace games::cake {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

constexpr int kCheckLayer = 9;  // the check colliders: the spray painters look past them
// The ramp's height. The ramp is centred at half of it, so its base rests on the floor at y = 0;
// half of it again leads from the ramp's centre to its top.
constexpr float kRampTop = 1.5f;
const Vector3 kSprayOffset(0, 170, 0);                            // screen pixels: the spray lands above the finger
// CarPaintingCore::GunChange writes the same angles out by hand, so the two must change together.
// MakeWasher also undoes this turn to aim the lance.
const Quaternion kGunTurn = Quaternion::Euler(60.f, -68.f, 0.f);  // the washer's turn in both passes
constexpr float kNozzleGap = 9.f;        // from the washer's pivot (on the car) back to its nozzle
constexpr float kBayFieldOfView = 40.f;  // vertical, degrees, on a screen wide enough for the ramp
constexpr float kRampRadius = 27.f;
// 2 * 27 + 6 = 60 units, 3 to spare on either side.
constexpr float kWidthInView = 2.f * kRampRadius + 6.f;  // the turning ramp with a margin either side

// Opens the camera's view on a narrow screen until the ramp's whole width is in it, so the car
// turning on it is never cut off at either end; a wide screen keeps the bay's own framing.
class RampInView : public engine::Behaviour {
public:
    // Fit leaves the camera alone while this is 0, so the builder has to set it.
    float distance = 0;  // from the camera to the ramp's centre

    void Awake() override { Fit(); }
    // Repeated every frame, so a turned or resized screen is fitted again.
    void Update() override { Fit(); }

private:
    void Fit() {
        auto* cam = GetComponent<engine::Camera>();
        if (!cam) return;
        const float aspect = cam->aspect();
        if (aspect <= 0 || distance <= 0) return;
        // Half the view height that makes the view 60 units wide at the ramp's centre. At an
        // aspect of 0.5 it is 60; with the camera about 97 units away the view opens to about 63
        // degrees.
        const float halfHeight = 0.5f * kWidthInView / aspect;
        const float fov = 2.f * std::atan(halfHeight / distance) * (180.f / 3.14159265f);
        // The bay's 40 degrees is the lower limit. It holds from an aspect of about 0.85 upwards,
        // where the ramp already fits.
        cam->fieldOfView = std::max(kBayFieldOfView, fov);
    }
};

// Runs before the tree is built, since the objects get their tags and layer as they are made. The
// spray ray compares the first two tags by their text, so a renamed tag must change there too.
void DefineTags() {
    for (const char* tag : {"carToBePainted", "paintColliders", "Sphere", "Cake", "PositionCheck", "IceGun", "Top",
                            "CakeTop", "CakeBody"})
        engine::Tags::Define(tag);
    engine::LayerMask::Define(kCheckLayer, "WashChecks");
}

// Builds one car as a template under the given parent. The car side later copies the chosen one
// onto the ramp and scales it up, so everything in here is in mesh units: a metre is 1/21, and
// times 210 that makes 10 world units.
GameObject* CarTemplate(TemplateBuilder& b, GameObject* parent, int index, Revision revision) {
    const art::CarArt& a = art::Car(index);
    GameObject* car = b.Child(parent, "Car" + std::to_string(index));
    car->SetTag("carToBePainted");
    car->AddComponent<engine::MeshFilter>()->SetSharedMesh(a.body);
    // The order matters: slot 0 is the paint that the gun change swaps for the shiny one, and slot
    // 1 is the layer that the painters work on.
    car->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {art::DirtyBodyMaterial(index), art::WashLayerMaterial()});
    // On the same object as the tag, because the spray ray checks the tag of the object whose
    // collider it hit. The wheels get no collider.
    car->AddComponent<engine::MeshCollider>()->SetSharedMesh(a.body);
    // Gives an object its own paintable layer, started from the car's dirt picture. materialIndex
    // 1 points at the wash layer in the material list above and must follow it if the order
    // changes.
    auto layer = [&](GameObject* go) {
        auto* t = go->AddComponent<engine::PaintableTexture>();
        t->sourceTexture = a.dirt;
        t->materialIndex = 1;
        t->applyInterval = 0.03f;
        go->AddComponent<engine::PaintableMesh>();
    };
    layer(car);
    car->AddComponent<Daubry_Paintable>()->isNewGame = revision == Revision::Newer;

    GameObject* wheels = b.Child(car, "Wheels");
    wheels->AddComponent<engine::MeshFilter>()->SetSharedMesh(a.wheels);
    wheels->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {art::DirtyBodyMaterial(index), art::WashLayerMaterial()});
    layer(wheels);

    // CarPaintingCore::Start finds this child by name and counts its direct children, so anything
    // else put under it would raise the total to be reached.
    GameObject* checks = b.Child(car, "Colliders");
    for (size_t i = 0; i < a.checkPoints.size(); ++i) {
        GameObject* check = b.Child(checks, "Check" + std::to_string(i));
        check->SetTag("paintColliders");
        check->SetLayer(kCheckLayer);
        // Mesh units, like the body, so the points keep their place on the car when it is scaled.
        check->transform()->SetLocalPosition(a.checkPoints[i]);
        auto* sphere = check->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(a.checkRadius);
        sphere->SetIsTrigger(true);
    }
    return car;
}

struct Washer {
    GameObject* gun = nullptr;
    GameObject* nozzle = nullptr;
    // The renderers that the gun change recolours: yellow parts turn blue and green parts turn
    // white. The lance and the hose are in neither list and keep their look.
    std::vector<engine::Ref<engine::Renderer>> yellow, green;
};

// The pressure washer: its pivot follows the spray's point on the car; the nozzle stands back from
// it along the lance, which comes in from the lower right.
Washer MakeWasher(TemplateBuilder& b, GameObject* root) {
    Washer w;
    w.gun = b.Child(root, "IceGun");
    w.gun->transform()->SetLocalPositionAndRotation({12.f, 34.f, -20.f}, kGunTurn);
    // The way the water flies, from the nozzle to the pivot: left, up and away from the camera.
    // Going back 9 units along it puts the nozzle about 3.8 to the right, 3.2 below and 7.5 nearer
    // than the pivot.
    const Vector3 lance = Vector3(-0.5f, 0.42f, 1.f).normalized();
    // Undoes the washer's own turn. The children are placed in the washer's space, so without this
    // the lance would be turned by kGunTurn as well and miss the pivot.
    const Quaternion back = Quaternion::Inverse(kGunTurn);
    GameObject* model = b.Child(w.gun, "Model");
    model->transform()->SetLocalPositionAndRotation(back * (lance * -kNozzleGap),
                                                    back * Quaternion::LookRotation(lance, Vector3::up));
    const art::WasherArt& a = art::Washer();
    auto yellow = art::Lit(Color(1.f, 0.8f, 0.1f), 0.6f), green = art::Lit(Color(0.25f, 0.7f, 0.3f), 0.5f);
    auto metal = art::Lit(Color(0.75f, 0.77f, 0.8f), 0.9f), black = art::Lit(Color(0.12f, 0.12f, 0.14f), 0.4f);
    auto part = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat) {
        return parts::MeshObject(b, model, name, std::move(mesh), std::move(mat))->GetComponent<engine::MeshRenderer>();
    };
    w.yellow.emplace_back(part("Housing", a.housing, yellow));
    w.yellow.emplace_back(part("Tip", a.tip, yellow));
    w.green.emplace_back(part("Grip", a.grip, green));
    w.green.emplace_back(part("Trigger", a.trigger, green));
    part("Lance", a.lance, metal);
    part("Hose", a.hose, black);
    w.nozzle = b.Child(w.gun, "Nozzle");
    // Same place as the model but turned another way: the nozzle's down points along the lance,
    // because the spray ray is cast along down.
    w.nozzle->transform()->SetLocalPositionAndRotation(back * (lance * -kNozzleGap),
                                                       back * Quaternion::FromToRotation(Vector3::down, lance));
    return w;
}

// Makes one of four sprays. The water flag picks the look, drops or foam bubbles; the stream flag
// picks the motion, a wide, slow splash for the point on the car or a narrow, fast mist for the
// nozzle.
engine::ParticleSystem* Spray(TemplateBuilder& b, GameObject* parent, const char* name, bool water, bool stream) {
    parts::Burst o;
    o.loop = true;
    o.rate = stream ? 90.f : 40.f;
    o.shape = engine::ParticleSystemShapeType::Cone;
    o.angle = stream ? 16.f : 9.f;
    o.radius = stream ? 0.6f : 0.2f;
    // A mist particle flies between 22 * 0.25 = 5.5 and 32 * 0.4 = 12.8 units, which brackets the
    // 9 units from the nozzle to the car.
    o.speedMin = stream ? 10.f : 22.f;
    o.speedMax = stream ? 18.f : 32.f;
    o.lifeMin = stream ? 0.35f : 0.25f;
    o.lifeMax = stream ? 0.6f : 0.4f;
    o.gravity = water ? 0.4f : 0.15f;
    o.sizeMin = water ? 0.35f : 1.f;
    o.sizeMax = water ? 0.9f : 2.2f;
    o.a = water ? Color(0.75f, 0.9f, 1.f, 0.8f) : Color(1.f, 1.f, 1.f, 0.95f);
    o.b = water ? Color(0.45f, 0.75f, 1.f, 0.6f) : Color(0.95f, 0.93f, 1.f, 0.85f);
    o.sprite = water ? engine::Shapes::Circle(32) : engine::Shapes::Bubble(64, Color(0.95f, 0.97f, 1.f));
    // Well above the need: the densest spray has about 90 * 0.6 = 54 particles alive.
    o.maxParticles = 200;
    auto* ps = parts::MakeParticles(b, parent, name, o);
    // Nothing sprays until it is told to play.
    ps->main.playOnAwake = false;
    return ps;
}

std::shared_ptr<engine::Sprite> WaterIcon() {
    // Kept under this name, so the icon is painted once and then reused.
    return engine::Assets::GetOrCreate<engine::Sprite>("carwash/sprite/water", [] {
        using engine::Paint;
        engine::Painter p(160, 160);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.44f, Paint::Solid(Color(0, 0, 0, 0.22f)), 0.05f);
        p.Circle({0.5f, 0.51f}, 0.43f,
                 Paint::Linear({0, 0.9f}, Color(0.55f, 0.85f, 1.f), {0, 0.1f}, Color(0.15f, 0.5f, 0.95f)));
        // The triangle and the circle below it join into one drop: the triangle's base is 0.32
        // wide where the circle is about as wide.
        p.Polygon({{0.5f, 0.8f}, {0.66f, 0.5f}, {0.34f, 0.5f}}, Paint::Solid(Color::white));
        p.Circle({0.5f, 0.44f}, 0.17f, Paint::Solid(Color::white));
        p.Ellipse({0.44f, 0.44f}, {0.04f, 0.07f}, Paint::Solid(Color(0.55f, 0.8f, 1.f)), 20);
        return p.ToSprite();
    });
}

}  // namespace

// Builds the whole game under one root and returns it. The order follows the references: the
// washer and the painters exist before the car side is given them, and the car side exists before
// the button that calls it. Both revisions share this tree and differ in the controller, the car
// side script, the isNewGame flags and the spray ray.
GameObject* BuildCarWashGame(TemplateBuilder& b, Revision revision) {
    DefineTags();
    GameObject* root = b.Object(revision == Revision::Newer ? "CarWash" : kCarWashClassicGame);
    const Vector3 cameraPosition(0.f, 40.f, -92.f), rampCentre(0.f, 9.f, 0.f);
    const parts::Stage stage = parts::MakeStage(b, root,
                                                {.cameraPosition = cameraPosition,
                                                 .lookAt = rampCentre,
                                                 .fieldOfView = kBayFieldOfView,
                                                 .sunEuler = {42.f, -30.f, 0.f},
                                                 .sunIntensity = 1.f,
                                                 .background = Color(0.25f, 0.45f, 0.72f),
                                                 .ambientIntensity = 0.5f});
    // Measured between the same two points that placed the camera, so the fit stays right if
    // either is moved.
    stage.camera->gameObject()->AddComponent<RampInView>()->distance = Vector3::Distance(cameraPosition, rampCentre);

    GameObject* bay = b.Child(root, "Bay");
    auto wallMat = engine::Material::Create("Unlit/Texture");
    wallMat->SetMainTexture(art::BayWallTexture());
    // Reaches from y = -10 to 120, so its lower edge is hidden below the floor.
    parts::MeshObject(b, bay, "Wall", engine::Meshes::Quad(260, 130), wallMat, {0, 55, 70});
    GameObject* floor = parts::MeshObject(b, bay, "Floor", engine::Meshes::Box({260, 2, 200}),
                                          art::Textured(art::BayFloorTexture(), 0.6f), {0, -1, 20});
    floor->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTextureScale({6, 5});

    GameObject* ramp = parts::MeshObject(b, root, "Ramp", engine::Meshes::Cylinder(kRampRadius, kRampTop, 64),
                                         art::Lit(Color(0.45f, 0.46f, 0.5f), 0.7f), {0, kRampTop * 0.5f, 0});
    // Lies 0.02 above the ramp's top, so the two surfaces do not flicker through each other. As a
    // child of the ramp it turns with it.
    parts::MeshObject(b, ramp, "Plate", engine::Meshes::Disc(26.5f, 20), art::Textured(art::RampTexture(), 0.7f),
                      {0, kRampTop * 0.5f + 0.02f, 0}, Quaternion::Euler(90, 0, 0));
    // Also a child of the ramp, which is what makes the car turn. Its origin is on the ramp's top,
    // so a car position of zero stands the car there.
    GameObject* carParent = b.Child(ramp, "CarParent");
    carParent->transform()->SetLocalPosition({0, kRampTop * 0.5f, 0});

    GameObject* controllerGo = b.Child(root, CakeControllerCore::kCarWashName);
    CakeControllerCore* c = nullptr;
    if (revision == Revision::Newer) {
        auto* newer = controllerGo->AddComponent<newGames::MouseClickInstantiate>();
        // Set through the newer type, before the pointer is kept as the shared base used from here
        // on.
        newer->isCarWashGame = true;
        newer->parentTransform = root;
        c = newer;
    } else {
        c = controllerGo->AddComponent<MouseClickInstantiate>();
    }
    controllerGo->AddComponent<engine::AudioSource>()->playOnAwake = false;
    b.Child(controllerGo, "Secondary")->AddComponent<engine::AudioSource>()->playOnAwake = false;
    // The slots' names do not tell their use here: IceGunSound holds the soap spray and
    // SpatulaSound the water spray.
    c->IceGunSound = art::SoapSpraySound();
    c->SpatulaSound = art::WaterSpraySound();
    c->sprayGunDifference = kSprayOffset;
    c->differenceVector = kSprayOffset;

    Washer washer = MakeWasher(b, root);
    c->IceGun = washer.gun;
    GameObject* soapMist = b.Child(washer.nozzle, "SoapParticlesObj");
    GameObject* waterMist = b.Child(washer.nozzle, "WaterParticlesObj");
    // The cones spray along their forward. This turn points forward along the nozzle's down, which
    // is the lance's direction.
    for (GameObject* holder : {soapMist, waterMist}) holder->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    c->soapParticles1 = Spray(b, soapMist, "SoapMist", false, false);
    c->waterParticles1 = Spray(b, waterMist, "WaterMist", true, false);
    // The game starts with soap. This holder and the water stream stay off until GunChange
    // switches them on.
    waterMist->SetActive(false);
    c->soapParticlesObj = soapMist;
    c->waterParticlesObj = waterMist;
    // The streams hang on the root and not on the washer, because the spray ray sets their world
    // position to the point it hits.
    c->soapParticles = Spray(b, root, "SoapStream", false, true);
    c->waterParticles = Spray(b, root, "WaterStream", true, true);
    c->soapParticles->transform()->SetLocalPosition({0, 10, -20});
    c->waterParticles->transform()->SetLocalPosition({0, 10, -20});
    c->waterParticles->gameObject()->SetActive(false);
    if (revision == Revision::Newer) {
        auto* ray = washer.nozzle->AddComponent<newGames::carPaintingRayCast>();
        // Long enough to cross the car: from the nozzle's depth of about -27.5 the ray reaches
        // about z = 6, just past the ramp's centre.
        ray->rayHittingDistance = 40.f;
        ray->limit = 1.f;
    }

    auto* confetti = parts::MakeParticles(b, root, "EndingParticles",
                                          {.a = Color(1.f, 0.85f, 0.3f),
                                           .b = Color(0.5f, 0.85f, 1.f),
                                           .count = 160,
                                           .speedMin = 25,
                                           .speedMax = 45,
                                           .sizeMin = 1.f,
                                           .sizeMax = 2.f,
                                           .lifeMin = 1.8f,
                                           .lifeMax = 2.8f,
                                           .gravity = 2.f,
                                           .radius = 4,
                                           .shape = engine::ParticleSystemShapeType::Cone,
                                           .angle = 35,
                                           .sprite = art::ConfettiSprite()});
    // Turned so that the cone blows straight up.
    confetti->transform()->SetLocalPositionAndRotation({0, 4, -10}, Quaternion::Euler(-90, 0, 0));
    c->endingParticles = confetti;
    // A second effect, for the car side. Its endingParticles field holds these sparkles, while the
    // controller's field of the same name holds the confetti. The slightly negative gravity lets
    // them drift upwards.
    auto* sparkles = parts::MakeParticles(b, root, "CarSparkles",
                                          {.a = Color(1.f, 1.f, 1.f),
                                           .b = Color(0.8f, 0.95f, 1.f),
                                           .count = 70,
                                           .speedMin = 1,
                                           .speedMax = 4,
                                           .sizeMin = 1.5f,
                                           .sizeMax = 3.5f,
                                           .lifeMin = 0.8f,
                                           .lifeMax = 1.6f,
                                           .gravity = -0.05f,
                                           .radius = 16,
                                           .additive = true,
                                           .sprite = art::SparkleSprite()});
    sparkles->transform()->SetLocalPosition({0, 10, 0});

    // The painters: foam in the soap pass, the rinse that washes foam and dirt off in the water pass.
    auto* soap = b.Child(root, "SoapPainter")->AddComponent<Daubry_ClickToPaint>();
    soap->isNewGame = revision == Revision::Newer;
    // Every layer but the check layer, so a check collider in front of the body does not take the
    // paint meant for it.
    soap->LayerMask = ~(1 << kCheckLayer);
    soap->Brush.shape = art::FoamShape();
    soap->Brush.space = engine::BrushSpace::World;
    // A starting value; CarPaintingCore::Start puts in the size for the car that is washed.
    soap->Brush.size = art::Car(0).soapBrush;
    soap->Brush.color = Color(0.98f, 0.98f, 1.f, 1.f);
    soap->Brush.opacity = 0.9f;
    auto* water = b.Child(root, "WaterPainter")->AddComponent<Daubry_ClickToPaint>();
    water->isNewGame = revision == Revision::Newer;
    water->LayerMask = ~(1 << kCheckLayer);
    water->Brush = engine::PaintBrush::Sphere(3.2f, Color::white);
    // Erasing works on the layer that holds both dirt and foam, so one stroke takes off both and
    // bares the paint below.
    water->Brush.blend = engine::PaintBlend::Erase;
    water->Brush.hardness = 0.45f;
    // Off during the soap pass, or it would erase the foam as it is laid. The gun change switches
    // the soap painter off and this one on.
    water->SetEnabled(false);
    c->scriptObj = soap;
    c->remover = water;

    // The car side.
    GameObject* sideGo = b.Child(root, "CarSide");
    CarPaintingCore* side = nullptr;
    if (revision == Revision::Newer)
        side = sideGo->AddComponent<newGames::carPaintingScript>();
    else
        side = sideGo->AddComponent<carPaintingScript>();
    side->carRamp = ramp;
    side->carParentObj = carParent;
    // Slower than the default of 0.2: a full turn takes 25 seconds.
    side->carRotatingSpeed = 0.04f;
    // Seconds for each half of the gun change, out and in, so the swap takes about two seconds.
    side->time = 1.f;
    side->paintingVarSoap = soap;
    side->endingParticles = sparkles;
    side->yellowPartsIceGun = washer.yellow;
    side->greenPartsIceGun = washer.green;
    side->blueGunMaterial = art::Lit(Color(0.2f, 0.5f, 0.95f), 0.6f);
    side->whiteGunMaterial = art::Lit(Color(0.95f, 0.96f, 0.98f), 0.6f);
    GameObject* cars = b.Child(root, "Cars");
    // The inactive parent keeps the templates from being drawn or hit. The copy on the ramp has
    // another parent and is live.
    cars->SetActive(false);
    // These four lists run in step: entry i of each belongs to car i. A new list per car has to be
    // filled here too.
    for (int i = 0; i < art::kCarCount; ++i) {
        side->myCars.emplace_back(CarTemplate(b, cars, i, revision));
        side->carShinyTexture.push_back(art::ShinyBodyMaterial(i));
        side->brushSizes.push_back(art::Car(i).soapBrush);
        side->carPositions.push_back(Vector3::zero);
    }

    // The screen: the pass's progress, the water-gun button and the vibration switch.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Image* fill = parts::MakeProgressBar(canvas.rect, "FillingBar", ui::At({0.5f, 1}, {0, -125}, {560, 74}),
                                                 Color(0.3f, 0.75f, 1.f));
    side->fillAmountImage = fill;
    // Climbs two levels from the fill to the whole bar, so it depends on how MakeProgressBar nests
    // its parts.
    side->fillingBarObject = fill->transform()->parent()->parent()->gameObject();
    engine::Ref<CarPaintingCore> sideRef(side);
    engine::Ref<GameObject> waterRef;
    auto* waterBtn = parts::MakeIconButton(canvas.rect, "WaterBtn", ui::At({0.5f, 0}, {0, 300}, {240, 240}),
                                           WaterIcon(), {}, "Rinse it!");
    // Must be set before the listener is made, since the lambda copies the reference as it is at
    // that moment.
    waterRef = waterBtn->gameObject();
    waterBtn->onClick.AddPersistentListener([sideRef, waterRef] {
        if (auto* s = sideRef.get()) s->changeMyGun(waterRef.get());
    });
    // Hidden until showWaterBtn turns it on after the soap pass.
    waterBtn->gameObject()->SetActive(false);
    side->waterBtn = waterBtn->gameObject();
    auto* vibrate =
        ui::MakeImage(canvas.rect, "tglVibrate", ui::At({0, 0}, {120, 250}, {130, 130}), art::VibrationIcon());
    kit::KeepAboveBanner(vibrate->rectTransform());
    auto* toggle = vibrate->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = ui::MakeImage(vibrate->transform(), "Off", ui::Fill(), engine::Shapes::Ring(128, 0.12f),
                                    Color(0.9f, 0.2f, 0.3f), false);
    // Stores each change straight away as 1 or 0; the car side reads it back in Start.
    toggle->onValueChanged.AddPersistentListener(
        [](bool on) { engine::PlayerPrefs::SetInt(kit::kVibrationKey, on ? 1 : 0); });
    side->_vibrate = toggle;
    c->_vibrate = toggle;
    return root;
}

// A shiny car under a spray of foam bubbles.
void DrawCarWashIcon(engine::Painter& p) {
    using engine::Paint;
    // Painted from back to front: background, shadow, body, cabin, windows, wheels, bubbles and
    // last the glint on the body.
    kit::IconBackground(p, Color(0.55f, 0.82f, 1.f), Color(0.2f, 0.5f, 0.92f));
    kit::SoftShadow(p, {0.5f, 0.2f}, {0.38f, 0.05f});
    p.RoundedRect({0.5f, 0.33f}, {0.36f, 0.1f}, 0.07f,
                  Paint::Linear({0, 0.43f}, Color(1.f, 0.35f, 0.35f), {0, 0.23f}, Color(0.75f, 0.08f, 0.12f)));
    p.Polygon({{0.28f, 0.42f}, {0.36f, 0.56f}, {0.64f, 0.56f}, {0.74f, 0.42f}},
              Paint::Solid(Color(0.85f, 0.15f, 0.18f)), 0.02f);
    p.Polygon({{0.33f, 0.43f}, {0.39f, 0.53f}, {0.49f, 0.53f}, {0.49f, 0.43f}}, Paint::Solid(Color(0.6f, 0.8f, 0.95f)));
    p.Polygon({{0.52f, 0.43f}, {0.52f, 0.53f}, {0.62f, 0.53f}, {0.69f, 0.43f}}, Paint::Solid(Color(0.6f, 0.8f, 0.95f)));
    for (float x : {0.32f, 0.68f}) {
        p.Circle({x, 0.24f}, 0.075f, Paint::Solid(Color(0.12f, 0.12f, 0.14f)));
        p.Circle({x, 0.24f}, 0.035f, Paint::Solid(Color(0.8f, 0.82f, 0.86f)));
    }
    for (int i = 0; i < 7; ++i) {
        // The sines stand in for chance, so the icon comes out the same each time. Heights stay
        // within 0.62 to 0.74 and radii within 0.04 to 0.06.
        const Vector2 at(0.26f + i * 0.08f, 0.68f + 0.06f * std::sin(i * 1.7f));
        const float r = 0.04f + 0.02f * std::fabs(std::sin(i * 2.3f));
        // The bright centre sits up and to the left by 0.3 of the radius, which makes the bubble
        // look round.
        p.Circle(
            at, r,
            Paint::Radial(at + Vector2(-r * 0.3f, r * 0.3f), r, Color(1, 1, 1, 0.95f), Color(0.85f, 0.93f, 1.f, 0.8f)));
    }
    p.Ellipse({0.38f, 0.38f}, {0.08f, 0.02f}, Paint::Solid(Color(1, 1, 1, 0.55f)));
}

}  // namespace games::cake
