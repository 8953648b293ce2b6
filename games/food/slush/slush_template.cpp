// Slush machine: the shop's tree with its designer data (the perspective camera, the three machines
// with their tanks, streams and handles, the glass and its three places, the order book, the result
// badges, the reset button, the particle pool and the sounds), its home-tile icon and its registration.
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/material.h"
#include "games/common/designer_behaviours.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/food/slush/slush.h"
#include "games/food/slush/slush_art.h"

namespace games::slush {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

constexpr float kMachineX = 3.05f;
constexpr float kMachineY = 0.9f;
constexpr float kMachineZ = 18.6f;
constexpr float kGlassY = -4.3f;
constexpr float kGlassZ = 18.3f;
const Vector2 kCupSize{2.1f, 2.73f};
constexpr float kBookZ = 18.08f;  // the order book's depth in front of the camera

// A sprite drawn with our slush shader, with the controller that feeds it.
SlushFillShaderController* SlushSprite(const std::string& name, engine::Transform* parent, Vector3 at, Vector2 size,
                                       std::shared_ptr<engine::Sprite> mask, int order, float level) {
    auto* r = kit::MakeSprite(name, parent, at, size, std::move(mask), Color::white, order);
    r->SetSharedMaterial(engine::Material::Create(kSlushShader));
    auto* c = r->gameObject()->AddComponent<SlushFillShaderController>();
    c->fillLevel = level;
    return c;
}

engine::BoxCollider* Box(GameObject* go, Vector3 size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

SlushMachine* BuildMachine(GameObject* root, int index) {
    auto* go = GameObject::Create("SlushMachine" + std::to_string(index), root->transform());
    go->transform()->SetLocalPosition({(index - 1) * kMachineX, kMachineY, kMachineZ});
    auto* machine = go->AddComponent<SlushMachine>();
    auto* visual = GameObject::Create("Visual", go->transform());
    auto* v = visual->transform();
    kit::MakeSprite("TankBack", v, {0, 1.62f, 0}, {2.5f, 2.875f}, art::TankBack(), Color::white, 1);
    auto* tank = SlushSprite("TankSlush", v, {0, 1.62f, 0}, {2.5f, 2.875f}, art::TankMask(), 2, 1.f);
    tank->topWave = 0.03f;
    tank->dripIntensity = 0.8f;
    kit::MakeSprite("TankFront", v, {0, 1.62f, 0}, {2.5f, 2.875f}, art::TankFront(), Color::white, 3);
    kit::MakeSprite("Body", v, {0, -0.95f, 0}, {2.75f, 2.625f}, art::MachineBody(), Color::white, 4);
    // Icons are one unit across; the game sets the picture.
    machine->flavorIcon =
        kit::MakeSprite("FlavorIcon", v, {0, -0.9f, -0.01f}, {1.15f, 1.15f}, nullptr, Color::white, 5);
    machine->flavorIcon->transform()->SetLocalScale({1.15f, 1.15f, 1});
    kit::MakeSprite("Spout", v, {0, -2.55f, 0}, {0.56f, 0.7f}, art::Spout(), Color::white, 4);
    auto* stream = GameObject::Create("Stream", v);
    stream->transform()->SetLocalPosition({0, -2.85f, -0.05f});
    machine->fluidSource = stream->AddComponent<FluidSource>();
    machine->fluidSource->ParticleForce = {0, -110};
    machine->slushStreamRenderer = tank->GetComponent<engine::Renderer>();
    machine->machineVisualTransform = v;
    machine->machineAudioSource = kit::AddSound(go, art::MachineHum(), {.volume = 0.6f, .loop = true});
    // The lever on the body's side: what the player taps.
    auto* handle = GameObject::Create("Handle", go->transform());
    handle->transform()->SetLocalPosition({1.02f, -0.35f, -0.1f});
    kit::MakeSprite("Lever", handle->transform(), {0, 0, 0}, {0.45f, 1.0f}, art::Handle(), Color::white, 6);
    machine->handleCollider = Box(handle, {0.9f, 1.6f, 0.4f});
    return machine;
}

GameObject* BuildParticle(GameObject* parent) {
    auto* go = GameObject::Create("FluidParticle", parent->transform());
    go->SetActive(false);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(1.f);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.3f);
    auto* particle = go->AddComponent<FluidParticle>();
    particle->rb = body;
    auto* image =
        kit::MakeSprite("CurrentImage", go->transform(), {0, 0, 0}, {1.f, 1.f}, art::Blob(), Color::white, 11);
    image->SetSharedMaterial(engine::Material::Create(kSlushShader));
    particle->CurrentImage = image->gameObject();
    particle->_spriteRenderer = image;
    return go;
}

GameObject* Build(engine::TemplateBuilder& b) {
    RegisterSlushShader();
    auto* root = b.Object("SlushMachine");
    auto* t = root->transform();

    auto* camGo = GameObject::Create("Main Camera", t);
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 50.f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 100.f;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.95f, 0.8f, 0.86f);
    cam->depth = 1;

    auto* fit = root->AddComponent<shell::PerspectiveResolutionHandler>();
    fit->mainCamera = cam;
    fit->backgroundSprite =
        kit::MakeSprite("Background", t, {0, 0, 20}, {10.5f, 18.65f}, art::Shop(), Color::white, -20);

    auto* pool = GameObject::Create("FluidParticlePool", t);
    auto* poolBehaviour = pool->AddComponent<FluidParticlePool>();
    poolBehaviour->particlePrefab = BuildParticle(pool);

    auto* manager = root->AddComponent<GM_SlushGame>();
    for (int f = 0; f < kFlavorCount; ++f) {
        const auto flavor = static_cast<SlushFlavor>(f);
        manager->allFlavors.push_back({flavor, art::FlavorColor(flavor), art::FlavorIcon(flavor)});
    }
    auto* particles = GameObject::Create("Particles", t);
    for (int i = 0; i < 3; ++i) {
        SlushMachine* m = BuildMachine(root, i);
        m->fluidSource->ParticleParent = particles->transform();
        manager->slushMachines.push_back(m);
        auto* place = GameObject::Create("GlassPosition" + std::to_string(i), t);
        place->transform()->SetLocalPosition({(i - 1) * kMachineX, kGlassY, kGlassZ});
        manager->glassPositions.push_back(place->transform());
    }

    // The glass: its clear cup around our slush, the straw, and what the stream lands on.
    auto* glass = GameObject::Create("Glass", t);
    glass->transform()->SetLocalPosition({0, kGlassY, kGlassZ});
    manager->glassTransform = glass->transform();
    manager->glassCollider = Box(glass, {kCupSize.x, kCupSize.y, 0.5f});
    auto* straw =
        kit::MakeSprite("Straw", glass->transform(), {0.35f, 1.25f, 0}, {0.2f, 3.2f}, art::Straw(), Color::white, 11);
    straw->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -12));
    manager->Straw = straw->gameObject();
    kit::MakeSprite("CupBack", glass->transform(), {0, 0, 0}, kCupSize, art::CupBack(), Color::white, 10);
    auto* slush = SlushSprite("GlassSlush", glass->transform(), {0, 0, 0}, kCupSize, art::CupMask(), 11, 0.f);
    // The levels after each pour, as shares of the cup's height, are where the layers meet.
    slush->layerTops = {0.197f, 0.347f, 0.52f, 0.701f, 0.839f, 1.f};
    slush->topWave = 0.04f;
    manager->slushRenderer = slush->GetComponent<engine::Renderer>();
    manager->slushFillShader = slush;
    kit::MakeSprite("CupFront", glass->transform(), {0, 0, -0.01f}, kCupSize, art::CupFront(), Color::white, 12);
    auto* frame = GameObject::Create("FluidFrame", glass->transform());
    frame->transform()->SetLocalScale({0.75f, 0.75f, 1});
    auto* bottom = GameObject::Create(FluidParticle::kCupBottom, frame->transform());
    bottom->transform()->SetLocalPosition({0, manager->fluidColliderYPositions[0], 0});
    bottom->AddComponent<engine::BoxCollider2D>()->SetSize({2.2f, 0.25f});
    manager->glassFluidCollider = bottom->transform();

    // The order book and the shade behind it when it is open.
    auto* dim = kit::MakeSprite("OrderBookBg", t, {0, 0, 18.2f}, {12, 21}, art::Dim(), Color(1, 1, 1, 0), 19);
    Box(dim->gameObject(), {1, 1, 0.1f});  // in the sprite's own units: the scale makes it the whole view
    auto* bookGo = GameObject::Create("OrderBook", t);
    auto* book = bookGo->AddComponent<OrderBookController>();
    // Closed, it lies tilted at the bottom left, clear of the glass; the screen fit lifts it above the
    // banner on a short screen.
    book->closedPosition = {-3.2f, -6.85f, kBookZ};
    bookGo->transform()->SetLocalPosition(book->closedPosition);
    bookGo->transform()->SetLocalEulerAngles(book->closedRotation);
    bookGo->AddComponent<engine::Animator>();
    Box(bookGo, {2.4f, 3.0f, 0.2f});
    book->OrderBookBg = dim;
    // The clipboard is the book's own picture (2.4 by 3 units at its own scale), so the fit moves the
    // whole book, icons and all, and the book's open and closed scales stay its own.
    auto* page = bookGo->AddComponent<engine::SpriteRenderer>();
    page->SetSprite(art::BookPage());
    page->sortingOrder = 20;
    fit->spritesToAdjust = {page};
    for (int i = 0; i < GM_SlushGame::kPours; ++i) {
        auto* icon = kit::MakeSprite("OrderIcon" + std::to_string(i), bookGo->transform(),
                                     {-0.6f + 0.5f * (i % 2), 0.9f - 0.6f * (i / 2), -0.01f}, {0.46f, 0.46f}, nullptr,
                                     Color::white, 21);
        icon->transform()->SetLocalScale({0.46f, 0.46f, 1});
        manager->flavorIconsUI.push_back(icon);
    }
    // The pictured glass: six bands from the bottom up inside its outline.
    const Vector3 pictured{0.55f, 0.05f, -0.01f};
    const Vector2 picturedSize{0.95f, 1.235f};
    for (int i = 0; i < GM_SlushGame::kPours; ++i) {
        const float y = pictured.y - picturedSize.y * 0.5f + picturedSize.y * (0.06f + 0.145f * (i + 0.5f));
        const float width = picturedSize.x * (0.62f + 0.24f * (0.06f + 0.145f * (i + 0.5f)));
        auto* layer = kit::MakeSprite("OrderLayer" + std::to_string(i), bookGo->transform(), {pictured.x, y, -0.01f},
                                      {width, picturedSize.y * 0.16f}, art::BookLayer(), Color::white, 21);
        manager->glassLayersUI.push_back(layer);
    }
    kit::MakeSprite("OrderGlass", bookGo->transform(), {pictured.x, pictured.y, -0.02f}, picturedSize, art::BookGlass(),
                    Color::white, 22);
    manager->orderBookController = book;
    manager->orderBookClickAudioSource = kit::AddSound(bookGo, art::PageFlip(), {.volume = 0.7f});
    manager->sipSoundAudioSource = kit::AddSound(glass, art::Sip(), {.volume = 0.8f});

    // The result badges.
    for (bool right : {true, false}) {
        auto* badge = kit::MakeSprite(right ? "CompleteSprite" : "FailedSprite", t, {0, 1.2f, 17.5f}, {3.6f, 3.6f},
                                      art::Badge(right), Color(1, 1, 1, 0), 40);
        badge->gameObject()->SetActive(false);
        (right ? manager->CompleteSprite : manager->FailedSprite) = badge->gameObject();
    }

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* reset =
        ui::MakeButton(canvas.rect, "ResetButton", kit::kVibrationTogglePlace, art::ResetIcon(), Color::white, [] {
            if (auto* game = GM_SlushGame::Instance.get()) game->ResetUIButtonFn();
        });
    manager->resetUIButton = reset->gameObject();

    // The play area the screen fit keeps the book inside: clear of the screen's sides, of the bar and
    // buttons at the top and of the banner at the bottom, on a canvas at the book's depth.
    auto* fitCanvasGo = GameObject::Create("PlayAreaCanvas", t);
    ui::PlaceRect(fitCanvasGo, ui::Fill());
    auto* fitCanvas = fitCanvasGo->AddComponent<engine::Canvas>();
    fitCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    fitCanvas->worldCamera = cam;
    fitCanvas->planeDistance = kBookZ;
    auto* scaler = fitCanvasGo->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    fit->uiBorderReference = ui::MakeRect(fitCanvasGo, "PlayArea", ui::Span({0, 0}, {1, 1}, {30, 150}, {-30, -300}));
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Slush Machine",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::slush
