// The piano played on the fixed clock: landscape while open, keys at their pitches (measured in the
// mix), chords, voice alternation, slides, sustain, the eleventh finger, and nothing left behind.
#include "games/toys/piano/piano.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "games/common/testing/game_test.h"

namespace games::piano {
namespace {

using engine::Rect;
using engine::Screen;
using engine::Vector2;

// White keys by name, counted from A0; black keys are 52 and up.
constexpr int kA2 = 14, kC3 = 16, kA3 = 21, kC4 = 23, kD4 = 24, kE4 = 25, kF4 = 26, kG4 = 27, kA4 = 28;
constexpr int kCSharp4 = 52 + 16;  // the black key right of C4

class PianoTest : public ::testing::Test {
protected:
    // Enters from the tile and waits out the half second before the keys are made.
    PianoTouchScript* Enter() {
        tree_ = toy.EnterFromTile("Piano");
        EXPECT_NE(tree_, nullptr) << toy.failure();
        if (!tree_) return nullptr;
        toy.RunFor(0.6f);
        return tree_->GetComponent<PianoTouchScript>();
    }
    // The screen point (y up) at the middle of a GUI rectangle (y down).
    static Vector2 ScreenOf(const Rect& r) {
        return {r.x + r.width * 0.5f, Screen::height() - (r.y + r.height * 0.5f)};
    }
    // Where a finger plays a key: the lower half of a white key, the middle of a black one.
    Vector2 KeyPoint(const PianoTouchScript& p, int key) const { return ScreenOf(p.playRects[key]); }
    static bool Sounding(const engine::Ref<engine::AudioSource>& v) { return v && v->isPlaying() && v->volume > 0; }
    int SoundingVoices(const PianoTouchScript& p) const {
        int n = 0;
        for (int k = 0; k < PianoTouchScript::kKeys; ++k) n += Sounding(p.Sounds1[k]) + Sounding(p.Sounds2[k]);
        return n;
    }
    // Taps the middle of a GUI rectangle with finger 0, which the GUI reads as the mouse.
    void TapGui(const Rect& r) {
        toy.Press(ScreenOf(r));
        toy.Frame();
        toy.Release(ScreenOf(r));
        toy.RunFrames(2);
    }
    Rect InstrumentButton(const PianoTouchScript& p, int n) const {
        const float y0 = static_cast<float>(p.yOffset), b = y0 / 2, t = y0 / 2 - y0 / 4, c = p.W * 0.5f, d = y0 / 4,
                    e = y0 / 8;
        const float x = n == 1 ? c - 2 * d - e : n == 2 ? c + d - e : c + 4 * d - e;
        return {x, t, b, b};
    }
    Rect SustainButton(const PianoTouchScript& p) const {
        const float y0 = static_cast<float>(p.yOffset);
        return {p.W * 0.5f - 5 * y0 / 4 - y0 / 8, y0 / 2 - y0 / 4, y0 / 2, y0 / 2};
    }

    // The fundamental of what the mix played, by normalised autocorrelation of its left channel.
    static float Fundamental(const std::vector<float>& stereo, int rate) {
        std::vector<float> x;
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) x.push_back(stereo[i]);
        const int minLag = rate / 2000, maxLag = rate / 20;
        const int n = static_cast<int>(x.size()) - maxLag;
        if (n <= 0) return 0;
        std::vector<float> r(maxLag + 2, 0.f);
        float best = 0;
        for (int lag = minLag; lag <= maxLag + 1; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (int i = 0; i < n; ++i) xy += x[i] * x[i + lag], xx += x[i] * x[i], yy += x[i + lag] * x[i + lag];
            r[lag] = xx > 0 && yy > 0 ? static_cast<float>(xy / std::sqrt(xx * yy)) : 0.f;
            best = std::max(best, r[lag]);
        }
        // The shortest lag that repeats the wave almost as well as the best one: its period.
        for (int lag = minLag + 1; lag <= maxLag; ++lag)
            if (r[lag] >= 0.9f * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                const float a = r[lag - 1], b = r[lag], c = r[lag + 1];
                const float shift = (a - 2 * b + c) != 0 ? 0.5f * (a - c) / (a - 2 * b + c) : 0.f;
                return rate / (lag + shift);
            }
        return 0;
    }
    // Strikes a key alone and measures the first 0.3 s of its note.
    float MeasureKey(PianoTouchScript& p, int key) {
        toy.RunFor(0.1f);
        auto* device = engine::Audio::nullDevice();
        device->ClearCapture();
        device->SetCapture(true);
        toy.Press(KeyPoint(p, key), 3);
        toy.RunFor(0.05f);
        device->ClearCapture();
        toy.RunFor(0.3f);
        std::vector<float> mix = device->captured();
        device->SetCapture(false);
        toy.Release(KeyPoint(p, key), 3);
        toy.Frame();
        p.MouseUpMethod();
        for (auto* list : {&p.Sounds1, &p.Sounds2})
            for (auto& v : *list) v->Stop();  // the next measurement hears only its own key
        return Fundamental(mix, device->sampleRate());
    }

    kit::testing::GameWorld toy;
    engine::GameObject* tree_ = nullptr;
};

TEST_F(PianoTest, OpensInLandscapeAndLeavingGivesBackPortraitTheVolumeAndEveryVoice) {
    engine::AudioListener::SetVolume(0.3f);  // the player's own level
    // A first visit fills the shell's caches; the second is measured.
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    toy.RunFor(0.5f);
    const auto before = kit::testing::GameWorld::Count();
    tree_ = toy.EnterFromTile("Piano");
    ASSERT_NE(tree_, nullptr) << toy.failure();
    auto* piano = tree_->GetComponent<PianoTouchScript>();
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_GT(Screen::width(), Screen::height());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.f);
    // Before the keys are made (0.5 s) a touch plays nothing.
    toy.Press({960, 300});
    toy.Frame();
    toy.Release({960, 300});
    EXPECT_FALSE(piano->opened);
    EXPECT_TRUE(piano->Sounds1.empty());
    toy.RunFor(0.5f);
    ASSERT_TRUE(piano->opened);
    EXPECT_EQ(piano->voices.size(), 176u);
    EXPECT_EQ(piano->yOffset, 1080 / 5);
    EXPECT_FLOAT_EQ(piano->W, 1920);
    EXPECT_FLOAT_EQ(piano->H, 1080 - 216);
    EXPECT_FLOAT_EQ(piano->hSliderValue, 1150);
    for (int k : {kC4, kE4, kG4}) toy.Press(KeyPoint(*piano, k), k % 5);
    toy.RunFor(0.2f);
    EXPECT_EQ(SoundingVoices(*piano), 3);
    for (int k : {kC4, kE4, kG4}) toy.Release(KeyPoint(*piano, k), k % 5);

    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    toy.RunFor(0.5f);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.3f);
    const auto after = kit::testing::GameWorld::Count();
    EXPECT_EQ(after.objects, before.objects) << "the 176 voice objects went with the toy";
    EXPECT_EQ(after.voices, before.voices) << "no note rings on at home";
    engine::AudioListener::SetVolume(1);
}

TEST_F(PianoTest, LeavingHalfWayThroughTheOpeningStillGivesBackPortrait) {
    ASSERT_NE(toy.EnterFromTile("Piano"), nullptr) << toy.failure();
    EXPECT_GT(Screen::width(), Screen::height());
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_LT(Screen::width(), Screen::height());
}

TEST_F(PianoTest, KeysSoundAtTheirEqualTemperedPitchOnEveryInstrument) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    struct Case {
        int instrument, key;
        float hz;
    };
    const Case cases[] = {{1, kA4, 440.f}, {1, kC4, 261.63f}, {1, kA2, 110.f}, {1, kCSharp4, 277.18f},
                          {2, kA3, 220.f}, {2, kC3, 130.81f}, {3, kG4, 392.f}, {3, kD4, 293.66f}};
    int instrument = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.instrument) + "/" + std::to_string(c.key));
        if (c.instrument != instrument) {
            TapGui(InstrumentButton(*piano, c.instrument));
            instrument = c.instrument;
        }
        ASSERT_TRUE(c.instrument == 1 ? piano->inst1 : c.instrument == 2 ? piano->inst2 : piano->inst3);
        EXPECT_NEAR(MeasureKey(*piano, c.key), c.hz, c.hz * 0.015f);
    }
    EXPECT_FLOAT_EQ(piano->CurrentVol, piano->Vol3);
    EXPECT_EQ(piano->Sounds1[kA4]->clip, piano->Instrument3);
}

TEST_F(PianoTest, AThreeFingerChordRingsOnWithSustainAndRepeatedKeysAlternateTheirVoices) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    const int chord[] = {kC4, kE4, kG4};
    for (int f = 0; f < 3; ++f) toy.Press(KeyPoint(*piano, chord[f]), f);
    toy.Frame();
    for (int k : chord) {
        EXPECT_TRUE(piano->playedSound[k]);
        EXPECT_TRUE(Sounding(piano->Sounds1[k]));
        EXPECT_FLOAT_EQ(piano->Sounds1[k]->pitch, piano->PitchOf(k));
        EXPECT_EQ(piano->note[k], 2);
    }
    EXPECT_NEAR(piano->Sounds1[kE4]->pitch / piano->Sounds1[kC4]->pitch, std::pow(2.f, 4 / 12.f), 1e-5f)
        << "a major third";
    for (int f = 0; f < 3; ++f) toy.Release(KeyPoint(*piano, chord[f]), f);
    toy.RunFrames(2);
    EXPECT_EQ(SoundingVoices(*piano), 3) << "sustain keeps the chord ringing";
    for (int k : chord) EXPECT_FALSE(piano->playedSound[k]);

    // The same key again: the second voice starts, the first is damped.
    toy.Tap(KeyPoint(*piano, kC4));
    toy.Frame();
    EXPECT_TRUE(Sounding(piano->Sounds2[kC4]));
    EXPECT_FLOAT_EQ(piano->Sounds1[kC4]->volume, piano->NoteOffVol);
    EXPECT_EQ(piano->note[kC4], 1);
    toy.Tap(KeyPoint(*piano, kC4));
    toy.Frame();
    EXPECT_TRUE(Sounding(piano->Sounds1[kC4]));
    EXPECT_FLOAT_EQ(piano->Sounds2[kC4]->volume, piano->NoteOffVol);
    EXPECT_EQ(piano->note[kC4], 2);
}

TEST_F(PianoTest, ASlidingFingerStrikesEachKeyItEntersOnceAndReleasesTheOnesItLeaves) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    const Vector2 from = KeyPoint(*piano, kC4), to = KeyPoint(*piano, kG4);
    toy.Press(from);
    toy.Frame();
    std::vector<int> struck;
    for (int step = 1; step <= 40; ++step) {
        toy.Move(Vector2::Lerp(from, to, step / 40.f));
        toy.Frame();
        for (int k = kC4; k <= kG4; ++k)
            if (piano->playedSound[k] && (struck.empty() || struck.back() != k)) struck.push_back(k);
        int down = 0;
        for (bool d : piano->playedSound) down += d;
        EXPECT_LE(down, 1) << "only the key under the finger is down";
    }
    EXPECT_EQ(struck, (std::vector<int>{kC4, kD4, kE4, kF4, kG4}));
    for (int k = kC4; k <= kG4; ++k) EXPECT_EQ(piano->note[k], 2) << k << " was struck once";
    toy.Release(to);
    toy.Frame();
}

TEST_F(PianoTest, WithSustainOffALiftedFingerDampsItsKeyAndAnEleventhFingerIsReleasedAtOnce) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    TapGui(SustainButton(*piano));
    ASSERT_FALSE(piano->sustain);
    toy.Press(KeyPoint(*piano, kC4), 1);
    toy.Frame();
    EXPECT_TRUE(Sounding(piano->Sounds1[kC4]));
    toy.Release(KeyPoint(*piano, kC4), 1);
    toy.Frame();
    EXPECT_FLOAT_EQ(piano->Sounds1[kC4]->volume, piano->NoteOffVol);

    // Ten fingers held on ten keys, then an eleventh on another.
    const int held[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int f = 0; f < 10; ++f) toy.Press(KeyPoint(*piano, held[f]), f);
    toy.Frame();
    toy.Press(KeyPoint(*piano, kG4), 10);
    toy.Frame();
    EXPECT_EQ(piano->note[kG4], 2) << "struck";
    EXPECT_FALSE(piano->playedSound[kG4]) << "and let go in the same frame";
    EXPECT_FLOAT_EQ(piano->Sounds1[kG4]->volume, piano->NoteOffVol);
    for (int k : held) EXPECT_TRUE(piano->playedSound[k]);
    for (int f = 0; f <= 10; ++f) toy.input().PointerUp(f, {0, 0});
    toy.RunFrames(2);
    TapGui(SustainButton(*piano));
    EXPECT_TRUE(piano->sustain);
}

TEST_F(PianoTest, TheHeaderStrikesNothingAndACoveredTopHalfStrikesOnlyItsBlackKey) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    toy.Tap({700, 1080 - 100});  // in the header band, beside the buttons
    toy.Frame();
    for (int k = 0; k < PianoTouchScript::kKeys; ++k) ASSERT_EQ(piano->note[k], 1) << k;
    // Just right of the border between C4 and D4, in the upper half: under C#4.
    const Rect c4 = piano->Rects[kC4];
    toy.Tap({c4.x + c4.width * 1.1f, Screen::height() - (c4.y + c4.height * 0.2f)});
    toy.Frame();
    EXPECT_EQ(piano->note[kCSharp4], 2);
    EXPECT_EQ(piano->note[kC4], 1);
    EXPECT_EQ(piano->note[kD4], 1);
    // The left of C4's upper half is C4's own.
    toy.Tap({c4.x + c4.width * 0.2f, Screen::height() - (c4.y + c4.height * 0.2f)});
    toy.Frame();
    EXPECT_EQ(piano->note[kC4], 2);
}

TEST_F(PianoTest, TheSliderScrollsTheKeyboardWithinItsRange) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    const float y0 = static_cast<float>(piano->yOffset);
    const Rect slider{y0 / 4, y0 / 2 - y0 / 10, piano->W / 5, 40};
    const float range = piano->W * 52 / piano->keys - piano->W;
    // Drag the thumb to the far right end: the top of the keyboard (C8) comes into view.
    const float y = Screen::height() - (slider.y + 20);
    toy.Drag({slider.x + slider.width * 0.6f, y}, {slider.x + slider.width + 300, y}, 10);
    toy.RunFrames(2);
    EXPECT_FLOAT_EQ(piano->hSliderValue, range);
    EXPECT_NEAR(piano->Rects[51].x + piano->Rects[51].width, piano->W, 0.5f);
    toy.Tap(KeyPoint(*piano, 51));
    toy.Frame();
    EXPECT_EQ(piano->note[51], 2) << "C8 plays";
}

class PianoScreenshot : public PianoTest {
protected:
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(PianoScreenshot, TheKeyboardFillsTheLandscapeScreenUnderItsHeader) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    toy.Press(KeyPoint(*piano, kE4));
    toy.RunFrames(2);
    auto shot = toy.Screenshot("piano.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1920);
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    const auto centre = [&](int k, float down) {
        const Rect& r = k < 52 ? piano->Rects[k] : piano->playRects[k];
        return Vector2(r.x + r.width * 0.5f, Screen::height() - (r.y + r.height * down));
    };
    EXPECT_TRUE(RegionIs(
        *shot, {"an ivory key", AroundScreen(centre(kC4, 0.8f), 12), engine::Color(0.98f, 0.97f, 0.94f), 0.08f, 0.8f}));
    EXPECT_TRUE(RegionIs(*shot, {"a black key", AroundScreen(centre(kCSharp4, 0.4f), 8),
                                 engine::Color(0.05f, 0.05f, 0.06f), 0.08f, 0.8f}));
    EXPECT_TRUE(RegionIs(*shot, {"the held key, sunk", AroundScreen(centre(kE4, 0.8f), 12),
                                 engine::Color(0.9f, 0.89f, 0.86f), 0.05f, 0.8f}));
    EXPECT_TRUE(RegionIs(*shot, {"the black header", AroundScreen({1500, 1080 - 60}, 20),
                                 engine::Color(0.1f, 0.1f, 0.11f), 0.1f, 0.8f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the lit piano button", AroundScreen(ScreenOf(InstrumentButton(*piano, 1)) + Vector2(30, 0), 6),
                engine::Color(0.95f, 0.75f, 0.4f), 0.2f, 0.5f}));
    toy.Release(KeyPoint(*piano, kE4));
}

// The kit's buttons keep clear of the toy: the home button of the scroll slider's left end, the
// next-game button (and its name) of the keys at the top end of the keyboard.
TEST_F(PianoScreenshot, TheTopButtonsLeaveTheSliderAndTheLastBlackKeyClear) {
    PianoTouchScript* piano = Enter();
    ASSERT_NE(piano, nullptr);
    piano->hSliderValue = piano->W * 52 / piano->keys - piano->W;  // the top end in view, the thumb right
    toy.RunFrames(3);
    auto shot = toy.Screenshot("piano_top_buttons.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    const float h = static_cast<float>(Screen::height());
    const Rect slider = piano->SliderRect();
    engine::Vector3 home[4];
    engine::RectTransform::Of(toy.Find("btnHome"))->GetWorldCorners(home);
    EXPECT_GE(slider.x, home[2].x) << "the slider starts right of the home button";
    EXPECT_TRUE(RegionIs(*shot, {"the slider's left end", AroundScreen({slider.x + 16, h - (slider.y + 20)}, 4),
                                 engine::Color(0.1f, 0.1f, 0.11f), 0.12f, 0.8f}));
    // The last black key (A#7) shows black from its top down: no button, pill or letters over it.
    const Rect& key = piano->playRects[87];
    ASSERT_LT(key.x + key.width, piano->W);
    const float top = static_cast<float>(piano->yOffset) + 8;
    for (float down : {0.f, 20.f, 40.f, 60.f})
        EXPECT_TRUE(RegionIs(*shot, {"the last black key " + std::to_string(static_cast<int>(down)) + " down",
                                     {key.x + key.width * 0.45f, h - (top + down) - 8, key.width * 0.35f, 16},
                                     engine::Color(0.05f, 0.05f, 0.06f),
                                     0.1f,
                                     0.97f}));
}

}  // namespace
}  // namespace games::piano
