// The piano's tree and its designer data: the key, header and button pictures, the three instrument
// samples (a piano at G4, an organ at A3, a harp at F#4) and the registration.
#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/toys/piano/piano.h"

namespace games::piano {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;

namespace {

// kLacquer is shared: the black keys, the header, the icon's fallboard and keys, and the camera's
// clear colour all use it, so a change shows in each. The screenshot tests compare the black keys
// with this value.
const Color kIvory(0.99f, 0.98f, 0.95f), kIvoryShade(0.86f, 0.85f, 0.82f);
const Color kLacquer(0.05f, 0.05f, 0.06f), kLacquerLight(0.3f, 0.3f, 0.33f);
const Color kFelt(0.62f, 0.08f, 0.12f), kGold(0.93f, 0.76f, 0.38f);

// Painter's y runs upward, so y = 512 is the far end of the key and y = 0 the end nearest the
// player.
std::shared_ptr<engine::Texture> WhiteKeyArt(bool down) {
    Painter p(64, 512);
    // A thin gap on each side parts neighbouring keys.
    const Color top = down ? Color(0.78f, 0.77f, 0.74f) : Color(0.9f, 0.89f, 0.86f);
    // A held key's body takes the colour that shades a raised key's far end. The screenshot test
    // looks for exactly this tone on the held key.
    const Color body = down ? Color(0.9f, 0.89f, 0.86f) : kIvory;
    // Half width 30 about x = 32 leaves 2 clear pixels on either side. Half height 262 about y =
    // 256 overruns the picture by 6 at both ends, which cuts off nearly all of the 7-pixel corner
    // rounding.
    p.RoundedRect({32, 256}, {30, 262}, 7, Paint::Linear({0, 512}, top, {0, 380}, body));
    // A second pass over the same shape darkens only the near end: the shade fades from 0.9
    // opacity at y = 0 to none at y = 60.
    p.RoundedRect(
        {32, 256}, {30, 262}, 7,
        Paint::Linear({0, 60}, Color(1, 1, 1, 0), {0, 0}, Color(kIvoryShade.r, kIvoryShade.g, kIvoryShade.b, 0.9f)));
    // The front lip catches the light.
    if (!down) p.RoundedRect({32, 9}, {29, 5}, 4, Paint::Solid(Color(1, 1, 1, 0.7f)));
    return p.ToTexture();
}

std::shared_ptr<engine::Texture> BlackKeyArt(bool down) {
    Painter p(48, 320);
    p.RoundedRect({24, 162}, {20, 158}, 5, Paint::Solid(kLacquer));
    // The sloped front of the key and a sheen down its top.
    const float front = down ? 18 : 34;
    // The front always starts at y = 6 and its height follows the state: raised it reaches 6 + 34
    // = 40, held only 6 + 18 = 24, so the key looks tipped down.
    p.RoundedRect({24, front * 0.5f + 6}, {18, front * 0.5f}, 4,
                  Paint::Linear({0, front + 6}, kLacquerLight, {0, 4}, Color(0.12f, 0.12f, 0.14f)));
    // Halving the sheen on a held key also tells the two states apart.
    p.RoundedRect({15, 180}, {3, 120}, 3, Paint::Solid(Color(1, 1, 1, down ? 0.08f : 0.16f)));
    return p.ToTexture();
}

std::shared_ptr<engine::Texture> HeaderArt() {
    Painter p(512, 128);
    p.RoundedRect({256, 64}, {256, 64}, 0, Paint::Linear({0, 128}, Color(0.16f, 0.15f, 0.17f), {0, 20}, kLacquer));
    p.RoundedRect({256, 104}, {256, 10}, 0, Paint::Solid(Color(1, 1, 1, 0.05f)));
    p.RoundedRect({256, 20}, {256, 1.2f}, 0, Paint::Solid(kGold));
    p.RoundedRect({256, 8}, {256, 8}, 0, Paint::Linear({0, 16}, kFelt, {0, 0}, Color(0.4f, 0.04f, 0.07f)));
    return p.ToTexture();
}

// A round lacquer button with a picture; the selected one is lit gold.
std::shared_ptr<engine::Texture> ButtonArt(bool selected, void (*icon)(Painter&, Color)) {
    // The order of drawing matters: shadow, disc, rim, then the icon on top. The shadow sits 6
    // pixels below the disc. An icon function must fit this 128-pixel canvas and draw about the
    // disc's centre (64, 66) in the colour it is given.
    Painter p(128, 128);
    p.Circle({64, 60}, 58, Paint::Solid(Color(0, 0, 0, 0.45f)), 6);
    p.Circle({64, 66}, 58,
             Paint::Linear({0, 124}, selected ? Color(1.f, 0.88f, 0.55f) : Color(0.42f, 0.42f, 0.46f), {0, 8},
                           selected ? Color(0.8f, 0.55f, 0.18f) : Color(0.18f, 0.18f, 0.2f)));
    p.Ring({64, 66}, 56, 3, Paint::Solid(selected ? Color(1, 0.96f, 0.8f, 0.9f) : Color(1, 1, 1, 0.25f)));
    icon(p, selected ? Color(0.25f, 0.12f, 0.02f) : Color(0.85f, 0.85f, 0.88f));
    return p.ToTexture();
}

void PedalIcon(Painter& p, Color c) {
    p.RoundedRect({64, 84}, {8, 20}, 4, Paint::Solid(c));
    p.RoundedRect({64, 50}, {26, 12}, 9, Paint::Solid(c), -12);
    p.RoundedRect({64, 32}, {30, 4}, 2, Paint::Solid(c));
}

void KeysIcon(Painter& p, Color c) {
    p.RoundedRect({64, 66}, {34, 24}, 5, Paint::Solid(c));
    const Color gap(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1);
    // The body spans x = 30 to 98, so lines at 47, 64 and 81 cut it into four keys 17 wide.
    for (int i = 1; i < 4; ++i) p.Line({30.f + 17 * i, 44}, {30.f + 17 * i, 88}, 2.5f, Paint::Solid(gap));
    // These short keys sit half a pixel right of the gaps, at 47.5, 64.5 and 81.5.
    for (int i : {0, 1, 2}) p.RoundedRect({39.f + 17 * i + 8.5f, 76}, {5, 13}, 2, Paint::Solid(gap));
}

void PipesIcon(Painter& p, Color c) {
    const float heights[] = {22, 32, 42, 32, 22};
    for (int i = 0; i < 5; ++i) {
        float x = 36 + 14 * i, h = heights[i];
        // The h * 0.5 terms cancel at the foot, so every pipe starts at y = 48 and only its top,
        // 64 + h, varies: the middle one ends at 106.
        p.RoundedRect({x, 56 + h * 0.5f}, {5, h * 0.5f + 8}, 4, Paint::Solid(c));
        p.Circle({x, 52}, 3, Paint::Solid(Color(c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 1)));
    }
    p.RoundedRect({64, 38}, {36, 6}, 3, Paint::Solid(c));
}

void HarpIcon(Painter& p, Color c) {
    p.Line({40, 34}, {40, 100}, 7, Paint::Solid(c));
    p.Line({40, 100}, {92, 70}, 7, Paint::Solid(c));
    p.Line({40, 34}, {92, 34}, 6, Paint::Solid(c));
    p.Line({92, 34}, {92, 70}, 6, Paint::Solid(c));
    for (int i = 1; i < 5; ++i) {
        float x = 40 + 10.4f * i;
        // The slanted edge falls 30 over 52 pixels, which is 6 for each 10.4 step. String tops at
        // 92, 86, 80 and 74 therefore stay 2 below its centre line, hidden in its thickness.
        p.Line({x, 36}, {x, 98.f - 6 * i}, 1.5f, Paint::Solid(c));
    }
}

std::shared_ptr<engine::Texture> TrackArt() {
    Painter p(256, 40);
    p.RoundedRect({128, 20}, {124, 9}, 9,
                  Paint::Linear({0, 30}, Color(0.02f, 0.02f, 0.03f), {0, 10}, Color(0.2f, 0.2f, 0.22f)));
    return p.ToTexture();
}

std::shared_ptr<engine::Texture> ThumbArt() {
    Painter p(96, 48);
    p.RoundedRect({48, 22}, {44, 19}, 18, Paint::Solid(Color(0, 0, 0, 0.4f)), 0, 4);
    p.RoundedRect({48, 25}, {44, 19}, 18,
                  Paint::Linear({0, 44}, Color(0.97f, 0.97f, 0.99f), {0, 6}, Color(0.62f, 0.63f, 0.68f)));
    for (int i = -1; i <= 1; ++i)
        p.Line({48.f + 10 * i, 16}, {48.f + 10 * i, 34}, 2, Paint::Solid(Color(0.45f, 0.46f, 0.5f)));
    return p.ToTexture();
}

}  // namespace

// Fills in the designer fields only; the script makes the voices and key layout itself about half
// a second after the toy opens. The canvas comes first because the script needs its home button.
GameObject* BuildPiano(TemplateBuilder& b) {
    GameObject* root = b.Object("Piano");
    kit::GameCanvas ui = kit::AddGameCanvas(root);
    // The next game's name sits in the header left of the button, clear of the keys below.
    if (auto* back = ui.next->transform()->Find("NextGameNameBack"))
        engine::ui::PlaceRect(
            back->gameObject(),
            engine::ui::At({0, 0.5f}, {-kit::kNextNameBackPlace.size.x * 0.5f - 10, 0}, kit::kNextNameBackPlace.size));
    // Nothing but the GUI draws the toy; the camera clears behind it.
    GameObject* cam = b.Child(root, "Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kLacquer;
    // An empty mask makes the camera render no layer, so it only clears.
    camera->cullingMask = 0;

    auto* piano = root->AddComponent<PianoTouchScript>();
    piano->voiceRoot = b.Child(root, "Voices");
    piano->homeButton = engine::RectTransform::Of(ui.home);
    // The MIDI note and the matching InstNOffset must move together: 67 - 22, 57 - 12 and 66 - 21
    // all give 45, which keeps a key at the same pitch on every instrument. Raising a sample by a
    // semitone means lowering its offset by one.
    piano->Instrument1 = engine::synth::Note(engine::synth::Instrument::Piano, 67, 3.f, 0.9f);
    piano->Instrument1->name = "PianoG4";
    piano->Instrument2 = engine::synth::Note(engine::synth::Instrument::Organ, 57, 3.f, 0.9f);
    piano->Instrument2->name = "OrganA3";
    piano->Instrument3 = engine::synth::Note(engine::synth::Instrument::Pluck, 66, 3.f, 0.9f);
    piano->Instrument3->name = "HarpFSharp4";
    piano->NoteOffVol = 0;
    piano->Header = HeaderArt();
    piano->WhiteKey = WhiteKeyArt(false);
    piano->WhiteKeyDown = WhiteKeyArt(true);
    piano->BlackKey = BlackKeyArt(false);
    piano->BlackKeyDown = BlackKeyArt(true);
    // In each button pair _1 is the lit gold picture and _2 the grey one.
    piano->SustainButton_1 = ButtonArt(true, PedalIcon);
    piano->SustainButton_2 = ButtonArt(false, PedalIcon);
    piano->Inst1Button_1 = ButtonArt(true, KeysIcon);
    piano->Inst1Button_2 = ButtonArt(false, KeysIcon);
    piano->Inst2Button_1 = ButtonArt(true, PipesIcon);
    piano->Inst2Button_2 = ButtonArt(false, PipesIcon);
    piano->Inst3Button_1 = ButtonArt(true, HarpIcon);
    piano->Inst3Button_2 = ButtonArt(false, HarpIcon);
    piano->style = {.background = ThumbArt(), .fixedWidth = 80};
    piano->track = {.background = TrackArt()};
    return root;
}

namespace {

// A stretch of keyboard under a black fallboard.
void DrawIcon(Painter& p) {
    // Coordinates here are fractions of the icon, not pixels as in the textures above.
    kit::IconBackground(p, Color(0.36f, 0.3f, 0.45f), Color(0.12f, 0.1f, 0.16f));
    p.RoundedRect({0.5f, 0.46f}, {0.38f, 0.28f}, 0.04f, Paint::Solid(Color(0, 0, 0, 0.35f)), 0, 0.03f, {0.01f, -0.02f});
    p.RoundedRect({0.5f, 0.68f}, {0.38f, 0.07f}, 0.03f,
                  Paint::Linear({0, 0.75f}, Color(0.2f, 0.2f, 0.22f), {0, 0.6f}, kLacquer));
    p.RoundedRect({0.5f, 0.615f}, {0.38f, 0.012f}, 0, Paint::Solid(kFelt));
    // Seven keys 0.1 wide at steps of 0.11 leave gaps of 0.01 and span 0.12 to 0.88, the same
    // width as the fallboard.
    for (int i = 0; i < 7; ++i) {
        float x = 0.17f + 0.11f * i;
        p.RoundedRect({x, 0.4f}, {0.05f, 0.2f}, 0.015f,
                      Paint::Linear({0, 0.6f}, Color(0.85f, 0.84f, 0.8f), {0, 0.45f}, kIvory));
    }
    // Each black key is centred between white keys i and i + 1. Skipping 2 leaves the gap between
    // E and F when the row is read as C to B.
    for (int i : {0, 1, 3, 4, 5}) {
        float x = 0.225f + 0.11f * i;
        p.RoundedRect({x, 0.5f}, {0.028f, 0.1f}, 0.01f, Paint::Solid(kLacquer));
    }
}

}  // namespace

// The tests open the toy by this name, so renaming it means changing them too.
PLENIVO_GAME({
    .name = "Piano",
    .build = BuildPiano,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
});

}  // namespace games::piano
