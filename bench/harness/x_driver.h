#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>

namespace bench {

// The harness's own connection to the X server: real input through XTest, pixels read from
// the server's framebuffer, and the map and unmap of top-level windows, each timestamped.
class XDriver {
public:
    XDriver();
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    struct WindowEvent {
        Window window;
        std::int64_t atNs;
    };

    // The next top-level window mapped (or unmapped) before the deadline, other than `except`.
    std::optional<WindowEvent> WaitForMap(std::int64_t deadlineNs, Window except = None);
    std::optional<WindowEvent> WaitForUnmap(Window window, std::int64_t deadlineNs);

    // A pixel of the screen as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y);
    // The bounding box of the pixels of `colour` in a window, in the window's coordinates.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Box> BoundingBox(Window window, std::uint32_t colour);
    Window Root() const { return root_; }
    // Polls until the pixel has `colour`; returns when it was first seen.
    std::optional<std::int64_t> WaitForPixel(int x, int y, std::uint32_t colour,
                                             std::int64_t deadlineNs);

    // A left click, held as a player holds it; returns the time the server had the release.
    std::int64_t Click(int x, int y);
    // The two halves of a click, for input the caller times itself.
    void Press(int x, int y);
    std::int64_t Release();  // returns the time the server had it
    void PressKey(unsigned long keysym);
    void MovePointer(int x, int y);
    void Focus(Window window);
    void Move(Window window, int x, int y);
    void Origin(Window window, int& x, int& y);
    int Width(Window window);
    int Height(Window window);

    // A small window of the harness's own, for measuring how soon the framebuffer shows
    // what the server was asked to draw.
    std::int64_t FillProbeSquare(std::uint32_t colour);
    // When the harness received a button release on its square, as a program would.
    std::optional<std::int64_t> WaitForProbeRelease(std::int64_t deadlineNs);
    static constexpr int ProbeX = 900, ProbeY = 700, ProbeSide = 16;
    static constexpr int ProbeCentreX = ProbeX + ProbeSide / 2;
    static constexpr int ProbeCentreY = ProbeY + ProbeSide / 2;
    static constexpr int ClickHoldMs = 40;

private:
    bool NextEvent(XEvent& event, std::int64_t deadlineNs);

    Display* display_;
    Window root_;
    Window probe_ = None;
    GC probeGc_ = nullptr;
};

}  // namespace bench
