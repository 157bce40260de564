// The game's timing through its probes: Start's wait, the red's way to the screen, and a Stop
// click's way to the clock and to its box, each beside the same taken on its peers.
#include "bench/figures/figures.h"
#include "bench/harness/harness.h"
#include "bench/harness/stats.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

namespace {

constexpr int WaitRuns = 20;
constexpr int ClickRuns = 50;
constexpr double FrameMs = 1000.0 / 60;
constexpr double ClickGoalMs = 1, BoxGoal = 1.10;  // the box as a ratio to the naive window's
constexpr std::uint32_t FloorColours[] = {0xFF0000, 0x0000FF};

// A program under test with the log its probes write.
struct Probed {
    Running running;
    std::string log;
};

using Opener = Running (*)(XDriver&, const std::string&, std::vector<std::string>);

Probed OpenProbed(XDriver& x, Opener open, const std::string& path, const std::string& name)
{
    const std::string log = FreshLog(name);
    return {open(x, path, {"REACTION_PROBE_LOG=" + log}), log};
}

// The game's tick counts from boot, suspended time included; the X server stamps events on
// the monotonic clock. This is how far the boot clock runs ahead of the monotonic one.
std::int64_t BootAheadOfMonotonicNs()
{
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return std::int64_t{boot.tv_sec} * 1'000'000'000 + boot.tv_nsec - MonotonicNs();
}

// Both counters are whole milliseconds modulo 2^32: how far the tick runs ahead of the
// server's time, in the tick's own milliseconds.
std::int64_t TickAheadOfServerMs()
{
    return (BootAheadOfMonotonicNs() + NsPerMs / 2) / NsPerMs;
}

// Milliseconds from a server timestamp to a later reading of the tick, both 32-bit counters.
double TickAfterServerTime(std::int64_t tick, std::int64_t serverMs)
{
    const auto difference = static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(serverMs)
                            - static_cast<std::uint32_t>(TickAheadOfServerMs());
    return static_cast<std::int32_t>(difference);
}

void MeasureWaitAndOnset(XDriver& x, const Probed& probed, Table& table)
{
    const Running& game = probed.running;
    std::cerr << "Start's wait and the signal's onset, " << WaitRuns << " runs...\n";
    std::vector<double> waitErrors, sleepErrors, onsets, floors;
    for (int run = 0; run < WaitRuns; ++run) {
        x.Click(game.ScreenX(ResetButton), game.ScreenY(ResetButton));
        if (!x.WaitForPixel(game.ScreenX(SignalLamp), game.ScreenY(SignalLamp), SignalReset,
                            Deadline(5)))
            Fail("Reset did not recolour the signal lamp");

        // The baseline wait: the system's own sleep, at the same moment as the game's.
        double sleepError = 0;
        std::thread sleeper([&sleepError] {
            const std::int64_t before = MonotonicNs();
            std::this_thread::sleep_for(std::chrono::nanoseconds(SignalDelayNs));
            sleepError = Ms(MonotonicNs() - before - SignalDelayNs);
        });
        const std::int64_t clicked = x.Click(game.ScreenX(StartButton), game.ScreenY(StartButton));
        std::this_thread::sleep_for(std::chrono::nanoseconds(UnwatchedNs));
        const auto red = x.WaitForPixel(game.ScreenX(SignalLamp), game.ScreenY(SignalLamp),
                                        SignalRed, clicked + 2 * SignalDelayNs);
        sleeper.join();
        if (!red)
            Fail("the signal lamp did not turn red");

        const std::vector<ProbeEvent> log = ReadProbeLog(probed.log);
        waitErrors.push_back(
            Ms(Last(log, "wait_end").atNs - Last(log, "wait_begin").atNs - SignalDelayNs));
        onsets.push_back(Ms(*red - Last(log, "tick").atNs));
        sleepErrors.push_back(sleepError);

        // How soon the framebuffer shows a fill the server was asked for: the floor of this way
        // of watching the screen.
        const std::uint32_t colour = FloorColours[run % 2];
        const std::int64_t asked = x.FillProbeSquare(colour);
        const auto seen = x.WaitForPixel(XDriver::ProbeCentreX, XDriver::ProbeCentreY, colour,
                                         Deadline(5));
        if (!seen)
            Fail("the probe square was never drawn");
        floors.push_back(Ms(*seen - asked));
    }

    const double waitMin = Min(waitErrors), waitMax = Max(waitErrors);
    table.Add({"Start's wait: error from " + std::to_string(reaction::SignalDelayMs)
                   + " ms (median / max, ms)",
               Format("%+.3f / %+.3f", Median(waitErrors), waitMax),
               Format("%+.3f / %+.3f", Median(sleepErrors), Max(sleepErrors)), "-", "-",
               "max within 0 to +1 ms", waitMin >= 0 && waitMax <= 1,
               {{"ours_median_ms", Median(waitErrors)},
                {"ours_min_ms", waitMin},
                {"ours_max_ms", waitMax},
                {"sleep_median_ms", Median(sleepErrors)},
                {"sleep_max_ms", Max(sleepErrors)}}});
    const double onsetP99 = Percentile(onsets, 99);
    table.Add({"signal onset: tick to red pixels (median / p99, ms)",
               Format("%.2f / %.2f", Median(onsets), onsetP99),
               Format("%.2f / %.2f", Median(floors), Percentile(floors, 99)), "-", "-",
               "p99 <= 16.7 ms (1 frame)", onsetP99 <= FrameMs,
               {{"ours_median_ms", Median(onsets)},
                {"ours_p99_ms", onsetP99},
                {"raw_fill_median_ms", Median(floors)},
                {"raw_fill_p99_ms", Percentile(floors, 99)}}});
}

// What one program makes of Stop clicks: when it reads the clock, by the server's timestamp
// of the release and from the moment the server had it, and when its box is mapped.
struct ClickSample {
    std::vector<double> serverTimeToTick, receivedToTick, box;
};

// `readEvent` names the probe at the clock's reading: the game logs the tick it read, a peer
// the moment it would have read one.
void TimeClick(XDriver& x, const Probed& program, Point target, const char* readEvent,
               ClickSample& sample)
{
    std::int64_t clicked = 0;
    const XDriver::WindowEvent box = ClickForBox(x, program.running, target, clicked);
    sample.box.push_back(Ms(box.atNs - clicked));
    const std::vector<ProbeEvent> events = ReadProbeLog(program.log);
    const ProbeEvent& read = Last(events, readEvent);
    const std::int64_t tick = std::string(readEvent) == "tick"
                                  ? read.value
                                  : (read.atNs + BootAheadOfMonotonicNs()) / NsPerMs;
    sample.serverTimeToTick.push_back(TickAfterServerTime(tick, Last(events, "release").value));
    sample.receivedToTick.push_back(Ms(read.atNs - clicked));
    DismissBox(x, box.window);
}

// One way of timing the click to the tick, for the game and both peers, as median and p99.
void AddClickToTickRow(Table& table, const char* figure, const char* format,
                       std::vector<double> ClickSample::*times, const ClickSample& ours,
                       const ClickSample& peer, const ClickSample& floor)
{
    const auto medianAndP99 = [format](const std::vector<double>& values) {
        return Format(format, Median(values), Percentile(values, 99));
    };
    const double oursP99 = Percentile(ours.*times, 99);
    table.Add({figure, medianAndP99(ours.*times), medianAndP99(peer.*times), "-",
               medianAndP99(floor.*times), Format("p99 <= %.0f ms", ClickGoalMs),
               oursP99 <= ClickGoalMs,
               {{"ours_median_ms", Median(ours.*times)},
                {"ours_p99_ms", oursP99},
                {"naive_median_ms", Median(peer.*times)},
                {"naive_p99_ms", Percentile(peer.*times, 99)},
                {"bare_median_ms", Median(floor.*times)},
                {"bare_p99_ms", Percentile(floor.*times, 99)}}});
}

void MeasureClicks(XDriver& x, const Probed& game, const Probed& naive, const Probed& bare,
                   Table& table)
{
    std::cerr << "clicks to the clock and to the box, " << ClickRuns << " runs each...\n";
    ClickSample ours, peer, floor;
    for (int run = 0; run < ClickRuns; ++run) {
        TimeClick(x, game, StopButton, "tick", ours);
        TimeClick(x, naive, StopButton, "handler", peer);
        TimeClick(x, bare, BareCentre, "handler", floor);
    }

    // The X server stamps events in whole milliseconds, so the first figure carries up to a
    // millisecond of rounding; the second starts from the moment the server had the click.
    AddClickToTickRow(table, "Stop click (X server time) to the tick read (median / p99, whole ms)",
                      "%.0f / %.0f", &ClickSample::serverTimeToTick, ours, peer, floor);
    AddClickToTickRow(table, "Stop click (server has it) to the tick read (median / p99, ms)",
                      "%.3f / %.3f", &ClickSample::receivedToTick, ours, peer, floor);
    const double boxRatio = Median(ours.box) / Median(peer.box);
    table.Add({"Stop click to its box mapped (median, ms)", Format("%.2f", Median(ours.box)),
               Format("%.2f", Median(peer.box)), Format("%.2f", boxRatio),
               Format("%.2f", Median(floor.box)), Format("<= %.2f", BoxGoal), boxRatio <= BoxGoal,
               {{"ours_ms", Median(ours.box)},
                {"naive_ms", Median(peer.box)},
                {"bare_ms", Median(floor.box)},
                {"ratio", boxRatio}}});
}

}  // namespace

void MeasureTimings(XDriver& x, const Programs& programs, Table& table)
{
    Probed bare = OpenProbed(x, OpenBare, programs.bare, "bare");
    MoveTo(x, bare.running, BarePlace);
    Probed naive = OpenProbed(x, OpenLaidOut, programs.naive, "naive");
    MoveTo(x, naive.running, NaivePlace);
    const Probed game = OpenProbed(x, OpenLaidOut, programs.probedGame, "game");

    MeasureWaitAndOnset(x, game, table);
    MeasureClicks(x, game, naive, bare, table);
}

}  // namespace bench
