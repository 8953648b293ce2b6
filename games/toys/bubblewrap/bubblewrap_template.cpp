// The bubble wrap sheet: 11 x 12 bubbles of clear plastic on a sheet, their burst look, the pop
// sounds, the counter, the home-tile icon and the registration.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/bubblewrap/bubblewrap.h"

namespace games::bubblewrap {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::Shapes;
using engine::TemplateBuilder;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Eleven columns by twelve rows give 132 bubbles, the burst count at which the tests expect the
// sheet to refill, so a change of either number changes what they must expect.
constexpr int kCols = 11, kRows = 12;
constexpr float kPitch = 0.92f;  // world units between bubble centres
// At 160 pixels per unit the 160-pixel bubble pictures are exactly one world unit wide before
// scaling.
constexpr float kPpu = 160.f;

// A clear air bubble: a faint bluish dome, a bright rim below, a sharp highlight on top.
std::shared_ptr<engine::Sprite> IntactBubble() {
    Painter p(160, 160);
    p.UseUnits();
    p.Circle({0.52f, 0.46f}, 0.42f, Paint::Solid(Color(0.1f, 0.2f, 0.35f, 0.22f)), 0.06f);
    p.Circle({0.5f, 0.5f}, 0.42f,
             Paint::Radial({0.42f, 0.6f}, 0.5f, Color(1, 1, 1, 0.55f), Color(0.72f, 0.86f, 1.f, 0.5f)));
    p.Ring({0.5f, 0.5f}, 0.41f, 0.035f,
           Paint::Linear({0.5f, 0.1f}, Color(1, 1, 1, 0.9f), {0.5f, 0.9f}, Color(0.6f, 0.75f, 0.95f, 0.5f)));
    p.Ellipse({0.37f, 0.66f}, {0.11f, 0.065f}, Paint::Solid(Color(1, 1, 1, 0.95f)), -35);
    p.Circle({0.62f, 0.3f}, 0.035f, Paint::Solid(Color(1, 1, 1, 0.55f)));
    return p.ToSprite(kPpu);
}

// A burst one: flat, crumpled folds where the dome was.
std::shared_ptr<engine::Sprite> BurstBubble() {
    Painter p(160, 160);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.4f, Paint::Solid(Color(0.75f, 0.85f, 0.98f, 0.22f)));
    // Seven steps of 0.9 radians add up to 6.3, almost a full turn, so the folds spread evenly
    // round the dome. Each starts 0.18 from the middle and heads 1.7 radians off its own angle,
    // slightly more than a right angle, so it runs along the circle and a little inwards.
    for (int i = 0; i < 7; ++i) {
        float a = 0.9f * i + 0.3f;
        Vector2 c(0.5f + 0.18f * std::cos(a), 0.5f + 0.18f * std::sin(a));
        p.Line(c, c + Vector2(std::cos(a + 1.7f), std::sin(a + 1.7f)) * 0.16f, 0.018f,
               Paint::Solid(Color(1, 1, 1, 0.6f)));
    }
    p.Ring({0.5f, 0.5f}, 0.39f, 0.02f, Paint::Solid(Color(1, 1, 1, 0.35f)));
    return p.ToSprite(kPpu);
}

// The plastic sheet: soft blue with a faint sheen, seen through the bubbles.
std::shared_ptr<engine::Sprite> Sheet() {
    Painter p(256, 256);
    p.UseUnits();
    p.RoundedRect({0.5f, 0.5f}, {0.49f, 0.49f}, 0.03f,
                  Paint::Linear({0, 0}, Color(0.55f, 0.72f, 0.92f), {1, 1}, Color(0.72f, 0.85f, 0.98f)));
    // Each streak climbs 0.5 across the sheet. The last starts at 0.8 and would end at 1.3, past
    // the top edge.
    for (int i = 0; i < 5; ++i)
        p.Line({0.f, 0.2f * i}, {1.f, 0.2f * i + 0.5f}, 0.04f, Paint::Solid(Color(1, 1, 1, 0.07f)));
    return p.ToSprite(256.f);
}

}  // namespace

GameObject* BuildBubbleWrap(TemplateBuilder& b) {
    engine::Tags::Define("wrappedbubblestext");
    engine::Tags::Define("bubblewrapparent");
    GameObject* root = b.Object("BubbleWrap");
    kit::MakeCamera(root, 9.6f, Color(0.93f, 0.9f, 0.86f));

    // Eleven pitches plus the margin make 10.72 wide, and twelve make 11.64 high. Half the width,
    // 5.36, just fits the 5.4 units that a camera of half-height 9.6 shows to each side on a 9:16
    // screen.
    const float w = kCols * kPitch + 0.6f, h = kRows * kPitch + 0.6f;
    auto* back = kit::MakeSprite("Sheet", root->transform(), {0, 0.4f, 1}, {w, h}, Sheet(), Color::white, -10);
    (void)back;
    GameObject* sheet = b.Child(root, "Bubbles");
    // The same 0.4 lift as the sheet picture, so bubble positions can be worked out around zero.
    sheet->transform()->SetLocalPosition({0, 0.4f, 0});
    sheet->SetTag("bubblewrapparent");
    auto* parent = sheet->AddComponent<BubbleWrapParent>();
    // Four pops rising from 900 to 1410 Hz, each with its own sweep and seed, so that bursts don't
    // all sound alike.
    for (int i = 0; i < 4; ++i) {
        auto* s = kit::AddSound(root, engine::synth::Pop({.seconds = 0.07f,
                                                          .frequency = 900.f + 170.f * i,
                                                          .sweep = 1.3f + 0.2f * i,
                                                          .volume = 0.85f,
                                                          .seed = 40u + static_cast<uint32_t>(i)},
                                                         "WrapPop" + std::to_string(i)));
        parent->popSounds.emplace_back(s);
    }
    // Painted once and shared by all the bubbles.
    auto intact = IntactBubble(), burst = BurstBubble();
    // Row 0 is the bottom one and bubbles are made row by row, so bubble i sits in row i / 11,
    // column i % 11. The tests rely on this order: 0 to 10 is the bottom row and 66 to 76 is row
    // 6. Bubble 0 lands at x = -5 * 0.92 - 0.2 = -4.8 and y = -5.5 * 0.92 = -5.06.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // Rows alternate by half a bubble, as the sheets are made.
            float x = (c - (kCols - 1) * 0.5f) * kPitch + (r % 2 ? 0.2f : -0.2f);
            float y = (r - (kRows - 1) * 0.5f) * kPitch;
            auto* sr = kit::MakeSprite("Bubble" + std::to_string(r * kCols + c), sheet->transform(), {x, y, 0},
                                       {0.86f, 0.86f}, intact, Color::white, 0);
            // The radius is in local units, so dividing by the scale keeps it at 0.4 in the world.
            // Neighbours in a row are 0.92 apart, which leaves a gap of 0.12 between their
            // colliders, and a point never lies in two at once.
            sr->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f /
                                                                                  sr->transform()->localScale().x);
            auto* bubble = sr->gameObject()->AddComponent<BubbleWrap>();
            bubble->explodedBubble = burst;
        }

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* pill = ui::MakeImage(canvas.rect, "CounterPill", ui::At({0.5f, 1}, {0, -150}, {320, 140}),
                               Shapes::RoundedRect(128, 128, 48), Color(0.15f, 0.2f, 0.35f, 0.55f), false);
    // The text has to start as a number, because counting goes on from what the label says: the
    // tests replace it with a word and the next pop shows 1.
    auto* count =
        ui::MakeLabel(pill->transform(), "Count", ui::Fill(), "0", 90, {.fontStyle = engine::FontStyle::Bold});
    count->gameObject()->SetTag("wrappedbubblestext");
    return root;
}

namespace {

// A corner of bubble wrap with two burst bubbles.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.62f, 0.78f, 0.95f), Color(0.8f, 0.9f, 1.f));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            Vector2 at(0.2f + 0.2f * c + (r % 2 ? 0.05f : -0.05f), 0.2f + 0.2f * r);
            // The two burst bubbles land at (0.65, 0.4) and (0.35, 0.6), mirrored through the
            // icon's centre.
            bool burst = (r == 1 && c == 2) || (r == 2 && c == 1);
            p.Circle(at, 0.085f,
                     Paint::Radial(at + Vector2(-0.03f, 0.03f), 0.1f, Color(1, 1, 1, burst ? 0.3f : 0.8f),
                                   Color(0.7f, 0.85f, 1.f, burst ? 0.25f : 0.6f)));
            if (!burst)
                p.Ellipse(at + Vector2(-0.03f, 0.035f), {0.025f, 0.015f}, Paint::Solid(Color(1, 1, 1, 0.95f)), -35);
        }
}

}  // namespace

PLENIVO_GAME({
    .name = "Bubble Wrap",
    .build = BuildBubbleWrap,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::bubblewrap
