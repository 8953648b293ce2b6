/*
 * Plays an 88-key piano with several fingers on a scrolling keyboard. Opening takes over the
 * screen and volume settings, waits, creates two voices per key and only then sets `opened`,
 * before which Update and Strike do nothing. OnGUI draws the header and keys and, while doing so,
 * lays out the touch areas that Update tests the fingers against through KeyHolds. Strike and
 * Release change the sound and the `playedSound` flags, which OnGUI reads back to draw the keys up
 * or down. Key indices run through the white keys first, then the black ones, in all the tables.
 */
#include "games/toys/piano/piano.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "games/common/settings.h"
#include "games/common/sounds.h"

namespace games::piano {

using engine::GUI;
using engine::Log;
using engine::Rect;
using engine::Vector2;

// For each black key, the white key to its left. With value 0 the black key spans 0.5 to 1.5 key
// widths, centred on the line between white keys 0 and 1. The numbers left out, such as 1 and 4,
// are white keys with no black key on their right.
const std::array<int, PianoTouchScript::kBlack> PianoTouchScript::values1 = {
    0,  2,  3,  5,  6,  7,  9,  10, 12, 13, 14, 16, 17, 19, 20, 21, 23, 24,
    26, 27, 28, 30, 31, 33, 34, 35, 37, 38, 40, 41, 42, 44, 45, 47, 48, 49};

// Left edge, in key widths, of the part of a white key that the black keys leave free in the upper
// half. A whole number is a free left half, a number ending in .5 a free right half. Keys with
// black neighbours on both sides have nothing free, and -10 puts their strip off the screen's left
// edge.
const std::array<float, PianoTouchScript::kWhite> PianoTouchScript::values2 = {
    0,     1.5f, 2,   -10,   4.5f,  5,   -10, -10,   8.5f, 9,   -10,   11.5f, 12,  -10, -10,   15.5f, 16,  -10,
    18.5f, 19,   -10, -10,   22.5f, 23,  -10, 25.5f, 26,   -10, -10,   29.5f, 30,  -10, 32.5f, 33,    -10, -10,
    36.5f, 37,   -10, 39.5f, 40,    -10, -10, 43.5f, 44,   -10, 46.5f, 47,    -10, -10, 50.5f, 51};

// Semitones from the clip's own pitch, which is at white key 14; 12 more doubles the frequency.
const std::array<int, PianoTouchScript::kKeys> PianoTouchScript::pitches1 = {
    // White keys, A0 .. C8.
    -24, -22, -21, -19, -17, -16, -14, -12, -10, -9, -7, -5, -4, -2, 0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19, 20, 22,
    24, 26, 27, 29, 31, 32, 34, 36, 38, 39, 41, 43, 44, 46, 48, 50, 51, 53, 55, 56, 58, 60, 62, 63,
    // Black keys, A#0 .. A#7.
    -23, -20, -18, -15, -13, -11, -8, -6, -3, -1, 1, 4, 6, 9, 11, 13, 16, 18, 21, 23, 25, 28, 30, 33, 35, 37, 40, 42,
    45, 47, 49, 52, 54, 57, 59, 61};

namespace {
// The right and bottom edges are left out, so a point on the line between two keys belongs to only
// one of them.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
std::string Text(Vector2 p) { return "(" + engine::fmt::Fixed(p.x, 2) + ", " + engine::fmt::Fixed(p.y, 2) + ")"; }
}  // namespace

void PianoTouchScript::Start() { StartCoroutine(Opening()); }

// Leaving, even half-way through the opening, gives the screen and the volume back with the tree.
void PianoTouchScript::TakeOverSettings() {
    // Ten fingers play at once; the home keeps multi-touch off.
    kit::Settings(this)
        .MultiTouch(true)
        .MasterVolume(1)
        .Orientation(engine::ScreenOrientation::AutoRotation)
        .Orientation(engine::ScreenOrientation::LandscapeLeft);
}

void PianoTouchScript::OnEnable() {
    GuiBehaviour::OnEnable();
    // On the first enable Start has not run yet, so the flag is still false and Opening takes the
    // settings over itself.
    if (started_) TakeOverSettings();  // back after being switched off: landscape again
}

engine::Routine PianoTouchScript::Opening() {
    started_ = true;
    TakeOverSettings();
    // The screen's size is read below, after this wait, so the turn to landscape has time to
    // happen first.
    co_await engine::WaitForSeconds(0.5f);

    engine::Transform* parent = voiceRoot ? voiceRoot->transform() : transform();
    Sounds1.assign(kKeys, {});
    Sounds2.assign(kKeys, {});
    for (int k = 0; k < kKeys; ++k) {
        // Two voices per key let a repeated note start on one while the last one rings on in the
        // other; `note` says which is next.
        for (auto* list : {&Sounds1, &Sounds2}) {
            auto* go = engine::GameObject::Create("Voice" + std::to_string(k), parent);
            auto* source = kit::AddSound(go, Instrument1);
            (*list)[k] = source;
            voices.emplace_back(go);
        }
        playedSound[k] = false;
        note[k] = 1;
    }
    yOffset = engine::Screen::height() / 5;
    H = static_cast<float>(engine::Screen::height() - yOffset);
    W = static_cast<float>(engine::Screen::width());
    keys = vSliderValue;
    hSliderValue = 1150;
    CurrentVol = Vol1;
    OctaveOffset = Inst1Offset;
    TransposeOffset = 0;
    // Set last, since Update and Strike index the voice lists filled above.
    opened = true;
}

// The slider starts a quarter of the header's height from the left, or further right when needed
// to clear the home button.
engine::Rect PianoTouchScript::SliderRect() const {
    const float y0 = static_cast<float>(yOffset);
    float x = y0 / 4;
    if (auto* home = homeButton.get()) {
        engine::Vector3 corners[4];
        home->GetWorldCorners(corners);  // screen pixels: the button's canvas is an overlay
        x = std::max(x, corners[2].x + y0 / 12);
    }
    return {x, y0 / 2 - y0 / 10 + static_cast<float>(movedowntopbar), W / 5, 40};
}

void PianoTouchScript::OnGUI() {
    const float y0 = static_cast<float>(yOffset);
    const float m = static_cast<float>(movedowntopbar);
    const float o = keys > 0 ? W / keys : 0;
    // The scroll is read before the slider can change it, so one pass draws all keys at the same
    // offset and a drag shows in the next. With W = 1920 and 16 keys across, a key is 120 wide and
    // the scroll ends at 52 * 120 - 1920 = 4320.
    const float s = hSliderValue;

    GUI::DrawTexture({0, m, W, y0}, Header);
    hSliderValue =
        GUI::HorizontalSlider(SliderRect(), hSliderValue, 0, keys > 0 ? W * kWhite / keys - W : 0, track, style);
    keys = vSliderValue;

    const float b = y0 / 2, t = y0 / 2 - y0 / 4 + m, c = W * 0.5f, d = y0 / 4, e = y0 / 8;
    const engine::GUIStyle& blank = engine::GUIStyle::none();
    if (!hidesustain) {
        const Rect r{c - 5 * d - e, t, b, b};
        GUI::DrawTexture(r, sustain ? SustainButton_1 : SustainButton_2);
        if (GUI::Button(r, blank)) sustain = !sustain;
    }
    struct InstrumentButton {
        float x;
        bool selected;
        const std::shared_ptr<engine::Texture>& on;
        const std::shared_ptr<engine::Texture>& off;
    };
    const InstrumentButton buttons[3] = {{c - 2 * d - e, inst1, Inst1Button_1, Inst1Button_2},
                                         {c + d - e, inst2, Inst2Button_1, Inst2Button_2},
                                         {c + 4 * d - e, inst3, Inst3Button_1, Inst3Button_2}};
    // With no instrument chosen the pictures are left out, but the buttons still answer.
    const bool anySelected = inst1 || inst2 || inst3;
    for (int n = 0; n < 3; ++n) {
        const Rect r{buttons[n].x, t, b, b};
        if (anySelected) GUI::DrawTexture(r, buttons[n].selected ? buttons[n].on : buttons[n].off);
        if (GUI::Button(r, blank)) ChooseInstrument(n + 1);
    }

    // White keys first, so the black keys lie over them.
    for (int k = 0; k < kKeys; ++k) {
        if (k < kWhite) {
            const float x = o * k - s;
            Rects[k] = {x, m + y0, o, H - m};
            // Lower half, where white keys have their full width. It begins exactly where the
            // upper areas end: with a 216 header, H = 864 and m = 0, the upper half runs from 216
            // to 648 and this one from 648 to 1080.
            playRects[k] = {x, H / 2 + y0 + m / 2, o, H / 2 - m / 2};
            const float topWidth = k == kWhite - 1 ? o : o / 2;
            topRects[k] = {o * values2[k] - s, m + y0, topWidth, H / 2 - m / 2};
            GUI::DrawTexture(Rects[k], playedSound[k] ? WhiteKeyDown : WhiteKey);
        } else {
            const int j = k - kWhite;
            playRects[k] = {o / 2 + o * values1[j] - s, m + y0, o, H / 2 - m / 2};
            GUI::DrawTexture(playRects[k], playedSound[k] ? BlackKeyDown : BlackKey);
        }
    }
}

// The clip changes on all voices at once, but the new volume and octave are only read at the next
// Strike.
void PianoTouchScript::ChooseInstrument(int n) {
    inst1 = n == 1, inst2 = n == 2, inst3 = n == 3;
    const auto& clip = n == 1 ? Instrument1 : n == 2 ? Instrument2 : Instrument3;
    OctaveOffset = n == 1 ? Inst1Offset : n == 2 ? Inst2Offset : Inst3Offset;
    CurrentVol = n == 1 ? Vol1 : n == 2 ? Vol2 : Vol3;
    for (auto* list : {&Sounds1, &Sounds2})
        for (auto& v : *list)
            if (v) v->clip = clip;
}

bool PianoTouchScript::KeyHolds(int key, Vector2 p) const {
    return Inside(playRects[key], p) || (key < kWhite && Inside(topRects[key], p));
}

float PianoTouchScript::PitchOf(int key) const {
    return std::pow(2.f, static_cast<float>(OctaveOffset + TransposeOffset + pitches1[key]) / 12.f);
}

// Takes the key's next voice, turns the other down to NoteOffVol instead of cutting it off, and
// swaps them for the next strike.
void PianoTouchScript::Strike(int k) {
    if (!opened || k < 0 || k >= kKeys) return;
    engine::AudioSource* v = (note[k] == 1 ? Sounds1[k] : Sounds2[k]).get();
    engine::AudioSource* w = (note[k] == 1 ? Sounds2[k] : Sounds1[k]).get();
    if (v) {
        if (v->isPlaying()) v->Stop();
        v->pitch = PitchOf(k);
        v->volume = CurrentVol;
    }
    if (w) w->volume = NoteOffVol;
    if (v) v->Play();
    playedSound[k] = true;
    note[k] = note[k] == 1 ? 2 : 1;
}

// With sustain on, the key goes up but its sound keeps its volume; otherwise the voices are turned
// down, not stopped.
void PianoTouchScript::Release(int k) {
    playedSound[k] = false;
    if (sustain) return;
    for (auto* list : {&Sounds1, &Sounds2})
        if (engine::AudioSource* v = (*list)[k].get(); v && v->isPlaying()) v->volume = NoteOffVol;
}

void PianoTouchScript::Update() {
    if (!opened) return;
    const int count = engine::Input::touchCount();
    if (count == 0) {
        MouseUpMethod();
        return;
    }
    const float screenH = static_cast<float>(engine::Screen::height());
    for (int i = 0; i < count; ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        // Touches count y from the bottom and the key areas from the top: on a 1080 high screen,
        // 100 becomes 980.
        const Vector2 p{touch.position.x, screenH - touch.position.y};
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                for (int k = 0; k < kKeys; ++k)
                    if (KeyHolds(k, p)) Strike(k);
                break;
            case engine::TouchPhase::Moved:
                // Sliding onto a key strikes it, but one already down is skipped, or it would
                // restart with each movement.
                for (int k = 0; k < kKeys; ++k)
                    if (!playedSound[k] && KeyHolds(k, p)) Strike(k);
                break;
            case engine::TouchPhase::Stationary:
                Log::Info("Touch index " + std::to_string(touch.fingerId) + " is stationary at position " +
                          Text(touch.position));
                break;
            case engine::TouchPhase::Ended:
                Log::Info("Touch index " + std::to_string(touch.fingerId) + " ended at position " +
                          Text(touch.position));
                break;
            case engine::TouchPhase::Canceled:
                Log::Info("Touch index " + std::to_string(touch.fingerId) + " cancelled");
                break;
        }
        for (int n = 0; n < kFingers; ++n) {
            // Unused slots repeat the first touch, so positions from lifted fingers cannot keep a
            // key down.
            const engine::Touch& held = engine::Input::GetTouch(n < count ? n : 0);
            fingerPos[n] = {held.position.x, screenH - held.position.y};
        }
        for (int k = 0; k < kKeys; ++k) {
            if (!playedSound[k]) continue;
            // A key stays down while any finger is on it, not just the touch being handled.
            bool held = false;
            for (const Vector2& f : fingerPos) held = held || KeyHolds(k, f);
            if (!held) Release(k);
        }
    }
}

void PianoTouchScript::MouseUpMethod() {
    playedSound.fill(false);
    if (sustain) return;
    for (auto* list : {&Sounds1, &Sounds2})
        for (auto& v : *list)
            if (v) v->volume = NoteOffVol;
}

void PianoTouchScript::ResetToPotrait() { kit::Settings(this).Orientation(engine::ScreenOrientation::Portrait); }

// Voices may hang under `voiceRoot`, outside this object, so they are destroyed one by one,
// skipping those already gone. Clearing `opened` keeps Update and Strike away from the emptied
// lists.
void PianoTouchScript::ClearAllSounds() {
    for (auto& v : voices)
        if (v) engine::Destroy(v.get());
    voices.clear();
    Sounds1.clear();
    Sounds2.clear();
    opened = false;
}

void PianoTouchScript::OnDestroy() { ClearAllSounds(); }

}  // namespace games::piano
