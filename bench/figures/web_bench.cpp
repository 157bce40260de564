// The web page in Chromium and in Firefox on the bench's X server, each beside the raw page
// (bench/peers/raw_page.html) in the same browser and run: the meter's error from outside,
// the load to the form's first frame, the page file's size, and the CPU the browser spends
// while the page idles after its load and through Start's wait.
#include "bench/figures/figures.h"
#include "bench/harness/browsers.h"
#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/meter_trials.h"
#include "bench/harness/stats.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <tuple>

namespace bench {

namespace {

constexpr int MeterTrialCount = 60;
// The pages take turns by blocks of trials, the browser sent from one to the other between.
constexpr int MeterBlock = 10;
constexpr double MeanGoalMs = 0.5, MaxGoalMs = 1.0;
constexpr int LoadRuns = 20;
constexpr double LoadGoal = 1.10;  // as a ratio to the raw page
constexpr double SizeGoalKiB = 256;
constexpr int IdleRuns = 3;
constexpr int IdleSeconds = 10;

// The input has reached the page by then, so that the harness's questions, which run on the
// page's thread, never come before the click they follow.
constexpr auto InputSettled = std::chrono::milliseconds(50);

constexpr Browser Browsers[] = {Browser::Chromium, Browser::Firefox};

// What either browser shows of about:blank.
constexpr std::uint32_t BlankPage = 0xFFFFFF;

// The time the page shows for Stop: in the game's box, while it is open, or on the raw page.
constexpr char ShownTime[] =
    "(() => { const prompt = document.getElementById('box-prompt');"
    " const box = prompt && prompt.closest('dialog');"
    " return prompt && (!box || box.open) ? prompt.textContent : ''; })()";
// Closes the game's box by its own button, and says whether a box is still open.
constexpr char CloseBox[] =
    "(() => { const box = document.querySelector('dialog[open]');"
    " if (box) box.querySelector('button').click();"
    " return document.querySelector('dialog[open]') ? 'open' : ''; })()";

struct Pages {
    std::string game, raw;
};

Pages PagesOf(const Programs& programs)
{
    return {FileUrl(programs.gamePage), FileUrl(programs.rawPage)};
}

// Repeats a question of the page until its answer is empty or, with `something`, is not.
std::string AwaitAnswer(PageControl& control, const char* expression, bool something)
{
    const std::int64_t deadline = Deadline(10);
    while (MonotonicNs() < deadline) {
        std::string answer = control.Evaluate(expression);
        if (answer.empty() != something)
            return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Fail(std::string("the page never answered ") + expression);
}

// From the browser sent to `url`, off a blank page, to the form's lamp first seen drawn.
double LoadMs(XDriver& x, PageControl& control, const Running& form, const std::string& url)
{
    const int lampX = form.ScreenX(SignalLamp), lampY = form.ScreenY(SignalLamp);
    control.Navigate("about:blank");
    if (!x.WaitForPixel(lampX, lampY, BlankPage, Deadline(30)))
        Fail("the browser did not show a blank page");
    const std::int64_t sent = MonotonicNs();
    control.Navigate(url);
    const auto drawn = x.WaitForPixel(lampX, lampY, SignalOpening, Deadline(30));
    if (!drawn)
        Fail(url + ": the form was never drawn");
    return Ms(*drawn - sent);
}

void MeasureMeter(XDriver& x, Browser browser, const Pages& pages, Table& table)
{
    std::cerr << "the page's meter in " << Name(browser) << ", " << MeterTrialCount
              << " trials each...\n";
    BrowserRun run(browser, pages.raw, true);
    PageControl& control = run.Control();
    const Running form = AwaitForm(x, Name(browser));
    const auto text = [&control] {
        std::this_thread::sleep_for(InputSettled);
        return AwaitAnswer(control, ShownTime, true);
    };
    const MeteredGame game{form, text, [&control] { AwaitAnswer(control, CloseBox, false); }};
    const MeteredGame raw{form, text, [] {}};
    MeterTrials ours, theirs;
    for (int block = 0; block < MeterTrialCount / MeterBlock; ++block) {
        for (const auto& [url, trials, page] :
             {std::tuple{pages.game, &ours, &game}, std::tuple{pages.raw, &theirs, &raw}}) {
            LoadMs(x, control, form, url);
            for (int trial = 0; trial < MeterBlock; ++trial)
                GameTrial(x, *page, *trials);
        }
    }
    const double mean = Mean(ours.errors), max = Max(ours.errors);
    const double rawMean = Mean(theirs.errors), rawMax = Max(theirs.errors);
    table.Add(MeterRow(std::string(Name(browser)) + " on the bare X server, beside the raw page",
                       ours, theirs,
                       Format("mean <= the raw page's %+.1f ms, max <= its %+.0f ms", MeanGoalMs,
                              MaxGoalMs),
                       mean <= rawMean + MeanGoalMs && max <= rawMax + MaxGoalMs));
}

void MeasureLoad(XDriver& x, Browser browser, const Pages& pages, Table& table)
{
    std::cerr << "the page's load in " << Name(browser) << ", " << LoadRuns << " runs each...\n";
    BrowserRun run(browser, pages.raw, true);
    const Running form = AwaitForm(x, Name(browser));
    std::vector<double> ours, raw, ratios;
    for (int load = 0; load < LoadRuns; ++load) {
        ours.push_back(LoadMs(x, run.Control(), form, pages.game));
        raw.push_back(LoadMs(x, run.Control(), form, pages.raw));
        ratios.push_back(ours.back() / raw.back());
    }
    const double ratio = Median(ratios);
    table.Add({std::string("load to the form's first frame in ") + Name(browser)
                   + ", beside the raw page (median, ms)",
               Format("%.1f", Median(ours)), Format("%.1f", Median(raw)), Format("%.2f", ratio),
               "-", Format("<= %.2f", LoadGoal), ratio <= LoadGoal,
               {{"ours_ms", Median(ours)},
                {"ours_p95_ms", Percentile(ours, 95)},
                {"raw_ms", Median(raw)},
                {"ratio", ratio}},
               {{"ours_ms", ours}, {"raw_ms", raw}}});
}

void MeasureSize(const Programs& programs, Table& table)
{
    const double ours = double(std::filesystem::file_size(programs.gamePage)) / 1024;
    const double raw = double(std::filesystem::file_size(programs.rawPage)) / 1024;
    table.Add({"size of the page file (KiB)", Format("%.1f", ours), Format("%.1f", raw),
               Format("%.1f", ours / raw), "-", Format("<= %.0f KiB", SizeGoalKiB),
               ours <= SizeGoalKiB, {{"ours_kib", ours}, {"raw_kib", raw}}});
}

struct IdleSample {
    std::vector<double> afterLoadMs, waitMs;
};

// One fresh browser on the page: its CPU time over the quiet stretch after the load, and over
// Start's wait up to the moment the harness starts watching for the red.
void IdleRun(XDriver& x, Browser browser, const std::string& url, IdleSample& sample)
{
    BrowserRun run(browser, url, false);
    const Running form = AwaitForm(x, Name(browser));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // past the load's last work
    const Process::Usage loaded = run.Processes().ReadGroupUsage();
    std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
    const Process::Usage idled = run.Processes().ReadGroupUsage();
    x.Click(form.ScreenX(StartButton), form.ScreenY(StartButton));
    const Process::Usage started = run.Processes().ReadGroupUsage();
    std::this_thread::sleep_for(std::chrono::nanoseconds(UnwatchedNs));
    const Process::Usage waited = run.Processes().ReadGroupUsage();
    if (!x.WaitForPixel(form.ScreenX(SignalLamp), form.ScreenY(SignalLamp), SignalRed,
                        Deadline(5)))
        Fail(url + ": Start's wait never ended in the red");
    sample.afterLoadMs.push_back(Ms(idled.cpuNs - loaded.cpuNs));
    sample.waitMs.push_back(Ms(waited.cpuNs - started.cpuNs));
}

void MeasureIdle(XDriver& x, Browser browser, const Pages& pages, Table& table)
{
    std::cerr << "the page idle in " << Name(browser) << ", " << IdleRuns << " runs each...\n";
    IdleSample ours, raw;
    for (int run = 0; run < IdleRuns; ++run) {
        IdleRun(x, browser, pages.game, ours);
        IdleRun(x, browser, pages.raw, raw);
    }
    const double oursIdle = Median(ours.afterLoadMs), oursWait = Median(ours.waitMs);
    const double rawIdle = Median(raw.afterLoadMs), rawWait = Median(raw.waitMs);
    table.Add({"the browser's CPU time in " + std::string(Name(browser)) + ", "
                   + std::to_string(IdleSeconds)
                   + " s idle after the load / Start's wait, beside the raw page (median, ms)",
               Format("%.1f / %.1f", oursIdle, oursWait), Format("%.1f / %.1f", rawIdle, rawWait),
               Format("%+.1f / %+.1f", oursIdle - rawIdle, oursWait - rawWait), "-",
               "none beyond the raw page's", oursIdle <= rawIdle && oursWait <= rawWait,
               {{"ours_idle_ms", oursIdle},
                {"ours_wait_ms", oursWait},
                {"raw_idle_ms", rawIdle},
                {"raw_wait_ms", rawWait}},
               {{"ours_idle_ms", ours.afterLoadMs},
                {"ours_wait_ms", ours.waitMs},
                {"raw_idle_ms", raw.afterLoadMs},
                {"raw_wait_ms", raw.waitMs}}});
}

}  // namespace

void MeasureWebPage(XDriver& x, const Programs& programs, Table& table)
{
    SharpenFinger();
    const Pages pages = PagesOf(programs);
    MeasureSize(programs, table);
    for (const Browser browser : Browsers) {
        MeasureLoad(x, browser, pages, table);
        MeasureIdle(x, browser, pages, table);
        MeasureMeter(x, browser, pages, table);
    }
}

}  // namespace bench
