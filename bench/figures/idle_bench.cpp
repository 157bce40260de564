// What each window costs while nothing happens: CPU time and wake-ups over a quiet stretch.
#include "bench/figures/figures.h"
#include "bench/harness/harness.h"

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

namespace bench {

namespace {

// Keeps the bare, naive and game windows open side by side and compares their usage over one
// shared stretch. An Idling holds a program and its usage at the start; Spent takes a new reading
// and subtracts, so `before` has to be filled in first.
constexpr int IdleSeconds = 10;

struct Idling {
    Running running;
    Process::Usage before = {};

    // CPU time in ms and wake-ups per second since `before`.
    std::pair<double, double> Spent() const
    {
        // Every call reads afresh, so it belongs right after the sleep: the rate divides by the
        // nominal IdleSeconds, and 30 switches over 10 s give 3 per second.
        const Process::Usage after = running.process->ReadUsage();
        return {Ms(after.cpuNs - before.cpuNs),
                double(after.switches - before.switches) / IdleSeconds};
    }
};

}  // namespace

void MeasureIdle(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "idle, " << IdleSeconds << " s...\n";
    Idling bare{OpenBare(x, programs.bare)};
    MoveTo(x, bare.running, BarePlace);
    Idling naive{OpenLaidOut(x, programs.naive)};
    MoveTo(x, naive.running, NaivePlace);
    Idling ours{OpenLaidOut(x, programs.game)};
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past start-up's last work
    // Same order as the Spent calls below, so each program's stretch is about equally long.
    for (Idling* idling : {&ours, &naive, &bare})
        idling->before = idling->running.process->ReadUsage();
    std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));

    const auto [oursCpu, oursWakes] = ours.Spent();
    const auto [naiveCpu, naiveWakes] = naive.Spent();
    const auto [bareCpu, bareWakes] = bare.Spent();
    // Only the naive window decides whether the goal is met; the bare one is shown for reference.
    table.Add({"idle " + std::to_string(IdleSeconds) + " s: CPU time (ms) / wake-ups per s",
               Format("%.2f / %.1f", oursCpu, oursWakes),
               Format("%.2f / %.1f", naiveCpu, naiveWakes),
               Format("%+.2f / %+.1f", oursCpu - naiveCpu, oursWakes - naiveWakes),
               Format("%.2f / %.1f", bareCpu, bareWakes), "0 ms, 0 /s beyond baseline",
               oursCpu <= naiveCpu && oursWakes <= naiveWakes,
               {{"ours_cpu_ms", oursCpu},
                {"ours_wakeups_per_s", oursWakes},
                {"naive_cpu_ms", naiveCpu},
                {"naive_wakeups_per_s", naiveWakes},
                {"bare_cpu_ms", bareCpu},
                {"bare_wakeups_per_s", bareWakes}}});
}

}  // namespace bench
