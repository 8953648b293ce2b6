// Vegetable cutting's tree and its designer data: a kitchen counter, a wooden board that glides
// under a chef's knife, six vegetables made of slices (carrot, cucumber, radish, aubergine, okra,
// chilli), the cut button, the counter of finished vegetables and the vibration toggle; and the
// registration.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/synth.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/food/vegetables/vegetables.h"

namespace games::vegetables {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// All three are in the root's coordinates. The board positions worked out in BuildVegetables aim
// each cut at kKnifeX, so moving the knife needs no other change.
constexpr float kKnifeX = 1.1f;
constexpr float kBoardY = -1.2f;    // the board's centre
// The counter's collider is placed from this height too, so fallen slices rest level with the
// underside of the vegetable's widest part.
constexpr float kBoardTop = -0.9f;  // where vegetables lie
// At half size one world unit therefore covers 2 * 120 = 240 pixels, the factor SliceSprite works
// with.
constexpr float kPpu = 120.f;       // slice art, per local unit (vegetables are shown at half size)

// One row describes a whole vegetable: its art, its colliders and the board's stops are all
// derived from it.
struct Veg {
    const char* tag;
    float length;  // world units
    int slices;
    // Takes t from 0 at the stem end to 1 at the far end. Callers must keep t in that range,
    // because several profiles raise 1 - t to a fraction, which is not a number once t passes 1.
    std::function<float(float)> radius;  // world radius along the length, 0 at the stem
    Color light, dark, flesh;
    Color stem;
    bool leaves;
};

const Veg kVegs[] = {
    {"carrot", 6.f, 10, [](float t) { return 0.06f + 0.4f * std::pow(1.f - t, 0.7f) * std::min(1.f, t * 12.f + 0.4f); },
     Color(1.f, 0.6f, 0.18f), Color(0.85f, 0.38f, 0.05f), Color(1.f, 0.7f, 0.3f), Color(0.3f, 0.65f, 0.2f), true},
    {"cucumber", 6.f, 9, [](float t) { return 0.42f * std::sqrt(std::max(0.f, 1.f - std::pow(2.f * t - 1.f, 8.f))); },
     Color(0.3f, 0.6f, 0.22f), Color(0.12f, 0.35f, 0.1f), Color(0.8f, 0.92f, 0.6f), Color(0.5f, 0.45f, 0.2f), false},
    {"raddish", 3.2f, 6,
     [](float t) { return 0.05f + 0.72f * std::pow(std::sin(3.14159f * std::min(t * 1.1f, 1.f)), 0.75f); },
     Color(0.95f, 0.3f, 0.45f), Color(0.7f, 0.08f, 0.25f), Color(0.98f, 0.95f, 0.95f), Color(0.3f, 0.62f, 0.22f), true},
    {"bringal", 5.6f, 9,
     [](float t) { return (0.26f + 0.36f * std::pow(t, 1.3f)) * std::sqrt(std::max(0.f, 1.f - std::pow(t, 10.f))); },
     Color(0.5f, 0.22f, 0.55f), Color(0.25f, 0.07f, 0.3f), Color(0.95f, 0.92f, 0.75f), Color(0.3f, 0.55f, 0.25f),
     false},
    {"ladyFinger", 5.f, 8,
     [](float t) { return 0.05f + 0.26f * std::pow(1.f - t, 0.5f) * std::min(1.f, t * 10.f + 0.5f); },
     Color(0.5f, 0.75f, 0.3f), Color(0.25f, 0.5f, 0.15f), Color(0.85f, 0.95f, 0.7f), Color(0.35f, 0.55f, 0.2f), false},
    {"chilli", 5.f, 8,
     [](float t) { return 0.04f + 0.24f * std::pow(1.f - t * t, 0.8f) * std::min(1.f, t * 10.f + 0.3f); },
     Color(0.95f, 0.2f, 0.12f), Color(0.65f, 0.05f, 0.05f), Color(1.f, 0.8f, 0.6f), Color(0.3f, 0.6f, 0.2f), false},
};

// Samples the profile at 101 evenly spaced points, which is close enough for these smooth curves
// and works for any new profile without a formula for its peak.
float MaxRadius(const Veg& v) {
    float r = 0;
    for (int i = 0; i <= 100; ++i) r = std::max(r, v.radius(i / 100.f));
    return r;
}

// One slice: the vegetable's skin between two cuts, shaded as a round body, with the flesh showing
// at the cut faces; the first slice carries the stem (and the leaves of root vegetables).
std::shared_ptr<engine::Sprite> SliceSprite(const Veg& v, int j) {
    // The extra 0.05 leaves a clear margin, so that the widest part does not touch the texture's
    // edge.
    const float R = MaxRadius(v) + 0.05f;
    const float sliceW = v.length / v.slices;
    // The leaves reach 1.1 units to the left and the stem 0.35, so 1.2 holds both.
    const float extra = (j == 0) ? 1.2f : 0.f;  // room on the left for stem and leaves
    // A carrot slice is 6 / 10 = 0.6 units long, so its texture is 144 pixels wide, and the first
    // one (0.6 + 1.2) * 240 = 432. Leafy first slices are also 1.6 times as tall.
    const int w = static_cast<int>((sliceW + extra) * 2 * kPpu),
              h = static_cast<int>(2 * R * 2 * kPpu * (v.leaves && j == 0 ? 1.6f : 1.f));
    // Each slice has its own shape and shading, so the key must hold both the kind and the index.
    // The lambda copies v, including its radius function.
    return engine::Assets::GetOrCreate<engine::Sprite>(
        std::string("vegetables/") + v.tag + "/" + std::to_string(j), [=] {
            const float unit = 2 * kPpu;  // pixels per world unit at half scale
            // The axis stays at the height of the plain texture, so the added height of a leafy
            // slice lies wholly above the body.
            const float cy = 2 * R * unit / 2;
            auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
                float x = px / unit - extra;  // world x within the slice, 0 at its left cut
                float y = (py - cy) / unit;
                // Measured along the whole vegetable, not the slice, so outline and markings run
                // on unbroken from one slice to the next. For carrot slice 3 at x = 0.3, t = (1.8
                // + 0.3) / 6 = 0.35.
                float t = (j * sliceW + x) / v.length;
                if (x >= 0) {
                    float r = v.radius(std::clamp(t, 0.f, 1.f));
                    if (std::fabs(y) > r) return Color::clear;
                    // Runs from -1 at the lower outline to 1 at the upper one. The floor of 0.001
                    // avoids dividing by zero where the profile closes to a point.
                    float shade = y / std::max(r, 1e-3f);
                    Color skin = Color::Lerp(v.dark, v.light, 0.5f + 0.5f * shade);
                    // A highlight along the top and a few ridges or speckles.
                    float hl = std::exp(-std::pow((shade - 0.55f) * 6.f, 2.f));
                    // The highlight is strongest at shade 0.55, a little below the upper outline,
                    // where it mixes in 28% white.
                    skin = Color::Lerp(skin, Color::white, 0.28f * hl);
                    // The tag is a plain char pointer, so it is wrapped in a string_view to
                    // compare the text rather than the address.
                    if (std::string_view(v.tag) == "cucumber" &&
                        std::fmod(std::fabs(px * 0.37f + py * 0.91f), 11.f) < 1.2f)
                        skin = Color::Lerp(skin, v.flesh, 0.35f);
                    if (std::string_view(v.tag) == "ladyFinger" && std::fmod(std::fabs(shade) * 5.f, 1.f) < 0.12f)
                        skin = Color::Lerp(skin, v.dark, 0.5f);
                    // Forty rings over the length give four to each of the carrot's ten slices,
                    // each ring 6% of the spacing wide.
                    if (std::string_view(v.tag) == "carrot" && std::fmod(t * 40.f, 1.f) < 0.06f)
                        skin = Color::Lerp(skin, v.dark, 0.45f);
                    // The cut faces show the flesh in a thin band at each end.
                    float edge = std::min(x, sliceW - x);
                    // The band is 0.025 * 240 = 6 pixels wide. The first slice is left out, so its
                    // stem end stays covered in skin.
                    if (edge < 0.025f && j > 0) skin = Color::Lerp(skin, v.flesh, 0.7f);
                    return skin;
                }
                // Left of the first slice: the stem, and leaves for root vegetables.
                if (v.leaves) {
                    // Three leaves fan out to the left at -0.5, 0 and 0.5 radians from the
                    // horizontal.
                    for (int k = 0; k < 3; ++k) {
                        float a = -0.5f + 0.5f * k;
                        Vector2 d(-std::cos(a), std::sin(a));
                        Vector2 q(x, y);
                        // The point is turned into the leaf's own frame: distance along its middle
                        // line and distance to the side. The width allowed to the side follows
                        // half a sine wave, widest at the middle of the 1.1 length.
                        float along = q.x * d.x + q.y * d.y, across = -q.x * d.y + q.y * d.x;
                        if (along > 0 && along < 1.1f &&
                            std::fabs(across) < 0.12f * std::sin(3.14159f * along / 1.1f) + 0.02f)
                            return Color::Lerp(v.stem, Color(0.15f, 0.4f, 0.1f), std::fabs(across) * 6.f);
                    }
                    return Color::clear;
                }
                // The stem flares towards the body: its half-width is 0.07 up to x = -0.25 and
                // grows to 0.17 at x = 0.
                float stemR = 0.07f + 0.1f * std::max(0.f, 1.f + x * 4.f);
                if (x > -0.35f && std::fabs(y) < stemR)
                    return Color::Lerp(v.stem, Color::black, 0.2f + 0.4f * std::fabs(y) / stemR);
                return Color::clear;
            });
            // The pivot is the middle of the slice's body, not of the texture, so MakeVegetable
            // can place all slices by one formula. For the carrot's first slice it is (1.2 + 0.3)
            // / 1.8 = 0.83 across, for the others 0.5.
            Vector2 pivot{(extra + sliceW / 2) / (sliceW + extra), cy / h};
            return engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                                          kPpu);
        });
}

// A wooden cutting board seen from the front.
std::shared_ptr<engine::Sprite> BoardSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("vegetables/board", [] {
        Painter p(1200, 140);
        // The shadow is painted first so that the wood covers all but its edge.
        p.RoundedRect({600, 64}, {596, 56}, 24, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 10, {0, -8});
        p.RoundedRect({600, 72}, {592, 60}, 22,
                      Paint::Linear({0, 132}, Color(0.9f, 0.7f, 0.45f), {0, 12}, Color(0.66f, 0.45f, 0.25f)));
        p.RoundedRect({600, 122}, {584, 8}, 6, Paint::Solid(Color(0.96f, 0.8f, 0.58f)));
        for (int i = 0; i < 5; ++i)
            p.Line({60.f + i * 30, 40.f + i * 8}, {1140.f - i * 20, 44.f + i * 8}, 2,
                   Paint::Solid(Color(0.55f, 0.36f, 0.2f, 0.35f)));
        p.Circle({1130, 72}, 16, Paint::Solid(Color(0.4f, 0.26f, 0.14f)));
        // 1200 by 140 pixels at 100 per unit is 12 by 1.4 units, the size BuildVegetables asks
        // for, so the picture is not stretched.
        return p.ToSprite(100.f);
    });
}

// The chef's knife seen along its edge: a thin blade under a riveted handle.
std::shared_ptr<engine::Sprite> KnifeSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("vegetables/knife", [] {
        Painter p(120, 500);
        p.RoundedRect({60, 380}, {36, 110}, 30,
                      Paint::Linear({24, 0}, Color(0.22f, 0.22f, 0.25f), {96, 0}, Color(0.08f, 0.08f, 0.1f)));
        for (float y : {320.f, 380.f, 440.f})
            p.Circle({60, y}, 7, Paint::Radial({58, y + 2}, 8, Color(0.95f, 0.95f, 0.97f), Color(0.55f, 0.56f, 0.6f)));
        p.RoundedRect({60, 262}, {30, 10}, 4, Paint::Solid(Color(0.62f, 0.64f, 0.68f)));
        // The blade narrows from 28 pixels under the handle to 6 at its lower end.
        p.Polygon({{46, 254}, {74, 254}, {63, 6}, {57, 6}},
                  Paint::Linear({46, 0}, Color(0.96f, 0.97f, 0.99f), {74, 0}, Color(0.55f, 0.58f, 0.64f)), 2);
        p.Line({54, 240}, {59, 20}, 3, Paint::Solid(Color(1, 1, 1, 0.7f)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("vegetables/backdrop", [] {
        // 432 by 768 pixels at 40 per unit covers 10.8 by 19.2 units, the size of the backdrop.
        // The tiles begin 8 units up.
        const float ppu = 40.f;
        auto tex = kit::PaintTexture(432, 768, [=](float px, float py) {
            float x = px / ppu, y = py / ppu;
            if (y > 8.f) {
                // Green subway tiles.
                float row = std::floor((y - 8.f) / 0.6f);
                // Every second row is shifted by 0.6, half a tile, to give the brick pattern.
                float tx = std::fmod(x + (static_cast<int>(row) % 2) * 0.6f, 1.2f), ty = std::fmod(y - 8.f, 0.6f);
                if (tx < 0.05f || ty < 0.05f) return Color(0.85f, 0.88f, 0.84f);
                return Color::Lerp(Color(0.66f, 0.82f, 0.74f), Color(0.58f, 0.76f, 0.68f), ty / 0.6f);
            }
            // A grey stone counter top.
            float n = 0.5f + 0.25f * std::sin(x * 7.3f + y * 3.1f) * std::sin(x * 2.1f - y * 5.7f);
            // The product of sines keeps n between 0.25 and 0.75, so with at most 0.2 added the
            // blend stays within 0 and 1.
            return Color::Lerp(Color(0.52f, 0.54f, 0.57f), Color(0.64f, 0.66f, 0.69f), n + 0.2f * (y / 8.f));
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

std::shared_ptr<engine::Sprite> KnifeIcon() {
    return engine::Assets::GetOrCreate<engine::Sprite>("vegetables/knifeicon", [] {
        Painter p(160, 160);
        p.UseUnits();
        p.Polygon({{0.12f, 0.3f}, {0.62f, 0.44f}, {0.62f, 0.62f}, {0.2f, 0.44f}},
                  Paint::Linear({0, 0.62f}, Color(0.97f, 0.98f, 1.f), {0, 0.3f}, Color(0.62f, 0.65f, 0.72f)), 0.02f);
        p.RoundedRect({0.76f, 0.57f}, {0.16f, 0.055f}, 0.04f, Paint::Solid(Color(0.15f, 0.15f, 0.18f)), 15.f);
        return p.ToSprite(100);
    });
}

// Builds one template with its slices as children in order from the stem to the far end. That
// order is a rule: the outermost slice is the last child, and the board positions count slices the
// same way.
GameObject* MakeVegetable(TemplateBuilder& b, GameObject* parent, const Veg& v) {
    GameObject* veg = b.Child(parent, v.tag);
    veg->SetTag(v.tag);
    const float sliceW = v.length / v.slices;
    for (int j = 0; j < v.slices; ++j) {
        GameObject* slice = b.Child(veg, "Slice" + std::to_string(j));
        // Local units are twice the world's: vegetables sit on the board at half scale.
        slice->transform()->SetLocalPosition({2.f * (j * sliceW + sliceW / 2), 0, 0});
        auto* sr = slice->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(SliceSprite(v, j));
        // Neighbours alternate between 20 and 21, so their overlap is drawn in a fixed order,
        // above the board at 5 and below the knife at 40.
        sr->sortingOrder = 20 + (j % 2);
        float r = v.radius((j + 0.5f) / v.slices);
        // The box is taken from the radius at the slice's middle and made a little smaller than
        // the art, which leaves a gap between neighbours: a carrot slice gets 2 * 0.6 * 0.85 =
        // 1.02 local units of its 1.2. The minimum radius of 0.06 keeps a pointed end from getting
        // a box with almost no height.
        slice->AddComponent<engine::BoxCollider2D>()->SetSize(
            {2.f * sliceW * 0.85f, 2.f * 2.f * std::max(r, 0.06f) * 0.95f});
    }
    return veg;
}

}  // namespace

// Builds the whole tree and hands gravityscale its references and designer data. The tags are
// defined first because MakeVegetable sets them on the templates.
GameObject* BuildVegetables(TemplateBuilder& b) {
    for (const Veg& v : kVegs) engine::Tags::Define(v.tag);
    GameObject* root = b.Object("VegetableCutting");
    kit::MakeCamera(root, 9.6f, Color(0.6f, 0.62f, 0.65f));
    kit::MakeSprite("Backdrop", root->transform(), {0, 0, 20}, {10.8f, 19.2f}, Backdrop(), Color::white, -200);
    auto* gm = root->AddComponent<gravityscale>();
    gm->thrust = 2.2f;
    gm->gravityValue = -14.f;
    gm->time = 0.35f;

    GameObject* board = b.Child(root, "Board");
    board->transform()->SetLocalPosition({0, kBoardY, 0});
    kit::MakeSprite("Wood", board->transform(), {0, 0, 1}, {12.f, 1.4f}, BoardSprite(), Color::white, 5);
    // Has no picture but must stay: it is the board's second child, which makes the vegetable
    // added at run time child 2.
    GameObject* hole = b.Child(board, "HangingHole");
    hole->transform()->SetLocalPosition({5.3f, 0, 0});
    gm->plane = board;
    GameObject* fallen = b.Child(root, "Fallen");
    gm->fallenParent = fallen->transform();

    // The counter under the board catches the slices; the screen's sides keep them in sight.
    GameObject* floor = b.Child(root, "Counter");
    // The box is 0.5 high and its centre lies 0.25 below kBoardTop, so its upper face is exactly
    // at that height.
    floor->transform()->SetLocalPosition({0, kBoardTop - 0.25f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({30.f, 0.5f});
    // Each wall is 0.4 wide, so the inner faces stand at -5.4 and 5.4, the edges of the 10.8 wide
    // backdrop.
    for (float x : {-5.6f, 5.6f}) {
        GameObject* wall = b.Child(root, x < 0 ? "LeftWall" : "RightWall");
        wall->transform()->SetLocalPosition({x, 2.f, 0});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 10.f});
    }

    GameObject* templates = b.Child(root, "Templates");
    // The inactive parent keeps the templates out of sight and out of the physics; they serve as
    // originals to copy.
    templates->SetActive(false);
    for (const Veg& v : kVegs) {
        gm->carrotprefab.emplace_back(MakeVegetable(b, templates, v));
        const float R = MaxRadius(v), sliceW = v.length / v.slices;
        gravityscale::KindLayout layout;
        // Raising the axis by the largest radius lets the widest part just touch the board's top.
        // The margin that SliceSprite adds is not included.
        layout.instantiatedPosition = {-v.length + 0.4f, kBoardTop - kBoardY + R, 0};
        // positions[0] brings the outermost slice's cut under the knife; positions[i] the cut of slice i - 1.
        auto cutAt = [&](int j) { return Vector3(kKnifeX - layout.instantiatedPosition.x - j * sliceW, kBoardY, 0); };
        // Entry 1 repeats entry 0 and keeps the later entries at their index. For the carrot both
        // are 1.1 + 5.6 - 9 * 0.6 = 1.3.
        layout.positions.push_back(cutAt(v.slices - 1));
        layout.positions.push_back(cutAt(v.slices - 1));
        // For the carrot, entry 9 is 1.1 + 5.6 - 8 * 0.6 = 1.9, one slice length to the right of
        // entry 0. The list ends up with as many entries as there are slices.
        for (int i = 2; i < v.slices; ++i) layout.positions.push_back(cutAt(i - 1));
        gm->kinds[v.tag] = layout;
    }

    // The pivot holds the knife's place in the scene, so the knife itself rests at local zero.
    GameObject* knifePivot = b.Child(root, "KnifePivot");
    knifePivot->transform()->SetLocalPosition({kKnifeX, 2.9f, 0});
    auto* knife =
        kit::MakeSprite("Knife", knifePivot->transform(), {0, 0, 0}, {1.2f, 5.f}, KnifeSprite(), Color::white, 40);
    gm->knife = knife->transform();

    gm->asource = root->AddComponent<engine::AudioSource>();
    gm->asource->playOnAwake = false;
    gm->clip = engine::synth::Thump({.seconds = 0.14f, .frequency = 180, .noise = 0.7f, .volume = 0.8f, .seed = 51},
                                    "VegetableChop");

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    auto* pill = ui::MakeImage(ui.rect, "CountPill", ui::At({0.5f, 1}, {0, -120}, {360, 130}),
                               engine::Shapes::RoundedRect(128, 64, 30), Color(1, 1, 1, 0.85f), false);
    ui::MakeLabel(pill->transform(), "Caption", ui::At({0.5f, 0.5f}, {-60, 0}, {220, 100}), "Cut", 56,
                  {.color = Color(0.3f, 0.45f, 0.25f), .fontStyle = engine::FontStyle::Bold});
    gm->slicesCount = ui::MakeLabel(pill->transform(), "SlicesCount", ui::At({0.5f, 0.5f}, {90, 0}, {140, 110}), "0",
                                    80, {.color = Color(0.9f, 0.4f, 0.15f), .fontStyle = engine::FontStyle::Bold});
    // Fully transparent: it is there to place the button and to be moved clear of the banner.
    auto* bar = ui::MakeImage(ui.rect, "BottomBar", ui::At({0.5f, 0}, {0, 250}, {420, 240}),
                              engine::Shapes::RoundedRect(128, 128, 60), Color(1, 1, 1, 0.0f), false);
    kit::KeepAboveBanner(bar->rectTransform());
    // The button keeps a Ref instead of the raw pointer, so a press after the component is gone
    // does nothing.
    engine::Ref<gravityscale> ref = gm;
    auto* cut = ui::MakeButton(bar->transform(), "CutButton", ui::Centre({380, 200}),
                               engine::Shapes::RoundedRect(128, 96, 46), Color(0.95f, 0.45f, 0.2f), [ref] {
                                   if (auto* m = ref.get()) m->startCuttingFun();
                               });
    ui::MakeImage(cut->transform(), "Icon", ui::At({0.5f, 0.5f}, {-90, 0}, {130, 130}), KnifeIcon(), Color::white,
                  false);
    ui::MakeLabel(cut->transform(), "Label", ui::At({0.5f, 0.5f}, {60, 0}, {200, 120}), "CUT", 76,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    auto* toggle = kit::AddVibrationToggle(ui.rect);
    gm->_vibrate = toggle;
    return root;
}

namespace {

// A carrot on a board, its last slices cut off under a knife.
void DrawIcon(Painter& p) {
    // Coordinates here run from 0 to 1 across the icon, with y upwards.
    kit::IconBackground(p, Color(0.7f, 0.86f, 0.76f), Color(0.45f, 0.68f, 0.55f));
    p.RoundedRect({0.5f, 0.3f}, {0.42f, 0.06f}, 0.03f,
                  Paint::Linear({0, 0.36f}, Color(0.92f, 0.72f, 0.46f), {0, 0.24f}, Color(0.66f, 0.45f, 0.25f)));
    p.Polygon({{0.1f, 0.48f}, {0.56f, 0.46f}, {0.56f, 0.38f}, {0.1f, 0.36f}},
              Paint::Linear({0, 0.48f}, Color(1.f, 0.62f, 0.2f), {0, 0.36f}, Color(0.85f, 0.38f, 0.05f)), 0.04f);
    for (int i = 0; i < 3; ++i)
        p.Ellipse({0.64f + i * 0.1f, 0.39f}, {0.025f, 0.045f}, Paint::Solid(Color(1.f, 0.6f, 0.2f)), 10.f * i);
    p.Line({0.1f, 0.44f}, {0.02f, 0.56f}, 0.03f, Paint::Solid(Color(0.3f, 0.65f, 0.2f)));
    p.Polygon({{0.58f, 0.5f}, {0.62f, 0.5f}, {0.61f, 0.78f}, {0.59f, 0.78f}}, Paint::Solid(Color(0.85f, 0.87f, 0.92f)));
    p.RoundedRect({0.6f, 0.86f}, {0.035f, 0.09f}, 0.03f, Paint::Solid(Color(0.15f, 0.15f, 0.18f)));
}

}  // namespace

// The prefab name is that of the root object made in BuildVegetables, and the display name is the
// one the tests use to enter the game.
PLENIVO_GAME({
    .name = "Vegetable Cutting",
    .prefab = "VegetableCutting",
    .build = BuildVegetables,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::vegetables
