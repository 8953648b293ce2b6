// The zipper's tree and its designer data: a jacket of four fabrics over a knit shirt, the brass
// teeth and their click colliders, the tapes, the slider and its pull tab, the clicks and the
// closing zip, and the counter with its two animations.
#include <cmath>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/audio/synth.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/toys/zipper/zipper.h"

namespace games::zipper {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
using namespace ZipperGame;
namespace ui = engine::ui;

namespace {

// Half the view's height: the screen shows 10 units from top to bottom, and 5.625 across at 9:16.
constexpr float kOrthoSize = 5.f;
// Teeth on each side. At 0.25 apart from 3.4, the last left tooth sits at -7.35, below the point
// where the handle counts as gone.
constexpr int kTeeth = 44;
constexpr float kTopTooth = 3.4f, kToothStep = 0.25f;
// Above the top tooth, so every tooth starts out closed.
constexpr float kHandleStartY = 3.9f;
// Pixels per world unit: the 96 by 64 tooth drawing comes out 0.24 by 0.16 units, which fits
// within one 0.25 step.
constexpr float kTeethPpu = 400.f;

// Repeatable noise from 0 to 1: the same pixel gives the same value each time, so a texture paints
// alike on every run. The arithmetic is unsigned, where overflow wraps by definition.
float Hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return (h & 0xffff) / 65535.f;
}

// The key identifies the finished sprite, so each fabric needs its own; two fabrics sharing a key
// would share whichever was painted first.
std::shared_ptr<engine::Sprite> Tiled(const std::string& key, const std::function<Color(float, float)>& shade) {
    return engine::Assets::GetOrCreate<engine::Sprite>(key, [&] {
        auto tex = kit::PaintTexture(128, 128, shade);
        // FabricPanel's texture coordinates go well past 0 to 1, so without Repeat the weave would
        // not continue across the panel.
        tex->SetWrapMode(engine::TextureWrapMode::Repeat);
        return engine::Sprite::Create(tex, 128.f);
    });
}

// The jacket's fabrics, each a seamless tile: denim twill, red rib knit, black leather, olive canvas.
std::vector<std::shared_ptr<engine::Sprite>> Fabrics() {
    return {
        Tiled("zipper/denim",
              [](float x, float y) {
                  // The value depends on x + y, which draws diagonal stripes. They repeat every 8
                  // pixels, 16 times in the 128-pixel tile, so they line up across its edges.
                  float twill = 0.5f + 0.5f * std::sin((x + y) * engine::Mathf::PI / 4.f);
                  Color c = Color::Lerp(Color(0.16f, 0.28f, 0.5f), Color(0.28f, 0.42f, 0.66f),
                                        twill * 0.7f + Hash((int)x, (int)y) * 0.3f);
                  return c;
              }),
        Tiled("zipper/knit",
              [](float x, float y) {
                  float rib = std::fabs(std::sin(x * engine::Mathf::PI / 8.f));
                  // Each rib is 8 pixels wide, and every second one has its loops shifted by 1.5
                  // radians so that neighbouring columns are staggered. Ribs, loops and noise are
                  // then weighted 0.6, 0.25 and 0.15, which add up to 1 and keep the blend in
                  // range.
                  float loop =
                      0.5f + 0.5f * std::sin(y * engine::Mathf::PI / 4.f + (std::fmod(x, 16.f) < 8.f ? 0.f : 1.5f));
                  return Color::Lerp(Color(0.55f, 0.08f, 0.12f), Color(0.85f, 0.2f, 0.22f),
                                     rib * 0.6f + loop * 0.25f + Hash((int)x, (int)y) * 0.15f);
              }),
        Tiled("zipper/leather",
              [](float x, float y) {
                  // Integer division gives each 3 by 3 block of pixels one shared value, making
                  // coarse patches, and the per-pixel hash adds fine grain on top.
                  float grain = Hash((int)x / 3, (int)y / 3) * 0.6f + Hash((int)x, (int)y) * 0.4f;
                  return Color::Lerp(Color(0.07f, 0.07f, 0.08f), Color(0.2f, 0.19f, 0.2f), grain);
              }),
        Tiled("zipper/canvas",
              [](float x, float y) {
                  // A checkerboard of 2-pixel squares: an odd sum gives 0.6 and an even one 0.3.
                  // The noise adds at most 0.3, so the blend stays at or below 0.9.
                  float weave = (static_cast<int>(x) / 2 + static_cast<int>(y) / 2) % 2 ? 0.6f : 0.3f;
                  return Color::Lerp(Color(0.3f, 0.34f, 0.18f), Color(0.45f, 0.5f, 0.28f),
                                     weave + Hash((int)x, (int)y) * 0.3f);
              }),
    };
}

// The shirt under the jacket: a heather-grey knit with a soft shading towards the sides.
std::shared_ptr<engine::Sprite> ShirtSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("zipper/shirt", [] {
        const int w = 180, h = 320;
        auto tex = kit::PaintTexture(w, h, [=](float x, float y) {
            float heather = Hash(static_cast<int>(x), static_cast<int>(y));
            Color c = Color::Lerp(Color(0.78f, 0.79f, 0.82f), Color(0.9f, 0.9f, 0.92f), heather);
            float side = std::fabs(x - w / 2.f) / (w / 2.f);
            // Squaring keeps the middle clear and gathers the shade at the sides: none at the
            // centre, 0.15 halfway out and 0.6 at the edge.
            return Color::Lerp(c, Color(0.55f, 0.56f, 0.6f), side * side * 0.6f);
        });
        // 320 / 10 = 32 pixels per unit, so the sprite is exactly as tall as the view.
        return engine::Sprite::Create(tex, h / (2.f * kOrthoSize));
    });
}

// A brass tooth: its base at the sprite's left, the rounded head to the right.
std::shared_ptr<engine::Sprite> ToothSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("zipper/tooth", [] {
        Painter p(96, 64);
        p.UsePixels();
        Paint brass = Paint::Linear({0, 54}, Color(1.f, 0.9f, 0.55f), {0, 10}, Color(0.62f, 0.48f, 0.18f));
        // The shadow is painted first so that the brass covers all but its offset edge.
        p.RoundedRect({40, 32}, {38, 20}, 12, Paint::Solid({0, 0, 0, 0.35f}), 0, 4, {2, -3});
        p.RoundedRect({36, 32}, {34, 18}, 8, brass);
        p.Circle({70, 32}, 16, brass);
        p.Ellipse({52, 40}, {24, 5}, Paint::Solid({1, 1, 1, 0.45f}));
        // The pivot sits a tenth of the way in from the left, so the tooth turns about its base
        // and swings its head.
        return p.ToSprite(kTeethPpu, {0.1f, 0.5f});
    });
}

std::shared_ptr<engine::Sprite> SliderSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("zipper/slider", [] {
        Painter p(160, 220);
        p.UsePixels();
        Paint steel = Paint::Linear({20, 0}, Color(0.95f, 0.95f, 0.97f), {140, 0}, Color(0.55f, 0.56f, 0.6f));
        p.Polygon({{30, 212}, {130, 212}, {112, 30}, {48, 30}}, Paint::Solid({0, 0, 0, 0.35f}), 10, 8, {4, -6});
        p.Polygon({{30, 212}, {130, 212}, {112, 30}, {48, 30}}, steel, 10);
        p.RoundedRect({80, 120}, {22, 70}, 12,
                      Paint::Linear({60, 0}, Color(0.7f, 0.71f, 0.75f), {100, 0}, Color(0.45f, 0.46f, 0.5f)));
        p.Circle({80, 52}, 16, Paint::Radial({75, 57}, 18, Color(0.9f, 0.9f, 0.93f), Color(0.5f, 0.5f, 0.55f)));
        // One unit tall, with the pivot three quarters of the way up, so most of the slider hangs
        // below the handle's position.
        return p.ToSprite(220.f / 1.0f, {0.5f, 0.75f});
    });
}

// The pull tab, pointing along +x from its hinge at the sprite's left.
std::shared_ptr<engine::Sprite> PullTabSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("zipper/pulltab", [] {
        Painter p(260, 110);
        p.UsePixels();
        Paint steel = Paint::Linear({0, 100}, Color(0.96f, 0.96f, 0.98f), {0, 10}, Color(0.5f, 0.51f, 0.56f));
        p.RoundedRect({135, 52}, {115, 40}, 38, Paint::Solid({0, 0, 0, 0.3f}), 0, 6, {3, -5});
        p.RoundedRect({135, 55}, {115, 40}, 38, steel);
        p.RoundedRect({165, 55}, {60, 16}, 16, Paint::Solid(Color(0.35f, 0.36f, 0.4f)));
        p.Ring({28, 55}, 20, 7, Paint::Solid(Color(0.75f, 0.76f, 0.8f)));
        // Scaled to 1.5 units long. The pivot falls at pixel 26, almost on the centre of the ring
        // at 28, so the tab swings about its ring.
        return p.ToSprite(260.f / 1.5f, {0.1f, 0.5f});
    });
}

// The tape's colour lives in the material, while Tape leaves the line's own colours white so that
// they don't tint it a second time.
std::shared_ptr<engine::Material> TapeMaterial(Color c) {
    auto m = engine::Material::Create("Sprites/Default");
    m->SetColor(c);
    return m;
}

engine::LineRenderer* Tape(TemplateBuilder& b, GameObject* parent, const char* name) {
    GameObject* go = b.Child(parent, name);
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.3f;
    line->numCornerVertices = 3;
    // Draw order from back to front: shirt -100, fabric 4, tapes 6, teeth 10, slider 20, pull tab
    // 21.
    line->sortingOrder = 6;
    line->SetStartColor(Color::white);
    line->SetEndColor(Color::white);
    return line;
}

// Each key is a time in seconds and a scale. One curve drives both x and y, so the label grows and
// shrinks without distortion.
std::shared_ptr<engine::AnimatorController> ScoreController(const char* name, std::vector<Vector2> keys) {
    auto ctrl = engine::AnimatorController::Create(name);
    auto clip = engine::AnimationClip::Create(name);
    engine::AnimationCurve curve;
    for (Vector2 k : keys) curve.AddKey(k.x, k.y);
    clip->SetCurve<engine::Transform>("", "localScale.x", curve);
    clip->SetCurve<engine::Transform>("", "localScale.y", curve);
    ctrl->AddState(name, clip);
    return ctrl;
}

}  // namespace

// Builds the scene once and wires it by reference. The camera, shirt, manager and counter belong
// to the root and outlive each round, while everything under ZipperGameplay is a template that
// ManagerNew copies.
GameObject* BuildZipper(TemplateBuilder& b) {
    GameObject* root = b.Object("Zipper");
    engine::Camera* cam = kit::MakeCamera(root, kOrthoSize, Color(0.8f, 0.8f, 0.83f));
    auto* shirt = kit::MakeSprite("Shirt", root->transform(), {0, 0, 10},
                                  {kOrthoSize * 2.f * 9.f / 16.f, kOrthoSize * 2.f}, ShirtSprite(), Color::white, -100);
    // The sprite is 5.625 by 10 units on its own, so this makes it 11.25 by 11 and it still fills
    // views wider than 9:16.
    shirt->transform()->SetLocalScale({2.f, 1.1f, 1.f});
    auto* manager = root->AddComponent<ManagerNew>();

    // The zipper every round copies: tapes and fabric first (their lines are drawn before the fabric
    // reads them), then the teeth, the click colliders and the slider.
    GameObject* zipper = b.Child(root, "ZipperGameplay");
    engine::LineRenderer* left = Tape(b, zipper, "TapeLeft");
    engine::LineRenderer* right = Tape(b, zipper, "TapeRight");
    auto* genLeft = left->gameObject()->AddComponent<LineGenerator>();
    genLeft->Line1Generator = left;
    genLeft->offset = {-0.1f, 0, 0};
    auto* genRight = right->gameObject()->AddComponent<LineGenerator>();
    genRight->Line1Generator = right;
    genRight->offset = {0.1f, 0, 0};
    for (int side = 0; side < 2; ++side) {
        GameObject* panel = b.Child(zipper, side == 0 ? "FabricLeft" : "FabricRight");
        panel->AddComponent<engine::MeshFilter>();
        panel->AddComponent<engine::MeshRenderer>()->sortingOrder = 4;
        auto* fabric = panel->AddComponent<FabricPanel>();
        fabric->edge = side == 0 ? left : right;
        // Half the view is about 2.8 units wide at 9:16, so 4 lies well off screen.
        fabric->outerX = side == 0 ? -4.f : 4.f;
        // A closed tooth sits at 0.1, its tape is centred at 0.2 and reaches out to 0.35, and the
        // fabric starts at 0.32. The fabric therefore tucks under the tape with no gap between
        // them.
        fabric->inset = side == 0 ? -0.12f : 0.12f;
        fabric->textureUnits = 1.2f;
        // These are the template's panels, not those of the zipper in play; GenGame dresses them
        // before each copy.
        manager->TextureSpriteRenderers.emplace_back(fabric);
    }
    manager->l1 = left;
    manager->l2 = right;

    GameObject* handle = b.Child(zipper, "Handle");
    handle->transform()->SetLocalPosition({0, kHandleStartY, -0.2f});
    auto* slider = handle->AddComponent<engine::SpriteRenderer>();
    slider->SetSprite(SliderSprite());
    slider->sortingOrder = 20;
    auto* grip = handle->AddComponent<engine::BoxCollider2D>();
    grip->SetSize({1.2f, 2.2f});
    // The grab area runs from 0.35 above the handle to 1.85 below it, which takes in the slider
    // and the whole hanging tab, whose tip is about 1.65 down.
    grip->SetOffset({0, -0.75f});
    // Trigger contacts need a moving body on one side, and the click boxes have none. Kinematic
    // leaves the motion to HandleManager, with no pull from gravity.
    handle->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* tab = b.Child(handle, "PullTab");
    // The tab is drawn along +x, so -90 hangs it straight down, the same rest angle HandleManager
    // returns it to.
    tab->transform()->SetLocalPositionAndRotation({0, -0.3f, -0.01f}, engine::Quaternion::Euler(0, 0, -90));
    auto* tabSr = tab->AddComponent<engine::SpriteRenderer>();
    tabSr->SetSprite(PullTabSprite());
    tabSr->sortingOrder = 21;
    auto* pull = handle->AddComponent<HandleManager>();
    pull->_cam = cam;
    pull->HandleMain = tab->transform();
    pull->_manager = manager;
    // The clicks come from this small circle at the handle's origin instead of the grip box, which
    // at 2.2 units tall would span nearly nine teeth at once.
    GameObject* puller = b.Child(handle, "Puller");
    auto* ear = puller->AddComponent<engine::CircleCollider2D>();
    ear->SetRadius(0.08f);
    ear->SetIsTrigger(true);
    auto* sound = puller->AddComponent<ZipperSound>();
    // Two sources let one click ring on while the next begins. Their pitches, 3600 and 4100 Hz,
    // differ so that neighbouring teeth don't sound the same.
    for (int i = 0; i < 2; ++i) {
        auto* s = puller->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip =
            engine::synth::Click({.seconds = 0.018f, .frequency = 3600.f + 500.f * i, .volume = 0.7f, .seed = 101u + i},
                                 "ZipTooth" + std::to_string(i));
        sound->sources.emplace_back(s);
    }
    // The sound plays from a source inside the zipper and ends with it. Its 0.45 s fits within the
    // roughly 0.53 s the handle takes to run from the final trigger down to where the zipper is
    // replaced.
    sound->closing = engine::synth::Whoosh(
        {.seconds = 0.45f, .lowHz = 1800, .highHz = 7000, .volume = 0.6f, .seed = 103}, "ZipClose");

    GameObject* teeth = b.Child(zipper, "Teeth");
    for (int k = 0; k < kTeeth; ++k) {
        float y = kTopTooth - kToothStep * k;
        for (int side = 0; side < 2; ++side) {
            GameObject* tooth = b.Child(teeth, side == 0 ? "ToothLeft" : "ToothRight");
            // Right teeth sit half a step lower, 3.275 against 3.4 for the first pair, so the two
            // rows interlock. The 0.1 to either side matches the closed position in ZipperPosLeft
            // and ZipperPosRight; another value would make the teeth jump on the first frame.
            tooth->transform()->SetLocalPosition({side == 0 ? -0.1f : 0.1f, y - side * kToothStep * 0.5f, 0});
            // Must stay the tooth's first child, because the tooth behaviours and LineGenerator
            // all find it with GetChild(0).
            GameObject* body = b.Child(tooth, "Body");
            auto* sr = body->AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(ToothSprite());
            sr->sortingOrder = 10;
            sr->flipX = side == 1;
            if (side == 1) body->transform()->SetLocalPosition({0, 0, 0});
            if (side == 0) {
                auto* pos = tooth->AddComponent<ZipperPosLeft>();
                pos->Handle = handle->transform();
                // Points are added from top to bottom, and FabricPanel relies on it: it takes the
                // first as the top of the zipper and the last as the bottom.
                genLeft->line1Points.emplace_back(tooth->transform());
            } else {
                auto* pos = tooth->AddComponent<ZipperPosRight>();
                pos->Handle = handle->transform();
                genRight->line1Points.emplace_back(tooth->transform());
            }
        }
        // One click box per pair of teeth, parented to Teeth so that it stays on the centre line
        // while the teeth swing away. ZipperSound matches it by name.
        GameObject* click = b.Child(teeth, "ZipCol");
        click->transform()->SetLocalPosition({0, y - 0.06f, 0});
        auto* box = click->AddComponent<engine::BoxCollider2D>();
        // Boxes 0.08 tall at 0.25 steps leave gaps of 0.17, just more than the 0.16 width of the
        // puller's circle. It therefore leaves one box before entering the next, and each gives
        // its own click.
        box->SetSize({0.3f, 0.08f});
        box->SetIsTrigger(true);
    }
    GameObject* last = b.Child(teeth, "ZipColFinal");
    // The circle and box first touch when the handle is 0.12 above this centre, at -1.73. That is
    // just past kRunDownY, so the closing sound belongs to the run-down and not to the pull.
    last->transform()->SetLocalPosition({0, HandleManager::kRunDownY - 0.15f, 0});
    auto* lastBox = last->AddComponent<engine::BoxCollider2D>();
    lastBox->SetSize({0.3f, 0.08f});
    lastBox->SetIsTrigger(true);
    // Switched off, the template is neither seen nor played; GenGame switches on each copy.
    zipper->SetActive(false);
    manager->GameplayPrefab = zipper;

    manager->TextureColors = Fabrics();
    for (Color c :
         {Color(0.1f, 0.12f, 0.2f), Color(0.08f, 0.08f, 0.08f), Color(0.35f, 0.22f, 0.12f), Color(0.55f, 0.56f, 0.6f)})
        manager->lineMats.push_back(TapeMaterial(c));

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The counter sits at the left, below the home button: the new zipper's handle starts at the top
    // middle, and the teeth open into their V below it.
    auto* pill = ui::MakeImage(ui.rect, "Counter", ui::At({0.5f, 1}, {-340, -330}, {220, 130}),
                               engine::Shapes::RoundedRect(128, 128, 48), Color(0.12f, 0.13f, 0.2f, 0.55f), false);
    // The label shows 0 only until the first ResetScore, half a second after the start.
    manager->ScoreText =
        ui::MakeLabel(pill->transform(), "Score", ui::Fill(), "0", 88, {.fontStyle = engine::FontStyle::Bold});
    // GenGame and ResetScore look for the Animator on the label's own object; without it the
    // number still changes but doesn't pulse.
    manager->ScoreText->gameObject()->AddComponent<engine::Animator>();
    // The first animation ends at 0.8, where the second begins, so the pulse has no jump.
    // Shrinking takes 0.15 s and is over before ResetScore swaps the controllers at 0.5 s.
    manager->ScoreSmaller = ScoreController("ScoreSmaller", {{0, 1}, {0.15f, 0.8f}});
    manager->ScoreBigger = ScoreController("ScoreBigger", {{0, 0.8f}, {0.15f, 1.35f}, {0.35f, 1.f}});
    return root;
}

namespace {

// A brass zipper half open down a denim jacket.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.85f, 0.86f, 0.9f), Color(0.68f, 0.7f, 0.76f));
    p.Polygon({{0.08f, 0.92f}, {0.46f, 0.92f}, {0.44f, 0.5f}, {0.3f, 0.25f}, {0.08f, 0.08f}},
              Paint::Solid(Color(0.2f, 0.33f, 0.58f)));
    p.Polygon({{0.92f, 0.92f}, {0.54f, 0.92f}, {0.56f, 0.5f}, {0.7f, 0.25f}, {0.92f, 0.08f}},
              Paint::Solid(Color(0.2f, 0.33f, 0.58f)));
    // Nine pairs run from 0.88 down to 0.52, with the right ones about half a step lower as in the
    // game. The slider is painted afterwards and covers the end of the row.
    for (int i = 0; i < 9; ++i) {
        float y = 0.88f - 0.045f * i;
        p.RoundedRect({0.48f, y}, {0.03f, 0.012f}, 0.008f, Paint::Solid(Color(0.9f, 0.76f, 0.35f)));
        p.RoundedRect({0.52f, y - 0.022f}, {0.03f, 0.012f}, 0.008f, Paint::Solid(Color(0.82f, 0.66f, 0.28f)));
    }
    p.Polygon({{0.43f, 0.5f}, {0.57f, 0.5f}, {0.55f, 0.4f}, {0.45f, 0.4f}}, Paint::Solid(Color(0.8f, 0.81f, 0.85f)),
              0.01f);
    p.RoundedRect({0.5f, 0.3f}, {0.04f, 0.09f}, 0.03f, Paint::Solid(Color(0.7f, 0.71f, 0.76f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Zipper",
    .prefab = "Zipper",
    .build = BuildZipper,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::zipper
