/*
 * Collects frame benchmarks, then registers them with Google Benchmark, which calls Run to enter
 * the game in a new world, set it up and time its frames. Every Add must come before RegisterAll,
 * whose callbacks keep references into the list that a later Add could move.
 */
#include "games/common/testing/frame_bench.h"

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"

namespace games::kit::bench {

namespace {

struct Entry {
    std::string game, label;
    Setup setup;
    Play play;
};

std::vector<Entry>& Entries() {
    // Made on first use, so an Add from another file's static initialiser finds it ready.
    static std::vector<Entry> entries;
    return entries;
}

void Run(benchmark::State& state, const Entry& e) {
    engine::Log::SetConsole(false);
    testing::GameWorld w;
    if (!w.EnterFromTile(e.game)) {
        state.SkipWithError(("cannot enter " + e.game + ": " + w.failure()).c_str());
        return;
    }
    if (e.setup) e.setup(w);
    // Entering and setup stay outside the timed loop; the count restarts at 0 with each Run.
    int frame = 0;
    for (auto _ : state) {
        if (e.play) e.play(w, frame);
        w.Frame();
        ++frame;
    }
}

}  // namespace

int Add(std::string gameName, std::string label, Setup setup, Play play) {
    Entries().push_back({std::move(gameName), std::move(label), std::move(setup), std::move(play)});
    return static_cast<int>(Entries().size());
}

void RegisterAll() {
    for (const Entry& e : Entries())
        benchmark::RegisterBenchmark(("Frame/" + e.game + "/" + e.label).c_str(),
                                     [&e](benchmark::State& s) { Run(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
}

}  // namespace games::kit::bench
