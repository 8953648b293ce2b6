#pragma once
// The sound of the toys, made by code: clicks, pops, squishes, whooshes, thumps, enveloped tones,
// instrument notes over the whole keyboard and loopable noise beds. Every maker is deterministic
// for its parameters (noise comes from their seed) and returns a mono clip at kSampleRate whose
// peak is their volume.
//
//   auto pop = synth::Pop({.frequency = 700});
//   auto c4 = synth::Note(synth::Instrument::Piano, 60);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds, sustain a level 0..1; the note is held until the release
// has to start to end with the clip.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.15f;
};

struct ToneParams {
    float frequency = 440;
    float seconds = 0.4f;
    Wave wave = Wave::Sine;
    Envelope envelope{};
    float volume = 0.7f;
    float endFrequency = 0;  // glides there over the clip; 0 keeps the pitch
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    uint32_t seed = 1;
};

struct ClickParams {
    float seconds = 0.015f;
    float frequency = 3200;  // the ring of the click body
    float volume = 0.8f;
    uint32_t seed = 11;
};

struct PopParams {
    float seconds = 0.09f;
    float frequency = 520;
    float sweep = 1.8f;  // pitch ratio the bubble rises by
    float volume = 0.8f;
    uint32_t seed = 12;
};

struct SquishParams {
    float seconds = 0.35f;
    float frequency = 160;
    float wetness = 0.6f;  // 0 dry rub .. 1 slimy
    float volume = 0.7f;
    uint32_t seed = 13;
};

struct WhooshParams {
    float seconds = 0.45f;
    float lowHz = 300;
    float highHz = 2400;
    float volume = 0.6f;
    uint32_t seed = 14;
};

struct ThumpParams {
    float seconds = 0.25f;
    float frequency = 90;
    float noise = 0.3f;  // share of the knock in the body
    float volume = 0.9f;
    uint32_t seed = 15;
};

enum class Noise { White, Pink, Brown };

struct NoiseBedParams {
    Noise color = Noise::Pink;
    float seconds = 4;
    float volume = 0.3f;
    float lowpassHz = 0;   // 0 leaves the colour as it is
    bool loopable = true;  // the end flows into the start
    uint32_t seed = 16;
};

enum class Instrument { Piano, Marimba, Bell, Pluck, Organ, Flute };

struct NoteEvent {
    int midiNote;
    float start;    // seconds from the clip's start
    float seconds;  // 0 for the instrument's natural length
};

std::shared_ptr<AudioClip> Tone(const ToneParams& params = {}, std::string name = "Tone");
std::shared_ptr<AudioClip> Click(const ClickParams& params = {}, std::string name = "Click");
std::shared_ptr<AudioClip> Pop(const PopParams& params = {}, std::string name = "Pop");
std::shared_ptr<AudioClip> Squish(const SquishParams& params = {}, std::string name = "Squish");
std::shared_ptr<AudioClip> Whoosh(const WhooshParams& params = {}, std::string name = "Whoosh");
std::shared_ptr<AudioClip> Thump(const ThumpParams& params = {}, std::string name = "Thump");
std::shared_ptr<AudioClip> NoiseBed(const NoiseBedParams& params = {}, std::string name = "NoiseBed");
// A mono clip of samples mixed by hand, scaled so that its loudest sample stands at peak (silence stays
// silent).
std::shared_ptr<AudioClip> Normalised(std::string name, std::vector<float> samples, float peak);

// Equal temperament, A4 (midi 69) at 440 Hz.
float NoteFrequency(int midiNote);
// The natural length of a note when none is asked for.
float NaturalLength(Instrument instrument);
// One note; midi 21 (A0) to 108 (C8) and beyond.
std::shared_ptr<AudioClip> Note(Instrument instrument, int midiNote, float seconds = 0, float volume = 0.7f);
// Notes mixed into one clip: jingles, chords and arpeggios.
std::shared_ptr<AudioClip> Melody(Instrument instrument, const std::vector<NoteEvent>& notes, float volume = 0.7f,
                                  std::string name = "Melody");

// The raw samples behind Note, unnormalised, for makers that layer them.
std::vector<float> RenderNote(Instrument instrument, float frequency, float seconds, uint32_t seed = 1);

}  // namespace engine::synth
