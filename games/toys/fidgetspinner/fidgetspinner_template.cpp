// The fidget spinner's tree and its designer data: a spinner of seven designs under a soft spot of
// light, its bearing cap, the whirr and the design button.
#include <cmath>
#include <string>

#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/common/sounds.h"
#include "games/toys/fidgetspinner/fidgetspinner.h"

namespace games::fidgetspinner {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Half the view's height in world units. The view is 16 units tall and 9 wide on a 9:16 screen, so
// the 7.8-unit spinner leaves 0.6 free at either side.
constexpr float kOrthoSize = 8.f;
constexpr float kDiameter = 7.8f;
const Color kDesignColours[7] = {Color(0.9f, 0.2f, 0.25f),  Color(0.2f, 0.45f, 0.95f), Color(0.95f, 0.72f, 0.15f),
                                 Color(0.6f, 0.3f, 0.9f),   Color(0.1f, 0.7f, 0.7f),   Color(0.98f, 0.45f, 0.12f),
                                 Color(0.25f, 0.75f, 0.35f)};

// A dark desk under a round spot of light.
std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("fidgetspinner/backdrop", [] {
        const int w = 180, h = 320;
        auto tex = kit::PaintTexture(w, h, [](float x, float y) {
            // Centre and radii are in texels. At 20 texels a unit, (90, 170) lies 0.5 above the
            // picture's middle, close behind the spinner's centre at 0.6.
            float dx = (x - 90) / 90.f, dy = (y - 170) / 110.f;
            float r = std::sqrt(dx * dx + dy * dy);
            // The dark end is reached at r = 1.33, and the cap holds it from there out to the
            // lower corners, where r is about 1.84.
            Color c = Color::Lerp(Color(0.2f, 0.22f, 0.3f), Color(0.06f, 0.07f, 0.1f), std::min(1.f, r * 0.75f));
            // Upright streaks about 9 texels apart, bent sideways by the inner sine; they add at
            // most 1.5% white.
            float grain = 0.5f + 0.5f * std::sin(x * 0.7f + std::sin(y * 0.05f) * 3.f);
            return Over(c, Color(1, 1, 1, 0.015f * grain));
        });
        return engine::Sprite::Create(tex, h / (2.f * kOrthoSize));
    });
}

std::shared_ptr<engine::Sprite> DesignButtonSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("fidgetspinner/designbutton", [] {
        engine::Painter p(160, 160);
        p.UseUnits();
        // The shadow goes first and sits 0.03 lower, so the disc painted over it leaves a soft rim
        // showing below.
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid({0, 0, 0, 0.3f}), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.45f, Paint::Radial({0.4f, 0.62f}, 0.6f, Color::white, Color(0.85f, 0.87f, 0.92f)));
        // Two arrows chasing round a small three-lobed spinner.
        p.Arc({0.5f, 0.5f}, 0.32f, 0.045f, 20.f, 150.f, Paint::Solid(Color(0.25f, 0.3f, 0.45f)));
        // The first arc turned by 180 degrees. The 50-degree gaps between the two leave room for
        // the arrowheads, which mirror each other through the centre.
        p.Arc({0.5f, 0.5f}, 0.32f, 0.045f, 200.f, 330.f, Paint::Solid(Color(0.25f, 0.3f, 0.45f)));
        p.Polygon({{0.2f, 0.62f}, {0.28f, 0.76f}, {0.14f, 0.76f}}, Paint::Solid(Color(0.25f, 0.3f, 0.45f)));
        p.Polygon({{0.8f, 0.38f}, {0.72f, 0.24f}, {0.86f, 0.24f}}, Paint::Solid(Color(0.25f, 0.3f, 0.45f)));
        // Lobes at 90, 210 and 330 degrees. At 0.11 from the centre with radius 0.08 they overlap
        // the 0.07 hub, so the parts read as one body.
        for (int k = 0; k < 3; ++k) {
            float a = (90.f + 120.f * k) * engine::Mathf::Deg2Rad;
            p.Circle({0.5f + 0.11f * std::cos(a), 0.5f + 0.11f * std::sin(a)}, 0.08f,
                     Paint::Solid(Color(0.9f, 0.2f, 0.25f)));
        }
        p.Circle({0.5f, 0.5f}, 0.07f, Paint::Solid(Color(0.9f, 0.2f, 0.25f)));
        p.Circle({0.5f, 0.5f}, 0.035f, Paint::Solid(Color(0.85f, 0.86f, 0.9f)));
        return p.ToSprite();
    });
}

}  // namespace

GameObject* BuildFidgetSpinner(TemplateBuilder& b) {
    GameObject* root = b.Object("FidgetSpinner");
    kit::MakeCamera(root, kOrthoSize, Color(0.06f, 0.07f, 0.1f));
    auto* bg = kit::MakeSprite("Backdrop", root->transform(), {0, 0, 10},
                               {kOrthoSize * 2.f * 9.f / 16.f, kOrthoSize * 2.f}, Backdrop(), Color::white, -100);
    // Stretches the 9 by 16 picture to 18 by 17.6 units, so a screen wider than 9:16 still shows
    // desk at its sides.
    bg->transform()->SetLocalScale({2.f, 1.1f, 1.f});

    // SpinObject::OnEnable compares this name before it hooks the pause panel's event; under
    // another name the panel would no longer switch the spinner.
    GameObject* top = b.Child(root, "RotateableTop");
    top->transform()->SetLocalPosition({0, 0.6f, 0});
    auto* sr = top->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 10;
    // Radius 3.588, a little inside the drawn half-diameter of 3.9. It sits on the spinner's own
    // object, where the panel's listener looks for colliders to switch.
    top->AddComponent<engine::CircleCollider2D>()->SetRadius(kDiameter * 0.46f);
    auto* spin = top->AddComponent<SpinObject>();
    // The order is the order the button steps through, and design 0 is shown first, so the first
    // tap shows design 1.
    for (int d = 0; d < 7; ++d) spin->Spinners.push_back(spinners::DesignSprite(d, kDesignColours[d], kDiameter));
    sr->SetSprite(spin->Spinners[0]);
    spin->CSpinner = sr;
    spin->glPlFltDeltaLimit = 30.f;
    // The turn per frame shrinks by this times the frame time: at 60 frames a second a turn of 10
    // degrees is down to about 7 after one second.
    spin->glPlFltDeltaReduce = 0.35f;
    spin->glPlIntLapsBeforeStopping = 10;
    spin->_forceSpin = true;
    spin->glPlSpinSound = spinners::WhirrClip();
    auto* whirr = kit::AddSound(top, spinners::WhirrClip());
    spin->_fidgetSound = whirr;

    // The cap hangs on the root and not on the spinner, so it stays still while the spinner turns
    // beneath it. Its position repeats the spinner's 0.6 and has to move with it.
    kit::MakeSprite("Cap", root->transform(), {0, 0.6f, -0.1f}, {1.05f, 1.05f},
                    spinners::CapSprite(Color(0.82f, 0.84f, 0.88f), 1.05f), Color::white, 12);

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The button's callback holds a Ref, which it tests before use, so a click after the spinner
    // is gone does nothing.
    engine::Ref<SpinObject> self(spin);
    auto* design = ui::MakeButton(ui.rect, "btnSpinner", ui::At({0.5f, 0}, {0, 250}, {220, 220}), DesignButtonSprite(),
                                  Color::white, [self] {
                                      if (self) self->btnSpinner();
                                  });
    kit::KeepAboveBanner(design->GetComponent<engine::RectTransform>());
    return root;
}

namespace {

// A red three-lobed spinner in motion.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.22f, 0.24f, 0.32f), Color(0.08f, 0.09f, 0.12f));
    for (int k = 0; k < 3; ++k) {
        float a = (100.f + 120.f * k) * engine::Mathf::Deg2Rad;
        Vector2 at{0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a)};
        // A streak in the gap after each lobe, from 20 to 70 degrees past it. At radius 0.34 it
        // clears the lobes, which reach 0.3.
        p.Arc({0.5f, 0.5f}, 0.34f, 0.02f, 100.f + 120.f * k + 20.f, 100.f + 120.f * k + 70.f,
              Paint::Solid({1, 1, 1, 0.35f}));
        p.Line({0.5f, 0.5f}, at, 0.16f, Paint::Solid(Color(0.9f, 0.2f, 0.25f)));
        p.Circle(
            at, 0.1f,
            Paint::Radial(at + Vector2(-0.03f, 0.03f), 0.12f, Color(1.f, 0.55f, 0.55f), Color(0.75f, 0.1f, 0.15f)));
        p.Circle(at, 0.06f, Paint::Radial(at, 0.06f, Color(0.95f, 0.95f, 0.97f), Color(0.5f, 0.52f, 0.58f)));
    }
    // Painted after the loop, so the hub covers the inner ends of the three arms.
    p.Circle({0.5f, 0.5f}, 0.11f,
             Paint::Radial({0.47f, 0.53f}, 0.12f, Color(1.f, 0.55f, 0.55f), Color(0.75f, 0.1f, 0.15f)));
    p.Circle({0.5f, 0.5f}, 0.07f,
             Paint::Radial({0.48f, 0.52f}, 0.08f, Color(0.96f, 0.96f, 0.98f), Color(0.55f, 0.57f, 0.62f)));
}

}  // namespace

// The bench and the tests find the game by this name, so a rename has to reach them too.
PLENIVO_GAME({
    .name = "Fidget Spinner",
    .prefab = "FidgetSpinner",
    .build = BuildFidgetSpinner,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::fidgetspinner
