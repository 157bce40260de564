// Measures the built game on a real X server, each figure beside a baseline taken in the same
// run with the runs alternating, and prints one table (also written as JSON).
#include "bench/probe.h"
#include "bench/process.h"
#include "bench/stats.h"
#include "bench/x_driver.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

// Each measuring step of Bench starts programs through Open, gathers samples from monotonic
// nanosecond stamps and appends finished rows to rows_; Print comes last, so a failure on the way
// leaves no table. Two kinds of evidence are joined: what the X driver sees from outside (windows
// mapped, pixels, clicks) and, in GameTimings, the events the programs log about themselves. The
// start-up and idle steps run the plain game, the timing step the probed one. Helpers report
// trouble through Fail, whose exception main turns into exit status 1.
constexpr int StartupRuns = 20;
constexpr int WaitRuns = 20;
constexpr int ClickRuns = 50;
constexpr int IdleSeconds = 10;
constexpr std::int64_t NsPerMs = 1'000'000;
// Kept in 64 bits: 3000 * 1'000'000 is 3'000'000'000, more than a signed 32-bit integer holds.
// Both the game's wait and the sleeping thread's are measured against it, so the thread's own 3000
// ms must stay equal to it.
constexpr std::int64_t WaitNs = 3000 * NsPerMs;
constexpr double FrameMs = 1000.0 / 60;

// Where to look, in window coordinates, and what each program paints there.
struct Point {
    int x, y;
};
// BaselineCentre does double duty: its pixel tells that the baseline is drawn, and a click there
// must open the baseline's message box.
constexpr Point SignalLamp{456, 216}, StartButton{116, 328}, StopButton{216, 328},
    ResetButton{340, 328}, BaselineCentre{306, 176};
// SignalRed must differ from SignalReset, or the wait for the signal would end on the lamp as
// Reset left it.
constexpr std::uint32_t SignalOpening = 0x00FFFF, SignalRed = 0xFF0000, SignalReset = 0x00D7FF,
                        BaselineBackground = 0xC0FFC0;
constexpr int BaselineTop = 400;  // the baseline's window is moved below the game's

double Ms(std::int64_t ns) { return double(ns) / NsPerMs; }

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
    // Adding half a millisecond rounds to the nearest one. The two clocks are read a moment apart,
    // so a true lead of 5 s may come out as 4'999'999'800 ns: plain division would give 4999, this
    // gives 5000.
    return (BootAheadOfMonotonicNs() + NsPerMs / 2) / NsPerMs;
}

// Milliseconds from a server timestamp to a later reading of the tick, both 32-bit counters.
double TickAfterServerTime(std::int64_t tick, std::int64_t serverMs)
{
    // Unsigned subtraction wraps modulo 2^32, so a counter that has just rolled over does no harm:
    // tick 5 against server time 4294967294, with no lead, gives 7. The signed cast below then
    // lets a tick slightly before the server's time come out as a small negative number instead of
    // about four billion.
    const auto difference = static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(serverMs)
                            - static_cast<std::uint32_t>(TickAheadOfServerMs());
    return static_cast<std::int32_t>(difference);
}
// An absolute moment on the monotonic clock, not a span: compute it afresh for each wait, as a
// stored one keeps running out.
std::int64_t Deadline(double seconds) { return MonotonicNs() + std::int64_t(seconds * 1e9); }

// Never returns. Callers rely on that: they dereference an empty result's optional right after the
// check that calls this.
void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

struct Options {
    std::string game, probedGame, baseline, json;
};

// One program with its window on screen.
struct Running {
    std::unique_ptr<Process> process;
    Window window = None;
    // The window's place on the screen when it was opened. Clicks and pixel checks add it to
    // window coordinates, so it has to be read again after the window is moved.
    int x = 0, y = 0;
    double startupMs = 0;
};

// Takes the next window mapped as the program's own, so nothing else may be opening one meanwhile.
// Start-up runs from the process's start to the moment the pixel at `check` has `colour`, not
// merely to the mapping; the colour must therefore be one the program paints there in its first
// frame. Each of the two waits gets its own 30 s.
Running Open(XDriver& x, const std::string& path, Point check, std::uint32_t colour,
             std::vector<std::string> environment = {})
{
    environment.push_back("LC_ALL=ru_RU.UTF-8");
    Running running{std::make_unique<Process>(path, environment)};
    const auto mapped = x.WaitForMap(Deadline(30));
    if (!mapped)
        Fail(path + ": no window appeared");
    running.window = mapped->window;
    x.Origin(running.window, running.x, running.y);
    const auto drawn = x.WaitForPixel(running.x + check.x, running.y + check.y, colour, Deadline(30));
    if (!drawn)
        Fail(path + ": the window was never drawn");
    running.startupMs = Ms(*drawn - running.process->StartedNs());
    return running;
}

// Searches from the end, because the log keeps growing over the runs and the newest event of a
// name is the one the current run caused. The reference points into `log`, which must outlive it.
// The return after Fail is not reached; it only gives the function a value on every path.
const ProbeEvent& Last(const std::vector<ProbeEvent>& log, const std::string& name)
{
    for (auto event = log.rbegin(); event != log.rend(); ++event) {
        if (event->name == name)
            return *event;
    }
    Fail("the probe log has no " + name);
    return log.front();
}

// Clicks at a point of a window and waits for the message box it opens; returns the box.
XDriver::WindowEvent ClickForBox(XDriver& x, const Running& owner, Point point,
                                 std::int64_t& clickedNs)
{
    // The time comes back through the parameter, since the return value is taken by the box; every
    // later click overwrites it.
    clickedNs = x.Click(owner.x + point.x, owner.y + point.y);
    const auto box = x.WaitForMap(Deadline(10), owner.window);
    if (!box)
        Fail("no message box after a click");
    return *box;
}

void DismissBox(XDriver& x, Window box)
{
    // Focus comes first so that Return goes to the box and not to another window. Waiting for the
    // unmapping keeps the next click from arriving while the box is still up.
    x.Focus(box);
    x.PressKey(XK_Return);
    if (!x.WaitForUnmap(box, Deadline(10)))
        Fail("the message box did not close");
}

struct Row {
    // Text ready for the table. `ratio` may also hold a difference, or "-" where no comparison is
    // made; `met` is decided from the unrounded values, not from this text.
    std::string figure, ours, baseline, ratio, goal;
    bool met;
    std::vector<std::pair<std::string, double>> numbers;
};

// The format may take one or two doubles and nothing else; with one, the spare argument is
// ignored. Text beyond 95 characters is cut off.
std::string Format(const char* format, double a, double b = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

class Bench {
public:
    explicit Bench(Options options) : options_(std::move(options)) {}

    void Run()
    {
        std::cerr << "start-up and memory, " << StartupRuns << " runs each...\n";
        StartupAndMemory();
        std::cerr << "idle, " << IdleSeconds << " s...\n";
        Idle();
        std::cerr << "Start's wait and the signal's onset, " << WaitRuns << " runs...\n";
        std::cerr << "clicks to the clock and to the box, " << ClickRuns << " runs each...\n";
        GameTimings();
        Print();
    }

private:
    void StartupAndMemory()
    {
        std::vector<double> ours, baseline, ratios, oursKiB, baselineKiB;
        for (int run = 0; run < StartupRuns; ++run) {
            // A B A B ...: the same moment's noise falls on both.
            for (bool isOurs : {true, false}) {
                // Scoped to one pass, so this program's Process is destroyed before the other one
                // is opened, and the two never compete.
                Running running = isOurs ? Open(x_, options_.game, SignalLamp, SignalOpening)
                                         : Open(x_, options_.baseline, BaselineCentre,
                                                BaselineBackground);
                // Lets the program settle, so that the peak includes what it allocates shortly
                // after its first frame.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                (isOurs ? ours : baseline).push_back(running.startupMs);
                (isOurs ? oursKiB : baselineKiB).push_back(double(running.process->PeakResidentKiB()));
            }
            // Both back() values belong to this run, as the inner loop has just added one to each
            // list.
            ratios.push_back(ours.back() / baseline.back());
        }
        // The median of the pairs' ratios, not the ratio of the medians. With pairs 100/100,
        // 220/200 and 150/100 the ratios are 1.0, 1.1 and 1.5, so this gives 1.1, where the
        // medians 150 and 100 would give 1.5.
        const double ratio = Median(ratios);
        rows_.push_back({"start-up to first frame (median, ms)", Format("%.1f", Median(ours)),
                         Format("%.1f", Median(baseline)), Format("%.2f", ratio), "<= 1.10",
                         ratio <= 1.10,
                         {{"ours_ms", Median(ours)}, {"baseline_ms", Median(baseline)},
                          {"ours_p95_ms", Percentile(ours, 95)}, {"ratio", ratio}}});
        const double memoryRatio = Median(oursKiB) / Median(baselineKiB);
        rows_.push_back({"peak resident memory (median, MiB)", Format("%.1f", Median(oursKiB) / 1024),
                         Format("%.1f", Median(baselineKiB) / 1024), Format("%.2f", memoryRatio),
                         "<= 1.10", memoryRatio <= 1.10,
                         {{"ours_kib", Median(oursKiB)}, {"baseline_kib", Median(baselineKiB)},
                          {"ratio", memoryRatio}}});
    }

    void Idle()
    {
        Running ours = Open(x_, options_.game, SignalLamp, SignalOpening);
        Running baseline = Open(x_, options_.baseline, BaselineCentre, BaselineBackground);
        std::this_thread::sleep_for(std::chrono::seconds(1));  // past start-up's last work
        // The programs are read in the same order before and after the sleep, so their stretches
        // are equally long and overlap almost wholly.
        const Process::Usage oursBefore = ours.process->ReadUsage();
        const Process::Usage baselineBefore = baseline.process->ReadUsage();
        std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
        const Process::Usage oursAfter = ours.process->ReadUsage();
        const Process::Usage baselineAfter = baseline.process->ReadUsage();

        const double oursCpu = Ms(oursAfter.cpuNs - oursBefore.cpuNs);
        const double baselineCpu = Ms(baselineAfter.cpuNs - baselineBefore.cpuNs);
        const double oursWakes = double(oursAfter.switches - oursBefore.switches) / IdleSeconds;
        const double baselineWakes =
            double(baselineAfter.switches - baselineBefore.switches) / IdleSeconds;
        // The fourth column holds differences here, as an idle baseline may well use 0 ms and
        // leave nothing to divide by. Both figures have to be no higher than the baseline's, with
        // no tolerance.
        rows_.push_back({"idle 10 s: CPU time (ms) / wake-ups per s",
                         Format("%.2f / %.1f", oursCpu, oursWakes),
                         Format("%.2f / %.1f", baselineCpu, baselineWakes),
                         Format("%+.2f / %+.1f", oursCpu - baselineCpu, oursWakes - baselineWakes),
                         "0 ms, 0 /s beyond baseline",
                         oursCpu <= baselineCpu && oursWakes <= baselineWakes,
                         {{"ours_cpu_ms", oursCpu},
                          {"baseline_cpu_ms", baselineCpu},
                          {"ours_wakeups_per_s", oursWakes},
                          {"baseline_wakeups_per_s", baselineWakes}}});
    }

    void GameTimings()
    {
        const std::string gameLog = "/tmp/reaction-bench-game.log";
        const std::string baselineLog = "/tmp/reaction-bench-baseline.log";
        // Clears what an earlier run left, so Last cannot find an old event.
        std::remove(gameLog.c_str());
        std::remove(baselineLog.c_str());
        Running game = Open(x_, options_.probedGame, SignalLamp, SignalOpening,
                            {"REACTION_PROBE_LOG=" + gameLog});
        Running baseline = Open(x_, options_.baseline, BaselineCentre, BaselineBackground,
                                {"REACTION_PROBE_LOG=" + baselineLog});
        x_.Move(baseline.window, 0, BaselineTop);
        // Open noted the place before the move; without this, clicks meant for the baseline would
        // land where it used to be.
        x_.Origin(baseline.window, baseline.x, baseline.y);

        std::vector<double> waitErrors, sleepErrors, onsets, floors;
        for (int run = 0; run < WaitRuns; ++run) {
            // The lamp is still red from the previous run. Only once it shows the reset colour
            // does the next red pixel prove a new signal.
            x_.Click(game.x + ResetButton.x, game.y + ResetButton.y);
            if (!x_.WaitForPixel(game.x + SignalLamp.x, game.y + SignalLamp.y, SignalReset, Deadline(5)))
                Fail("Reset did not recolour the signal lamp");

            // The baseline wait: the system's own sleep, at the same moment as the game's.
            double sleepError = 0;
            // Started just before the click, so both waits run under the same load. The result is
            // what the sleep took beyond 3000 ms: 3'000'080'000 ns gives 0.08.
            std::thread sleeper([&sleepError] {
                const std::int64_t before = MonotonicNs();
                std::this_thread::sleep_for(std::chrono::milliseconds(3000));
                sleepError = Ms(MonotonicNs() - before - WaitNs);
            });
            const std::int64_t clicked = x_.Click(game.x + StartButton.x, game.y + StartButton.y);
            // Sleep through most of the wait, so polling the screen does not load it.
            std::this_thread::sleep_for(std::chrono::milliseconds(2900));
            // Polling begins about 100 ms before the signal is due and gives up 6 s after the
            // click, twice the nominal wait.
            const auto red = x_.WaitForPixel(game.x + SignalLamp.x, game.y + SignalLamp.y,
                                             SignalRed, clicked + 6000 * NsPerMs);
            // The join makes sleepError ready to read, and it comes before Fail: destroying a
            // thread that is still joinable would end the program without a message.
            sleeper.join();
            if (!red)
                Fail("the signal lamp did not turn red");

            const std::vector<ProbeEvent> log = ReadProbeLog(gameLog);
            // Both stamps come from the game's own log, so neither the click's delivery nor the
            // screen polling is counted in the wait.
            waitErrors.push_back(Ms(Last(log, "wait_end").atNs - Last(log, "wait_begin").atNs - WaitNs));
            onsets.push_back(Ms(*red - Last(log, "tick").atNs));
            sleepErrors.push_back(sleepError);

            // How soon the framebuffer shows a fill the server was asked for: the floor of
            // this way of watching the screen.
            const std::uint32_t colour = run % 2 == 0 ? 0xFF0000 : 0x0000FF;
            // The colour alternates from run to run; with the same one twice, the square would
            // already match and the wait would end at once.
            const std::int64_t asked = x_.FillProbeSquare(colour);
            const auto seen = x_.WaitForPixel(XDriver::ProbeX + 8, XDriver::ProbeY + 8, colour, Deadline(5));
            if (!seen)
                Fail("the probe square was never drawn");
            floors.push_back(Ms(*seen - asked));
        }
        const double waitMax = Max(waitErrors);
        // One wait shorter than 3000 ms, by however little, misses the goal, just as one more than
        // 1 ms too long does; the median decides nothing.
        rows_.push_back({"Start's wait: error from 3000 ms (median / max, ms)",
                         Format("%+.3f / %+.3f", Median(waitErrors), waitMax),
                         Format("%+.3f / %+.3f", Median(sleepErrors), Max(sleepErrors)), "-",
                         "max within 0 to +1 ms", *std::min_element(waitErrors.begin(), waitErrors.end()) >= 0 && waitMax <= 1,
                         {{"ours_median_ms", Median(waitErrors)},
                          {"ours_max_ms", waitMax},
                          {"baseline_median_ms", Median(sleepErrors)},
                          {"baseline_max_ms", Max(sleepErrors)}}});
        const double onsetP99 = Percentile(onsets, 99);
        rows_.push_back({"signal onset: tick to red pixels (median / p99, ms)",
                         Format("%.2f / %.2f", Median(onsets), onsetP99),
                         Format("%.2f / %.2f", Median(floors), Percentile(floors, 99)), "-",
                         "p99 <= 16.7 ms (1 frame)", onsetP99 <= FrameMs,
                         {{"ours_median_ms", Median(onsets)},
                          {"ours_p99_ms", onsetP99},
                          {"baseline_median_ms", Median(floors)},
                          {"baseline_p99_ms", Percentile(floors, 99)}}});

        std::vector<double> toClock, toHandler, injectedToClock, injectedToHandler, oursBox,
            baselineBox, receipt;
        // No Start or Reset comes between these clicks: every press of Stop has to open a box, or
        // ClickForBox fails the run.
        for (int run = 0; run < ClickRuns; ++run) {
            std::int64_t clicked = 0;
            auto box = ClickForBox(x_, game, StopButton, clicked);
            oursBox.push_back(Ms(box.atNs - clicked));
            std::vector<ProbeEvent> log = ReadProbeLog(gameLog);
            // Refers into `log`, so it is used up before `log` is replaced with the baseline's
            // events below.
            const ProbeEvent& release = Last(log, "release");
            // Uses the values the events carry, a tick and a server timestamp, so it comes out in
            // whole milliseconds. The next line uses the time of the logging instead, which keeps
            // the fractions.
            toClock.push_back(TickAfterServerTime(Last(log, "tick").value, release.value));
            injectedToClock.push_back(Ms(Last(log, "tick").atNs - clicked));
            // Goes to the JSON alone, as qt_receipt_median_ms, and decides no goal.
            receipt.push_back(Ms(release.atNs) - double(release.value));
            DismissBox(x_, box.window);

            box = ClickForBox(x_, baseline, BaselineCentre, clicked);
            baselineBox.push_back(Ms(box.atNs - clicked));
            log = ReadProbeLog(baselineLog);
            // What the baseline would read as a tick at the moment it handles the click.
            const std::int64_t handlerTick =
                (Last(log, "handler").atNs + BootAheadOfMonotonicNs()) / NsPerMs;
            // The handler's time was moved to the boot clock and cut to whole milliseconds, to
            // lose as much precision as a real tick does. With a lead of 2 s, a handler at 5000.7
            // ms reads 7000; against a release stamped 5000 the result is 0.
            toHandler.push_back(TickAfterServerTime(handlerTick, Last(log, "release").value));
            injectedToHandler.push_back(Ms(Last(log, "handler").atNs - clicked));
            DismissBox(x_, box.window);
        }
        const double clockP99 = Percentile(toClock, 99);
        rows_.push_back({"Stop click (X server time) to the tick read (median / p99, whole ms)",
                         Format("%.0f / %.0f", Median(toClock), clockP99),
                         Format("%.0f / %.0f", Median(toHandler), Percentile(toHandler, 99)), "-",
                         "p99 <= 1 ms", clockP99 <= 1,
                         {{"ours_median_ms", Median(toClock)},
                          {"ours_p99_ms", clockP99},
                          {"baseline_median_ms", Median(toHandler)},
                          {"baseline_p99_ms", Percentile(toHandler, 99)},
                          {"qt_receipt_median_ms", Median(receipt)}}});
        // The X server stamps events in whole milliseconds, so the figure above carries up to a
        // millisecond of rounding; this one starts from the moment the server had the click.
        const double injectedP99 = Percentile(injectedToClock, 99);
        rows_.push_back({"Stop click (server has it) to the tick read (median / p99, ms)",
                         Format("%.3f / %.3f", Median(injectedToClock), injectedP99),
                         Format("%.3f / %.3f", Median(injectedToHandler),
                                Percentile(injectedToHandler, 99)),
                         "-", "p99 <= 1 ms", injectedP99 <= 1,
                         {{"ours_median_ms", Median(injectedToClock)},
                          {"ours_p99_ms", injectedP99},
                          {"baseline_median_ms", Median(injectedToHandler)},
                          {"baseline_p99_ms", Percentile(injectedToHandler, 99)}}});
        // Here the medians are divided, unlike start-up, where each pair has its own ratio.
        const double boxRatio = Median(oursBox) / Median(baselineBox);
        rows_.push_back({"Stop click to its box mapped (median, ms)",
                         Format("%.2f", Median(oursBox)), Format("%.2f", Median(baselineBox)),
                         Format("%.2f", boxRatio), "<= 1.10", boxRatio <= 1.10,
                         {{"ours_ms", Median(oursBox)},
                          {"baseline_ms", Median(baselineBox)},
                          {"ratio", boxRatio}}});
    }

    void Print()
    {
        std::ostringstream table;
        table << "| figure | ours | baseline | ours vs baseline | goal | met |\n"
              << "|---|---|---|---|---|---|\n";
        for (const Row& row : rows_) {
            table << "| " << row.figure << " | " << row.ours << " | " << row.baseline << " | "
                  << row.ratio << " | " << row.goal << " | " << (row.met ? "yes" : "**no**")
                  << " |\n";
        }
        // Progress messages go to the error stream, so standard output carries the table and
        // nothing else.
        std::cout << table.str();

        std::ofstream json(options_.json);
        json << "{\n  \"figures\": [\n";
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // Names and goals are written without escaping, so a row's text must hold no quotation
            // mark or backslash.
            json << "    {\"figure\": \"" << rows_[i].figure << "\", \"goal\": \"" << rows_[i].goal
                 << "\", \"met\": " << (rows_[i].met ? "true" : "false");
            // JSON has no way to write infinity or NaN, such as a ratio to a zero baseline; those
            // become 0.
            for (const auto& [name, value] : rows_[i].numbers)
                json << ", \"" << name << "\": " << (std::isfinite(value) ? value : 0);
            json << "}" << (i + 1 < rows_.size() ? "," : "") << "\n";
        }
        json << "  ]\n}\n";
    }

    Options options_;
    XDriver x_;
    std::vector<Row> rows_;
};

}  // namespace
}  // namespace bench

int main(int argc, char* argv[])
{
    // Five counts the program's own name and its four arguments. Status 2 means wrong usage and 1
    // a failed measurement; a goal not met shows in the results but leaves the status at 0.
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " GAME PROBED-GAME BASELINE RESULTS.json\n";
        return 2;
    }
    try {
        // Bench is built inside the try block, so an exception from setting up its X driver is
        // reported like any other.
        bench::Bench({argv[1], argv[2], argv[3], argv[4]}).Run();
    } catch (const std::exception& error) {
        std::cerr << "bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
