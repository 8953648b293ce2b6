#pragma once
// Frame benchmarks of a game in the app's own world: the game is entered from its tile, brought to
// its busiest moment by setup, then each iteration plays one frame (play may press, drag or spawn
// first). The category's bench binary prints every frame's CPU time beside the 1 ms budget.
//
//   PLENIVO_FRAME_BENCH("Balloon Burst", "finger sliding over a full field",
//                       [](kit::testing::GameWorld& w) { /* fill the field */ },
//                       [](kit::testing::GameWorld& w, int frame) { w.Move({540.f + 200 * std::sin(frame * 0.1f),
//                       900}); });
#include <functional>
#include <string>

#include "games/common/testing/game_world.h"

namespace games::kit::bench {

using Setup = std::function<void(testing::GameWorld&)>;
using Play = std::function<void(testing::GameWorld&, int frame)>;

inline constexpr double kFrameBudgetMs = 1.0;

// Adds a frame benchmark; the bench main registers them once the games are registered.
int Add(std::string gameName, std::string label, Setup setup, Play play = {});
// Registers every added benchmark with Google Benchmark.
void RegisterAll();

}  // namespace games::kit::bench

#define PLENIVO_FRAME_BENCH_CONCAT_(a, b) a##b
#define PLENIVO_FRAME_BENCH_CONCAT(a, b) PLENIVO_FRAME_BENCH_CONCAT_(a, b)
#define PLENIVO_FRAME_BENCH(...) \
    static const int PLENIVO_FRAME_BENCH_CONCAT(plenivoFrameBench_, __LINE__) = ::games::kit::bench::Add(__VA_ARGS__)
