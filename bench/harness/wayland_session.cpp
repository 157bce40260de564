#include "bench/harness/wayland_session.h"

#include "bench/harness/harness.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace bench {

namespace {

const std::string Socket = "reaction-bench";
constexpr double StartSeconds = 30;
constexpr int AsideMargin = 20;

std::string RuntimeFolder(const std::string& key)
{
    const std::string folder = RunFolder() + "/" + key;
    std::filesystem::remove_all(folder);
    // A runtime folder is the user's alone, or clients refuse it.
    if (mkdir(folder.c_str(), 0700) != 0)
        Fail("cannot make " + folder);
    return folder;
}

}  // namespace

void WaylandSession::FailToStart(const Compositor& compositor, const std::string& what) const
{
    std::ifstream log(folder_ + "/log");
    std::stringstream output;
    output << log.rdbuf();
    Fail(compositor.name + ": " + what + "; its output:\n" + output.str());
}

WaylandSession::WaylandSession(XDriver& x, const Compositor& compositor)
    : x_(x), folder_(RuntimeFolder(compositor.key))
{
    // A new window of the raw client's opens beside the running game, and must open on top.
    // Its output is kept in its folder, and shown if it fails to start.
    process_ = std::make_unique<Process>(
        REACTION_NESTED_COMPOSITOR, std::vector<std::string>{"XDG_RUNTIME_DIR=" + folder_},
        std::vector<std::string>{"--focus-new-windows", compositor.key, Socket, folder_ + "/home"},
        folder_ + "/log");
    const auto mapped = x_.WaitForMap(Deadline(StartSeconds));
    if (!mapped)
        FailToStart(compositor, "no window appeared on the X server");
    window_ = mapped->window;
    x_.Origin(window_, originX_, originY_);
    width_ = x_.Width(window_);
    const std::int64_t deadline = Deadline(StartSeconds);
    while (!std::filesystem::exists(folder_ + "/" + Socket)) {
        if (MonotonicNs() > deadline)
            FailToStart(compositor, "its socket never appeared");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // No X window manager: keys reach the compositor only while its window has the X focus.
    x_.Focus(window_);
    x_.MovePointer(Aside().x, Aside().y);
}

Running WaylandSession::Open(const std::string& path, std::vector<std::string> environment,
                             std::uint32_t colour, int width, int height)
{
    // The toolkit runs on the compositor or fails, never on the X server beside it.
    environment.insert(environment.end(),
                       {"XDG_RUNTIME_DIR=" + folder_, "WAYLAND_DISPLAY=" + Socket,
                        "QT_QPA_PLATFORM=wayland"});
    environment.insert(environment.end(), RussianLocale.begin(), RussianLocale.end());
    Running running{std::make_unique<Process>(path, environment)};
    const std::int64_t deadline = Deadline(StartSeconds);
    while (MonotonicNs() < deadline) {
        const auto box = x_.BoundingBox(window_, colour);
        if (box && box->width == width && box->height == height) {
            running.x = originX_ + box->x;
            running.y = originY_ + box->y;
            running.startupMs = Ms(MonotonicNs() - running.process->StartedNs());
            return running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Fail(path + ": no " + std::to_string(width) + " x " + std::to_string(height)
         + " window appeared on the compositor");
}

Point WaylandSession::Aside() const
{
    return {originX_ + width_ + AsideMargin, originY_};
}

}  // namespace bench
