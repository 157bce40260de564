/*
 * Starts the programs under test, finds where their client areas lie on the screen, and handles
 * their message boxes and probe logs. Each Open function starts a process and passes it to
 * AwaitDrawn, which waits for a window and then for a known colour in it, and returns a Running
 * whose corner later clicks and pixel checks are counted from. That corner is kept by hand, so a
 * window has to be moved through MoveTo. A step that does not happen before its deadline ends in
 * Fail.
 */
#include "bench/harness/programs.h"

#include "bench/harness/harness.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bench {

namespace {

// On the bare X server a program's X window is its client area.
Point ClientCorner(XDriver& x, Window window)
{
    Point corner{};
    x.Origin(window, corner.x, corner.y);
    return corner;
}

// Wine draws a tool window's frame itself, inside its X window: borders of one width on three
// sides and the caption above them.
Point WineClientCorner(XDriver& x, Window window)
{
    const Point corner = ClientCorner(x, window);
    // A window 621 wide and 379 high has borders of (621 - 613) / 2 = 4, and its client area
    // starts 379 - 352 - 4 = 23 below its top, caption included.
    const int border = (x.Width(window) - WindowWidth) / 2;
    return {corner.x + border, corner.y + x.Height(window) - WindowHeight - border};
}

// Waits until the program just started maps its window and shows `colour` at `check`.
Running AwaitDrawn(XDriver& x, std::unique_ptr<Process> process, const std::string& path,
                   Point check, std::uint32_t colour, Point (*clientCorner)(XDriver&, Window))
{
    Running running{std::move(process)};
    // The window reported here is taken for the program's own, so programs have to be opened one
    // at a time.
    const auto mapped = x.WaitForMap(Deadline(30));
    if (!mapped)
        Fail(path + ": no window appeared");
    running.window = mapped->window;
    const Point corner = clientCorner(x, running.window);
    running.x = corner.x;
    running.y = corner.y;
    const auto drawn = x.WaitForPixel(running.ScreenX(check), running.ScreenY(check), colour,
                                      Deadline(30));
    if (!drawn)
        Fail(path + ": the window was never drawn");
    // Startup runs from just before the process was spawned to the moment the colour was seen, not
    // to the mapping of the window.
    running.startupMs = Ms(*drawn - running.process->StartedNs());
    return running;
}

Running Open(XDriver& x, const std::string& path, Point check, std::uint32_t colour,
             std::vector<std::string> environment)
{
    environment.insert(environment.end(), RussianLocale.begin(), RussianLocale.end());
    return AwaitDrawn(x, std::make_unique<Process>(path, environment), path, check, colour,
                      ClientCorner);
}

}  // namespace

Running OpenLaidOut(XDriver& x, const std::string& path, std::vector<std::string> environment)
{
    return Open(x, path, SignalLamp, SignalOpening, std::move(environment));
}

Running OpenBare(XDriver& x, const std::string& path, std::vector<std::string> environment)
{
    return Open(x, path, BareCentre, BareBackground, std::move(environment));
}

std::unique_ptr<Process> StartUnderWine(const std::string& exe,
                                        std::vector<std::string> environment)
{
    // Without the variable Wine would fall back to the user's own prefix, so the run stops here.
    if (std::getenv("WINEPREFIX") == nullptr)
        Fail("WINEPREFIX is not set: script/bench makes the run's Wine prefix");
    environment.insert(environment.end(), RussianLocale.begin(), RussianLocale.end());
    // The log takes the program's name without folder or extension: "a/game.exe" writes
    // game.wine.log. Starting a program of the same name again overwrites it.
    const std::string output = RunFolder() + "/" + std::filesystem::path(exe).stem().string()
                               + ".wine.log";
    return std::make_unique<Process>(
        "wine", environment, std::vector<std::string>{std::filesystem::absolute(exe).string()},
        output);
}

Running OpenUnderWine(XDriver& x, const std::string& exe, Point check, std::uint32_t colour,
                      std::vector<std::string> environment)
{
    return AwaitDrawn(x, StartUnderWine(exe, std::move(environment)), exe, check, colour,
                      WineClientCorner);
}

void MoveTo(XDriver& x, Running& running, Point place)
{
    const Point from = ClientCorner(x, running.window);
    x.Move(running.window, place.x, place.y);
    const Point to = ClientCorner(x, running.window);
    // Shifting by the distance the window really moved keeps the offset of a Wine frame: a client
    // area at 104 in a window at 100 is at 304 once the window is at 300.
    running.x += to.x - from.x;
    running.y += to.y - from.y;
}

std::string RunFolder()
{
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run == nullptr)
        Fail("XDG_RUNTIME_DIR is not set");
    return run;
}

std::string FreshLog(const std::string& program)
{
    // In this run's own folder: two runs on one machine must not remove each other's logs.
    const std::string path = RunFolder() + "/reaction-bench-" + program + ".log";
    // Probe appends, so an old log would mix its events into the new ones. This has to happen
    // before the program starts, or its open log would be the one removed.
    std::remove(path.c_str());
    return path;
}

const ProbeEvent& Last(const std::vector<ProbeEvent>& log, const std::string& name)
{
    // Searched from the end, for the latest event of the name. The reference points into `log`,
    // which must outlive its use.
    for (auto event = log.rbegin(); event != log.rend(); ++event) {
        if (event->name == name)
            return *event;
    }
    Fail("the probe log has no " + name);
}

XDriver::WindowEvent ClickForBox(XDriver& x, const Running& owner, Point point,
                                 std::int64_t& clickedNs)
{
    clickedNs = x.Click(owner.ScreenX(point), owner.ScreenY(point));
    const auto box = x.WaitForMap(Deadline(10), owner.window);
    if (!box)
        Fail("no message box after a click");
    return *box;
}

void DismissBox(XDriver& x, Window box)
{
    // Key presses go to the window with the focus, so the box needs it before Return is pressed.
    // Waiting for the unmap then keeps the next click from landing on a box still open.
    x.Focus(box);
    x.PressKey(XK_Return);
    if (!x.WaitForUnmap(box, Deadline(10)))
        Fail("the message box did not close");
}

void DismissBoxOf(XDriver& x, const Running& owner)
{
    // Makes no click of its own, unlike ClickForBox: the box must come from a Stop already
    // pressed.
    const auto box = x.WaitForMap(Deadline(10), owner.window);
    if (!box)
        Fail("no box after Stop");
    DismissBox(x, box->window);
}

}  // namespace bench
