// The colour spinner's tree and its designer data: a white spinner of seven designs on a light
// studio backdrop, its centre cap to hold it by, the bearing hum, and a palette of eight colours
// with the picker that slides along it.
#include <cmath>
#include <string>

#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"
#include "games/toys/colorspinner/colorspinner.h"

namespace games::colorspinner {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Half the height the camera shows, in world units: 8 gives a view 16 units high and, on a 9:16
// screen, 9 wide. The backdrop's pixel density is worked out from it too.
constexpr float kOrthoSize = 8.f;
constexpr float kDiameter = 7.2f;
constexpr float kSpinnerY = 1.5f;
constexpr float kPaletteY = -3.7f;
// Distance between swatch centres. Eight of them centred on zero run from -3.325 to 3.325, which
// fits the 9 unit view and the 8.2 unit bar.
constexpr float kSwatchStep = 0.95f;
// Left to right order on the palette. The icon picks from it by index, so reordering the entries
// recolours the icon as well.
const Color kSwatches[8] = {Color(0.92f, 0.2f, 0.22f), Color(1.f, 0.55f, 0.12f),  Color(1.f, 0.85f, 0.15f),
                            Color(0.3f, 0.78f, 0.3f),  Color(0.1f, 0.72f, 0.72f), Color(0.2f, 0.45f, 0.95f),
                            Color(0.6f, 0.3f, 0.9f),   Color(0.98f, 0.45f, 0.7f)};

// Light oval glow falling off to a greyer edge. Distances are scaled by 110 and 150 pixels, so the
// corner at (0, 0) comes to about 1.5 and is clamped to the outer colour. At 320 / 16 = 20 pixels
// per unit the texture measures 9 by 16 units.
std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("colorspinner/backdrop", [] {
        const int w = 180, h = 320;
        auto tex = kit::PaintTexture(w, h, [](float x, float y) {
            float dx = (x - 90) / 110.f, dy = (y - 190) / 150.f;
            return Color::Lerp(Color(0.95f, 0.96f, 0.99f), Color(0.72f, 0.76f, 0.86f),
                               std::min(1.f, std::sqrt(dx * dx + dy * dy)));
        });
        return engine::Sprite::Create(tex, h / (2.f * kOrthoSize));
    });
}

// The 512 pixels are spread over 8.2 units, the same width as the palette's box collider. The
// light bar is 80 pixels high, about 1.28 units, close to the collider's 1.3; the soft shadow
// below it lies partly outside.
std::shared_ptr<engine::Sprite> PaletteSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("colorspinner/palette", [] {
        engine::Painter p(512, 96);
        p.UsePixels();
        p.RoundedRect({256, 44}, {250, 40}, 40, Paint::Solid({0, 0, 0, 0.2f}), 0, 8);
        p.RoundedRect({256, 50}, {248, 40}, 40,
                      Paint::Linear({0, 90}, Color(1, 1, 1, 0.95f), {0, 10}, Color(0.88f, 0.9f, 0.95f, 0.95f)));
        return p.ToSprite(512.f / 8.2f);
    });
}

std::shared_ptr<engine::Sprite> SwatchSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("colorspinner/swatch", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, Paint::Radial({0.4f, 0.62f}, 0.6f, Color::white, Color(0.82f, 0.82f, 0.84f)));
        p.Ellipse({0.38f, 0.66f}, {0.14f, 0.08f}, Paint::Solid({1, 1, 1, 0.5f}), 30.f);
        return p.ToSprite(96.f / 0.7f);
    });
}

// The picker: a white ring with a pointer, its middle showing the picked colour.
std::shared_ptr<engine::Sprite> PickerRingSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("colorspinner/picker", [] {
        engine::Painter p(128, 160);
        p.UseUnits();
        p.Circle({0.5f, 0.72f}, 0.44f, Paint::Solid({0, 0, 0, 0.3f}), 0.05f, {0.01f, -0.02f});
        p.Polygon({{0.4f, 0.32f}, {0.6f, 0.32f}, {0.5f, 0.12f}}, Paint::Solid(Color::white), 0.02f);
        p.Ring({0.5f, 0.72f}, 0.38f, 0.1f, Paint::Solid(Color::white));
        p.Ring({0.5f, 0.72f}, 0.42f, 0.02f, Paint::Solid({0.6f, 0.62f, 0.7f, 1}));
        // The pivot sits low, by the pointer's lower end, so the object's position marks the spot
        // being pointed at and the ring stands above it.
        return p.ToSprite(128.f / 1.f, {0.5f, 0.1f});
    });
}

}  // namespace

// Builds the whole tree and hands each component the others it works with, so the fields set here
// are the only wiring between spinner, cap, palette and picker. Returns the root.
GameObject* BuildColorSpinner(TemplateBuilder& b) {
    GameObject* root = b.Object("ColorSpinner");
    kit::MakeCamera(root, kOrthoSize, Color(0.8f, 0.83f, 0.9f));
    auto* bg = kit::MakeSprite("Backdrop", root->transform(), {0, 0, 10},
                               {kOrthoSize * 2.f * 9.f / 16.f, kOrthoSize * 2.f}, Backdrop(), Color::white, -100);
    // Stretches the 9 by 16 picture to 18 by 17.6 units, so that a view wider than 9:16 still has
    // backdrop at its sides.
    bg->transform()->SetLocalScale({2.f, 1.1f, 1.f});

    GameObject* spinnerGo = b.Child(root, "Spinner");
    spinnerGo->transform()->SetLocalPosition({0, kSpinnerY, 0});
    auto* sr = spinnerGo->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 10;
    // The radius is 3.312, a little inside the sprite's 3.6, so a touch at the outermost edge does
    // not grab the spinner.
    spinnerGo->AddComponent<engine::CircleCollider2D>()->SetRadius(kDiameter * 0.46f);
    auto* spin = spinnerGo->AddComponent<FidgetSpinObject>();
    // Both lists are filled in one pass, because index d has to mean the same design in each: the
    // body and its bearings are changed together.
    for (int d = 0; d < 7; ++d) {
        spin->Spinners.push_back(spinners::DesignBodySprite(d, kDiameter));
        spin->bearingDesigns.push_back(spinners::DesignBearingsSprite(d, kDiameter));
    }
    sr->SetSprite(spin->Spinners[0]);
    spin->CSpinner = sr;
    // A child of the spinner, so it turns along, but with its own renderer: the picked colour
    // tints the body and leaves the bearings as painted. Order 11 puts them over the body (10) and
    // under the cap (12).
    GameObject* bearings = b.Child(spinnerGo, "Bearings");
    auto* bearingsSr = bearings->AddComponent<engine::SpriteRenderer>();
    bearingsSr->SetSprite(spin->bearingDesigns[0]);
    bearingsSr->sortingOrder = 11;
    spin->bearings = bearingsSr;
    spin->glPlFltDeltaLimit = 30.f;
    spin->glPlFltDeltaReduce = 0.3f;
    spin->_forceSpin = true;
    // Starts silent and looping; the spin component raises and lowers volume and pitch with the
    // speed.
    auto* hum = kit::AddSound(spinnerGo, spinners::HumClip(), {.volume = 0.f, .loop = true});
    spin->_fidgetSound = hum;

    // Hangs on the root and not on the spinner, so it stays still while the body turns. Its z of
    // -0.1 puts it in front, so a press within 0.5 of the centre meets the cap's collider before
    // the body's.
    GameObject* cap = b.Child(root, "Cap");
    cap->transform()->SetLocalPosition({0, kSpinnerY, -0.1f});
    auto* capSr = cap->AddComponent<engine::SpriteRenderer>();
    capSr->SetSprite(spinners::CapSprite(Color(0.85f, 0.86f, 0.9f), 1.f));
    capSr->sortingOrder = 12;
    cap->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    cap->AddComponent<FidgetSpinnerPhysics>()->so = spin;
    // Only the body's renderer is handed over, so this is the one sprite of the spinner that takes
    // the colour.
    root->AddComponent<FidgetColorManager>()->FS = sr;

    // The palette: swatches the picker's trigger meets (out of the pointer's way), under a bar the
    // finger slides the picker along.
    GameObject* palette = b.Child(root, "Palette");
    palette->transform()->SetLocalPosition({0, kPaletteY, 0});
    auto* barSr = palette->AddComponent<engine::SpriteRenderer>();
    barSr->SetSprite(PaletteSprite());
    barSr->sortingOrder = 20;
    // The bar's collider is what the finger touches, and PaletteSlider sits on the same object to
    // receive the drag.
    palette->AddComponent<engine::BoxCollider2D>()->SetSize({8.2f, 1.3f});
    for (int i = 0; i < 8; ++i) {
        // All eight share this exact name, and the picker goes by it: an object named "color" is
        // ignored. Renaming the swatches would stop the picking.
        GameObject* swatch = b.Child(palette, "Color");
        swatch->SetLayer(2);  // Ignore Raycast
        // Centres the row: i = 0 lands at -3.325 and i = 7 at 3.325.
        swatch->transform()->SetLocalPosition({(i - 3.5f) * kSwatchStep, 0, -0.05f});
        auto* ssr = swatch->AddComponent<engine::SpriteRenderer>();
        ssr->SetSprite(SwatchSprite());
        ssr->color = kSwatches[i];
        ssr->sortingOrder = 21;
        auto* col = swatch->AddComponent<engine::CircleCollider2D>();
        // Together with the picker tip's 0.12 this reaches 0.42, less than half of the 0.95 step,
        // so the tip never touches two swatches at once and the picked colour is unambiguous.
        col->SetRadius(0.3f);
        col->SetIsTrigger(true);
    }
    GameObject* picker = b.Child(root, "Picker");
    // On the same layer as the swatches, so the picker does not block the bar beneath it when the
    // finger presses there.
    picker->SetLayer(2);
    // Level with the swatches and right on the first one, so the first trigger contact already
    // picks a colour without any touch.
    picker->transform()->SetLocalPosition({-3.5f * kSwatchStep, kPaletteY, -0.2f});
    // Trigger contacts need a body on one side, and the swatches have none. Kinematic keeps
    // gravity from pulling the picker down while the slider sets its place.
    auto* body = picker->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* tip = picker->AddComponent<engine::CircleCollider2D>();
    tip->SetRadius(0.12f);
    tip->SetIsTrigger(true);
    auto* chooser = picker->AddComponent<kit::_myColorPicker>();
    GameObject* ring = b.Child(picker, "Ring");
    ring->transform()->SetLocalPosition({0, 0.1f, 0});
    auto* ringSr = ring->AddComponent<engine::SpriteRenderer>();
    ringSr->SetSprite(PickerRingSprite());
    ringSr->sortingOrder = 30;
    // The disc of 0.62 lies under the ring (29 against 30), which covers its edge. It is white
    // until the first pick colours it through txtColor.
    GameObject* shown = b.Child(picker, "Shown");
    shown->transform()->SetLocalPosition({0, 0.82f, 0});
    auto* shownSr = shown->AddComponent<engine::SpriteRenderer>();
    shownSr->SetSprite(engine::Shapes::Circle(96));
    shownSr->transform()->SetLocalScale({0.62f, 0.62f, 1.f});
    shownSr->color = Color::white;
    shownSr->sortingOrder = 29;
    chooser->txtColor = shownSr;
    auto* slider = palette->AddComponent<PaletteSlider>();
    slider->picker = chooser;
    // The limits are the centres of the first and last swatch, so a finger at the very end of the
    // bar still leaves the picker on a colour.
    slider->minX = -3.5f * kSwatchStep;
    slider->maxX = 3.5f * kSwatchStep;

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The click handler keeps a Ref and not the bare pointer, so a click after the spinner is gone
    // does nothing.
    engine::Ref<FidgetSpinObject> self(spin);
    auto* design = ui::MakeButton(ui.rect, "btnSpinner", ui::At({0.5f, 0}, {0, 250}, {200, 200}),
                                  spinners::DesignSprite(0, Color(0.2f, 0.45f, 0.95f), 2.f), Color::white, [self] {
                                      if (self) self->btnSpinner();
                                  });
    design->GetComponent<engine::Image>()->preserveAspect = true;
    kit::KeepAboveBanner(design->GetComponent<engine::RectTransform>());
    return root;
}

namespace {

// A spinner painted in a sweep of colours with a palette below.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.96f, 0.99f), Color(0.75f, 0.79f, 0.88f));
    const Color lobes[3] = {kSwatches[0], kSwatches[5], kSwatches[2]};
    for (int k = 0; k < 3; ++k) {
        // The lobes stand at 90, 210 and 330 degrees. The first, for example, lies straight above
        // the hub at (0.5, 0.77).
        float a = (90.f + 120.f * k) * engine::Mathf::Deg2Rad;
        Vector2 at{0.5f + 0.19f * std::cos(a), 0.58f + 0.19f * std::sin(a)};
        p.Line({0.5f, 0.58f}, at, 0.14f, Paint::Solid(lobes[k]));
        p.Circle(at, 0.09f, Paint::Solid(lobes[k]));
        p.Circle(at, 0.05f, Paint::Radial(at, 0.05f, Color(0.95f, 0.95f, 0.97f), Color(0.55f, 0.57f, 0.62f)));
    }
    // Drawn after the lobes so that the hub covers the place where the three arms meet.
    p.Circle({0.5f, 0.58f}, 0.07f,
             Paint::Radial({0.49f, 0.59f}, 0.08f, Color(0.96f, 0.96f, 0.98f), Color(0.55f, 0.57f, 0.62f)));
    p.RoundedRect({0.5f, 0.2f}, {0.34f, 0.06f}, 0.06f, Paint::Solid(Color::white));
    // Room for six of the eight colours: their centres run from 0.24 to 0.76, evenly about the
    // middle of the bar.
    for (int i = 0; i < 6; ++i) p.Circle({0.24f + 0.104f * i, 0.2f}, 0.035f, Paint::Solid(kSwatches[i]));
}

}  // namespace

// The test and the bench open the toy by this name, so a change here has to be made there as well.
PLENIVO_GAME({
    .name = "Color Spinner",
    .prefab = "ColorSpinner",
    .build = BuildColorSpinner,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::colorspinner
