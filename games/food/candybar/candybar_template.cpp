// The candy bar cutter's tree and its designer data: a kitchen counter with a sloping wooden chute
// that feeds the bar under a steel spatula, five kinds of bar made of pieces, the tray the pieces
// land in, the kind buttons with their ad badges, the fill bar and the floating texts; and the
// registration.
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/render/renderer.h"
#include "games/common/kit.h"
#include "games/common/procedural.h"
#include "games/food/candybar/candybar.h"

namespace games::candybar {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

constexpr int kPieces = 8;
constexpr float kSpacing = 0.62f;    // world units along the bar
constexpr float kThickness = 0.95f;  // the bar's height
constexpr float kChuteAngle = -20.f;
const Vector3 kSpawn{0.2f, 0.6f, 0};

// One kind of bar: its coat, its filling layers from the bottom up and its button colour.
struct Kind {
    const char* name;
    Color coat, coatDark, filling, filling2, top;
    bool locked;
};
const Kind kKinds[] = {
    {"MilkChocolate", Color(0.45f, 0.27f, 0.15f), Color(0.3f, 0.17f, 0.09f), Color(0.45f, 0.27f, 0.15f),
     Color(0.45f, 0.27f, 0.15f), Color(0.58f, 0.37f, 0.22f), false},
    {"WhiteChocolate", Color(0.97f, 0.92f, 0.8f), Color(0.84f, 0.77f, 0.63f), Color(0.97f, 0.92f, 0.8f),
     Color(0.97f, 0.92f, 0.8f), Color(1.f, 0.97f, 0.9f), false},
    {"CaramelNougat", Color(0.36f, 0.21f, 0.11f), Color(0.24f, 0.13f, 0.07f), Color(0.96f, 0.88f, 0.7f),
     Color(0.87f, 0.55f, 0.2f), Color(0.48f, 0.29f, 0.16f), false},
    {"StrawberryCream", Color(0.93f, 0.45f, 0.58f), Color(0.76f, 0.28f, 0.42f), Color(1.f, 0.86f, 0.9f),
     Color(0.95f, 0.3f, 0.4f), Color(1.f, 0.62f, 0.72f), true},
    {"MintCrisp", Color(0.3f, 0.18f, 0.1f), Color(0.2f, 0.11f, 0.06f), Color(0.6f, 0.92f, 0.75f),
     Color(0.45f, 0.85f, 0.65f), Color(0.42f, 0.26f, 0.15f), true},
};

std::shared_ptr<engine::Sprite> Cached(const std::string& key, int w, int h, float ppu,
                                       const std::function<void(Painter&)>& draw) {
    return engine::Assets::GetOrCreate<engine::Sprite>("candybar/" + key, [=] {
        Painter p(w, h);
        draw(p);
        return p.ToSprite(ppu);
    });
}

// One piece of a bar, seen from the side: the moulded segment with its rounded top, the cut faces
// showing the fillings, and a gloss on the coat.
std::shared_ptr<engine::Sprite> PieceSprite(const Kind& k) {
    const int w = 124, h = 190;
    return Cached(std::string("piece/") + k.name, w, h, w / kSpacing, [k, w, h](Painter& p) {
        p.RoundedRect({w / 2.f, h / 2.f}, {w / 2.f - 2, h / 2.f - 2}, 14,
                      Paint::Linear({0, float(h)}, k.top, {0, 0}, k.coatDark));
        // The fillings of layered bars show as bands across the piece.
        if (!(k.filling == k.coat)) {
            p.RoundedRect(
                {w / 2.f, h * 0.36f}, {w / 2.f - 10, h * 0.14f}, 8,
                Paint::Linear({0, h * 0.5f}, k.filling2, {0, h * 0.22f}, Color::Lerp(k.filling2, Color::black, 0.2f)));
            p.RoundedRect(
                {w / 2.f, h * 0.62f}, {w / 2.f - 10, h * 0.1f}, 8,
                Paint::Linear({0, h * 0.72f}, k.filling, {0, h * 0.52f}, Color::Lerp(k.filling, Color::black, 0.12f)));
        }
        // The moulded ridge on top and the grooves between segments.
        p.RoundedRect({w / 2.f, h - 22.f}, {w / 2.f - 12, 14}, 10,
                      Paint::Linear({0, float(h)}, Color::Lerp(k.top, Color::white, 0.25f), {0, h - 40.f}, k.coat));
        p.Line({4, 8}, {4, h - 8.f}, 4, Paint::Solid(Color(0, 0, 0, 0.18f)));
        p.Line({w - 4.f, 8}, {w - 4.f, h - 8.f}, 4, Paint::Solid(Color(0, 0, 0, 0.18f)));
        p.Ellipse({w * 0.35f, h - 20.f}, {w * 0.2f, 5}, Paint::Solid(Color(1, 1, 1, 0.35f)), 0, 3);
    });
}

// The bar's button picture: a short bar with its wrapper folded back.
std::shared_ptr<engine::Sprite> BarIcon(const Kind& k) {
    return Cached(std::string("icon/") + k.name, 160, 160, 100, [k](Painter& p) {
        p.UseUnits();
        for (int i = 0; i < 4; ++i) {
            Vector2 c{0.24f + i * 0.17f, 0.5f};
            p.RoundedRect(c, {0.08f, 0.16f}, 0.03f, Paint::Linear({0, 0.66f}, k.top, {0, 0.34f}, k.coatDark), -15.f);
            p.RoundedRect(c + Vector2(0, 0.09f), {0.06f, 0.04f}, 0.02f,
                          Paint::Solid(Color::Lerp(k.top, Color::white, 0.25f)), -15.f);
        }
        p.Polygon({{0.58f, 0.2f}, {0.92f, 0.3f}, {0.86f, 0.78f}, {0.62f, 0.74f}},
                  Paint::Linear({0.6f, 0}, Color(0.85f, 0.15f, 0.2f), {0.9f, 0}, Color(0.6f, 0.05f, 0.1f)), 0.02f);
        p.Line({0.63f, 0.3f}, {0.88f, 0.38f}, 0.02f, Paint::Solid(Color(1, 0.85f, 0.3f)));
    });
}

// A cleaver seen along its edge, as it meets the bar: a thin steel blade under a wooden handle.
std::shared_ptr<engine::Sprite> SpatulaSprite() {
    return Cached("spatula", 120, 480, 100, [](Painter& p) {
        p.RoundedRect({60, 360}, {40, 112}, 34,
                      Paint::Linear({20, 0}, Color(0.7f, 0.45f, 0.26f), {100, 0}, Color(0.42f, 0.25f, 0.12f)));
        p.Line({44, 270}, {44, 450}, 5, Paint::Solid(Color(1, 1, 1, 0.18f)));
        for (float y : {300.f, 400.f})
            p.Circle({60, y}, 7, Paint::Radial({58, y + 2}, 8, Color(0.92f, 0.92f, 0.95f), Color(0.55f, 0.56f, 0.6f)));
        p.RoundedRect({60, 238}, {34, 12}, 5,
                      Paint::Linear({0, 250}, Color(0.6f, 0.62f, 0.66f), {0, 226}, Color(0.36f, 0.38f, 0.42f)));
        p.Polygon({{43, 228}, {77, 228}, {64, 8}, {56, 8}},
                  Paint::Linear({43, 0}, Color(0.95f, 0.96f, 0.98f), {77, 0}, Color(0.55f, 0.57f, 0.63f)), 2);
        p.Line({52, 220}, {58, 20}, 4, Paint::Solid(Color(1, 1, 1, 0.6f)));
    });
}

// The kitchen: tiled wall, the counter's wooden top and front.
std::shared_ptr<engine::Sprite> Backdrop() {
    return engine::Assets::GetOrCreate<engine::Sprite>("candybar/backdrop", [] {
        const float ppu = 40.f;
        auto tex = kit::PaintTexture(432, 768, [=](float px, float py) {
            float x = px / ppu, y = py / ppu;
            if (y > 8.2f) {
                float tx = std::fmod(x + 0.5f, 1.35f), ty = std::fmod(y, 1.35f);
                bool grout = tx < 0.06f || ty < 0.06f;
                Color tile = Color::Lerp(Color(0.93f, 0.96f, 0.97f), Color(0.8f, 0.88f, 0.92f), (y - 8.2f) / 11.f);
                return grout ? Color(0.72f, 0.76f, 0.78f) : tile;
            }
            if (y > 7.6f) return Color::Lerp(Color(0.66f, 0.45f, 0.28f), Color(0.78f, 0.56f, 0.36f), (y - 7.6f) / 0.6f);
            float grain = 0.5f + 0.5f * std::sin(y * 4.f + std::sin(x * 0.7f) * 2.f);
            return Color::Lerp(Color(0.78f, 0.58f, 0.38f), Color(0.7f, 0.5f, 0.32f), grain);
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

// The chute the bar slides down: a wooden board with a lip.
std::shared_ptr<engine::Sprite> ChuteSprite() {
    return Cached("chute", 900, 90, 100, [](Painter& p) {
        p.RoundedRect({450, 45}, {446, 30}, 12,
                      Paint::Linear({0, 75}, Color(0.62f, 0.42f, 0.25f), {0, 15}, Color(0.42f, 0.27f, 0.14f)));
        p.RoundedRect({450, 70}, {440, 5}, 4, Paint::Solid(Color(0.8f, 0.62f, 0.42f)));
    });
}

// A white ceramic tray, seen from the side, with its rim.
std::shared_ptr<engine::Sprite> TraySprite() {
    return Cached("tray", 420, 120, 100, [](Painter& p) {
        p.Ellipse({210, 22}, {200, 16}, Paint::Solid(Color(0, 0, 0, 0.2f)), 0, 8);
        p.Polygon({{8, 110}, {412, 110}, {380, 18}, {40, 18}},
                  Paint::Linear({0, 110}, Color(0.98f, 0.98f, 1.f), {0, 18}, Color(0.78f, 0.8f, 0.86f)), 10);
        p.RoundedRect({210, 108}, {204, 8}, 6, Paint::Solid(Color(1, 1, 1)));
        p.Line({30, 96}, {390, 96}, 3, Paint::Solid(Color(0.7f, 0.74f, 0.82f)));
    });
}

GameObject* MakeBarTemplate(TemplateBuilder& b, GameObject* parent, const Kind& k) {
    GameObject* bar = b.Child(parent, k.name);
    auto* info = bar->AddComponent<CandyBarInfo>();
    info->pieceSpacing = kSpacing;
    auto sprite = PieceSprite(k);
    for (int i = 0; i < kPieces; ++i) {
        GameObject* piece = b.Child(bar, "Piece" + std::to_string(i));
        // Pieces lie along the bar's x axis, which the spawn point turns up the chute.
        piece->transform()->SetLocalPosition({kSpacing * i, 0, 0});
        piece->transform()->SetLocalEulerAngles({0, 0, 180});
        auto* sr = piece->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->sortingOrder = 20;
        piece->AddComponent<engine::BoxCollider2D>()->SetSize({kSpacing * 0.9f, kThickness * 0.94f});
        auto* body = piece->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetGravityScale(0);
        body->SetMass(1.6f);
        body->SetAngularDrag(0.8f);
        info->candyPieces.emplace_back(piece);
        info->candyRigidbodies.emplace_back(body);
    }
    return bar;
}

void Wall(TemplateBuilder& b, GameObject* parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPosition({centre.x, centre.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

}  // namespace

GameObject* BuildCandyBar(TemplateBuilder& b) {
    GameObject* root = b.Object("CandyBarCutting");
    kit::MakeCamera(root, 9.6f, Color(0.9f, 0.94f, 0.95f));
    kit::MakeSprite("Backdrop", root->transform(), {0, 0, 20}, {10.8f, 19.2f}, Backdrop(), Color::white, -200);
    auto* gm = root->AddComponent<StickCutterGameManager>();

    // The chute, tilted so the bar slides down it into the spatula.
    GameObject* chute = b.Child(root, "Chute");
    chute->transform()->SetLocalPosition(kSpawn);
    chute->transform()->SetLocalEulerAngles({0, 0, kChuteAngle});
    kit::MakeSprite("Board", chute->transform(), {-4.2f, -kThickness / 2 - 0.22f, 1}, {9.f, 0.9f}, ChuteSprite(),
                    Color::white, 10);
    // The spawn point's y axis runs down the chute: bars slide along it, and a piece is flung off its end.
    GameObject* spawn = b.Child(chute, "SpawnPoint");
    spawn->transform()->SetLocalEulerAngles({0, 0, -90});
    gm->spawnPoint = spawn->transform();
    GameObject* spatulaPivot = b.Child(chute, "SpatulaPivot");
    spatulaPivot->transform()->SetLocalPosition({-kSpacing / 2, 3.3f, 0});
    auto* spatula = kit::MakeSprite("Spatula", spatulaPivot->transform(), {0, 0, 0}, {1.2f, 4.8f}, SpatulaSprite(),
                                    Color::white, 40);
    auto* sc = spatula->gameObject()->AddComponent<SpatulaController>();
    sc->downDistance = 1.35f;
    sc->moveSpeed = 14.f;

    // The tray, to the right and below, with walls the pieces land between.
    GameObject* tray = b.Child(root, "Tray");
    tray->transform()->SetLocalPosition({2.9f, -3.4f, 0});
    // The dish's body behind the pieces, its front rim in front of them: pieces show heaped inside.
    kit::MakeSprite("Dish", tray->transform(), {0, 0.15f, 1}, {4.2f, 1.2f}, TraySprite(), Color::white, 15);
    kit::MakeSprite(
        "DishRim", tray->transform(), {0, -0.25f, 0.5f}, {3.9f, 0.4f},
        Cached("trayrim", 390, 40, 100,
               [](Painter& p) {
                   p.Polygon({{4, 38}, {386, 38}, {372, 2}, {18, 2}},
                             Paint::Linear({0, 38}, Color(0.92f, 0.93f, 0.97f), {0, 2}, Color(0.76f, 0.78f, 0.85f)), 6);
               }),
        Color::white, 30);
    Wall(b, tray, "Floor", {0, -0.35f}, {4.f, 0.3f});
    Wall(b, tray, "Left", {-2.05f, 0.6f}, {0.2f, 1.9f});
    Wall(b, tray, "Right", {2.05f, 0.6f}, {0.2f, 1.9f});
    GameObject* pieces = b.Child(tray, "Pieces");
    auto* trayManager = tray->AddComponent<TrayManager>();
    trayManager->trayParent = pieces->transform();
    gm->trayManager = trayManager;
    // The counter catches what misses the tray.
    Wall(b, root, "Counter", {0, -5.f}, {30.f, 0.4f});

    GameObject* templates = b.Child(root, "Templates");
    templates->SetActive(false);
    for (const Kind& k : kKinds) {
        gm->candyBarPrefabs.emplace_back(MakeBarTemplate(b, templates, k));
        gm->candyBarStartsLocked.push_back(k.locked);
    }

    gm->audioSource = root->AddComponent<engine::AudioSource>();
    gm->audioSource->playOnAwake = false;
    gm->cutSfx = engine::synth::Thump({.seconds = 0.12f, .frequency = 140, .noise = 0.55f, .volume = 0.8f, .seed = 41},
                                      "CandyChop");
    gm->barCompleteSfx =
        engine::synth::Melody(engine::synth::Instrument::Marimba, {{72, 0, 0}, {76, 0.08f, 0}, {79, 0.16f, 0}}, 0.6f);
    gm->fillBarCompleteSfx = engine::synth::Melody(engine::synth::Instrument::Bell,
                                                   {{72, 0, 0}, {76, 0.1f, 0}, {79, 0.2f, 0}, {84, 0.3f, 0.6f}}, 0.6f);

    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The fill bar between the top buttons.
    auto* frame = ui::MakeImage(ui.rect, "FillFrame", ui::At({0.5f, 1}, {0, -120}, {600, 70}),
                                engine::Shapes::RoundedRect(128, 64, 30), Color(0.25f, 0.16f, 0.1f, 0.85f), false);
    auto* fill = ui::MakeImage(frame->transform(), "Fill", ui::Fill(10), engine::Shapes::RoundedRect(128, 64, 24),
                               Color(1.f, 0.72f, 0.25f), false);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    gm->fillBar = fill;
    gm->progressText =
        ui::MakeLabel(ui.rect, "ProgressText", ui::At({0.5f, 1}, {0, -230}, {800, 110}), "Tray full of treats!", 72,
                      {.color = Color(0.95f, 0.45f, 0.2f), .fontStyle = engine::FontStyle::Bold});

    // The kind buttons, each with its ad badge.
    auto* bar = ui::MakeImage(ui.rect, "BottomBar", ui::At({0.5f, 0}, {0, 250}, {1020, 220}),
                              engine::Shapes::RoundedRect(128, 128, 50), Color(1, 1, 1, 0.75f));
    kit::KeepAboveBanner(bar->rectTransform());
    gm->bottomBar = bar->rectTransform();
    for (int i = 0; i < 5; ++i) {
        auto* button = ui::MakeButton(bar->transform(), "Kind" + std::to_string(i),
                                      ui::Centre({170, 170}, {-400.f + 200.f * i, 0}),
                                      engine::Shapes::RoundedRect(128, 128, 36), Color(0.99f, 0.93f, 0.86f), {});
        ui::MakeImage(button->transform(), "Icon", ui::Fill(14), BarIcon(kKinds[i]), Color::white, false)
            ->preserveAspect = true;
        auto* badge = ui::MakeImage(button->transform(), "AdBadge", ui::At({1, 1}, {-28, -28}, {64, 64}),
                                    kit::AdBadgeSprite(), Color::white, false);
        gm->candyBarButtons.emplace_back(button);
        gm->candyBarAdIcons.emplace_back(badge->gameObject());
    }

    // Floating texts: the template, the praise area above the chute and their sounds.
    auto* popup = ui::MakeLabel(ui.rect, "PopupText", ui::Centre({360, 120}), "+1", 84,
                                {.color = Color(1.f, 0.85f, 0.25f), .fontStyle = engine::FontStyle::Bold});
    popup->gameObject()->SetActive(false);
    auto* area = ui::MakeRect(ui.rect, "PraiseArea", ui::At({0.5f, 0.5f}, {0, 420}, {700, 260}));
    auto* popups = root->AddComponent<PopupTextManager>();
    popups->popupTextPrefab = popup;
    popups->mainCanvas = ui.canvas;
    popups->randomArea = area;
    popups->audioSource = gm->audioSource;
    popups->plusOneSfx =
        engine::synth::Pop({.seconds = 0.07f, .frequency = 900, .sweep = 1.5f, .volume = 0.35f, .seed = 42}, "PlusOne");
    popups->randomPhraseSfx = engine::synth::Note(engine::synth::Instrument::Bell, 84, 0.4f, 0.4f);
    gm->popupTextManager = popups;
    return root;
}

namespace {

// A chocolate bar under a steel scraper, a cut piece flying off.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(1.f, 0.8f, 0.6f), Color(0.95f, 0.55f, 0.4f));
    const Kind& k = kKinds[0];
    for (int i = 0; i < 4; ++i) {
        Vector2 c{0.2f + i * 0.13f, 0.36f};
        p.RoundedRect(c, {0.06f, 0.09f}, 0.02f, Paint::Linear({0, 0.45f}, k.top, {0, 0.27f}, k.coatDark));
        p.RoundedRect(c + Vector2(0, 0.06f), {0.045f, 0.02f}, 0.01f,
                      Paint::Solid(Color::Lerp(k.top, Color::white, 0.25f)));
    }
    p.RoundedRect({0.8f, 0.62f}, {0.06f, 0.09f}, 0.02f, Paint::Linear({0, 0.71f}, k.top, {0, 0.53f}, k.coatDark), 35.f);
    p.Polygon({{0.55f, 0.5f}, {0.75f, 0.5f}, {0.73f, 0.28f}, {0.57f, 0.28f}},
              Paint::Linear({0.55f, 0}, Color(0.95f, 0.95f, 0.98f), {0.75f, 0}, Color(0.6f, 0.62f, 0.68f)), 0.01f);
    p.RoundedRect({0.65f, 0.64f}, {0.05f, 0.13f}, 0.04f,
                  Paint::Linear({0.6f, 0}, Color(0.66f, 0.42f, 0.24f), {0.7f, 0}, Color(0.44f, 0.26f, 0.13f)));
    p.Arc({0.8f, 0.62f}, 0.14f, 0.015f, 60.f, 150.f, Paint::Solid(Color(1, 1, 1, 0.8f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "Candy Bar Cutting",
    .prefab = "CandyBarCutting",
    .build = BuildCandyBar,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::candybar
