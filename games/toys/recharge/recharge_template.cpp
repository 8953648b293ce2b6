// The recharge toy's tree and its designer data: layout, procedural art, the charging hum, the band
// table; and the registration.
#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/toys/recharge/recharge_yourself.h"

namespace games::recharge {

using namespace engine;
namespace ui = engine::ui;

namespace {

// The bands tighten over four attempts and then start again.
const std::vector<RechargeBand> kBands = {
    {55, 59, 65, 74},
    {60, 64, 70, 74},
    {65, 69, 75, 84},
    {75, 79, 85, 94},
};

// The charging colour shared by the pad fills, beams and most sparks. The glow lane reuses its
// three channels with alpha 0, so its gradient fades out without a change of hue.
const Color kCyan{40 / 255.f, 192 / 255.f, 1.f, 1};
// The screenshot test samples this colour at the right end of the band box, so a new panel colour
// needs a new figure there too.
const Color kPanel{0.09f, 0.11f, 0.20f, 0.92f};

// Sets the values the toy's systems share. A caller that wants one blast passes rate 0 and adds a
// burst afterwards, as the break and cell blast systems do.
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
    ui::PlaceRect(images, ui::Centre({10, 10}, {0, 0}));
    for (int i = 0; i < count; ++i) {
        // Spreads the pictures evenly round a circle; with a count of 8 they stand 45 degrees
        // apart.
        const float turn = 2.f * Mathf::PI * i / count;
        // Staggers the distances without random numbers, so the layout is the same on each build.
        // (i * 7) % 5 runs 0, 2, 4, 1, 3, which gives factors 0.6, 0.8, 1.0, 0.7 and 0.9; a radius
        // of 175 becomes 105, 140, 175, 122.5 and 157.5.
        const float r = radius * (0.6f + 0.4f * ((i * 7) % 5) / 4.f);
        ui::MakeImage(images, "Bit", ui::Centre({size, size}, {r * std::cos(turn), r * std::sin(turn)}), sprite, color,
                      false);
    }
    // The pictures start hidden. The view goes on the particle system's object and not on this
    // one, so hiding the pictures does not switch off the component that refers to them.
    images->SetActive(false);
    auto* view = ps->gameObject()->AddComponent<ParticleImages>();
    view->system = ps;
    view->images = images;
    view->look = look;
}

// A thumb pad with its fill ring and the glow lane that sweeps up towards the cell.
void BuildPad(TemplateBuilder& b, GameObject* parent, RechargeYourself* meter, bool left) {
    const float x = left ? -270.f : 270.f;
    // The side becomes part of the object names. The tests and the frame bench look up LeftPad and
    // RightPad by name, so these strings cannot change alone.
    const std::string side = left ? "Left" : "Right";

    GameObject* lane = b.Child(parent, side + "GlowLane");
    auto* laneRt = ui::PlaceRect(lane, ui::Centre({70, 470}, {x, -490}));
    laneRt->SetPivot({0.5f, 0});
    // Clips the glow to the lane, so it can slide past either end and just the part inside the
    // lane shows.
    lane->AddComponent<RectMask2D>();
    ui::MakeImage(lane, "Track", ui::Centre({18, 470}, {0, 235}), Shapes::RoundedRect(32, 64, 9), Color{1, 1, 1, 0.12f},
                  false);
    GameObject* glow = b.Child(lane, side + "Glow");
    auto* glowRt = glow->AddComponent<RectTransform>();
    // Anchored to the middle of the lane's bottom edge, so the glow's height is measured from
    // there as it moves up.
    glowRt->SetAnchorsPositionAndSize({0.5f, 0}, {0.5f, 0}, {0, 0}, {60, 200});
    auto* glowImage = glow->AddComponent<Image>();
    glowImage->sprite = Shapes::Gradient(8, 128, Color{kCyan.r, kCyan.g, kCyan.b, 0}, Color{0.8f, 0.95f, 1, 1});
    glowImage->raycastTarget = false;
    // The image is switched off and not the object, so the meter's reference points to an active
    // object whose picture is hidden.
    glowImage->SetEnabled(false);

    GameObject* pad = b.Child(parent, side + "Pad");
    ui::PlaceRect(pad, ui::Centre({300, 300}, {x, -640}));
    // This image keeps its default raycast target, unlike the glow's, because the thumb's press
    // has to land on it to reach the RechargePad on the same object.
    auto* padImage = pad->AddComponent<Image>();
    padImage->sprite = Shapes::RadialGradient(256, Color{0.25f, 0.32f, 0.55f, 1}, Color{0.12f, 0.15f, 0.30f, 1});
    auto* handler = pad->AddComponent<RechargePad>();
    handler->meter = meter;
    // Both pads report to the same meter, and this flag is what tells them apart. A wrong value
    // would count one thumb twice and leave the other side empty.
    handler->isLeft = left;
    ui::MakeImage(pad, "Rim", ui::Centre({300, 300}, {0, 0}), Shapes::Ring(256, 0.08f), Color{1, 1, 1, 0.25f}, false);
    // The ring has the rim's size but is thicker (0.12 against 0.08) and is made after it, so it
    // covers the rim as it fills. Radial360 from the bottom means an amount of 0.25 draws a
    // quarter of the circle.
    Image* fill =
        ui::MakeImage(pad, side + "FillAmount", ui::Centre({300, 300}, {0, 0}), Shapes::Ring(256, 0.12f), kCyan, false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
    ui::MakeImage(pad, "Thumb", ui::Centre({120, 170}, {0, -10}), Shapes::RoundedRect(96, 128, 48),
                  Color{1, 0.85f, 0.72f, 0.9f}, false);
    ui::MakeImage(pad, "Nail", ui::Centre({70, 60}, {0, 35}), Shapes::RoundedRect(64, 64, 26),
                  Color{1, 0.95f, 0.92f, 1}, false);

    if (left) {
        meter->leftGlow = glow;
        meter->leftFillAmount = fill;
        meter->leftParticles = Particles(b, pad, "LeftParticles", kCyan, 30, false);
        Look(b, meter->leftParticles.get(), ParticleImages::Look::Stream, 8, 175, 34, Shapes::Star(64, 4, 0.3f), kCyan);
    } else {
        meter->rightGlow = glow;
        meter->rightFillAmount = fill;
        meter->rightParticles = Particles(b, pad, "RightParticles", kCyan, 30, false);
        Look(b, meter->rightParticles.get(), ParticleImages::Look::Stream, 8, 175, 34, Shapes::Star(64, 4, 0.3f),
             kCyan);
    }
}

}  // namespace

// Builds the tree and wires each part into the meter as it goes, so the meter component is added
// before the parts. Siblings draw in the order they are made: the background comes first, the
// cell's fill follows its shell, and the black cover is the last child of the content.
GameObject* BuildRechargeYourself(TemplateBuilder& b) {
    GameObject* root = b.Object("rechargeyourself");
    kit::GameCanvas canvas = kit::AddGameCanvas(root, {.sortingOrder = 10});
    GameObject* screen = canvas.rect->gameObject();

    // Everything that shakes on an over-recharge.
    GameObject* content = b.Child(screen, "Content");
    ui::PlaceRect(content, ui::Fill());
    auto* meter = content->AddComponent<RechargeYourself>();
    meter->canvasObj = content;
    // A row gives the range for the lower end and then for the higher end, in percent. The first
    // row, {55, 59, 65, 74}, allows a band such as 57% to 69%. The attempts test holds its own
    // copy of these rows.
    meter->bands = kBands;
    meter->invokeTime = 2.f;

    GameObject* bg = b.Child(content, "Background");
    // Much larger than the parts in front of it, so there is a margin round them when the content
    // tilts in a shake.
    ui::PlaceRect(bg, ui::Centre({1400, 2400}, {0, 0}));
    bg->AddComponent<Image>()->sprite =
        Shapes::Gradient(8, 256, Color{0.03f, 0.04f, 0.10f, 1}, Color{0.10f, 0.13f, 0.30f, 1});

    // The target line: index 0 is the band sentence, index 1 a free charge with no band.
    // Narrow enough to stay clear of the home button, the next game's name and the vibration toggle;
    // the sentence wraps and shrinks to fit it.
    GameObject* band = b.Child(content, "BandTarget");
    ui::PlaceRect(band, ui::Centre({560, 140}, {0, 700}));
    auto* bandImage = band->AddComponent<Image>();
    bandImage->sprite = Shapes::RoundedRect(96, 96, 36);
    bandImage->type = Image::Type::Sliced;
    bandImage->color = kPanel;
    bandImage->raycastTarget = false;
    // The label leaves 25 units free at each side of the box and 8 above and below. Its size may
    // fall from 44 to 24 before a long sentence stops fitting.
    meter->percentageText = ui::MakeLabel(band, "PercentageText", ui::Centre({510, 124}, {0, 0}), "", 44,
                                          {.color = Color::white, .fontStyle = FontStyle::Bold, .minSize = 24});
    GameObject* free = b.Child(content, "FreeCharge");
    ui::PlaceRect(free, ui::Centre({820, 130}, {0, 700}));
    for (int i = 0; i < 5; ++i)
        ui::MakeImage(free, "Spark", ui::Centre({90, 90}, {-240.f + 120.f * i, 0}), Shapes::Star(128, 4, 0.3f),
                      Color{1, 0.9f, 0.3f, 1}, false);
    // Both targets start hidden; the meter shows the one that belongs to the attempt.
    band->SetActive(false);
    free->SetActive(false);
    // The order matters, because the meter picks an attempt's kind by index into this list. The
    // tests cut the list to one entry to get band attempts alone.
    meter->precentagesText = {band, free};

    // The machine that feeds the cell.
    GameObject* machine = b.Child(content, "ChargingMachine");
    ui::PlaceRect(machine, ui::Centre({560, 190}, {0, 520}));
    auto* machineImage = machine->AddComponent<Image>();
    machineImage->sprite = Shapes::RoundedRect(128, 96, 36);
    machineImage->type = Image::Type::Sliced;
    machineImage->color = Color{0.32f, 0.36f, 0.46f, 1};
    machineImage->raycastTarget = false;
    for (int i = 0; i < 3; ++i)
        ui::MakeImage(machine, "Coil", ui::Centre({110, 110}, {-150.f + 150.f * i, 0}), Shapes::Ring(128, 0.3f),
                      Color{0.95f, 0.65f, 0.25f, 1}, false);
    meter->chargingMachine = machine;
    // Despite the field's name this is a plain star picture, and the meter is given its game
    // object, not a particle system.
    meter->staticCurrentParticles = ui::MakeImage(machine, "StaticCurrent", ui::Centre({120, 60}, {0, -110}),
                                                  Shapes::Star(128, 6, 0.35f), kCyan, false)
                                        ->gameObject();

    // Beams from the machine to the cell.
    CurrentBeam* beams[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* beam = b.Child(content, "Beam" + std::to_string(i + 1));
        // The beam fills the gap between machine and cell: at 384 with height 80 it runs from 424
        // down to 344, while the machine ends at 425 and the cell's cap begins at 345. Moving
        // either one means moving the beams and the flow sparks.
        ui::PlaceRect(beam, ui::Centre({22, 80}, {-110.f + 110.f * i, 384}));
        auto* cb = beam->AddComponent<CurrentBeam>();
        // Two halves of 40 units make up the beam's 80: this one sits at the machine's end and the
        // other at the cell's, so they can be coloured apart.
        cb->startHalf =
            ui::MakeImage(beam, "Start", ui::Centre({22, 40}, {0, 20}), Shapes::RoundedRect(32, 64, 10), kCyan, false);
        cb->endHalf =
            ui::MakeImage(beam, "End", ui::Centre({22, 40}, {0, -20}), Shapes::RoundedRect(32, 64, 10), kCyan, false);
        beams[i] = cb;
    }
    meter->beam1 = beams[0];
    meter->beam2 = beams[1];
    meter->beam3 = beams[2];
    meter->currentWire1 = ui::MakeImage(content, "Wire1", ui::Centre({14, 240}, {-260, 330}), Shapes::Square(4),
                                        Color{0.4f, 0.4f, 0.45f, 1}, false)
                              ->gameObject();
    meter->currentWire2 = ui::MakeImage(content, "Wire2", ui::Centre({14, 240}, {260, 330}), Shapes::Square(4),
                                        Color{0.4f, 0.4f, 0.45f, 1}, false)
                              ->gameObject();

    // The cell: its outline and cap (the cell theme's picture) and the fill that rises with the meter.
    GameObject* cellOutline = b.Child(content, "ShowCell");
    ui::PlaceRect(cellOutline, ui::Centre({380, 600}, {0, 0}));
    ui::MakeImage(cellOutline, "Cap", ui::Centre({140, 50}, {0, 320}), Shapes::RoundedRect(64, 32, 12),
                  Color{0.75f, 0.78f, 0.85f, 1}, false);
    ui::MakeImage(cellOutline, "Shell", ui::Centre({380, 600}, {0, 0}), Shapes::RoundedRect(128, 128, 44),
                  Color{0.75f, 0.78f, 0.85f, 1}, false);
    // 40 units smaller than the shell in both directions, which leaves a wall of 20 all round; the
    // fill bar is another 20 smaller and so keeps a gap of 10.
    ui::MakeImage(cellOutline, "Inside", ui::Centre({340, 560}, {0, 0}), Shapes::RoundedRect(128, 128, 36),
                  Color{0.05f, 0.06f, 0.12f, 1}, false);
    meter->showCell = cellOutline;
    Image* cell = ui::MakeImage(content, "CellBar", ui::Centre({320, 540}, {0, 0}),
                                Shapes::Gradient(8, 256, Color{0.2f, 0.9f, 0.45f, 1}, Color{0.6f, 1, 0.5f, 1}),
                                Color::white, false);
    // Filled mode uncovers the picture from the bottom instead of stretching it. At 0.5 the lower
    // 270 of its 540 units show and the gradient keeps its scale.
    cell->type = Image::Type::Filled;
    cell->fillMethod = Image::FillMethod::Vertical;
    cell->fillOrigin = static_cast<int>(Image::OriginVertical::Bottom);
    cell->fillAmount = 0.f;
    meter->cellBar = cell;

    // Charging effects about the cell.
    GameObject* current = b.Child(content, "CurrentParticles");
    ui::PlaceRect(current, ui::Centre({600, 700}, {0, 0}));
    ui::MakeImage(current, "Halo", ui::Centre({620, 720}, {0, 0}),
                  Shapes::RadialGradient(256, Color{0.3f, 0.8f, 1, 0.45f}, Color{0.3f, 0.8f, 1, 0}), Color::white,
                  false);
    meter->glow1 = Particles(b, current, "Glow1", kCyan, 40, true);
    meter->glow2 = Particles(b, current, "Glow2", Color{0.6f, 1, 0.6f, 1}, 40, true);
    // Both systems are set to play on awake, but a speed of 0 holds them still until something
    // raises it.
    meter->glow1->main.simulationSpeed = 0.f;
    meter->glow2->main.simulationSpeed = 0.f;
    // The whole group is switched by this one object, and the tests read its active state as the
    // sign that charging is running.
    current->SetActive(false);
    meter->currentParticles = current;
    GameObject* flow = b.Child(content, "CurrentFlowParticles");
    // Placed at the beams' height, with sparks at -110, 0 and 110, so one spark sits on each beam.
    ui::PlaceRect(flow, ui::Centre({360, 80}, {0, 384}));
    for (int i = 0; i < 3; ++i)
        ui::MakeImage(flow, "Spark", ui::Centre({70, 70}, {-110.f + 110.f * i, 0}), Shapes::Star(128, 4, 0.25f),
                      Color{0.85f, 0.97f, 1, 1}, false);
    flow->SetActive(false);
    meter->currentFlowParticles = flow;
    // Two counter-turning spirals of sparks round the cell.
    for (int i = 0; i < 2; ++i) {
        GameObject* spiral = b.Child(content, "Spiral" + std::to_string(i + 1));
        ui::PlaceRect(spiral, ui::Centre({10, 10}, {0, 0}));
        // The sparks hang on a child of their own, so they can be hidden while the object with the
        // generator stays active.
        GameObject* sparks = b.Child(spiral, "Sparks");
        ui::PlaceRect(sparks, ui::Centre({10, 10}, {0, 0}));
        sparks->SetActive(false);
        constexpr int kSparks = 9;
        for (int s = 0; s < kSparks; ++s) {
            // Nine sparks stand 40 degrees apart. The second spiral starts 0.35 radians further
            // on, about 20 degrees, which puts its sparks in the gaps of the first.
            const float turn = 2.f * Mathf::PI * s / kSparks + i * 0.35f;
            // Growing distance and size make the spiral: the first runs from 150 to 286 units out
            // and the second from 210 to 346, while sparks grow from 26 to 58.
            const float radius = 150.f + 17.f * s + 60.f * i;
            const float size = 26.f + 4.f * s;
            ui::MakeImage(sparks, "Spark", ui::Centre({size, size}, {radius * std::cos(turn), radius * std::sin(turn)}),
                          Shapes::Star(64, 4, 0.3f), i == 0 ? Color{0.6f, 0.95f, 1, 0.9f} : Color{0.75f, 1, 0.7f, 0.9f},
                          false);
        }
        auto* gen = spiral->AddComponent<SpiralGenerator>();
        gen->sparks = sparks;
        // Opposite signs turn the two spirals against each other, and the unequal speeds keep them
        // from meeting at the same places each time.
        gen->degreesPerSecond = i == 0 ? 220.f : -160.f;
        gen->SetEnabled(false);
        (i == 0 ? meter->particle1 : meter->particle2) = gen;
    }
    meter->steamParticles = Particles(b, content, "SteamParticles", Color{1, 1, 1, 0.5f}, 20, false);
    meter->breakParticles = Particles(b, content, "BreakParticles", Color{1, 0.4f, 0.3f, 1}, 0, false);
    meter->cellBlastParticles = Particles(b, content, "CellBlastParticles", Color{1, 0.7f, 0.2f, 1}, 0, false);
    // With a rate of 0 the burst is the sole source: 60 particles at the moment the system starts,
    // and 80 for the cell blast below.
    meter->breakParticles->emission.SetBursts({ParticleSystem::Burst(0.f, 60.f)});
    meter->cellBlastParticles->emission.SetBursts({ParticleSystem::Burst(0.f, 80.f)});
    for (ParticleSystem* blast : {meter->breakParticles.get(), meter->cellBlastParticles.get()}) {
        // Without this the burst would fire again at the start of each 0.6 s cycle.
        blast->main.loop = false;
        blast->main.duration = 0.6f;
        blast->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    }
    meter->steamParticles->GetComponent<RectTransform>()->SetAnchoredPosition({0, 330});
    Look(b, meter->steamParticles.get(), ParticleImages::Look::Stream, 7, 120, 120,
         Shapes::RadialGradient(128, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0}), Color::white);
    // The 14 pictures start between 198 and 330 units from the centre (0.6 to 1.0 of the radius),
    // so the blast reaches past the cell's sides, which are 190 out.
    Look(b, meter->cellBlastParticles.get(), ParticleImages::Look::Burst, 14, 330, 110, Shapes::Star(128, 5, 0.45f),
         Color{1, 0.7f, 0.2f, 1});
    Look(b, meter->breakParticles.get(), ParticleImages::Look::Burst, 14, 330, 110, Shapes::Star(128, 7, 0.5f),
         Color{1, 0.35f, 0.3f, 1});
    meter->startPoint = Particles(b, content, "StartPoint", kCyan, 0, false);
    meter->endPoint = Particles(b, content, "EndPoint", kCyan, 0, false);

    // The meter and the stepped level indicator under it.
    GameObject* sliderGo = b.Child(content, "RechargingBar");
    ui::PlaceRect(sliderGo, ui::Centre({820, 56}, {0, -370}));
    ui::MakeImage(sliderGo, "Track", ui::Centre({820, 56}, {0, 0}), Shapes::RoundedRect(64, 64, 26),
                  Color{1, 1, 1, 0.15f}, false);
    GameObject* fillArea = b.Child(sliderGo, "FillArea");
    ui::PlaceRect(fillArea, ui::Fill());
    GameObject* fillGo = b.Child(fillArea, "Fill");
    auto* fillRt = fillGo->AddComponent<RectTransform>();
    // Both anchors sit on the left edge with no width, because the slider shows its value by
    // moving the right anchor. At 0.25 the fill covers 205 of the 820 units.
    fillRt->SetAnchorsPositionAndSize({0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto* fillImage = fillGo->AddComponent<Image>();
    fillImage->sprite = Shapes::Gradient(256, 8, Color{0.2f, 0.6f, 1, 1}, Color{0.4f, 1, 0.6f, 1}, false);
    fillImage->raycastTarget = false;
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->fillRect = fillRt;
    // The bar is a display, so dragging is turned off below. With no transition the slider does
    // not take on a disabled tint for it.
    slider->transition = Selectable::Transition::None;
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0.f);
    meter->rechargingBar = slider;
    auto* blink = fillGo->AddComponent<BlinkingAnim>();
    blink->target = fillImage;
    blink->SetEnabled(false);
    meter->blinkingAnim = blink;

    const Color barColors[4] = {
        {0.95f, 0.25f, 0.25f, 1}, {1, 0.55f, 0.15f, 1}, {1, 0.88f, 0.2f, 1}, {0.3f, 0.95f, 0.4f, 1}};
    for (int k = 0; k < 4; ++k) {
        // The level colour is baked into the sprite and the tint is white, so a bar is shown or
        // hidden through alpha alone. Just bar 0 starts visible. The bars stand at -255, -85, 85
        // and 255, with gaps of 20.
        Image* bar =
            ui::MakeImage(content, "EnergyBar" + std::to_string(k), ui::Centre({150, 60}, {-255.f + 170.f * k, -450}),
                          Shapes::RoundedRect(64, 32, 12, barColors[k]), Color{1, 1, 1, k == 0 ? 1.f : 0.f}, false);
        auto* lightning = bar->gameObject()->AddComponent<LightningEffect>();
        Image* bolt = ui::MakeImage(bar->gameObject(), "Bolt", ui::Centre({60, 60}, {0, 0}), Shapes::Star(96, 2, 0.18f),
                                    Color{1, 1, 1, 0.8f}, false);
        bolt->gameObject()->SetActive(false);
        lightning->bolt = bolt;
        // The order of this list is the order of the levels, from red at index 0 to green at index
        // 3.
        meter->energyBars.push_back(bar->gameObject());
    }

    BuildPad(b, content, meter, true);
    BuildPad(b, content, meter, false);

    Text* prompt = ui::MakeLabel(content, "PlaceYourThumbText", ui::Centre({640, 100}, {0, 850}), "Place your thumbs.",
                                 46, {.color = Color{0.85f, 0.93f, 1, 1}, .fontStyle = FontStyle::Bold});
    meter->placeYourThumbText = prompt->gameObject();

    // Result banners, grown from nothing to half their size.
    auto banner = [&](const std::string& name, Color color, const std::string& text) {
        // Made at twice the size it is shown at, because the banner stops growing at scale 0.5:
        // 1100 by 360 ends as 550 by 180, and the 200 point text as 100.
        Image* panel = ui::MakeImage(content, name, ui::Centre({1100, 360}, {0, 0}), Shapes::RoundedRect(128, 96, 44),
                                     color, false);
        ui::MakeLabel(panel->gameObject(), "Text", ui::Centre({1060, 320}, {0, 0}), text, 200,
                      {.color = Color::white, .fontStyle = FontStyle::Bold});
        // Hidden by zero scale and not by deactivation, so growing the scale is enough to show it.
        panel->transform()->SetLocalScale(Vector3::zero);
        return panel->gameObject();
    };
    // This is the text for a full cell. After a release inside a band the banner reads the charge
    // reached instead, so the label cannot be treated as fixed.
    meter->rechargedText = banner("RechargedText", Color{0.15f, 0.7f, 0.35f, 0.95f}, "100%");
    meter->overRechargedText = banner("OverRechargedText", Color{0.85f, 0.18f, 0.18f, 0.95f}, "!!!");

    auto* hum = content->AddComponent<AudioSource>();
    // The clip is looped, so its length should hold whole cycles: 2 s gives 220 waves at 110 Hz
    // and 14 vibrato swings at 7 Hz. Another length or pitch may make the join audible.
    hum->clip = synth::Tone({.frequency = 110,
                             .seconds = 2.f,
                             .wave = synth::Wave::Saw,
                             .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.05f},
                             .volume = 0.25f,
                             .vibratoHz = 7,
                             .vibratoSemitones = 0.3f},
                            "RechargeHum");
    hum->loop = true;
    hum->playOnAwake = false;
    meter->currentSound = hum;

    // The cover shown while the next attempt is prepared.
    GameObject* black = b.Child(content, "BlackLayer");
    ui::PlaceRect(black, ui::Centre({1400, 2400}, {0, 0}));
    black->AddComponent<Image>()->color = Color{0, 0, 0, 0.85f};
    black->SetActive(false);
    meter->blackLayer = black;

    // The vibration switch (on: no haptics), above the cover.
    auto* toggle = kit::AddVibrationToggle(screen->transform());
    meter->_vibrate = toggle;

    return root;
}

namespace {

// Two glowing thumb pads charging a battery.
void DrawIcon(Painter& p) {
    // The icon is drawn in a unit square with y pointing up, and later shapes cover earlier ones.
    kit::IconBackground(p, Color(0.15f, 0.2f, 0.4f), Color(0.04f, 0.06f, 0.15f));
    const Color cyan(40 / 255.f, 192 / 255.f, 1.f);
    p.RoundedRect({0.5f, 0.86f}, {0.06f, 0.025f}, 0.01f, Paint::Solid(Color(0.75f, 0.78f, 0.85f)));
    p.RoundedRect({0.5f, 0.6f}, {0.15f, 0.24f}, 0.04f, Paint::Solid(Color(0.75f, 0.78f, 0.85f)));
    p.RoundedRect({0.5f, 0.6f}, {0.12f, 0.21f}, 0.03f, Paint::Solid(Color(0.05f, 0.06f, 0.12f)));
    // Box sizes are half extents, so this charge runs from 0.41 to 0.63, the same two heights the
    // gradient uses. The battery's inside runs from 0.39 to 0.81, so the charge fills about half
    // of it. Moving the box means moving the gradient's ends as well.
    p.RoundedRect({0.5f, 0.52f}, {0.1f, 0.11f}, 0.02f,
                  Paint::Linear({0, 0.41f}, Color(0.2f, 0.85f, 0.4f), {0, 0.63f}, Color(0.6f, 1.f, 0.5f)));
    p.Polygon({{0.52f, 0.76f}, {0.44f, 0.6f}, {0.5f, 0.6f}, {0.47f, 0.46f}, {0.56f, 0.64f}, {0.5f, 0.64f}},
              Paint::Solid(Color(1.f, 0.92f, 0.3f)));
    for (float x : {0.22f, 0.78f}) {
        p.Circle(
            {x, 0.24f}, 0.13f,
            Paint::Radial({x, 0.24f}, 0.13f, Color(cyan.r, cyan.g, cyan.b, 0.9f), Color(cyan.r, cyan.g, cyan.b, 0.1f)));
        p.Ellipse({x, 0.24f}, {0.055f, 0.08f}, Paint::Solid(Color(1, 0.85f, 0.72f)));
    }
}

}  // namespace

// The prefab string is the same as the root object's name in the builder, and the tests open the
// toy by the display name, so both strings are used elsewhere.
PLENIVO_GAME({
    .name = "Recharge Yourself",
    .prefab = "rechargeyourself",
    .build = BuildRechargeYourself,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::recharge
