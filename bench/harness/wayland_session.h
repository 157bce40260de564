#pragma once

#include "bench/harness/compositors.h"
#include "bench/harness/process.h"
#include "bench/harness/programs.h"
#include "bench/harness/x_driver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A Wayland compositor running in a window of the bench's X server, with a runtime folder of
// its own under the harness's; ended, with all it started, when this goes out of scope.
// Its clients' pixels are that window's pixels, and the finger's input there is theirs.
class WaylandSession {
public:
    WaylandSession(XDriver& x, const Compositor& compositor);

    // Starts a client of the compositor and waits until its window shows a box of `colour`
    // exactly `width` x `height`; the client's origin is that box's corner on the screen.
    Running Open(const std::string& path, std::vector<std::string> environment,
                 std::uint32_t colour, int width, int height);

    // A point of the screen beside the compositor's window, where the pointer covers no
    // pixel of it (weston and mutter draw the pointer into their picture).
    Point Aside() const;

private:
    [[noreturn]] void FailToStart(const Compositor& compositor, const std::string& what) const;

    XDriver& x_;
    std::string folder_;
    std::unique_ptr<Process> process_;
    Window window_ = None;
    int originX_ = 0, originY_ = 0, width_ = 0;
};

}  // namespace bench
