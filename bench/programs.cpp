/*
 * Drives a program under test through an XDriver: opens it and times its startup, moves it, clicks
 * it and closes its message box. Both public openers go through Open and differ in the pixel and
 * colour that prove the window is drawn. Waits have a deadline, and a missed one ends in Fail,
 * which must not return, because the results are dereferenced right after.
 */
#include "bench/programs.h"

#include "bench/harness.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

Running Open(XDriver& x, const std::string& path, Point check, std::uint32_t colour,
             std::vector<std::string> environment)
{
    environment.insert(environment.end(), RussianLocale.begin(), RussianLocale.end());
    Running running{std::make_unique<Process>(path, environment)};
    const auto mapped = x.WaitForMap(Deadline(30));
    if (!mapped)
        Fail(path + ": no window appeared");
    running.window = mapped->window;
    // Read before the pixel wait, which works in screen coordinates.
    x.Origin(running.window, running.x, running.y);
    const auto drawn = x.WaitForPixel(running.ScreenX(check), running.ScreenY(check), colour,
                                      Deadline(30));
    if (!drawn)
        Fail(path + ": the window was never drawn");
    // Counts from just before the spawn to the check pixel taking its colour, so painting is
    // included, not just mapping.
    running.startupMs = Ms(*drawn - running.process->StartedNs());
    return running;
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

void MoveTo(XDriver& x, Running& running, Point place)
{
    x.Move(running.window, place.x, place.y);
    // Read back rather than assumed, since a window manager may place the window elsewhere than
    // asked.
    x.Origin(running.window, running.x, running.y);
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
    // ReadProbeLog reads from the top, so events left by an earlier run would be taken for this
    // one's.
    std::remove(path.c_str());
    return path;
}

// Searches from the end. The result refers into log, so the vector must outlive it.
const ProbeEvent& Last(const std::vector<ProbeEvent>& log, const std::string& name)
{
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
    // Key presses go to the focused window, so the box needs the focus before Return is sent.
    x.Focus(box);
    x.PressKey(XK_Return);
    if (!x.WaitForUnmap(box, Deadline(10)))
        Fail("the message box did not close");
}

}  // namespace bench
