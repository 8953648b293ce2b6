// The main of a category's bench binary: the shell and the games are registered, then every frame
// benchmark runs, and a table puts each frame's CPU time beside the budget.
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "games/common/testing/frame_bench.h"
#include "shell/home_scene.h"

void PlenivoRegisterCategoryGames();

namespace {

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    struct Row {
        std::string name;
        double cpuMs;
    };
    std::vector<Row> rows;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0)
                rows.push_back({r.benchmark_name(),
                                r.GetAdjustedCPUTime() * (r.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6)});
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    shell::RegisterShell();
    PlenivoRegisterCategoryGames();
    games::kit::bench::RegisterAll();
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-70s %10s %8s  %s\n", "figure", "CPU ms", "budget", "");
    for (const auto& row : reporter.rows)
        std::printf("%-70s %10.3f %8.1f  %s\n", row.name.c_str(), row.cpuMs, games::kit::bench::kFrameBudgetMs,
                    row.cpuMs <= games::kit::bench::kFrameBudgetMs ? "pass" : "MISS");
    benchmark::Shutdown();
    return 0;
}
