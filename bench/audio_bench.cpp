// Cost of the float mixer: one 10 ms device buffer (480 frames at 48 kHz) with 256 or 512 voices of
// synthesized clips at assorted pitches, mono and stereo, some of them changing level each buffer.
// Budget: 256 voices mixed in 1 ms, a tenth of the buffer's time.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/synth.h"
#include "engine/audio/voice_mixer.h"

namespace {

using engine::detail::VoiceMixer;
using engine::detail::VoiceParams;

std::vector<std::shared_ptr<engine::AudioClip>> Clips() {
    namespace synth = engine::synth;
    std::vector<std::shared_ptr<engine::AudioClip>> clips = {
        synth::Note(synth::Instrument::Piano, 60, 2.f),
        synth::NoiseBed({.seconds = 2}),
        synth::Tone({.frequency = 220, .seconds = 2, .wave = synth::Wave::Saw}),
    };
    // A stereo clip, as a decoded video's sound would be.
    std::vector<float> stereo(2 * 88200);
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = clips[1]->data()[(i / 2) % clips[1]->data().size()];
    clips.push_back(engine::AudioClip::FromSamples("stereo", std::move(stereo), 2, 44100));
    return clips;
}

void BM_MixPer10msBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    VoiceMixer mixer;
    mixer.SetOutputRate(48000);
    auto clips = Clips();
    std::vector<engine::detail::VoiceId> ids;
    for (int i = 0; i < voices; ++i) {
        VoiceParams p;
        p.gain = 0.004f;
        p.pitch = 0.25f + 0.0125f * (i % 160);  // two octaves down to two up, as the piano plays
        p.pan = (i % 9 - 4) / 4.f;
        p.loop = true;
        ids.push_back(mixer.Start(clips[i % clips.size()]->block(), p, (i * 997) % 44100));
    }
    constexpr int kFrames = 480;
    std::vector<float> out(2 * kFrames);
    mixer.Render(out.data(), kFrames);
    int tick = 0;
    for (auto _ : state) {
        if (moving) {
            // A quarter of the voices get a new level and pitch each buffer (fades, spinner sounds).
            for (int i = tick % 4; i < voices; i += 4) {
                VoiceParams p;
                p.gain = 0.002f + 0.002f * ((tick + i) % 2);
                p.pitch = 0.5f + 0.01f * ((tick + i) % 100);
                p.loop = true;
                mixer.SetParams(ids[static_cast<size_t>(i)], p);
            }
            ++tick;
        }
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices;
    state.SetItemsProcessed(state.iterations() * voices * kFrames);
}
BENCHMARK(BM_MixPer10msBuffer)
    ->ArgNames({"voices", "moving"})
    ->Args({256, 0})
    ->Args({256, 1})
    ->Args({512, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
