#pragma once

#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/process.h"
#include "bench/harness/x_driver.h"
#include "reaction/game_commands.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The programs under test, as built.
struct Programs {
    std::string game;        // the released game
    std::string probedGame;  // the same window and clock with probes on the clock's path
    std::string naive;       // the same look in plain Qt Widgets: the fair peer
    std::string bare;        // a window that paints its background: the toolkit's floor
    std::string boxReader;   // preloaded into the released game to log what its boxes say
    std::string rawWayland;  // a Wayland client with no toolkit: the floor on a compositor
    // Cross-built for Windows, run under Wine:
    std::string windowsGame;       // the released game
    std::string windowsProbed;     // the same window and clock with a probe on the clock
    std::string windowsFloor;      // a bare window of the Windows API: the floor there
    std::string windowsFormFloor;  // the form's controls alone in such a window: the fair floor
    std::string windowsBoxReader;  // run beside the game to log what its boxes say
    // Opened in browsers:
    std::string gamePage;  // the game's page, one HTML file
    std::string rawPage;   // the form's size and background, the red and the ticks alone
};

struct Point {
    int x, y;
};

// Where to look and click, in window coordinates. The game and the naive window share one
// layout; the bare window has only its background.
constexpr Point SignalLamp{456, 216}, StartButton{116, 328}, StopButton{216, 328},
    ResetButton{340, 328}, BareCentre{306, 176};

// Start holds the window this long before the red. The harness sleeps through all but its
// last tenth of a second, so that polling the screen does not load the machine meanwhile.
constexpr std::int64_t SignalDelayNs = std::int64_t{reaction::SignalDelayMs} * NsPerMs;
constexpr std::int64_t UnwatchedNs = SignalDelayNs - 100 * NsPerMs;

// Where the peers are moved when they share the screen with the game, clear of its window
// and of the harness's probe square. Every window opens in the screen's corner, so a peer is
// moved aside before the next program opens there, or that one would be seen drawn too soon.
constexpr Point NaivePlace{0, 400}, BarePlace{640, 0};

// One program with its window on screen, ended when this goes out of scope.
struct Running {
    std::unique_ptr<Process> process;
    Window window = None;
    int x = 0, y = 0;  // the client area's corner on the screen
    double startupMs = 0;  // from the spawn to its window first seen drawn

    int ScreenX(Point point) const { return x + point.x; }
    int ScreenY(Point point) const { return y + point.y; }
};

// The game's texts and decimal separator are Russian: its locale as the build compiled it.
inline const std::vector<std::string> RussianLocale = {"LOCPATH=" REACTION_LOCALE_DIR,
                                                       "LC_ALL=ru_RU.UTF-8"};

// Starts a program with the game's layout, or the bare window, and waits until its window is
// drawn. `environment` entries ("NAME=value") are added to the program's environment.
Running OpenLaidOut(XDriver& x, const std::string& path, std::vector<std::string> environment = {});
Running OpenBare(XDriver& x, const std::string& path, std::vector<std::string> environment = {});

// A Windows program run by `wine` in the prefix that WINEPREFIX names (script/bench makes it
// for the run), in the game's locale; Wine's own messages are kept in the run's folder.
std::unique_ptr<Process> StartUnderWine(const std::string& exe,
                                        std::vector<std::string> environment);
// Such a program with a window, as OpenLaidOut and OpenBare wait for theirs: `check` is a
// point of its client area.
Running OpenUnderWine(XDriver& x, const std::string& exe, Point check, std::uint32_t colour,
                      std::vector<std::string> environment = {});

// Moves the window's corner to `place`; its client area goes with it.
void MoveTo(XDriver& x, Running& running, Point place);

// This run's own folder (XDG_RUNTIME_DIR, which script/bench makes for the run).
std::string RunFolder();

// A probe log path for one program in the run's folder, emptied.
std::string FreshLog(const std::string& program);

// The last event of that name in a probe log.
const ProbeEvent& Last(const std::vector<ProbeEvent>& log, const std::string& name);

// Clicks a point of a window and waits for the message box it opens; returns the box, and
// in `clickedNs` when the server had the release.
XDriver::WindowEvent ClickForBox(XDriver& x, const Running& owner, Point point,
                                 std::int64_t& clickedNs);
// Presses Return in the box and waits for it to close.
void DismissBox(XDriver& x, Window box);
// Waits for the next message box the window opens and dismisses it.
void DismissBoxOf(XDriver& x, const Running& owner);

}  // namespace bench
