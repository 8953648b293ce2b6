// The balloon toy's tree and its designer data: glossy balloons float up through a sky with clouds
// at the rate of the frequency ring and burst into rubber shreds with a bang under the finger.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/families/balloons.h"
#include "games/common/families/poppers.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"

namespace games::balloonpop {

using engine::Color;
using engine::GameObject;
using engine::Over;
using engine::Paint;
using engine::TemplateBuilder;
using engine::Vector2;
using kit::BalloonArt;
using kit::Pattern;
using poppers::BalloonManager;
using poppers::BalloonPop;
namespace ui = engine::ui;

namespace {

// Half the camera's visible height in world units, so the view is 10 units tall. The camera, the
// backdrop's size and its pixels per unit all use it and must change together.
constexpr float kOrthoSize = 5.f;

struct Look {
    Color colour;
    Pattern pattern;
};
// The row number is also the template's number: BuildBalloonPop makes one balloon for each row, so
// a new row adds a balloon without any other change.
const Look kLooks[] = {{Color(0.95f, 0.25f, 0.3f), Pattern::Plain}, {Color(0.25f, 0.55f, 0.95f), Pattern::Dots},
                       {Color(1.f, 0.78f, 0.2f), Pattern::Stripes}, {Color(0.35f, 0.8f, 0.45f), Pattern::Plain},
                       {Color(0.65f, 0.35f, 0.9f), Pattern::Stars}, {Color(0.98f, 0.5f, 0.72f), Pattern::Lines},
                       {Color(0.98f, 0.5f, 0.15f), Pattern::Plain}, {Color(0.15f, 0.72f, 0.78f), Pattern::Dots}};

// Torn rubber flying out of a burst balloon, drawn white and tinted with the balloon's colour.
std::shared_ptr<engine::Sprite> ShredSprite() {
    // The sprite is kept under its key and shared by all the looks, which is why no balloon colour
    // may be painted into it.
    return engine::Assets::GetOrCreate<engine::Sprite>("balloonpop/shreds", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        // Nine shreds stand 40 degrees apart at three distances in turn: 0.30, 0.36 and 0.42 from
        // the centre. The farthest tip belongs to i = 5, at 0.42 + 0.08 = 0.50 along 210 degrees,
        // which still falls inside the unit square.
        for (int i = 0; i < 9; ++i) {
            float a = (i * 40.f + 10.f) * engine::Mathf::Deg2Rad;
            Vector2 dir{std::cos(a), std::sin(a)};
            Vector2 at = Vector2(0.5f, 0.5f) + dir * (0.3f + 0.06f * (i % 3));
            Vector2 side{-dir.y, dir.x};
            float len = 0.06f + 0.02f * (i % 2);
            p.Polygon({at - dir * len + side * 0.02f, at + dir * len, at - dir * len * 0.4f - side * 0.035f},
                      Paint::Solid(Color::white), 0.006f);
        }
        // Ten short, fainter streaks fill the middle, from 0.16 to 0.24 out. Their 36 degree step
        // differs from the shreds' 40, so the two rings do not line up all the way round.
        for (int i = 0; i < 10; ++i) {
            float a = (i * 36.f + 28.f) * engine::Mathf::Deg2Rad;
            p.Line(Vector2(0.5f, 0.5f) + Vector2(std::cos(a), std::sin(a)) * 0.16f,
                   Vector2(0.5f, 0.5f) + Vector2(std::cos(a), std::sin(a)) * 0.24f, 0.012f,
                   Paint::Solid({1, 1, 1, 0.7f}));
        }
        return p.ToSprite();
    });
}

// A blue sky with a sun's glow and soft clouds.
std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("balloonpop/backdrop", [] {
        const int w = 270, h = 480;
        auto tex = kit::PaintTexture(w, h, [](float x, float y) {
            float t = y / h;
            Color c = Color::Lerp(Color(0.72f, 0.88f, 1.f), Color(0.3f, 0.6f, 0.96f), t);
            // Distance from the glow's centre in texture pixels. The glow's alpha is 0.55 there
            // and falls evenly to nothing at 90 pixels; max keeps it from going negative further
            // out.
            float sun = std::sqrt((x - 210) * (x - 210) + (y - 420) * (y - 420));
            c = Over(c, Color(1.f, 0.97f, 0.8f, 0.55f * std::max(0.f, 1.f - sun / 90.f)));
            const struct {
                float x, y, rx, ry;
            } puffs[] = {{50, 330, 38, 16},  {80, 340, 30, 20},  {110, 332, 34, 14}, {190, 200, 40, 15},
                         {215, 212, 28, 18}, {240, 202, 30, 13}, {40, 110, 36, 13},  {70, 118, 26, 16},
                         {150, 70, 30, 11},  {175, 76, 22, 13}};
            float cloud = 0;
            for (const auto& q : puffs) {
                float dx = (x - q.x) / q.rx, dy = (y - q.y) / q.ry;
                // The factor 3 keeps a puff solid until the squared distance reaches 2/3, about
                // 0.82 of its radius, and fades it over the rest. Taking the largest value instead
                // of the sum lets overlapping puffs merge into one cloud without brighter seams.
                cloud = std::max(cloud, engine::Mathf::Clamp01((1.f - (dx * dx + dy * dy)) * 3.f));
            }
            c = Over(c, Color(1.f, 1.f, 1.f, 0.85f * cloud));
            return c;
        });
        // 480 pixels over 10 units is 48 pixels per unit, so the sprite is 5.625 by 10 units, a
        // 9:16 view exactly.
        return engine::Sprite::Create(tex, h / (2.f * kOrthoSize));
    });
}

// Makes one balloon to be copied by the manager. The index must be a valid row of kLooks, as it is
// not checked here; the height follows from the width by the artwork's proportions, so the picture
// is not stretched.
GameObject* BalloonTemplate(GameObject* parent, int index, float width, const poppers::Clips& clips) {
    const Look& look = kLooks[index];
    float height = width * BalloonArt::kHeight / BalloonArt::kWidth;
    auto sprite = kit::BalloonSprite(look.colour, look.pattern, 100.f);
    auto* image = ui::MakeImage(parent, "Balloon" + std::to_string(index), ui::Centre({width, height}), sprite);
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    auto* pop = go->AddComponent<BalloonPop>();
    pop->PopClips = clips;
    engine::Ref<BalloonPop> self(pop);
    // The listener keeps a Ref and tests it, so a click that comes after the BalloonPop is gone
    // does nothing.
    button->onClick.AddPersistentListener([self] {
        if (self) self->btnPop();
    });
    auto* source = go->AddComponent<engine::AudioSource>();
    // Without this a balloon could bang as it appears; the sound belongs to the pop.
    source->playOnAwake = false;
    // The burst sits on the balloon's body, above its string.
    float bodyY = (BalloonArt::kCentreY / BalloonArt::kHeight - 0.5f) * height;
    // bodyY is measured from the middle of the image: a body centred at 0.6 of the height would
    // sit 0.1 of the height above it. The square is half as wide again as the balloon, and the
    // tint is the balloon's colour moved 15% towards white.
    auto* shreds = ui::MakeImage(go, "PopEffect", ui::Centre({width * 1.5f, width * 1.5f}, {0, bodyY}), ShredSprite(),
                                 Color::Lerp(look.colour, Color::white, 0.15f), false);
    auto* flash = shreds->gameObject()->AddComponent<poppers::PopFlash>();
    flash->fromScale = 0.6f;
    flash->toScale = 1.4f;
    flash->seconds = 0.4f;
    // The shreds stay hidden until the pop. Being a child of the balloon, they travel with it and
    // go when it goes.
    shreds->gameObject()->SetActive(false);
    pop->PopEffect = shreds->gameObject();
    return go;
}

}  // namespace

// Builds the whole tree and returns its root. The manager is added first but gets its parent,
// spawn points, prefabs and controls step by step below, and needs all of them to run the toy.
GameObject* BuildBalloonPop(TemplateBuilder& b) {
    // The root's name makes its items rise.
    GameObject* root = b.Object("BalloonPopIt");
    auto* manager = root->AddComponent<BalloonManager>();

    engine::Camera* cam = kit::MakeCamera(root, kOrthoSize, Color(0.5f, 0.72f, 0.98f));
    auto* bg = kit::MakeSprite("Backdrop", root->transform(), {0, 0, 10},
                               {kOrthoSize * 2.f * 9.f / 16.f, kOrthoSize * 2.f}, Backdrop(), Color::white, -100);
    // The final size is 11.25 by 11 units, against a view 10 units tall, so the sky also fills
    // screens wider than 9:16, up to 9:8.
    bg->transform()->SetLocalScale({2.f, 1.1f, 1.f});

    // The canvas is 1920 tall, with its lower edge at -960 from the centre, so a spawn height of
    // -1180 is 220 below the visible area.
    poppers::Field field = poppers::MakeField(root, cam, -1180.f, 6);
    manager->NewParent = field.items;
    manager->BalloonPos = field.spawnPoints;

    GameObject* templates = b.Child(root, "Templates");
    templates->AddComponent<engine::RectTransform>();
    // Switched off before the balloons are added, so the originals under it are neither drawn nor
    // tapped; only their copies are.
    templates->SetActive(false);
    poppers::Clips clips;
    // Three bangs at 150, 190 and 230, each with its own noise seed. The list has to be full
    // before the next loop hands it to the templates.
    for (int i = 0; i < 3; ++i)
        clips.push_back(engine::synth::Thump(
            {.seconds = 0.2f, .frequency = 150.f + 40.f * i, .noise = 0.85f, .volume = 0.9f, .seed = 60u + i},
            "BalloonBang" + std::to_string(i)));
    // Widths run 180, 210, 240 and then repeat, so the eight looks come in three sizes.
    for (int i = 0; i < static_cast<int>(std::size(kLooks)); ++i)
        manager->BalloonPrefabs.emplace_back(BalloonTemplate(templates, i, 180.f + 30.f * (i % 3), clips));

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The starting speed must lie within speedMin and speedMax. The panel's alpha of 0.95 lets a
    // twentieth of a passing balloon's colour through.
    poppers::MakeControls(ui.rect->transform(), manager,
                          {.accent = Color(0.95f, 0.35f, 0.4f),
                           .panel = Color(0.97f, 0.98f, 1.f, 0.95f),  // the rising items pass behind it
                           .frequency = 60,
                           .speedMin = 1,
                           .speedMax = 7,
                           .speed = 2.5f});
    (void)b;
    return root;
}

namespace {

// Three balloons on strings rising past a cloud.
void DrawIcon(engine::Painter& p) {
    // Painted back to front: sky, cloud, then the balloons, whose strings cross the cloud.
    kit::IconBackground(p, Color(0.72f, 0.88f, 1.f), Color(0.35f, 0.62f, 0.96f));
    p.Ellipse({0.3f, 0.3f}, {0.16f, 0.06f}, Paint::Solid({1, 1, 1, 0.85f}));
    p.Ellipse({0.4f, 0.33f}, {0.1f, 0.07f}, Paint::Solid({1, 1, 1, 0.85f}));
    const struct {
        Vector2 at;
        float r;
        Color c;
    } balloons[] = {{{0.34f, 0.62f}, 0.15f, Color(0.95f, 0.25f, 0.3f)},
                    {{0.66f, 0.56f}, 0.16f, Color(0.25f, 0.55f, 0.95f)},
                    {{0.52f, 0.74f}, 0.12f, Color(1.f, 0.78f, 0.2f)}};
    for (const auto& b : balloons) {
        // All parts scale with r. For r = 0.15 the string runs from 0.165 to 0.36 below the
        // centre, starting just outside the body, whose half height is r.
        p.Line(b.at - Vector2(0, b.r * 1.1f), b.at - Vector2(0.02f, b.r * 2.4f), 0.01f, Paint::Solid({1, 1, 1, 0.9f}));
        // The gradient's centre is shifted up and left to the same side as the highlight drawn
        // next, so both suggest one light.
        p.Ellipse(b.at, {b.r * 0.86f, b.r},
                  Paint::Radial(b.at + Vector2(-0.3f, 0.35f) * b.r, b.r * 1.3f, Color::Lerp(b.c, Color::white, 0.5f),
                                Color::Lerp(b.c, Color::black, 0.15f)));
        p.Ellipse(b.at + Vector2(-0.33f, 0.4f) * b.r, {b.r * 0.18f, b.r * 0.28f}, Paint::Solid({1, 1, 1, 0.6f}), -30);
    }
}

}  // namespace

// The prefab string is the same as the root's name in BuildBalloonPop; keep the two equal. The
// tests enter the toy by the tile name, so renaming it breaks them.
PLENIVO_GAME({
    .name = "Balloon Pop",
    .prefab = "BalloonPopIt",
    .build = BuildBalloonPop,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::balloonpop
