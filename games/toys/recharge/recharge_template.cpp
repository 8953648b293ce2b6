// The recharge toy's tree and its designer data: layout, procedural art, the charging hum, the band
// table; and the registration.
#include <cmath>

#include "engine/assets/icons.h"
#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "games/toys/recharge/recharge_yourself.h"
#include "shell/game_loop.h"
#include "shell/game_registration.h"
#include "shell/game_canvas.h"

namespace games::recharge {

using namespace engine;

namespace {

// The bands tighten over four attempts and then start again.
const std::vector<RechargeBand> kBands = {
    {55, 59, 65, 74},
    {60, 64, 70, 74},
    {65, 69, 75, 84},
    {75, 79, 85, 94},
};

const Color kCyan{40 / 255.f, 192 / 255.f, 1.f, 1};
const Color kPanel{0.09f, 0.11f, 0.20f, 0.92f};

RectTransform* Place(GameObject* go, Vector2 pos, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* Stretch(GameObject* go) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorsPositionAndSize({0, 0}, {1, 1}, {0, 0}, {0, 0});
    return rt;
}

Image* Picture(TemplateBuilder& b, GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
               std::shared_ptr<Sprite> sprite, Color color = Color::white, bool sliced = false) {
    GameObject* go = b.Child(parent, name);
    Place(go, pos, size);
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    if (sliced) image->type = Image::Type::Sliced;
    return image;
}

Text* Label(TemplateBuilder& b, GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color color) {
    GameObject* go = b.Child(parent, name);
    Place(go, pos, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = FontStyle::Bold;
    t->raycastTarget = false;
    return t;
}

ParticleSystem* Particles(TemplateBuilder& b, GameObject* parent, const std::string& name, Color color, float rate,
                          bool playOnAwake) {
    GameObject* go = b.Child(parent, name);
    go->AddComponent<RectTransform>();
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startColor = color;
    ps->main.startLifetime = 0.6f;
    ps->main.startSpeed = 2.f;
    ps->main.startSize = 0.2f;
    ps->main.playOnAwake = playOnAwake;
    ps->emission.rateOverTime = rate;
    return ps;
}

// Pictures on the canvas that stand for a particle system while it plays.
void Look(TemplateBuilder& b, ParticleSystem* ps, ParticleImages::Look look, int count, float radius, float size,
          std::shared_ptr<Sprite> sprite, Color color) {
    GameObject* images = b.Child(ps->gameObject(), "Look");
    Place(images, {0, 0}, {10, 10});
    for (int i = 0; i < count; ++i) {
        const float turn = 2.f * Mathf::PI * i / count;
        const float r = radius * (0.6f + 0.4f * ((i * 7) % 5) / 4.f);
        Picture(b, images, "Bit", {r * std::cos(turn), r * std::sin(turn)}, {size, size}, sprite, color);
    }
    images->SetActive(false);
    auto* view = ps->gameObject()->AddComponent<ParticleImages>();
    view->system = ps;
    view->images = images;
    view->look = look;
}

// A thumb pad with its fill ring and the glow lane that sweeps up towards the cell.
void BuildPad(TemplateBuilder& b, GameObject* parent, RechargeYourself* meter, bool left) {
    const float x = left ? -270.f : 270.f;
    const std::string side = left ? "Left" : "Right";

    GameObject* lane = b.Child(parent, side + "GlowLane");
    auto* laneRt = Place(lane, {x, -490}, {70, 470});
    laneRt->SetPivot({0.5f, 0});
    lane->AddComponent<RectMask2D>();
    Picture(b, lane, "Track", {0, 235}, {18, 470}, Shapes::RoundedRect(32, 64, 9), Color{1, 1, 1, 0.12f}, true);
    GameObject* glow = b.Child(lane, side + "Glow");
    auto* glowRt = glow->AddComponent<RectTransform>();
    glowRt->SetAnchorsPositionAndSize({0.5f, 0}, {0.5f, 0}, {0, 0}, {60, 200});
    auto* glowImage = glow->AddComponent<Image>();
    glowImage->sprite = Shapes::Gradient(8, 128, Color{kCyan.r, kCyan.g, kCyan.b, 0}, Color{0.8f, 0.95f, 1, 1});
    glowImage->raycastTarget = false;
    glowImage->SetEnabled(false);

    GameObject* pad = b.Child(parent, side + "Pad");
    Place(pad, {x, -640}, {300, 300});
    auto* padImage = pad->AddComponent<Image>();
    padImage->sprite = Shapes::RadialGradient(256, Color{0.25f, 0.32f, 0.55f, 1}, Color{0.12f, 0.15f, 0.30f, 1});
    auto* handler = pad->AddComponent<RechargePad>();
    handler->meter = meter;
    handler->isLeft = left;
    Picture(b, pad, "Rim", {0, 0}, {300, 300}, Shapes::Ring(256, 0.08f), Color{1, 1, 1, 0.25f});
    Image* fill = Picture(b, pad, side + "FillAmount", {0, 0}, {300, 300}, Shapes::Ring(256, 0.12f), kCyan);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
    Picture(b, pad, "Thumb", {0, -10}, {120, 170}, Shapes::RoundedRect(96, 128, 48), Color{1, 0.85f, 0.72f, 0.9f});
    Picture(b, pad, "Nail", {0, 35}, {70, 60}, Shapes::RoundedRect(64, 64, 26), Color{1, 0.95f, 0.92f, 1});

    if (left) {
        meter->leftGlow = glow;
        meter->leftFillAmount = fill;
        meter->leftParticles = Particles(b, pad, "LeftParticles", kCyan, 30, false);
        Look(b, meter->leftParticles.get(), ParticleImages::Look::Stream, 8, 175, 34, Shapes::Star(64, 4, 0.3f), kCyan);
    } else {
        meter->rightGlow = glow;
        meter->rightFillAmount = fill;
        meter->rightParticles = Particles(b, pad, "RightParticles", kCyan, 30, false);
        Look(b, meter->rightParticles.get(), ParticleImages::Look::Stream, 8, 175, 34, Shapes::Star(64, 4, 0.3f), kCyan);
    }
}

}  // namespace

GameObject* BuildRechargeYourself(TemplateBuilder& b) {
    GameObject* root = b.Object("rechargeyourself");
    shell::AddPortraitCanvas(root, 10);
    b.Child(root, "EventSystem")->AddComponent<EventSystem>();

    // Everything that shakes on an over-recharge.
    GameObject* content = b.Child(root, "Content");
    Stretch(content);
    auto* meter = content->AddComponent<RechargeYourself>();
    meter->canvasObj = content;
    meter->bands = kBands;
    meter->invokeTime = 2.f;

    GameObject* bg = b.Child(content, "Background");
    Place(bg, {0, 0}, {1400, 2400});
    bg->AddComponent<Image>()->sprite = Shapes::Gradient(8, 256, Color{0.03f, 0.04f, 0.10f, 1}, Color{0.10f, 0.13f, 0.30f, 1});

    // The target line: index 0 is the band sentence, index 1 a free charge with no band.
    GameObject* band = b.Child(content, "BandTarget");
    Place(band, {0, 700}, {820, 130});
    auto* bandImage = band->AddComponent<Image>();
    bandImage->sprite = Shapes::RoundedRect(96, 96, 36);
    bandImage->type = Image::Type::Sliced;
    bandImage->color = kPanel;
    bandImage->raycastTarget = false;
    meter->percentageText = Label(b, band, "PercentageText", {0, 0}, {780, 110}, "", 44, Color::white);
    GameObject* free = b.Child(content, "FreeCharge");
    Place(free, {0, 700}, {820, 130});
    for (int i = 0; i < 5; ++i)
        Picture(b, free, "Spark", {-240.f + 120.f * i, 0}, {90, 90}, Shapes::Star(128, 4, 0.3f), Color{1, 0.9f, 0.3f, 1});
    band->SetActive(false);
    free->SetActive(false);
    meter->precentagesText = {band, free};

    // The machine that feeds the cell.
    GameObject* machine = b.Child(content, "ChargingMachine");
    Place(machine, {0, 520}, {560, 190});
    auto* machineImage = machine->AddComponent<Image>();
    machineImage->sprite = Shapes::RoundedRect(128, 96, 36);
    machineImage->type = Image::Type::Sliced;
    machineImage->color = Color{0.32f, 0.36f, 0.46f, 1};
    machineImage->raycastTarget = false;
    for (int i = 0; i < 3; ++i)
        Picture(b, machine, "Coil", {-150.f + 150.f * i, 0}, {110, 110}, Shapes::Ring(128, 0.3f), Color{0.95f, 0.65f, 0.25f, 1});
    meter->chargingMachine = machine;
    meter->staticCurrentParticles = Picture(b, machine, "StaticCurrent", {0, -110}, {120, 60}, Shapes::Star(128, 6, 0.35f), kCyan)->gameObject();

    // Beams from the machine to the cell.
    CurrentBeam* beams[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* beam = b.Child(content, "Beam" + std::to_string(i + 1));
        Place(beam, {-110.f + 110.f * i, 384}, {22, 80});
        auto* cb = beam->AddComponent<CurrentBeam>();
        cb->startHalf = Picture(b, beam, "Start", {0, 20}, {22, 40}, Shapes::RoundedRect(32, 64, 10), kCyan, true);
        cb->endHalf = Picture(b, beam, "End", {0, -20}, {22, 40}, Shapes::RoundedRect(32, 64, 10), kCyan, true);
        beams[i] = cb;
    }
    meter->beam1 = beams[0];
    meter->beam2 = beams[1];
    meter->beam3 = beams[2];
    meter->currentWire1 = Picture(b, content, "Wire1", {-260, 330}, {14, 240}, Shapes::Square(4), Color{0.4f, 0.4f, 0.45f, 1})->gameObject();
    meter->currentWire2 = Picture(b, content, "Wire2", {260, 330}, {14, 240}, Shapes::Square(4), Color{0.4f, 0.4f, 0.45f, 1})->gameObject();

    // The cell: its outline and cap (the cell theme's picture) and the fill that rises with the meter.
    GameObject* cellOutline = b.Child(content, "ShowCell");
    Place(cellOutline, {0, 0}, {380, 600});
    Picture(b, cellOutline, "Cap", {0, 320}, {140, 50}, Shapes::RoundedRect(64, 32, 12), Color{0.75f, 0.78f, 0.85f, 1}, true);
    Picture(b, cellOutline, "Shell", {0, 0}, {380, 600}, Shapes::RoundedRect(128, 128, 44), Color{0.75f, 0.78f, 0.85f, 1}, true);
    Picture(b, cellOutline, "Inside", {0, 0}, {340, 560}, Shapes::RoundedRect(128, 128, 36), Color{0.05f, 0.06f, 0.12f, 1}, true);
    meter->showCell = cellOutline;
    Image* cell = Picture(b, content, "CellBar", {0, 0}, {320, 540}, Shapes::Gradient(8, 256, Color{0.2f, 0.9f, 0.45f, 1}, Color{0.6f, 1, 0.5f, 1}));
    cell->type = Image::Type::Filled;
    cell->fillMethod = Image::FillMethod::Vertical;
    cell->fillOrigin = static_cast<int>(Image::OriginVertical::Bottom);
    cell->fillAmount = 0.f;
    meter->cellBar = cell;

    // Charging effects about the cell.
    GameObject* current = b.Child(content, "CurrentParticles");
    Place(current, {0, 0}, {600, 700});
    Picture(b, current, "Halo", {0, 0}, {620, 720}, Shapes::RadialGradient(256, Color{0.3f, 0.8f, 1, 0.45f}, Color{0.3f, 0.8f, 1, 0}));
    meter->glow1 = Particles(b, current, "Glow1", kCyan, 40, true);
    meter->glow2 = Particles(b, current, "Glow2", Color{0.6f, 1, 0.6f, 1}, 40, true);
    meter->glow1->main.simulationSpeed = 0.f;
    meter->glow2->main.simulationSpeed = 0.f;
    current->SetActive(false);
    meter->currentParticles = current;
    GameObject* flow = b.Child(content, "CurrentFlowParticles");
    Place(flow, {0, 384}, {360, 80});
    for (int i = 0; i < 3; ++i)
        Picture(b, flow, "Spark", {-110.f + 110.f * i, 0}, {70, 70}, Shapes::Star(128, 4, 0.25f), Color{0.85f, 0.97f, 1, 1});
    flow->SetActive(false);
    meter->currentFlowParticles = flow;
    // Two counter-turning spirals of sparks round the cell.
    for (int i = 0; i < 2; ++i) {
        GameObject* spiral = b.Child(content, "Spiral" + std::to_string(i + 1));
        Place(spiral, {0, 0}, {10, 10});
        GameObject* sparks = b.Child(spiral, "Sparks");
        Place(sparks, {0, 0}, {10, 10});
        sparks->SetActive(false);
        constexpr int kSparks = 9;
        for (int s = 0; s < kSparks; ++s) {
            const float turn = 2.f * Mathf::PI * s / kSparks + i * 0.35f;
            const float radius = 150.f + 17.f * s + 60.f * i;
            const float size = 26.f + 4.f * s;
            Picture(b, sparks, "Spark", {radius * std::cos(turn), radius * std::sin(turn)}, {size, size},
                    Shapes::Star(64, 4, 0.3f), i == 0 ? Color{0.6f, 0.95f, 1, 0.9f} : Color{0.75f, 1, 0.7f, 0.9f});
        }
        auto* gen = spiral->AddComponent<SpiralGenerator>();
        gen->sparks = sparks;
        gen->degreesPerSecond = i == 0 ? 220.f : -160.f;
        gen->SetEnabled(false);
        (i == 0 ? meter->particle1 : meter->particle2) = gen;
    }
    meter->steamParticles = Particles(b, content, "SteamParticles", Color{1, 1, 1, 0.5f}, 20, false);
    meter->breakParticles = Particles(b, content, "BreakParticles", Color{1, 0.4f, 0.3f, 1}, 0, false);
    meter->cellBlastParticles = Particles(b, content, "CellBlastParticles", Color{1, 0.7f, 0.2f, 1}, 0, false);
    meter->breakParticles->emission.SetBursts({ParticleSystem::Burst(0.f, 60.f)});
    meter->cellBlastParticles->emission.SetBursts({ParticleSystem::Burst(0.f, 80.f)});
    for (ParticleSystem* blast : {meter->breakParticles.get(), meter->cellBlastParticles.get()}) {
        blast->main.loop = false;
        blast->main.duration = 0.6f;
        blast->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    }
    meter->steamParticles->GetComponent<RectTransform>()->SetAnchoredPosition({0, 330});
    Look(b, meter->steamParticles.get(), ParticleImages::Look::Stream, 7, 120, 120,
         Shapes::RadialGradient(128, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0}), Color::white);
    Look(b, meter->cellBlastParticles.get(), ParticleImages::Look::Burst, 14, 330, 110, Shapes::Star(128, 5, 0.45f),
         Color{1, 0.7f, 0.2f, 1});
    Look(b, meter->breakParticles.get(), ParticleImages::Look::Burst, 14, 330, 110, Shapes::Star(128, 7, 0.5f),
         Color{1, 0.35f, 0.3f, 1});
    meter->startPoint = Particles(b, content, "StartPoint", kCyan, 0, false);
    meter->endPoint = Particles(b, content, "EndPoint", kCyan, 0, false);

    // The meter and the stepped level indicator under it.
    GameObject* sliderGo = b.Child(content, "RechargingBar");
    Place(sliderGo, {0, -370}, {820, 56});
    Picture(b, sliderGo, "Track", {0, 0}, {820, 56}, Shapes::RoundedRect(64, 64, 26), Color{1, 1, 1, 0.15f}, true);
    GameObject* fillArea = b.Child(sliderGo, "FillArea");
    Stretch(fillArea);
    GameObject* fillGo = b.Child(fillArea, "Fill");
    auto* fillRt = fillGo->AddComponent<RectTransform>();
    fillRt->SetAnchorsPositionAndSize({0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto* fillImage = fillGo->AddComponent<Image>();
    fillImage->sprite = Shapes::Gradient(256, 8, Color{0.2f, 0.6f, 1, 1}, Color{0.4f, 1, 0.6f, 1}, false);
    fillImage->raycastTarget = false;
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->fillRect = fillRt;
    slider->transition = Selectable::Transition::None;
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0.f);
    meter->rechargingBar = slider;
    auto* blink = fillGo->AddComponent<BlinkingAnim>();
    blink->target = fillImage;
    blink->SetEnabled(false);
    meter->blinkingAnim = blink;

    const Color barColors[4] = {{0.95f, 0.25f, 0.25f, 1}, {1, 0.55f, 0.15f, 1}, {1, 0.88f, 0.2f, 1}, {0.3f, 0.95f, 0.4f, 1}};
    for (int k = 0; k < 4; ++k) {
        Image* bar = Picture(b, content, "EnergyBar" + std::to_string(k), {-255.f + 170.f * k, -450}, {150, 60},
                             Shapes::RoundedRect(64, 32, 12, barColors[k]), Color{1, 1, 1, k == 0 ? 1.f : 0.f}, true);
        auto* lightning = bar->gameObject()->AddComponent<LightningEffect>();
        Image* bolt = Picture(b, bar->gameObject(), "Bolt", {0, 0}, {60, 60}, Shapes::Star(96, 2, 0.18f), Color{1, 1, 1, 0.8f});
        bolt->gameObject()->SetActive(false);
        lightning->bolt = bolt;
        meter->energyBars.push_back(bar->gameObject());
    }

    BuildPad(b, content, meter, true);
    BuildPad(b, content, meter, false);

    Text* prompt = Label(b, content, "PlaceYourThumbText", {0, 850}, {640, 100}, "Place your thumbs.", 46, Color{0.85f, 0.93f, 1, 1});
    meter->placeYourThumbText = prompt->gameObject();

    // Result banners, grown from nothing to half their size.
    auto banner = [&](const std::string& name, Color color, const std::string& text) {
        Image* panel = Picture(b, content, name, {0, 0}, {1100, 360}, Shapes::RoundedRect(128, 96, 44), color, true);
        Label(b, panel->gameObject(), "Text", {0, 0}, {1060, 320}, text, 200, Color::white);
        panel->transform()->SetLocalScale(Vector3::zero);
        return panel->gameObject();
    };
    meter->rechargedText = banner("RechargedText", Color{0.15f, 0.7f, 0.35f, 0.95f}, "100%");
    meter->overRechargedText = banner("OverRechargedText", Color{0.85f, 0.18f, 0.18f, 0.95f}, "!!!");

    auto* hum = content->AddComponent<AudioSource>();
    hum->clip = synth::Tone({.frequency = 110, .seconds = 2.f, .wave = synth::Wave::Saw,
                             .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.05f},
                             .volume = 0.25f, .vibratoHz = 7, .vibratoSemitones = 0.3f},
                            "RechargeHum");
    hum->loop = true;
    hum->playOnAwake = false;
    meter->currentSound = hum;

    // The cover shown while the next attempt is prepared.
    GameObject* black = b.Child(content, "BlackLayer");
    Place(black, {0, 0}, {1400, 2400});
    black->AddComponent<Image>()->color = Color{0, 0, 0, 0.85f};
    black->SetActive(false);
    meter->blackLayer = black;

    // The vibration switch (on: no haptics) and the home button, above the cover.
    GameObject* vib = b.Child(root, "VibrationToggle");
    auto* vibRt = vib->AddComponent<RectTransform>();
    vibRt->SetAnchorsPositionAndSize({1, 1}, {1, 1}, {-110, -110}, {140, 140});
    vib->AddComponent<Image>()->sprite = Icons::Tile("Vibration", Color{0.35f, 0.55f, 0.95f, 1}, 160);
    Image* off = Picture(b, vib, "Off", {0, 0}, {120, 120}, Shapes::Star(128, 2, 0.12f), Color{0.95f, 0.2f, 0.2f, 1});
    off->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    auto* toggle = vib->AddComponent<Toggle>();
    toggle->graphic = off;
    toggle->SetIsOnWithoutNotify(false);
    meter->_vibrate = toggle;

    GameObject* home = b.Child(root, "RechargeHomeButton");
    auto* homeRt = home->AddComponent<RectTransform>();
    homeRt->SetAnchorsPositionAndSize({0, 1}, {0, 1}, {110, -110}, {140, 140});
    home->AddComponent<Image>()->sprite = Icons::Tile("Home", Color{0.98f, 0.80f, 0.25f, 1}, 160);
    meter->homeButton = home->AddComponent<Button>();
    home->AddComponent<shell::btnHome>();
    return root;
}

}  // namespace games::recharge

PLENIVO_GAME_REGISTRATION {
    engine::Assets::RegisterTemplate("rechargeyourself", games::recharge::BuildRechargeYourself);
    shell::MiniGameData data;
    data.gameName = "Recharge Yourself";
    data.icon = engine::Icons::Tile("Recharge Yourself", engine::Color{0.25f, 0.75f, 0.95f, 1});
    data.prefab = "rechargeyourself";
    data.IamInCategory = shell::MiniGameData::Category::Satisfy;
    data.folder = "toys";
    shell::GameRegistry::Register({data, {}});
}
