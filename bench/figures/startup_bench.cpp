// Start-up to the first frame and peak memory of the released game, the naive window and the
// bare one, in turn.
#include "bench/figures/figures.h"
#include "bench/harness/harness.h"
#include "bench/harness/startup_sample.h"
#include "bench/harness/stats.h"

#include <iostream>

namespace bench {

namespace {

constexpr int StartupRuns = 20;
constexpr double StartupGoal = 0.85, MemoryGoal = 1.00;  // as ratios to the naive window

}  // namespace

void MeasureStartupAndMemory(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "start-up and memory, " << StartupRuns << " runs each...\n";
    StartupSample ours, naive, bare;
    std::vector<double> ratios;
    for (int run = 0; run < StartupRuns; ++run) {
        // Each program ends before the next starts.
        ours.Add(OpenLaidOut(x, programs.game));
        naive.Add(OpenLaidOut(x, programs.naive));
        bare.Add(OpenBare(x, programs.bare));
        ratios.push_back(ours.ms.back() / naive.ms.back());
    }

    // The ratio of each run's pair: a slow moment of the machine falls on both of it.
    const double ratio = Median(ratios);
    table.Add({"start-up to first frame (median, ms)", Format("%.1f", Median(ours.ms)),
               Format("%.1f", Median(naive.ms)), Format("%.2f", ratio),
               Format("%.1f", Median(bare.ms)), Format("<= %.2f", StartupGoal),
               ratio <= StartupGoal,
               {{"ours_ms", Median(ours.ms)},
                {"ours_p95_ms", Percentile(ours.ms, 95)},
                {"naive_ms", Median(naive.ms)},
                {"bare_ms", Median(bare.ms)},
                {"ratio", ratio}}});

    const double memoryRatio = Median(ours.kib) / Median(naive.kib);
    table.Add({"peak resident memory (median, MiB)", Format("%.1f", Median(ours.kib) / 1024),
               Format("%.1f", Median(naive.kib) / 1024), Format("%.4f", memoryRatio),
               Format("%.1f", Median(bare.kib) / 1024), Format("<= %.2f", MemoryGoal),
               memoryRatio <= MemoryGoal,
               {{"ours_kib", Median(ours.kib)},
                {"ours_min_kib", Min(ours.kib)},
                {"ours_max_kib", Max(ours.kib)},
                {"naive_kib", Median(naive.kib)},
                {"naive_min_kib", Min(naive.kib)},
                {"naive_max_kib", Max(naive.kib)},
                {"bare_kib", Median(bare.kib)},
                {"ratio", memoryRatio}}});
}

}  // namespace bench
