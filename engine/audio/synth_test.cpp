/*
 * Checks the sound makers by measuring the clips they return, not by comparing them with stored
 * audio. Measure reduces a clip to peak, loudness and sign changes, which the effects test holds
 * against the length and volume asked for. Period finds the lag at which a clip best repeats, and
 * the pitch test compares it with the period NoteFrequency predicts. The remaining tests compare
 * clips made twice or with other seeds, and the two ends of a loopable bed.
 */
#include "engine/audio/synth.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace engine::synth {
namespace {

struct Stats {
    float peak = 0, rms = 0;
    int signChanges = 0;
};

Stats Measure(const AudioClip& clip) {
    Stats s;
    double sum = 0;
    const auto& d = clip.data();
    for (size_t i = 0; i < d.size(); ++i) {
        s.peak = std::max(s.peak, std::fabs(d[i]));
        sum += double(d[i]) * d[i];
        // Zero counts as positive here, so a run of silence between two positive samples adds no
        // change.
        if (i > 0 && (d[i - 1] < 0) != (d[i] < 0)) ++s.signChanges;
    }
    // The divisor is at least 1, so an empty clip yields 0 instead of 0 / 0.
    s.rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(1, d.size())));
    return s;
}

// The strongest period (in samples) between minLag and maxLag, by normalised autocorrelation.
float Period(const std::vector<float>& d, size_t from, size_t count, int minLag, int maxLag) {
    // Starting from 0 means that a signal with no positive correlation returns a lag of 0, and on
    // a tie the shorter lag stays.
    float best = 0;
    int bestLag = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double num = 0, den = 0;
        // Reads reach index from + count - 1 + maxLag, so the caller must pass a clip longer than
        // that.
        for (size_t i = from; i < from + count; ++i) {
            num += double(d[i]) * d[i + lag];
            den += double(d[i]) * d[i] + double(d[i + lag]) * d[i + lag];
        }
        float r = den > 0 ? static_cast<float>(2 * num / den) : 0;
        if (r > best) {
            best = r;
            bestLag = lag;
        }
    }
    return static_cast<float>(bestLag);
}

TEST(SynthTest, EffectsHaveTheirLengthAndRealContent) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AudioClip>()> make;
        float seconds;
        float volume;
    };
    const Case cases[] = {
        {"click", [] { return Click(); }, 0.015f, 0.8f},
        {"pop", [] { return Pop({.seconds = 0.12f, .frequency = 700}); }, 0.12f, 0.8f},
        {"squish", [] { return Squish(); }, 0.35f, 0.7f},
        {"whoosh", [] { return Whoosh({.seconds = 0.6f}); }, 0.6f, 0.6f},
        {"thump", [] { return Thump(); }, 0.25f, 0.9f},
        {"tone", [] { return Tone({.frequency = 330, .seconds = 0.5f, .wave = Wave::Square, .volume = 0.5f}); }, 0.5f,
         0.5f},
        {"glide", [] { return Tone({.seconds = 0.3f, .wave = Wave::Saw, .endFrequency = 880}); }, 0.3f, 0.7f},
        {"bed", [] { return NoiseBed({.seconds = 2}); }, 2.f, 0.3f},
        {"brown", [] { return NoiseBed({.color = Noise::Brown, .seconds = 1, .loopable = false}); }, 1.f, 0.3f},
        {"bell", [] { return Note(Instrument::Bell, 76); }, NaturalLength(Instrument::Bell), 0.7f},
        {"jingle",
         [] {
             // The last note starts at 0.3 s and lasts 0.6 s, which gives the 0.9 s expected of
             // the whole clip.
             return Melody(Instrument::Marimba, {{60, 0, 0.3f}, {64, 0.15f, 0.3f}, {67, 0.3f, 0.6f}});
         },
         0.9f, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = c.make();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), kSampleRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(c.seconds * kSampleRate)));
        Stats s = Measure(*clip);
        EXPECT_NEAR(s.peak, c.volume, 1e-4f);
        EXPECT_GT(s.rms, 0.02f * c.volume);
        EXPECT_GT(s.signChanges, 4);
        // A NaN sample would not show in the peak, because std::max keeps its first argument when
        // the comparison fails, but it does carry through the sum into rms.
        EXPECT_TRUE(std::isfinite(s.rms));
    }
}

TEST(SynthTest, MakersAreDeterministicAndSeedsDiffer) {
    EXPECT_EQ(Pop()->data(), Pop()->data());
    EXPECT_NE(Squish({.seed = 1})->data(), Squish({.seed = 2})->data());
}

TEST(SynthTest, InstrumentNotesSoundAtTheirPitchOverOctaves) {
    for (Instrument inst :
         {Instrument::Piano, Instrument::Marimba, Instrument::Pluck, Instrument::Organ, Instrument::Flute}) {
        for (int midi : {33, 45, 57, 69, 81}) {
            SCOPED_TRACE(::testing::Message() << "instrument " << int(inst) << " midi " << midi);
            auto clip = Note(inst, midi, 0.8f);
            ASSERT_EQ(clip->samples(), static_cast<int>(0.8f * kSampleRate));
            // Midi 69 gives 44100 / 440, about 100.2 samples, so lags 70 to 143 are tried; 50 and
            // 200, an octave off, lie outside.
            const float expected = kSampleRate / NoteFrequency(midi);
            // Search half an octave either side, which rules out octave errors too.
            const float lag = Period(clip->data(), 2000, 4096, int(expected * 0.7f), int(expected * 1.42f) + 1);
            // Lags are whole samples, so short periods need a tolerance of one sample; at midi 33
            // the period is about 802 and 2% allows 16.
            EXPECT_NEAR(lag, expected, std::max(1.f, expected * 0.02f));
        }
    }
    EXPECT_EQ(Note(Instrument::Piano, 60)->name, "Piano C4");
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.f);
    EXPECT_NEAR(NoteFrequency(21), 27.5f, 1e-3f);
}

TEST(SynthTest, LoopableNoiseBedHasNoSeam) {
    auto bed = NoiseBed({.color = Noise::Brown, .seconds = 1});
    const auto& d = bed->data();
    float largestStep = 0;
    for (size_t i = 1; i < d.size(); ++i) largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
    // The jump from the last sample back to the first may be no larger than the steps already
    // found inside the bed, give or take 1%.
    EXPECT_LE(std::fabs(d.front() - d.back()), largestStep * 1.01f);
}

}  // namespace
}  // namespace engine::synth
