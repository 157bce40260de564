// The meter's own error, taken from outside as a photodiode and a robot finger would take it:
// the harness watches the signal lamp on the screen, presses Stop a fixed time after the red
// first shows, and reads the time the released game reports in its box.
#include "bench/figures.h"
#include "bench/harness.h"
#include "bench/stats.h"
#include "reaction/system_clock.h"

#include <sys/prctl.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

namespace {

constexpr int MeterTrials = 20;
// The robot's reaction: from the red first seen to the release of Stop, held as a finger holds it.
constexpr std::int64_t ReactionMs = 200;
constexpr std::int64_t HoldNs = std::int64_t{XDriver::ClickHoldMs} * NsPerMs;
constexpr double MeanGoalMs = 0.5, MaxGoalMs = 1.5;
constexpr std::uint32_t ProbeDark = 0x000000;

void SleepUntil(std::int64_t monotonicNs)
{
    const timespec at{static_cast<std::time_t>(monotonicNs / 1'000'000'000),
                      static_cast<long>(monotonicNs % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// Presses at a point and releases `ReactionMs` after the red was seen; returns how late the
// server was known to have the release, an upper bound of the finger's own error.
double ReactTo(XDriver& x, int screenX, int screenY, std::int64_t redSeenNs)
{
    const std::int64_t releaseAt = redSeenNs + ReactionMs * NsPerMs;
    SleepUntil(releaseAt - HoldNs);
    x.Press(screenX, screenY);
    SleepUntil(releaseAt);
    return Ms(x.Release() - releaseAt);
}

// "0,201секунды" in whole milliseconds; anything else (a false start) ends the run.
double ReportedMs(const std::string& text)
{
    static const std::regex seconds(R"(^(\d+)(?:[.,](\d{1,3}))?(?!\d))");
    std::smatch parts;
    if (!std::regex_search(text, parts, seconds))
        Fail("the box did not report a time: " + text);
    const std::string fraction = (parts[2].str() + "000").substr(0, 3);
    return std::stod(parts[1].str()) * 1000 + std::stod(fraction);
}

// The text of the next message box the reader logs, after the `seen` ones before it.
std::string NextBoxText(const std::string& log, std::size_t& seen)
{
    const std::int64_t deadline = Deadline(5);
    while (MonotonicNs() < deadline) {
        std::size_t index = 0;
        for (const ProbeEvent& event : ReadProbeLog(log)) {
            if (event.name == "box_text" && index++ == seen) {
                ++seen;
                return event.text;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Fail("the box's text never reached the log");
}

struct Trials {
    std::vector<double> errors, fingerLateMs;

    void Add(double reportedMs, double lateMs)
    {
        errors.push_back(reportedMs - double(ReactionMs));
        fingerLateMs.push_back(lateMs);
    }
};

void GameTrial(XDriver& x, const Running& game, const std::string& log, std::size_t& boxesSeen,
               Trials& trials)
{
    x.Click(game.ScreenX(ResetButton), game.ScreenY(ResetButton));
    if (!x.WaitForPixel(game.ScreenX(SignalLamp), game.ScreenY(SignalLamp), SignalReset,
                        Deadline(5)))
        Fail("Reset did not recolour the signal lamp");
    const std::int64_t started = x.Click(game.ScreenX(StartButton), game.ScreenY(StartButton));
    std::this_thread::sleep_for(std::chrono::nanoseconds(UnwatchedNs));
    const auto red = x.WaitForPixel(game.ScreenX(SignalLamp), game.ScreenY(SignalLamp),
                                    SignalRed, started + 2 * SignalDelayNs);
    if (!red)
        Fail("the signal lamp did not turn red");
    const double late = ReactTo(x, game.ScreenX(StopButton), game.ScreenY(StopButton), *red);
    const auto box = x.WaitForMap(Deadline(10), game.window);
    if (!box)
        Fail("no box after Stop");
    trials.Add(ReportedMs(NextBoxText(log, boxesSeen)), late);
    DismissBox(x, box->window);
}

// The same chain without a toolkit: the harness fills its own square red and reads the tick at
// once, then reads it again as soon as it has the release on that square.
void RawTrial(XDriver& x, Trials& trials)
{
    x.FillProbeSquare(ProbeDark);
    if (!x.WaitForPixel(XDriver::ProbeCentreX, XDriver::ProbeCentreY, ProbeDark, Deadline(5)))
        Fail("the probe square was never darkened");
    x.FillProbeSquare(SignalRed);
    const std::int32_t start = reaction::SystemTick();
    const auto red = x.WaitForPixel(XDriver::ProbeCentreX, XDriver::ProbeCentreY, SignalRed,
                                    Deadline(5));
    if (!red)
        Fail("the probe square was never drawn");
    const double late = ReactTo(x, XDriver::ProbeCentreX, XDriver::ProbeCentreY, *red);
    if (!x.WaitForProbeRelease(Deadline(5)))
        Fail("the probe square had no release");
    const std::int32_t stop = reaction::SystemTick();
    trials.Add(static_cast<std::int32_t>(static_cast<std::uint32_t>(stop)
                                         - static_cast<std::uint32_t>(start)),
               late);
}

}  // namespace

void MeasureMeterError(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "the meter's error from outside, " << MeterTrials << " trials...\n";
    // The finger's sleeps end on time: the kernel's default 50 us of timer slack would be a
    // lateness of its own, added to every trial.
    prctl(PR_SET_TIMERSLACK, 1UL);
    const std::string log = FreshLog("meter");
    const Running game = OpenLaidOut(
        x, programs.game,
        {"REACTION_PROBE_LOG=" + log,
         "LD_PRELOAD=" + std::filesystem::absolute(programs.boxReader).string()});
    Trials ours, raw;
    std::size_t boxesSeen = 0;
    for (int trial = 0; trial < MeterTrials; ++trial) {
        GameTrial(x, game, log, boxesSeen, ours);
        RawTrial(x, raw);
    }

    const double mean = Mean(ours.errors), max = Max(ours.errors);
    const auto meanMinMax = [](const std::vector<double>& errors) {
        return Format("%+.2f / %+.0f / %+.0f", Mean(errors), Min(errors), Max(errors));
    };
    table.Add({"meter error: reported minus a " + std::to_string(ReactionMs)
                   + " ms press, from outside (mean / min / max, ms)",
               meanMinMax(ours.errors), meanMinMax(raw.errors), "-", "-",
               Format("mean <= %+.1f ms, max <= %+.1f ms", MeanGoalMs, MaxGoalMs),
               mean <= MeanGoalMs && max <= MaxGoalMs,
               {{"ours_mean_ms", mean},
                {"ours_min_ms", Min(ours.errors)},
                {"ours_max_ms", max},
                {"raw_mean_ms", Mean(raw.errors)},
                {"raw_min_ms", Min(raw.errors)},
                {"raw_max_ms", Max(raw.errors)},
                {"finger_late_median_ms", Median(ours.fingerLateMs)},
                {"finger_late_max_ms", Max(ours.fingerLateMs)},
                {"raw_finger_late_median_ms", Median(raw.fingerLateMs)}},
               {{"ours_errors_ms", ours.errors}, {"raw_errors_ms", raw.errors}}});
}

}  // namespace bench
