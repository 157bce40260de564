// The Windows program under Wine on the bench's X server, beside the floors there, in the
// same run: a bare window of the Windows API (bench/peers/windows_floor_main.cpp), and the
// form's floor, the game's label and buttons alone in such a window
// (bench/peers/windows_form_floor_main.cpp). Start-up to the first frame, peak memory, the size
// of the program file, a Stop click to the tick, and the meter's error from outside.
//
// script/bench boots the run's prefix before the run and keeps its wineserver up throughout
// (`wineserver -p`). The box reader starts Wine's desktop before the first figure and runs
// until after the last, so the desktop and Wine's services, which end with a prefix's last
// program, stay up between runs as a Windows session keeps them, and each run measures the
// program's own start.
#include "bench/figures/figures.h"
#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/meter_trials.h"
#include "bench/harness/startup_sample.h"
#include "bench/harness/stats.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr int StartupRuns = 20, ClickRuns = 50, MeterTrialCount = 60;
// As ratios to each floor: the bare window pays for no controls, the form's floor for the
// game's own, so beside it the game is held to what its code adds.
constexpr double StartupGoal = 1.10, MemoryGoal = 1.10;
constexpr double FormStartupGoal = 1.03, FormMemoryGoal = 1.03;
// Stop's tick is read as the button has the release, where the floor's handler runs; the form's
// floor reads it through the same child control and subclass, and the game may add little.
constexpr double ClickAboveFloorMs = 0.1, ClickAboveFormFloorMs = 0.05;
// Where the form's floor is moved while the game and the bare floor share the screen with it.
constexpr Point FormFloorPlace{0, 420};
constexpr double SizeGoalMiB = 1;
// Wine's own costs fall on the floor as on the game, so the game is held to what it adds:
// half a millisecond on the mean, as the X11 row's goal allows, and one tick at most.
constexpr double MeanAboveFloorMs = 0.5, MaxAboveFloorMs = 1;
// The first program in a prefix also starts Wine's desktop and services.
constexpr double ReaderStartSeconds = 30;
constexpr double KiBPerMiB = 1024, BytesPerMiB = 1024 * 1024;

// A file of the run's folder as a Windows program opens it: Wine's Z: drive, in every prefix
// it makes, is the whole Unix file system.
std::string ForWine(const std::string& path)
{
    return "Z:" + path;
}

// Wine 8.0 counts its performance counter, and with it a Windows program's clock_gettime as
// MinGW's runtime reads it, on CLOCK_MONOTONIC_RAW, which runs apart from the harness's
// CLOCK_MONOTONIC by the clock's adjustments since boot: how far it runs ahead of it now.
std::int64_t WineClockAheadNs()
{
    timespec raw{};
    const std::int64_t before = MonotonicNs();
    clock_gettime(CLOCK_MONOTONIC_RAW, &raw);
    const std::int64_t after = MonotonicNs();
    return std::int64_t{raw.tv_sec} * 1'000'000'000 + raw.tv_nsec - (before + after) / 2;
}

// bench/harness/windows_box_reader.cpp in the prefix, from its first log line to the end of the
// set.
class BoxReader {
public:
    explicit BoxReader(const Programs& programs)
        : boxes_(FreshLog("windows-boxes")),
          process_(StartUnderWine(programs.windowsBoxReader,
                                  {"REACTION_PROBE_LOG=" + ForWine(boxes_.Path())}))
    {
        boxes_.Next("box_reader_ready", ReaderStartSeconds);
    }

    LogFollower& Boxes() { return boxes_; }

private:
    LogFollower boxes_;
    std::unique_ptr<Process> process_;
};

// The floor as the raw client of the meter's trials: each click's release on it moves it a
// step on (see bench/peers/windows_floor_main.cpp), and the finger presses where the game's Stop
// is.
class FloorPeer final : public RawPeer {
public:
    FloorPeer(XDriver& x, const Running& floor, LogFollower& ticks)
        : x_(x), floor_(floor), ticks_(ticks)
    {
    }

    void Darken() override { x_.Click(Press().x, Press().y); }
    Point Watch() const override { return At(SignalLamp); }
    Point Press() const override { return At(StopButton); }
    void OrderRed() override { x_.Click(Press().x, Press().y); }

    std::pair<std::int32_t, std::int32_t> Ticks() override
    {
        const std::int64_t red = ticks_.Next("raw_red").value;
        return {static_cast<std::int32_t>(red),
                static_cast<std::int32_t>(ticks_.Next("raw_release").value)};
    }

private:
    Point At(Point point) const { return {floor_.ScreenX(point), floor_.ScreenY(point)}; }

    XDriver& x_;
    const Running& floor_;
    LogFollower& ticks_;
};

// The game's start-up and peak memory beside one floor's, from the same runs.
void AddStartupRows(Table& table, const std::string& beside, const StartupSample& ours,
                    const StartupSample& floor, double startupGoal, double memoryGoal)
{
    std::vector<double> ratios;
    for (std::size_t run = 0; run < ours.ms.size(); ++run)
        ratios.push_back(ours.ms[run] / floor.ms[run]);
    const double ratio = Median(ratios);
    table.Add({"start-up to first frame under Wine" + beside + " (median, ms)",
               Format("%.1f", Median(ours.ms)), Format("%.1f", Median(floor.ms)),
               Format("%.3f", ratio), "-", Format("<= %.2f", startupGoal), ratio <= startupGoal,
               {{"ours_ms", Median(ours.ms)},
                {"ours_p95_ms", Percentile(ours.ms, 95)},
                {"floor_ms", Median(floor.ms)},
                {"floor_p95_ms", Percentile(floor.ms, 95)},
                {"ratio", ratio}},
               {{"ours_ms", ours.ms}, {"floor_ms", floor.ms}}});

    // Wine gives a program the same figure as its peak working set (PeakWorkingSetSize): the
    // process's VmHWM, read from outside here with nothing added to the program.
    const double memoryRatio = Median(ours.kib) / Median(floor.kib);
    table.Add({"peak working set under Wine" + beside + " (median, MiB)",
               Format("%.1f", Median(ours.kib) / KiBPerMiB),
               Format("%.1f", Median(floor.kib) / KiBPerMiB), Format("%.4f", memoryRatio), "-",
               Format("<= %.2f", memoryGoal), memoryRatio <= memoryGoal,
               {{"ours_kib", Median(ours.kib)},
                {"ours_min_kib", Min(ours.kib)},
                {"ours_max_kib", Max(ours.kib)},
                {"floor_kib", Median(floor.kib)},
                {"floor_min_kib", Min(floor.kib)},
                {"floor_max_kib", Max(floor.kib)},
                {"ratio", memoryRatio}}});
}

void MeasureStartupUnderWine(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "under Wine: start-up and memory, " << StartupRuns << " runs each...\n";
    StartupSample ours, floor, formFloor;
    for (int run = 0; run < StartupRuns; ++run) {
        // Each program ends before the next starts.
        ours.Add(OpenUnderWine(x, programs.windowsGame, SignalLamp, SignalOpening));
        floor.Add(OpenUnderWine(x, programs.windowsFloor, BareCentre, BareBackground));
        formFloor.Add(OpenUnderWine(x, programs.windowsFormFloor, BareCentre, BareBackground));
    }
    AddStartupRows(table, "", ours, floor, StartupGoal, MemoryGoal);
    AddStartupRows(table, ", beside the form's floor", ours, formFloor, FormStartupGoal,
                   FormMemoryGoal);
}

void AddProgramSizes(const Programs& programs, Table& table)
{
    const auto ours = double(std::filesystem::file_size(programs.windowsGame));
    const auto floor = double(std::filesystem::file_size(programs.windowsFloor));
    table.Add({"size of the Windows program file (MiB)", Format("%.3f", ours / BytesPerMiB),
               Format("%.3f", floor / BytesPerMiB), Format("%.2f", ours / floor), "-",
               Format("<= %.0f MiB", SizeGoalMiB), ours <= SizeGoalMiB * BytesPerMiB,
               {{"ours_bytes", ours}, {"floor_bytes", floor}, {"ratio", ours / floor}}});
}

// Median and p99 of the game's and a floor's times, as one row held to that floor's plus a margin.
void AddClickRow(Table& table, const std::string& figure, const std::vector<double>& ours,
                 const std::vector<double>& theirs, const std::string& floorName, double margin)
{
    const double oursMedian = Median(ours), oursP99 = Percentile(ours, 99);
    const double floorMedian = Median(theirs), floorP99 = Percentile(theirs, 99);
    table.Add({figure, Format("%.3f / %.3f", oursMedian, oursP99),
               Format("%.3f / %.3f", floorMedian, floorP99), "-", "-",
               "median and p99 <= " + floorName + Format(" %+.2f ms", margin),
               oursMedian <= floorMedian + margin && oursP99 <= floorP99 + margin,
               {{"ours_median_ms", oursMedian},
                {"ours_p99_ms", oursP99},
                {"floor_median_ms", floorMedian},
                {"floor_p99_ms", floorP99}},
               {{"ours_ms", ours}, {"floor_ms", theirs}}});
}

// From the moment the server had a Stop click's release to the game's reading of the tick; to
// the bare floor's click handler, the moment it would read one; and to the form's floor's
// reading, as its Stop, the game's control and subclass, lets go of the press.
void MeasureClicksUnderWine(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "under Wine: clicks to the clock, " << ClickRuns << " runs each...\n";
    LogFollower ticks(FreshLog("windows-probed")), handlers(FreshLog("windows-floor-clicks")),
        formTicks(FreshLog("windows-form-floor-ticks"));
    Running floor = OpenUnderWine(x, programs.windowsFloor, BareCentre, BareBackground,
                                  {"REACTION_PROBE_LOG=" + ForWine(handlers.Path())});
    MoveTo(x, floor, BarePlace);
    Running formFloor = OpenUnderWine(x, programs.windowsFormFloor, BareCentre, BareBackground,
                                      {"REACTION_PROBE_LOG=" + ForWine(formTicks.Path())});
    MoveTo(x, formFloor, FormFloorPlace);
    const Running game = OpenUnderWine(x, programs.windowsProbed, SignalLamp, SignalOpening,
                                       {"REACTION_PROBE_LOG=" + ForWine(ticks.Path())});
    std::vector<double> ours, bare, form;
    for (int run = 0; run < ClickRuns; ++run) {
        std::int64_t clicked = 0;
        const XDriver::WindowEvent box = ClickForBox(x, game, StopButton, clicked);
        ours.push_back(Ms(ticks.Next("tick").atNs - WineClockAheadNs() - clicked));
        DismissBox(x, box.window);
        clicked = x.Click(floor.ScreenX(StopButton), floor.ScreenY(StopButton));
        bare.push_back(Ms(handlers.Next("handler").value - WineClockAheadNs() - clicked));
        clicked = x.Click(formFloor.ScreenX(StopButton), formFloor.ScreenY(StopButton));
        form.push_back(Ms(formTicks.Next("tick").atNs - WineClockAheadNs() - clicked));
    }
    if (Min(ours) < 0 || Min(bare) < 0 || Min(form) < 0)
        Fail(Format("a click was handled %.3f ms (game), %.3f ms (floor) or %.3f ms (form's "
                    "floor) before the server had it: Wine's clock is not the one assumed",
                    -Min(ours), -Min(bare), -Min(form)));

    AddClickRow(table, "Stop click (server has it) to the tick read under Wine (median / p99, ms)",
                ours, bare, "the floor's", ClickAboveFloorMs);
    AddClickRow(table,
                "Stop click (server has it) to the tick read under Wine, beside the form's floor "
                "with the game's Stop (median / p99, ms)",
                ours, form, "the form's floor's", ClickAboveFormFloorMs);
}

void MeasureMeterUnderWine(XDriver& x, const Programs& programs, LogFollower& boxes,
                           Table& table)
{
    std::cerr << "under Wine: the meter's error from outside, " << MeterTrialCount
              << " trials...\n";
    SharpenFinger();
    LogFollower ticks(FreshLog("windows-floor"));
    // Both open in the screen's corner: the floor is moved aside before the game opens there.
    Running floor = OpenUnderWine(x, programs.windowsFloor, BareCentre, BareBackground,
                                  {"REACTION_PROBE_LOG=" + ForWine(ticks.Path())});
    MoveTo(x, floor, BarePlace);
    const Running game = OpenUnderWine(x, programs.windowsGame, SignalLamp, SignalOpening);
    const MeteredGame metered{game, BoxTextIn(boxes), [&x, &game] { DismissBoxOf(x, game); }};
    FloorPeer peer(x, floor, ticks);
    MeterTrials ours, theirs;
    for (int trial = 0; trial < MeterTrialCount; ++trial) {
        GameTrial(x, metered, ours);
        RawTrial(x, peer, theirs);
    }
    table.Add(MeterRow("Wine on the bare X server", ours, theirs,
                       Format("mean <= the floor's %+.1f ms, max <= the floor's %+.0f ms",
                              MeanAboveFloorMs, MaxAboveFloorMs),
                       Mean(ours.errors) <= Mean(theirs.errors) + MeanAboveFloorMs
                           && Max(ours.errors) <= Max(theirs.errors) + MaxAboveFloorMs));
}

}  // namespace

void MeasureUnderWine(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "under Wine: starting the prefix's desktop...\n";
    BoxReader reader(programs);
    MeasureStartupUnderWine(x, programs, table);
    AddProgramSizes(programs, table);
    MeasureMeterUnderWine(x, programs, reader.Boxes(), table);
    // Last: the box reader logs the boxes of these clicks too, which the meter would read.
    MeasureClicksUnderWine(x, programs, table);
}

}  // namespace bench
