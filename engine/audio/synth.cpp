/*
 * Synthesises notes and sound effects from formulas and returns them as mono clips at kSampleRate.
 * Each generator sizes its buffer with Frames, fills it from oscillators, decaying partials or
 * filtered noise, and hands it to Finish, which scales the peak to the requested volume;
 * Normalised does its own scaling. Levels inside a generator therefore matter only relative to
 * each other. Randomness comes from a local Rng with a given seed, so equal parameters give equal
 * samples, and adding or reordering draws changes the sound.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);

struct Rng {
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by a fixed
    // non-zero value.
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    // Uniform in -1..1.
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) * (2.f / 4294967295.f) - 1.f;
    }
    uint32_t s;
};

// Returns at least one sample, even for zero, negative or non-finite lengths, so callers can
// divide by the resulting duration. The upper limit is 600 s.
int Frames(float seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    return std::clamp(static_cast<int>(std::lround(seconds * kRate)), 1, kSampleRate * 600);
}

struct OnePole {
    // The coefficient rises from near 0 towards 1 with the cutoff: a small one follows the input
    // slowly, one near 1 almost copies it. The 1 Hz floor keeps it above zero.
    explicit OnePole(float cutoffHz) : a(1.f - std::exp(-2.f * kPi * std::max(1.f, cutoffHz) / kRate)) {}
    void SetCutoff(float hz) { a = 1.f - std::exp(-2.f * kPi * std::max(1.f, hz) / kRate); }
    float Low(float x) { return y += a * (x - y); }
    float a, y = 0;
};

// Chamberlin state-variable filter; cutoffs are kept low enough for it to stay stable.
struct Svf {
    float low = 0, band = 0;
    float Band(float x, float hz, float damping) {
        // The limit of kRate / 6 makes the sine's argument at most pi / 6, so f never exceeds 1.
        const float f = 2.f * std::sin(kPi * std::clamp(hz, 20.f, kRate / 6.f) / kRate);
        const float high = x - low - damping * band;
        band += f * high;
        low += f * band;
        return band;
    }
};

// Smooths a unit step at the phase wrap to reduce aliasing. t is the phase in 0..1 and dt the
// phase step per sample. The result goes from -1 to 0 just after the wrap and from 0 to 1 just
// before it, and is zero elsewhere.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

float Oscillator(Wave wave, float phase, float dt, Rng& rng) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.f * kPi * phase);
        case Wave::Triangle:
            return 4.f * std::fabs(phase - 0.5f) - 1.f;
        case Wave::Square: {
            float v = phase < 0.5f ? 1.f : -1.f;
            // The rising edge at phase 0 adds the correction. The falling edge at 0.5 subtracts
            // it, with the phase shifted by half a cycle so that this edge sits at the wrap.
            return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5f, 1.f), dt);
        }
        case Wave::Saw:
            // The raw ramp drops from 1 to -1 at the wrap; subtracting the correction brings both
            // sides to 0 there.
            return 2.f * phase - 1.f - PolyBlep(phase, dt);
        case Wave::Noise:
            return rng.Next();
    }
    return 0.f;
}

// Release takes up the end of the total length and starts from whatever level was reached. With
// attack 0.1, release 0.5 and total 0.55 it starts at 0.05 s, halfway up the attack, and falls
// from 0.5.
float EnvelopeAt(const Envelope& e, float t, float total) {
    const float attack = std::max(0.f, e.attack), decay = std::max(0.f, e.decay);
    const float release = std::clamp(e.release, 0.f, total);
    const float sustain = std::clamp(e.sustain, 0.f, 1.f);
    auto held = [&](float time) {
        // With a zero attack or decay the comparison fails, so neither division can be by zero.
        if (time < attack) return time / attack;
        time -= attack;
        if (time < decay) return 1.f + (sustain - 1.f) * (time / decay);
        return sustain;
    };
    const float releaseAt = total - release;
    if (t < releaseAt || release <= 0) return held(t);
    const float level = held(releaseAt);
    return level * std::max(0.f, 1.f - (t - releaseAt) / release);
}

// A partial held by the two-term recurrence, far cheaper than a sine per sample.
struct Partial {
    Partial(float hz, float phase = 0) {
        const float w = 2.f * kPi * hz / kRate;
        k = 2.f * std::cos(w);
        // The history is seeded one and two steps before the start, so the first Next returns
        // sin(phase). The frequency is fixed from then on; sounds that glide accumulate a phase
        // instead.
        y1 = std::sin(phase - w);
        y2 = std::sin(phase - 2.f * w);
    }
    float Next() {
        const float y = k * y1 - y2;
        y2 = y1;
        y1 = y;
        return y;
    }
    float k, y1, y2;
};

// Each ramp is limited to half the buffer so that the two never overlap. The outermost sample of a
// ramp is multiplied by 0, and a zero length skips its loop and the division in it.
void FadeEdges(std::vector<float>& s, float inSeconds, float outSeconds) {
    const int in = std::min<int>(static_cast<int>(inSeconds * kRate), static_cast<int>(s.size()) / 2);
    const int out = std::min<int>(static_cast<int>(outSeconds * kRate), static_cast<int>(s.size()) / 2);
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

std::shared_ptr<AudioClip> Finish(std::vector<float> s, float volume, std::string name) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    const float target = std::clamp(std::isfinite(volume) ? volume : 0.7f, 0.f, 1.f);
    // A peak of 2 with volume 0.7 gives 0.35. A practically silent buffer is scaled by 0 rather
    // than divided by almost nothing.
    const float scale = peak > 1e-9f ? target / peak : 0.f;
    for (float& v : s) v = std::clamp(v * scale, -1.f, 1.f);
    return AudioClip::FromSamples(std::move(name), std::move(s), 1, kSampleRate);
}

const char* kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

std::string NoteName(int midi) {
    // The second modulo keeps the index in 0..11 for negative notes. Note 69 gives index 9 and
    // octave (69 - 9) / 12 - 1 = 4, so "A4".
    int pc = ((midi % 12) + 12) % 12;
    int octave = (midi - pc) / 12 - 1;
    return std::string(kNoteNames[pc]) + std::to_string(octave);
}

const char* InstrumentName(Instrument i) {
    switch (i) {
        case Instrument::Piano:
            return "Piano";
        case Instrument::Marimba:
            return "Marimba";
        case Instrument::Bell:
            return "Bell";
        case Instrument::Pluck:
            return "Pluck";
        case Instrument::Organ:
            return "Organ";
        case Instrument::Flute:
            return "Flute";
    }
    return "Note";
}

void Piano(std::vector<float>& out, float f, Rng& rng) {
    const float nyquist = 0.45f * kRate;
    // Decay time is 2.4 s at 261.6 Hz, longer for lower notes and shorter for higher ones.
    const float baseTau = 2.4f * std::pow(261.6f / f, 0.45f);
    for (int n = 1; n <= 14; ++n) {
        // Partials are stretched progressively sharp, as on a stiff string: the 14th lies about 4%
        // above 14 * f. They rise with n, so the first one past the limit ends the loop.
        const float fn = n * f * std::sqrt(1.f + 0.0004f * n * n);
        if (fn >= nyquist) break;
        // Struck a seventh of the way along the string, which thins out the seventh partial.
        const float amp = (std::fabs(std::sin(kPi * n / 7.f)) + 0.08f) / std::pow(static_cast<float>(n), 1.1f);
        const float tau = baseTau / (1.f + 0.4f * (n - 1));
        // Each partial decays in two stages, a fast part with 12% of the time constant for the
        // strike and a slow part for the ring that follows.
        const float fastK = std::exp(-1.f / (tau * 0.12f * kRate)), slowK = std::exp(-1.f / (tau * kRate));
        float fast = 0.55f * amp, slow = 0.45f * amp;
        Partial p(fn, rng.Next() * 0.3f);
        for (float& s : out) {
            s += p.Next() * (fast + slow);
            fast *= fastK;
            slow *= slowK;
        }
    }
    OnePole lp(3000.f);
    // Hammer noise: low-passed, limited to the first 30 ms and decaying with a 6 ms time constant.
    for (size_t i = 0; i < out.size() && i < static_cast<size_t>(0.03f * kRate); ++i)
        out[i] += lp.Low(rng.Next()) * 0.25f * std::exp(-static_cast<float>(i) / (0.006f * kRate));
    FadeEdges(out, 0.002f, 0.06f);
}

void Marimba(std::vector<float>& out, float f, Rng& rng) {
    const float ratios[] = {1.f, 3.93f, 9.2f};
    const float amps[] = {1.f, 0.35f, 0.12f};
    // Upper partials die much sooner, so the bright strike quickly gives way to the fundamental.
    const float taus[] = {0.5f * std::pow(261.6f / f, 0.3f), 0.12f, 0.04f};
    for (int k = 0; k < 3; ++k) {
        if (ratios[k] * f >= 0.45f * kRate) break;
        Partial p(ratios[k] * f);
        const float decay = std::exp(-1.f / (taus[k] * kRate));
        float a = amps[k];
        for (float& s : out) {
            s += p.Next() * a;
            a *= decay;
        }
    }
    for (size_t i = 0; i < out.size() && i < static_cast<size_t>(0.004f * kRate); ++i)
        out[i] += rng.Next() * 0.2f * (1.f - static_cast<float>(i) / (0.004f * kRate));
    FadeEdges(out, 0.001f, 0.03f);
}

void Bell(std::vector<float>& out, float f, Rng&) {
    // Inharmonic partials of a struck bell: ratio, level, share of the ring time.
    const float table[][3] = {{0.56f, 1.f, 1.f},     {0.563f, 0.67f, 0.9f},  {0.92f, 1.f, 0.65f},
                              {0.923f, 1.8f, 0.55f}, {1.19f, 2.67f, 0.325f}, {1.7f, 1.67f, 0.35f},
                              {2.f, 1.46f, 0.25f},   {2.74f, 1.33f, 0.2f},   {3.f, 1.33f, 0.15f},
                              {3.76f, 1.f, 0.1f},    {4.07f, 1.33f, 0.075f}};
    const float ring = static_cast<float>(out.size()) / kRate;
    for (const auto& row : table) {
        // Rows 0.56 and 0.563 lie close together so that they beat: at f = 440 they are 0.003 *
        // 880 = 2.64 Hz apart.
        const float hz = row[0] * f * 2.f;
        if (hz >= 0.45f * kRate) continue;
        Partial p(hz);
        // Decay follows the buffer length, so a longer note also rings more slowly. In a 3 s note
        // the first row has a time constant of 3 * 0.35 = 1.05 s.
        const float decay = std::exp(-1.f / (std::max(0.02f, row[2] * ring * 0.35f) * kRate));
        float a = row[1];
        for (float& s : out) {
            s += p.Next() * a;
            a *= decay;
        }
    }
    FadeEdges(out, 0.001f, 0.05f);
}

void Pluck(std::vector<float>& out, float f, Rng& rng) {
    // Karplus-Strong: a noise burst circulating in a damped delay line one period long.
    const float delay = std::max(2.f, kRate / f - 0.5f);
    // The spare cells, with a delay of at least 2, keep both interpolated reads on cells written
    // earlier, never on the one about to be overwritten.
    const size_t size = static_cast<size_t>(delay) + 4;
    std::vector<float> line(size);
    OnePole lp(std::min(8000.f, f * 12.f));
    for (size_t i = 0; i < size; ++i) line[i] = lp.Low(rng.Next());
    const float t60 = 1.6f * std::pow(261.6f / f, 0.5f);
    // Loss per trip round the line, chosen so that after f * t60 trips, which take t60 seconds,
    // the level is down to 0.001, or -60 dB.
    const float gain = std::pow(0.001f, 1.f / (f * t60));
    size_t write = 0;
    float prev = 0;
    for (float& s : out) {
        float read = static_cast<float>(write) - delay;
        while (read < 0) read += static_cast<float>(size);
        const size_t i0 = static_cast<size_t>(read) % size, i1 = (i0 + 1) % size;
        const float frac = read - std::floor(read);
        const float x = line[i0] + (line[i1] - line[i0]) * frac;
        // Averaging two neighbouring samples damps high frequencies on each trip. It also delays
        // by half a sample, which is why 0.5 was taken off the delay above.
        const float y = gain * 0.5f * (x + prev);
        prev = x;
        line[write] = y;
        write = (write + 1) % size;
        s = y;
    }
    FadeEdges(out, 0.001f, 0.05f);
}

void Organ(std::vector<float>& out, float f, Rng& rng) {
    const float ratios[] = {1, 2, 3, 4, 6, 8};
    const float levels[] = {1.f, 0.7f, 0.5f, 0.35f, 0.2f, 0.12f};
    const float total = static_cast<float>(out.size()) / kRate;
    // Release is at most 30% of the note, so short notes still have room to sound.
    const Envelope env{0.02f, 0.05f, 0.9f, std::min(0.08f, total * 0.3f)};
    for (int k = 0; k < 6; ++k) {
        if (ratios[k] * f >= 0.45f * kRate) break;
        Partial p(ratios[k] * f);
        for (float& s : out) s += p.Next() * levels[k];
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] *= EnvelopeAt(env, static_cast<float>(i) / kRate, total);
        // The key click is added after the envelope, which would otherwise mute it during the
        // attack.
        if (i < static_cast<size_t>(0.005f * kRate)) out[i] += rng.Next() * 0.05f;
    }
}

void Flute(std::vector<float>& out, float f, Rng& rng) {
    const float total = static_cast<float>(out.size()) / kRate;
    const Envelope env{0.06f, 0.05f, 0.85f, std::min(0.1f, total * 0.3f)};
    float phase = 0;
    Svf breath;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Vibrato waits 0.15 s, then swings the pitch by a tenth of a semitone five times a
        // second.
        const float vibrato = t > 0.15f ? std::sin(2.f * kPi * 5.f * t) * 0.1f : 0.f;
        phase += f * std::exp2(vibrato / 12.f) / kRate;
        phase -= std::floor(phase);
        const float w = 2.f * kPi * phase;
        // The second and third harmonics are left out where they would come too close to half the
        // sample rate and alias.
        float s = std::sin(w) + (2 * f < 0.45f * kRate ? 0.25f * std::sin(2 * w) : 0.f) +
                  (3 * f < 0.45f * kRate ? 0.1f * std::sin(3 * w) : 0.f);
        s += breath.Band(rng.Next(), 2.f * f, 0.5f) * 0.15f;
        out[i] = s * EnvelopeAt(env, t, total);
    }
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880 Hz.
float NoteFrequency(int midiNote) { return 440.f * std::exp2(static_cast<float>(midiNote - 69) / 12.f); }

float NaturalLength(Instrument instrument) {
    switch (instrument) {
        case Instrument::Piano:
            return 2.5f;
        case Instrument::Marimba:
            return 1.f;
        case Instrument::Bell:
            return 3.f;
        case Instrument::Pluck:
            return 1.5f;
        case Instrument::Organ:
            return 1.f;
        case Instrument::Flute:
            return 1.f;
    }
    return 1.f;
}

// Returns raw samples whose peak may exceed 1. Zero, negative or NaN seconds select the
// instrument's natural length.
std::vector<float> RenderNote(Instrument instrument, float frequency, float seconds, uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds > 0 ? seconds : NaturalLength(instrument))), 0.f);
    // The lower bound also limits the length of the delay line in Pluck, which grows as the
    // frequency falls.
    const float f = std::clamp(std::isfinite(frequency) ? frequency : 440.f, 8.f, 0.45f * kRate);
    Rng rng(seed);
    switch (instrument) {
        case Instrument::Piano:
            Piano(out, f, rng);
            break;
        case Instrument::Marimba:
            Marimba(out, f, rng);
            break;
        case Instrument::Bell:
            Bell(out, f, rng);
            break;
        case Instrument::Pluck:
            Pluck(out, f, rng);
            break;
        case Instrument::Organ:
            Organ(out, f, rng);
            break;
        case Instrument::Flute:
            Flute(out, f, rng);
            break;
    }
    return out;
}

std::shared_ptr<AudioClip> Note(Instrument instrument, int midiNote, float seconds, float volume) {
    auto samples =
        RenderNote(instrument, NoteFrequency(midiNote), seconds, static_cast<uint32_t>(midiNote) * 7919u + 1u);
    return Finish(std::move(samples), volume, std::string(InstrumentName(instrument)) + " " + NoteName(midiNote));
}

std::shared_ptr<AudioClip> Melody(Instrument instrument, const std::vector<NoteEvent>& notes, float volume,
                                  std::string name) {
    // An empty note list still yields a short silent clip.
    float total = 0.01f;
    for (const auto& n : notes)
        total = std::max(total, std::max(0.f, n.start) + (n.seconds > 0 ? n.seconds : NaturalLength(instrument)));
    std::vector<float> mix(static_cast<size_t>(Frames(total)), 0.f);
    uint32_t seed = 1;
    for (const auto& n : notes) {
        // A new seed for each event keeps repeated notes from having identical noise. Overlapping
        // notes simply add up, and the whole mix is scaled once at the end, which preserves their
        // balance.
        auto s = RenderNote(instrument, NoteFrequency(n.midiNote), n.seconds, seed++);
        const size_t at = static_cast<size_t>(std::lround(std::max(0.f, n.start) * kRate));
        // The size check covers rounding of start and length, and notes that run past the cap in
        // Frames.
        for (size_t i = 0; i < s.size() && at + i < mix.size(); ++i) mix[at + i] += s[i];
    }
    return Finish(std::move(mix), volume, std::move(name));
}

std::shared_ptr<AudioClip> Tone(const ToneParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const float total = static_cast<float>(n) / kRate;
    std::vector<float> s(static_cast<size_t>(n));
    Rng rng(p.seed);
    const float f0 = std::clamp(p.frequency, 1.f, 0.45f * kRate);
    const float f1 = p.endFrequency > 0 ? std::clamp(p.endFrequency, 1.f, 0.45f * kRate) : f0;
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The glide is even in pitch rather than in hertz: from 200 to 800 Hz it passes 400
        // halfway. Without an end frequency the ratio is 1 and the pitch holds.
        float f = f0 * std::pow(f1 / f0, t / total);
        if (p.vibratoSemitones != 0 && p.vibratoHz > 0)
            f *= std::exp2(p.vibratoSemitones * std::sin(2.f * kPi * p.vibratoHz * t) / 12.f);
        const float dt = f / kRate;
        s[i] = Oscillator(p.wave, phase, dt, rng) * EnvelopeAt(p.envelope, t, total);
        // Accumulating phase keeps the wave continuous while the frequency moves; computing it as
        // f * t would jump.
        phase += dt;
        phase -= std::floor(phase);
    }
    return Finish(std::move(s), p.volume, std::move(name));
}

std::shared_ptr<AudioClip> Click(const ClickParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const float total = static_cast<float>(n) / kRate;
    std::vector<float> s(static_cast<size_t>(n));
    Rng rng(p.seed);
    Partial body(std::clamp(p.frequency, 50.f, 0.45f * kRate));
    float prevNoise = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float noise = rng.Next();
        // The difference of successive noise samples acts as a simple high-pass.
        const float high = noise - prevNoise;  // the snap is the top of the spectrum
        prevNoise = noise;
        s[i] = 0.5f * high * std::exp(-t / (total * 0.12f)) + 0.8f * body.Next() * std::exp(-t / (total * 0.3f));
    }
    // No fade at the start, so the attack stays sharp; only the tail is brought to zero.
    FadeEdges(s, 0.f, std::min(0.002f, total * 0.2f));
    return Finish(std::move(s), p.volume, std::move(name));
}

std::shared_ptr<AudioClip> Pop(const PopParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const float total = static_cast<float>(n) / kRate;
    std::vector<float> s(static_cast<size_t>(n));
    Rng rng(p.seed);
    const float f0 = std::clamp(p.frequency, 20.f, 0.2f * kRate);
    const float sweep = std::clamp(p.sweep, 0.1f, 8.f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The sweep finishes after 35% of the sound and then holds: 400 Hz with sweep 2 reaches
        // 800.
        const float f = f0 * std::pow(sweep, std::min(1.f, t / (0.35f * total)));
        phase += f / kRate;
        phase -= std::floor(phase);
        const float attack = std::min(1.f, t / 0.001f);
        const float body = std::sin(2.f * kPi * phase) * attack * std::exp(-t / (total * 0.25f));
        // The snap lasts a fixed 1.5 ms or so, whatever the length of the pop.
        const float snap = rng.Next() * std::exp(-t / 0.0015f);
        s[i] = body + 0.6f * snap;
    }
    FadeEdges(s, 0.f, std::min(0.004f, total * 0.2f));
    return Finish(std::move(s), p.volume, std::move(name));
}

std::shared_ptr<AudioClip> Squish(const SquishParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const float total = static_cast<float>(n) / kRate;
    std::vector<float> s(static_cast<size_t>(n));
    Rng rng(p.seed);
    const float wet = std::clamp(p.wetness, 0.f, 1.f);
    // The first random draw sets the wobble rate, between 11 and 17 Hz, so it varies with the
    // seed.
    const float wobbleHz = 11.f + 6.f * std::fabs(rng.Next());
    OnePole lp(800.f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / total;
        const float wobble = 0.5f + 0.5f * std::sin(2.f * kPi * wobbleHz * t);
        // The cutoff swings with the wobble, from 250 up to 2050 Hz at first and up to 790 Hz by
        // the end, so the sound grows duller.
        lp.SetCutoff(250.f + 1800.f * wobble * (1.f - 0.7f * u));
        const float rub = lp.Low(rng.Next());
        phase += p.frequency * (1.f - 0.4f * u) * (1.f + 0.15f * wobble) / kRate;
        phase -= std::floor(phase);
        const float goo = std::sin(2.f * kPi * phase) * wet * wobble;
        // Rises over 20 ms and falls to almost nothing at the last sample, so no separate edge
        // fade is applied.
        const float env = std::min(1.f, t / 0.02f) * std::pow(1.f - u, 1.5f);
        s[i] = (rub * (1.3f - 0.6f * wet) + goo) * env;
    }
    return Finish(std::move(s), p.volume, std::move(name));
}

std::shared_ptr<AudioClip> Whoosh(const WhooshParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const float total = static_cast<float>(n) / kRate;
    std::vector<float> s(static_cast<size_t>(n));
    Rng rng(p.seed);
    Svf filter;
    // Keeping high at or above low means the ratio below is never under 1 and the sweep always
    // goes upward first.
    const float low = std::max(20.f, p.lowHz), high = std::max(low, p.highHz);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float arc = std::sin(kPi * t / total);
        // The band's centre climbs to high at mid-sound and returns. From 200 to 3200 Hz, an arc
        // of 0.5 gives 200 * 16^0.5 = 800.
        const float hz = low * std::pow(high / low, arc);
        s[i] = filter.Band(rng.Next(), hz, 0.7f) * arc * arc;
    }
    return Finish(std::move(s), p.volume, std::move(name));
}

std::shared_ptr<AudioClip> Thump(const ThumpParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const float total = static_cast<float>(n) / kRate;
    std::vector<float> s(static_cast<size_t>(n));
    Rng rng(p.seed);
    OnePole lp(1200.f);
    const float knock = std::clamp(p.noise, 0.f, 1.f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch starts at twice the given frequency and settles towards it with a 30 ms time
        // constant.
        phase += p.frequency * (1.f + std::exp(-t / 0.03f)) / kRate;
        phase -= std::floor(phase);
        const float body = std::sin(2.f * kPi * phase) * std::min(1.f, t / 0.001f) * std::exp(-t / (total * 0.25f));
        const float hit = lp.Low(rng.Next()) * std::exp(-t / 0.012f) * 3.f;
        // noise crossfades between the two layers: 0 leaves only the tone and 1 only the hit.
        s[i] = (1.f - knock) * body + knock * hit;
    }
    FadeEdges(s, 0.f, std::min(0.01f, total * 0.2f));
    return Finish(std::move(s), p.volume, std::move(name));
}

std::shared_ptr<AudioClip> Normalised(std::string name, std::vector<float> samples, float peak) {
    float top = 0.f;
    for (float v : samples) top = std::max(top, std::abs(v));
    // An all-zero buffer is left as it is, which avoids dividing by zero. Unlike Finish, this does
    // not clamp, so a peak above 1 passes through.
    if (top > 0.f)
        for (float& v : samples) v *= peak / top;
    return AudioClip::FromSamples(std::move(name), std::move(samples), 1, kSampleRate);
}

std::shared_ptr<AudioClip> NoiseBed(const NoiseBedParams& p, std::string name) {
    const int n = Frames(p.seconds);
    const int fade = p.loopable ? std::min(n / 4, kSampleRate / 2) : 0;
    // A loopable bed renders extra samples past its end, at most a quarter of its length or half a
    // second, as material for the crossfade.
    std::vector<float> raw(static_cast<size_t>(n + fade));
    Rng rng(p.seed);
    float b0 = 0, b1 = 0, b2 = 0, brown = 0, dcIn = 0, dcOut = 0;
    OnePole lp(p.lowpassHz > 0 ? p.lowpassHz : 20000.f);
    for (float& v : raw) {
        const float w = rng.Next();
        float x = w;
        if (p.color == Noise::Pink) {
            // Three smoothing filters of different speeds plus some direct white noise add up to
            // roughly pink noise, with less energy towards high frequencies.
            b0 = 0.99765f * b0 + w * 0.0990460f;
            b1 = 0.96300f * b1 + w * 0.2965164f;
            b2 = 0.57000f * b2 + w * 1.0526913f;
            x = (b0 + b1 + b2 + w * 0.1848f) * 0.2f;
        } else if (p.color == Noise::Brown) {
            // Dividing by 1.02 makes the sum leak, so it cannot grow without bound.
            brown = (brown + 0.02f * w) / 1.02f;
            // A gentle DC blocker keeps the random walk centred.
            dcOut = brown - dcIn + 0.9995f * dcOut;
            dcIn = brown;
            x = dcOut * 3.5f;
        }
        v = p.lowpassHz > 0 ? lp.Low(x) : x;
    }
    std::vector<float> s(raw.begin(), raw.begin() + n);
    if (fade > 0) {
        // The tail past the loop point is blended into the head, so the wrap has no seam.
        for (int i = 0; i < fade; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
            // The head begins almost entirely as raw[n], the sample that follows the last one of
            // the loop, so the wrap continues the same noise. Sine and cosine weights have squares
            // that sum to 1, which keeps the loudness steady where unrelated noise is mixed.
            s[i] = raw[i] * std::sin(0.5f * kPi * u) + raw[n + i] * std::cos(0.5f * kPi * u);
        }
    } else {
        FadeEdges(s, 0.02f, 0.02f);
    }
    return Finish(std::move(s), p.volume, std::move(name));
}

}  // namespace engine::synth
