#pragma once
// Ours against the plainest code that does the same work, in one process on a shared machine: rounds
// alternate between the two (which one goes first swaps every round), so both see the same load, and
// the figures are medians over the rounds.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

struct Spread {
    double median = 0, p25 = 0, p75 = 0;
};

inline Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
    s.median = at(0.5);
    s.p25 = at(0.25);
    s.p75 = at(0.75);
    return s;
}

// Seconds per call of fn, over calls calls.
template <class F>
double TimePerCall(F& fn, int calls) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

// Register with ->Iterations(1)->UseManualTime(). The row's time is ours per call (median of the rounds);
// counters: plain_us (the plain loop per call), ratio (median of the rounds' ours / plain) with its
// quartiles ratio_p25 and ratio_p75, and share (the part of ours that the plain loop does not do).
template <class Ours, class Plain>
void Paired(benchmark::State& state, int rounds, int callsPerRound, Ours&& ours, Plain&& plain) {
    std::vector<double> a, b, r;
    for (auto _ : state) {
        for (int k = 0; k < rounds; ++k) {
            double x, y;
            if (k % 2 == 0) {
                x = TimePerCall(ours, callsPerRound);
                y = TimePerCall(plain, callsPerRound);
            } else {
                y = TimePerCall(plain, callsPerRound);
                x = TimePerCall(ours, callsPerRound);
            }
            a.push_back(x);
            b.push_back(y);
            r.push_back(x / y);
        }
        state.SetIterationTime(SpreadOf(a).median);
    }
    Spread ratio = SpreadOf(r);
    state.counters["ours_us"] = SpreadOf(a).median * 1e6;
    state.counters["plain_us"] = SpreadOf(b).median * 1e6;
    state.counters["ratio"] = ratio.median;
    state.counters["ratio_p25"] = ratio.p25;
    state.counters["ratio_p75"] = ratio.p75;
    state.counters["share_pct"] = ratio.median > 0 ? 100.0 * (1.0 - 1.0 / ratio.median) : 0.0;
}

}  // namespace bench
