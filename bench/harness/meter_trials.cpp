/*
 * Times a press of known length from outside and compares it with what the game, or the raw
 * client, reports. GameTrial and RawTrial run alike: bring the target to a known colour, wait out
 * the phase, order the red, see it on the screen, let ReactTo press and release, then add the
 * reported time and the finger's lateness to a MeterTrials. MeterRow sets the two collections side
 * by side. The finger's moments are absolute times of the monotonic clock, so delays between steps
 * do not add up.
 */
#include "bench/harness/meter_trials.h"

#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/stats.h"

#include <sys/prctl.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>

namespace bench {

namespace {

// The robot's reaction: from the red first seen to the release of Stop, held as a finger holds it.
constexpr std::int64_t ReactionMs = 200;
constexpr std::int64_t HoldNs = std::int64_t{XDriver::ClickHoldMs} * NsPerMs;

// Presses at a point and releases `ReactionMs` after the red was seen; returns how late the
// server was known to have the release, an upper bound of the finger's own error.
double ReactTo(XDriver& x, Point point, std::int64_t redSeenNs)
{
    const std::int64_t releaseAt = redSeenNs + ReactionMs * NsPerMs;
    // The press is counted back from the release, so the hold lies inside the reaction: a red seen
    // at 1000 ms is released at 1200 ms and pressed ClickHoldMs before that. A red noticed too
    // late for this makes the sleep return at once, and the lateness shows in the result.
    SleepUntil(releaseAt - HoldNs);
    x.Press(point.x, point.y);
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
    // Padding to three digits makes the fraction milliseconds whatever its length: "0,2" gives
    // "200" and 200 ms, "1,05" gives "050" and 1050 ms, and "1" gives "000" and 1000 ms.
    const std::string fraction = (parts[2].str() + "000").substr(0, 3);
    return std::stod(parts[1].str()) * 1000 + std::stod(fraction);
}

std::string MeanMinMax(const std::vector<double>& errors)
{
    // Each report is in whole milliseconds, so the extremes need no decimals; only the mean does.
    // A plus sign means the meter reported more than the press lasted.
    return Format("%+.2f / %+.0f / %+.0f", Mean(errors), Min(errors), Max(errors));
}

std::int64_t IntoFrame(double phase)
{
    // A phase of 0.5 is 8,333,333 ns into a frame of 16,666,666 ns.
    return static_cast<std::int64_t>(phase * double(CompositorFrameNs));
}

}  // namespace

void SleepUntil(std::int64_t monotonicNs)
{
    const timespec at{static_cast<std::time_t>(monotonicNs / 1'000'000'000),
                      static_cast<long>(monotonicNs % 1'000'000'000)};
    // The target is absolute, so a sleep broken by a signal resumes with the same argument and
    // does not drift. A moment already past returns at once.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void MeterTrials::Add(double reportedMs, double lateMs)
{
    errors.push_back(reportedMs - double(ReactionMs));
    fingerLateMs.push_back(lateMs);
}

// The slack belongs to the calling thread, so this must run on the thread that runs the trials.
void SharpenFinger()
{
    // The kernel's default 50 us of timer slack would be a lateness of its own, added to
    // every trial.
    prctl(PR_SET_TIMERSLACK, 1UL);
}

std::vector<std::string> BoxReaderEnvironment(const Programs& programs, const std::string& log)
{
    return {"REACTION_PROBE_LOG=" + log,
            "LD_PRELOAD=" + std::filesystem::absolute(programs.boxReader).string()};
}

std::function<std::string()> BoxTextIn(LogFollower& boxes)
{
    // The follower is held by reference and must outlive the returned function.
    return [&boxes] { return boxes.Next("box_text").text; };
}

void GameTrial(XDriver& x, const MeteredGame& game, MeterTrials& trials, double phase)
{
    const Running& running = game.running;
    const auto at = [&running](Point point) {
        return Point{running.ScreenX(point), running.ScreenY(point)};
    };
    const Point lamp = at(SignalLamp);
    x.Click(at(ResetButton).x, at(ResetButton).y);
    const auto reset = x.WaitForPixel(lamp.x, lamp.y, SignalReset, Deadline(5));
    if (!reset)
        Fail("Reset did not recolour the signal lamp");
    SleepUntil(*reset + IntoFrame(phase));
    const std::int64_t started = x.Click(at(StartButton).x, at(StartButton).y);
    std::this_thread::sleep_for(std::chrono::nanoseconds(UnwatchedNs));
    // The deadline counts from the Start click, not from the end of the unwatched sleep.
    const auto red = x.WaitForPixel(lamp.x, lamp.y, SignalRed, started + 2 * SignalDelayNs);
    if (!red)
        Fail("the signal lamp did not turn red");
    const double late = ReactTo(x, at(StopButton), *red);
    const std::string text = game.boxText();
    game.closeBox();
    trials.Add(ReportedMs(text), late);
}

void RawTrial(XDriver& x, RawPeer& raw, MeterTrials& trials, double phase)
{
    raw.Darken();
    const auto dark = x.WaitForPixel(raw.Watch().x, raw.Watch().y, RawDark, Deadline(5));
    if (!dark)
        Fail("the raw client's square was never darkened");
    SleepUntil(*dark + IntoFrame(phase));
    raw.OrderRed();
    const auto red = x.WaitForPixel(raw.Watch().x, raw.Watch().y, SignalRed, Deadline(5));
    if (!red)
        Fail("the raw client's square was never drawn red");
    const double late = ReactTo(x, raw.Press(), *red);
    const auto [redTick, releaseTick] = raw.Ticks();
    raw.Finish();
    // The tick may wrap between the two readings, and subtracting unsigned keeps the difference
    // right where signed subtraction would overflow: 2147483600 at the red and -2147483496 at the
    // release give 200.
    const auto ticks = static_cast<std::int32_t>(static_cast<std::uint32_t>(releaseTick)
                                                 - static_cast<std::uint32_t>(redTick));
    trials.Add(ticks, late);
}

Row MeterRow(const std::string& where, const MeterTrials& ours, const MeterTrials& raw,
             const std::string& goal, bool met)
{
    // The finger's lateness stays out of the printed cells but is kept among the named values, to
    // show how much of an error the finger itself may have caused.
    return {"meter error, " + where + ": reported minus a " + std::to_string(ReactionMs)
                + " ms press, from outside (mean / min / max, ms)",
            MeanMinMax(ours.errors),
            MeanMinMax(raw.errors),
            "-",
            "-",
            goal,
            met,
            {{"ours_mean_ms", Mean(ours.errors)},
             {"ours_min_ms", Min(ours.errors)},
             {"ours_max_ms", Max(ours.errors)},
             {"raw_mean_ms", Mean(raw.errors)},
             {"raw_min_ms", Min(raw.errors)},
             {"raw_max_ms", Max(raw.errors)},
             {"finger_late_median_ms", Median(ours.fingerLateMs)},
             {"finger_late_max_ms", Max(ours.fingerLateMs)},
             {"raw_finger_late_median_ms", Median(raw.fingerLateMs)}},
            {{"ours_errors_ms", ours.errors}, {"raw_errors_ms", raw.errors}}};
}

}  // namespace bench
