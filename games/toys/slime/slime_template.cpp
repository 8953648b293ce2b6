// The slime toy's tree and designer data: the jelly puddle, seventeen slime kinds with their own
// looks and voices, the button row, the menu with the volume and the ambient mixer, the delayed
// tray, the home-tile icon and the registration.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "games/common/families/soft_toys.h"
#include "games/common/kit.h"
#include "games/common/lighting.h"
#include "games/toys/slime/slime.h"

namespace games::slime {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::RectTransform;
using engine::Shapes;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Builds the toy's object tree from two constant tables and registers the toy with its icon, locks
// and reward hooks. Each row of the first table becomes a slime with its material and two
// synthesised sounds, and each row of the second becomes an ambient sound for the menu. Row order
// matters: a row's index also names its saved unlock key, so inserting or moving a row changes
// what an earned unlock opens. Patterns for the tray, the slime button and the sound row sit under
// an inactive object and are handed to the components by reference.
struct Kind {
    const char* name;
    Color colour;
    // BuildSlime copies these into a Slime, with bounce going to bounceSpeed and elevation to
    // targetElevation. The table rows are positional, so a field added in the middle shifts the
    // meaning of every number after it.
    float bounce, stiffness, pressure, elevation, follow, maxFollow, aoe, sum;
    float voice, wetness;  // squelch pitch and wetness
};

// Runny ones lift far under a finger and ring long; butter ones are stiff and settle fast.
const Kind kKinds[] = {
    {"Strawberry Milk", Color(1.f, 0.55f, 0.7f, 0.62f), 30, 6, 1.0f, 0.032f, 0.00f, 0.00f, 2.0f, 0.10f, 150, 0.75f},
    {"Mint Jelly", Color(0.45f, 0.95f, 0.75f, 0.55f), 38, 5, 1.0f, 0.029f, 0.00f, 0.00f, 2.0f, 0.12f, 170, 0.8f},
    {"Ocean", Color(0.25f, 0.6f, 1.f, 0.5f), 24, 3.5f, 1.1f, 0.038f, 0.05f, 0.02f, 1.8f, 0.10f, 120, 0.95f},
    {"Lemon Butter", Color(1.f, 0.9f, 0.35f, 0.8f), 45, 9, 0.8f, 0.022f, 0.00f, 0.00f, 2.2f, 0.14f, 210, 0.45f},
    {"Grape", Color(0.6f, 0.35f, 0.95f, 0.55f), 30, 5, 1.0f, 0.035f, 0.03f, 0.02f, 2.0f, 0.10f, 135, 0.85f},
    {"Bubblegum", Color(1.f, 0.45f, 0.85f, 0.6f), 34, 4, 1.2f, 0.032f, 0.00f, 0.00f, 1.9f, 0.11f, 190, 0.7f},
    {"Lime Fizz", Color(0.6f, 0.95f, 0.3f, 0.5f), 40, 5, 0.9f, 0.029f, 0.04f, 0.03f, 2.0f, 0.10f, 230, 0.6f},
    {"Peach Cream", Color(1.f, 0.7f, 0.5f, 0.75f), 36, 7, 0.9f, 0.026f, 0.00f, 0.00f, 2.2f, 0.13f, 160, 0.55f},
    {"Galaxy", Color(0.3f, 0.25f, 0.75f, 0.6f), 26, 4, 1.1f, 0.038f, 0.06f, 0.03f, 1.7f, 0.09f, 110, 0.9f},
    {"Honey", Color(1.f, 0.7f, 0.15f, 0.6f), 18, 3, 1.0f, 0.042f, 0.08f, 0.04f, 1.8f, 0.12f, 95, 1.f},
    {"Cotton Candy", Color(0.75f, 0.75f, 1.f, 0.7f), 42, 6, 0.9f, 0.027f, 0.00f, 0.00f, 2.1f, 0.12f, 250, 0.5f},
    {"Blueberry", Color(0.35f, 0.4f, 0.95f, 0.6f), 32, 5, 1.0f, 0.032f, 0.02f, 0.02f, 2.0f, 0.10f, 140, 0.8f},
    {"Cherry Cola", Color(0.85f, 0.12f, 0.25f, 0.6f), 28, 4.5f, 1.1f, 0.035f, 0.03f, 0.02f, 1.9f, 0.10f, 125, 0.9f},
    {"Matcha", Color(0.5f, 0.7f, 0.35f, 0.8f), 44, 8, 0.8f, 0.024f, 0.00f, 0.00f, 2.2f, 0.14f, 180, 0.5f},
    {"Coconut Cloud", Color(0.97f, 0.96f, 0.92f, 0.8f), 40, 7, 0.9f, 0.026f, 0.00f, 0.00f, 2.1f, 0.13f, 200, 0.4f},
    {"Lava", Color(1.f, 0.35f, 0.1f, 0.65f), 20, 3, 1.2f, 0.040f, 0.07f, 0.04f, 1.7f, 0.09f, 100, 0.95f},
    {"Glacier", Color(0.65f, 0.95f, 1.f, 0.45f), 50, 8, 0.8f, 0.024f, 0.00f, 0.00f, 2.3f, 0.15f, 240, 0.6f},
};

const Color kInk(0.16f, 0.12f, 0.2f);

// Draws in units of the sprite's side, back to front: a blurred shadow, the body, then two glints.
// It serves both the real kinds and the grey stand-by picture on the button pattern.
std::shared_ptr<engine::Sprite> BlobIcon(Color c, int size = 128) {
    Painter p(size, size);
    p.UseUnits();
    // The kinds' colours are translucent (Ocean has alpha 0.5), so the icon forces alpha to 1;
    // otherwise the shadow painted first would show through the body.
    Color body(c.r, c.g, c.b, 1.f);
    p.Ellipse({0.5f, 0.42f}, {0.4f, 0.3f}, Paint::Solid(Color(0, 0, 0, 0.18f)), 0, 0.05f, {0, -0.03f});
    p.Ellipse({0.5f, 0.45f}, {0.4f, 0.3f},
              Paint::Radial({0.4f, 0.58f}, 0.5f, Color::Lerp(body, Color::white, 0.55f), body * 0.8f));
    p.Ellipse({0.36f, 0.56f}, {0.1f, 0.05f}, Paint::Solid(Color(1, 1, 1, 0.75f)), -20);
    p.Circle({0.62f, 0.58f}, 0.025f, Paint::Solid(Color(1, 1, 1, 0.6f)));
    return p.ToSprite(static_cast<float>(size));
}

// A puddle of slime: a flat disc raised into a soft dome towards the camera, with a wavy rim.
std::shared_ptr<engine::Mesh> SlimeMesh(float radius) {
    auto mesh = engine::Meshes::Disc(radius, 26);
    auto& v = mesh->verticesMutable();
    for (Vector3& p : v) {
        // Measured before the wave moves the vertex, so r runs from 0 in the middle to 1 on the
        // rim in every direction. The dome height therefore falls to zero along the whole rim,
        // however wavy it is.
        float r = std::sqrt(p.x * p.x + p.y * p.y) / radius;
        float a = std::atan2(p.y, p.x);
        // The angle multipliers must be whole numbers, so that the rim closes where atan2 jumps
        // from pi to -pi. The factor stays within 0.92 and 1.08, which for radius 1.55 puts the
        // rim between about 1.43 and 1.67.
        float wave = 1.f + 0.05f * std::sin(3.f * a + 0.5f) + 0.03f * std::sin(5.f * a + 2.f);
        p.x *= wave, p.y *= wave;
        // Negative z points to the camera. The middle rises to -0.5, and at r = 0.5 the height is
        // -0.5 * 0.75^0.6, about -0.42. The clamp matters on the rim: rounding can push r just
        // over 1, and a fractional power of a negative number is NaN.
        p.z = -0.5f * std::pow(std::max(0.f, 1.f - r * r), 0.6f);
    }
    // The vertices were edited in place, so normals and bounds still describe the flat disc.
    // Without these calls the dome would be lit as flat and its bounds would lack the 0.5 of
    // depth.
    mesh->MarkModified();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Assembles a horizontal slider from plain images: a track, a fill and a round handle, the last
// two each inside an area of their own. It comes back at 0 with no listeners; a caller that wants
// another start value sets it afterwards.
engine::Slider* MakeSlider(TemplateBuilder& b, engine::Transform* parent, const std::string& name,
                           const ui::Place& place, Color fill) {
    GameObject* go = b.Child(parent, name);
    ui::PlaceRect(go, place);
    ui::MakeImage(go, "Track", ui::Fill(), Shapes::RoundedRect(64, 32, 15), Color(0.2f, 0.15f, 0.3f, 0.18f));
    GameObject* area = b.Child(go, "FillArea");
    ui::PlaceRect(area, ui::Fill());
    auto* fillImage = ui::MakeImage(area, "Fill", ui::Fill(), Shapes::RoundedRect(64, 32, 15), fill, false);
    auto* fillRt = fillImage->rectTransform();
    // Anchored to the left edge with no width and full height, which agrees with the value of 0
    // set below.
    fillRt->SetAnchorsPositionAndSize({0, 0}, {0, 1}, {0, 0}, {0, 0});
    GameObject* handleArea = b.Child(go, "HandleArea");
    ui::PlaceRect(handleArea, ui::Fill());
    auto* handle = ui::MakeImage(handleArea, "Handle", ui::Centre({64, 64}), Shapes::Circle(64), Color::white, true);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->fillRect = fillRt;
    slider->handleRect = handle->rectTransform();
    slider->SetValueWithoutNotify(0.f);
    return slider;
}

// Makes a 0.3 s eased move of one coordinate of the anchored position; axis is "x" or "y" and
// completes the property name. Clips are made in pairs with swapped ends, so one starts where the
// other stops and the panel doesn't jump.
std::shared_ptr<engine::AnimationClip> Slide(const char* name, const char* axis, float from, float to) {
    auto clip = engine::AnimationClip::Create(name);
    clip->SetCurve<RectTransform>("", std::string("anchoredPosition.") + axis,
                                  engine::AnimationCurve::EaseInOut(0.f, from, 0.3f, to));
    return clip;
}

// One background noise: its colour, low-pass limit in hertz and loudness shape the sound, and tint
// colours its icon in the menu.
struct Ambient {
    const char* name;
    engine::synth::Noise colour;
    float lowpass, volume;
    Color tint;
};
const Ambient kAmbients[] = {
    {"Rain", engine::synth::Noise::Pink, 5200, 0.35f, Color(0.45f, 0.65f, 0.95f)},
    {"Ocean Waves", engine::synth::Noise::Brown, 900, 0.45f, Color(0.3f, 0.75f, 0.85f)},
    {"Wind", engine::synth::Noise::Pink, 700, 0.35f, Color(0.75f, 0.8f, 0.9f)},
    {"Stream", engine::synth::Noise::White, 2600, 0.22f, Color(0.45f, 0.85f, 0.7f)},
    {"Fireplace", engine::synth::Noise::Brown, 2000, 0.4f, Color(1.f, 0.6f, 0.3f)},
};

// A shaded disc with three white arcs of radius 0.1, 0.19 and 0.28, all opening to the right from
// one centre. Besides the sound rows it also decorates the menu button.
std::shared_ptr<engine::Sprite> AmbientIcon(Color c) {
    Painter p(96, 96);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.44f, Paint::Radial({0.4f, 0.62f}, 0.55f, Color::Lerp(c, Color::white, 0.5f), c));
    for (int i = 0; i < 3; ++i)
        p.Arc({0.42f, 0.5f}, 0.1f + 0.09f * i, 0.035f, -50, 50, Paint::Solid(Color(1, 1, 1, 0.9f)));
    return p.ToSprite(96.f);
}

}  // namespace

// Returns the root of the finished tree. The three components on the root come first because later
// parts are hooked to them: slimes and the button pattern to the manager, audio sources and the
// volume slider to the raycaster, panels and their clips to the controller.
GameObject* BuildSlime(TemplateBuilder& b) {
    GameObject* root = b.Object("Slime");
    auto* manager = root->AddComponent<SlimeManager>();
    auto* controller = root->AddComponent<GameController>();
    auto* input = root->AddComponent<Raycaster>();
    manager->gameController = controller;
    manager->raycaster = input;
    controller->slimeManager = manager;
    kit::Stage stage = kit::MakeStage(
        b, root, {.distance = 9.5f, .top = Color(0.99f, 0.95f, 0.9f), .bottom = Color(0.9f, 0.86f, 0.95f)});
    (void)stage;

    // The jelly, its rest-shape collider and the delayed tray it sits in.
    GameObject* slimeGo = b.Child(root, "SlimeBody");
    slimeGo->transform()->SetLocalPosition({0, 0.45f, 0});
    // The filter and the collider below receive this same mesh, so touches are tested against the
    // shape that is drawn at rest.
    auto mesh = SlimeMesh(1.55f);
    slimeGo->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = slimeGo->AddComponent<engine::MeshRenderer>();
    slimeGo->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    auto* jelly = slimeGo->AddComponent<JellyfierTickle>();
    manager->slime = jelly;
    manager->slimeRenderer = renderer;
    controller->slimeObject = slimeGo;

    GameObject* hidden = b.Child(root, "Templates");
    // Being inactive, this parent keeps the patterns below it out of sight and out of play. It
    // hangs under the root, so the patterns leave together with the toy.
    hidden->SetActive(false);
    GameObject* tray = b.Child(hidden, "SlimeTray");
    tray->transform()->SetLocalPosition({0, 0.45f, 0.12f});
    // The turn points the cylinder's axis at the camera, so a flat face shows. Scaled, the radius
    // is 0.5 * 3.9 = 1.95, wider than the puddle's 1.67 at most, and the thickness is 2 * 0.12 =
    // 0.24. Centred at z 0.12 the tray spans 0 to 0.24, so its front face meets the puddle's rim
    // at z 0.
    tray->transform()->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
    tray->transform()->SetLocalScale({3.9f, 0.12f, 3.9f});
    tray->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Meshes::Cylinder(0.5f, 2.f, 64));
    tray->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        kit::SiliconeMaterial(Color(0.42f, 0.45f, 0.68f), 0.9f));
    auto* delayed = root->AddComponent<EnableObjectOfSlimmy>();
    // This is the pattern, not the tray seen in play; a copy of it appears about 0.1 s after
    // entry.
    delayed->items = tray;

    // Slime kinds and their voices.
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        const Kind& kind = kKinds[k];
        Slime s;
        s.name = kind.name;
        s.icon = BlobIcon(kind.colour);
        s.material = kit::JellyMaterial(kind.colour, 0.95f);
        s.bounceSpeed = kind.bounce, s.stiffness = kind.stiffness;
        s.pressure = kind.pressure, s.targetElevation = kind.elevation, s.follow = kind.follow,
        s.maxFollow = kind.maxFollow;
        s.aoe = kind.aoe, s.sum = kind.sum;
        // Loops are seeded from 100, releases from 200 and the ambient beds from 300. With 17
        // kinds and 5 beds the ranges don't meet, so no two sounds share a seed.
        s.loop = kit::SquelchLoop({.seconds = 1.8f,
                                   .squishes = 7,
                                   .frequency = kind.voice,
                                   .wetness = kind.wetness,
                                   .volume = 0.75f,
                                   .seed = 100u + static_cast<uint32_t>(k)},
                                  std::string("SlimeLoop") + std::to_string(k));
        // The release is a single short squish pitched 1.3 times above the kind's loop: Honey's 95
        // becomes 123.5.
        s.release = engine::synth::Squish({.seconds = 0.3f,
                                           .frequency = kind.voice * 1.3f,
                                           .wetness = kind.wetness,
                                           .volume = 0.7f,
                                           .seed = 200u + static_cast<uint32_t>(k)},
                                          std::string("SlimeRelease") + std::to_string(k));
        // The position in this vector equals the table row. Button k, the key UnlockedSlime
        // followed by k, and SetSlime(k) all mean this entry.
        manager->slimes.push_back(std::move(s));
    }
    // Has to come after the loop, since indexing an empty vector is undefined.
    renderer->SetSharedMaterial(manager->slimes[0].material);  // drawn as the first kind before the manager starts
    for (int i = 0; i < 2; ++i) {
        auto* source = root->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        // The order of the two sources is fixed: index 0 repeats the squelch while a finger is
        // down, index 1 plays the release once. Neither plays on awake, so the toy is silent until
        // touched.
        source->loop = i == 0;
        input->loopReleaseSounds.emplace_back(source);
    }

    // UI: the slime row at the bottom (in a panel the full-screen clips move), the menu and its button.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    RectTransform* gamePanel = ui::MakeRect(canvas.rect, "GamePanel", ui::Fill());
    auto* gameAnim = gamePanel->gameObject()->AddComponent<engine::Animation>();
    // Without this a clip could start on entry and move the panel before anyone pressed the
    // button.
    gameAnim->playAutomatically = false;
    // Windowed lowers the panel by 520 and Fullscreen brings it back to 0. The slime row, centred
    // 250 above the bottom and 230 high, has its top at 365 and ends at -155, below the screen,
    // unless the banner has raised it. The menu and full-screen buttons are children of the same
    // panel and travel with it.
    gameAnim->AddClip(Slide("Windowed", "y", 0.f, -520.f), "Windowed");
    gameAnim->AddClip(Slide("Fullscreen", "y", -520.f, 0.f), "Fullscreen");
    controller->GAME = gameAnim;

    auto* row = ui::MakeImage(gamePanel, "SlimeScrollView", ui::At({0.5f, 0}, {0, 250}, {1040, 230}),
                              Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.6f));
    kit::KeepAboveBanner(row->rectTransform());
    controller->slimeScrollView = row->gameObject();
    RectTransform* viewport = ui::MakeRect(row->transform(), "Viewport", ui::Fill(12));
    // Nearly clear, so the row's own panel shows through; the mask added next clips buttons that
    // scroll past the viewport, which is inset by 12.
    viewport->gameObject()->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.01f);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    RectTransform* content = ui::MakeRect(viewport, "Content", ui::Span({0, 0}, {0, 1}));
    // With the pivot on the left edge, the width below extends to the right and the row starts at
    // the first kind.
    content->SetPivot({0, 0.5f});
    // Only the width is set; the height follows the viewport through the anchors. Seventeen
    // buttons of 180 take 3060, which leaves 440 for the gaps, so added kinds need this number
    // checked.
    content->SetSizeDelta({3500, 0});
    auto* scroll = row->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    manager->slimeContentParent = content->gameObject();

    // The slime button template: icon, vip badge, selection ring, then the lock marker (child 3).
    auto* buttonTemplate = ui::MakeButton(hidden, "SlimeButton", ui::At({0, 0.5f}, {0, 0}, {180, 180}),
                                          Shapes::RoundedRect(128, 128, 40), Color::white, {});
    auto* bt = buttonTemplate->transform();
    auto* slimeButton = buttonTemplate->gameObject()->AddComponent<SlimeButton>();
    slimeButton->slimeImage =
        ui::MakeImage(bt, "Icon", ui::Centre({150, 150}), BlobIcon(Color(0.8f, 0.8f, 0.8f, 1)), Color::white, false);
    slimeButton->vipButton =
        ui::MakeImage(bt, "Vip", ui::At({1, 1}, {-30, -30}, {56, 56}), kit::AdBadgeSprite(), Color::white, false)
            ->gameObject();
    // Ring and lock marker both start hidden, but inactive children still count in the child
    // order. A new child must go after the marker, or the marker is no longer child 3.
    ui::MakeImage(bt, "Ring", ui::Centre({184, 184}), Shapes::Ring(128, 0.07f), Color(1.f, 0.45f, 0.7f), false)
        ->gameObject()
        ->SetActive(false);
    kit::MakeLockMarker(bt, {180, 180}, {})->gameObject()->SetActive(false);
    manager->slimeButtonPrefab = buttonTemplate->gameObject();

    // The button callbacks hold this handle instead of a raw pointer and test it on each press, so
    // a press after the controller is gone does nothing.
    engine::Ref<GameController> ref(controller);
    ui::MakeButton(gamePanel, "MenuButton", ui::At({1, 1}, {-110, -300}, {130, 130}), Shapes::Circle(128),
                   Color(1, 1, 1, 0.9f), [ref] {
                       if (auto* c = ref.get()) c->ShowMenu();
                   });
    // Finds the button just made by its name, so the two strings must change together.
    auto* notes = ui::MakeImage(gamePanel->Find("MenuButton"), "Notes", ui::Centre({80, 80}),
                                AmbientIcon(Color(1.f, 0.5f, 0.75f)), Color::white, false);
    (void)notes;
    auto* full = ui::MakeButton(gamePanel, "FullscreenButton", ui::At({0, 1}, {110, -300}, {130, 130}),
                                Shapes::Circle(128), Color(1, 1, 1, 0.9f), [ref] {
                                    if (auto* c = ref.get()) c->FullscreenButton();
                                });
    ui::MakeImage(full->transform(), "Frame", ui::Centre({70, 70}), Shapes::Ring(128, 0.14f), Color(0.5f, 0.4f, 0.7f),
                  false);

    // The menu: slides in from the right; the slime's volume, then one row per ambient sound.
    RectTransform* menu = ui::MakeRect(canvas.rect, "Menu", ui::Centre({940, 1340}, {1100, -60}));
    auto* menuBack = menu->gameObject()->AddComponent<engine::Image>();
    menuBack->sprite = Shapes::RoundedRect(128, 128, 40);
    menuBack->color = Color(1.f, 0.98f, 1.f, 0.97f);
    auto* menuAnim = menu->gameObject()->AddComponent<engine::Animation>();
    menuAnim->playAutomatically = false;
    menuAnim->AddClip(Slide("Open", "x", 1100.f, 0.f), "Open");
    menuAnim->AddClip(Slide("Close", "x", 0.f, 1100.f), "Close");
    controller->MENU = menuAnim;
    controller->unlockButtonPanel = menu->gameObject();
    ui::MakeLabel(menu, "Title", ui::At({0.5f, 1}, {0, -80}, {700, 90}), "Sounds", 64,
                  {.color = kInk, .fontStyle = engine::FontStyle::Bold});
    ui::MakeButton(menu, "MenuClose", ui::At({1, 1}, {-80, -80}, {100, 100}), Shapes::Circle(128),
                   Color(1.f, 0.5f, 0.7f), [ref] {
                       if (auto* c = ref.get()) c->ShowGameFromMenu();
                   });
    ui::MakeLabel(menu, "SlimeVolumeLabel", ui::At({0.5f, 1}, {-260, -200}, {300, 70}), "Slime", 44, {.color = kInk});
    auto* volume =
        MakeSlider(b, menu, "SlimeVolume", ui::At({0.5f, 1}, {110, -200}, {520, 40}), Color(1.f, 0.5f, 0.72f));
    // Full volume is set before the listener exists and without notifying, so building the menu
    // doesn't run ChangeSlimeVolume.
    volume->SetValueWithoutNotify(1.f);
    input->slimeSoundSlider = volume;
    engine::Ref<Raycaster> inputRef(input);
    // The new value is dropped here because ChangeSlimeVolume takes no argument; the raycaster was
    // given the slider itself above.
    volume->onValueChanged.AddPersistentListener([inputRef](float) {
        if (auto* r = inputRef.get()) r->ChangeSlimeVolume();
    });

    RectTransform* rows = ui::MakeRect(menu, "SoundRows", ui::At({0.5f, 1}, {0, -290}, {860, 1000}));
    // Hung by its top edge, so rows are laid out downwards. Five rows of 160 need 800 of the 1000
    // available, before any spacing.
    rows->SetPivot({0.5f, 1});
    auto* mixer = b.Child(root, "AmbientMixer")->AddComponent<AmbientManager>();
    controller->soundsManager = mixer;
    mixer->soundsParentContent = rows->gameObject();
    for (size_t i = 0; i < std::size(kAmbients); ++i) {
        const Ambient& a = kAmbients[i];
        // Clip, name and sprite are pushed together once per sound, so index i means the same
        // sound in all three vectors. It is also the number in that sound's unlock key.
        mixer->clips.push_back(engine::synth::NoiseBed({.color = a.colour,
                                                        .seconds = 4.f,
                                                        .volume = a.volume,
                                                        .lowpassHz = a.lowpass,
                                                        .seed = 300u + static_cast<uint32_t>(i)},
                                                       std::string("Ambient") + a.name));
        mixer->clipsNames.push_back(a.name);
        mixer->soundSprites.push_back(AmbientIcon(a.tint));
    }
    // The row template: a wide card (its sprite's shape sets the row's height), icon, name, slider, access button.
    Painter card(640, 120);
    // One unit is the card's width, so vertical pixels are divided by 640 too. The half height
    // 55/640 on a card 120 high leaves a margin of 5 pixels above and below.
    card.UseUnits();
    card.RoundedRect({0.5f, 60.f / 640}, {0.49f, 55.f / 640}, 0.04f, Paint::Solid(Color(0.96f, 0.93f, 1.f)));
    // At width 860 the sprite's 640 by 120 shape gives a height of about 161, in line with the 160
    // asked for here.
    auto* rowImage = ui::MakeImage(hidden, "SoundRow", ui::At({0.5f, 1}, {0, 0}, {860, 160}), card.ToSprite(100.f),
                                   Color::white, false);
    rowImage->rectTransform()->SetPivot({0.5f, 1});
    auto* container = rowImage->gameObject()->AddComponent<SoundContainer>();
    container->soundImage = ui::MakeImage(rowImage->transform(), "Icon", ui::At({0, 0.5f}, {85, 0}, {110, 110}),
                                          AmbientIcon(Color::gray), Color::white, false);
    container->soundNameText = ui::MakeLabel(rowImage->transform(), "Name", ui::At({0, 0.5f}, {310, 28}, {300, 60}), "",
                                             40, {.color = kInk, .alignment = engine::TextAnchor::MiddleLeft});
    container->volumeSlider = MakeSlider(b, rowImage->transform(), "Volume", ui::At({0, 0.5f}, {470, -30}, {560, 34}),
                                         Color(0.5f, 0.6f, 1.f));
    // Fills the row and is made after the slider, so while it shows it lies on top, dims the row
    // and takes the presses meant for the slider.
    auto* access = ui::MakeButton(rowImage->transform(), "Access", ui::Fill(), Shapes::RoundedRect(64, 64, 20),
                                  Color(0.15f, 0.1f, 0.25f, 0.55f), {});
    ui::MakeImage(access->transform(), "Lock", ui::At({1, 0.5f}, {-90, 0}, {90, 90}), kit::LockSprite(), Color::white,
                  false);
    ui::MakeImage(access->transform(), "Badge", ui::At({1, 0.5f}, {-40, -30}, {50, 50}), kit::AdBadgeSprite(),
                  Color::white, false);
    container->vipAccessButton = access->gameObject();
    mixer->soundContainerPrefab = rowImage->gameObject();
    return root;
}

namespace {

// A glossy pink slime puddle dented by a fingertip, on a soft lilac tile.
void DrawIcon(Painter& p) {
    // Painted back to front, so each shape covers part of the one before it: background, shadow,
    // puddle, dent, glint and finally the finger.
    kit::IconBackground(p, Color(1.f, 0.9f, 0.95f), Color(0.78f, 0.72f, 0.98f));
    Color pink(1.f, 0.45f, 0.72f);
    kit::SoftShadow(p, {0.5f, 0.3f}, {0.38f, 0.1f});
    p.Ellipse({0.5f, 0.42f}, {0.38f, 0.24f},
              Paint::Radial({0.4f, 0.52f}, 0.45f, Color::Lerp(pink, Color::white, 0.5f), pink * 0.8f));
    // The dent reverses the puddle's shading, dark in the middle and light at the edge, which
    // makes it read as a hollow.
    p.Ellipse({0.58f, 0.44f}, {0.1f, 0.06f},
              Paint::Radial({0.6f, 0.42f}, 0.12f, pink * 0.7f, Color::Lerp(pink, Color::white, 0.2f)));
    p.Ellipse({0.33f, 0.5f}, {0.09f, 0.035f}, Paint::Solid(Color(1, 1, 1, 0.75f)), -15);
    p.RoundedRect({0.66f, 0.64f}, {0.06f, 0.16f}, 0.06f,
                  Paint::Linear({0.6f, 0.5f}, Color(1.f, 0.82f, 0.72f), {0.72f, 0.8f}, Color(0.95f, 0.7f, 0.6f)), -25);
}

// Makes one hook per ambient sound, keyed by the unlock prefix and the table index, so the fourth
// sound, Fireplace's neighbour Stream, has key number 3.
std::vector<kit::RewardHook> AmbientRewards() {
    std::vector<kit::RewardHook> hooks;
    for (size_t i = 0; i < std::size(kAmbients); ++i)
        hooks.push_back({AmbientManager::kUnlockPrefix + std::to_string(i), [i] {
                             // The manager is looked up when the reward arrives, because the hooks
                             // are made at registration, when no toy need be open. If the toy is
                             // closed the hook does nothing, and the row can only open from its
                             // saved key on a later visit.
                             auto* m = SlimeManager::ins.get();
                             auto* c = m ? m->gameController.get() : nullptr;
                             if (c && c->soundsManager) c->soundsManager->UnlockSound(static_cast<int>(i));
                         }});
    return hooks;
}

}  // namespace

// The reward range 1 to 16 covers every slime but the first and has to follow the length of the
// kinds table. The button list is asked for live and is null while the toy is closed.
PLENIVO_GAME({
    .name = "Slime",
    .build = BuildSlime,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
    .locks = {.table = SlimeManager::kLocks,
              .rewards = {1, 16},
              .liveButtons = []() -> const kit::Buttons* {
                  auto* m = SlimeManager::ins.get();
                  return m ? &m->slimesButton : nullptr;
              }},
    .rewards = AmbientRewards(),
});

}  // namespace games::slime
