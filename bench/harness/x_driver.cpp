/*
 * Plays the user at an X display: it sends pointer and key input through XTEST, and watches
 * windows and pixels for what the programs do in answer. Times are read from the harness's
 * monotonic clock on this side of the connection. The waits for windows and for the probe square
 * share one event queue and discard what they do not match, so they must be called in the order
 * the events are expected.
 */
#include "bench/harness/x_driver.h"

#include "bench/harness/probe.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace bench {

XDriver::XDriver() : display_(XOpenDisplay(nullptr))
{
    if (display_ == nullptr)
        throw std::runtime_error("cannot open the X display");
    root_ = DefaultRootWindow(display_);
    // Reports the mapping, unmapping and destruction of the root's direct children, which the
    // waits below depend on.
    XSelectInput(display_, root_, SubstructureNotifyMask);

    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving or framing the square, so it stays at its fixed place.
    attributes.override_redirect = True;
    attributes.background_pixel = 0;
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
    probe_ = XCreateWindow(display_, root_, ProbeX, ProbeY, ProbeSide, ProbeSide, 0,
                           CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapWindow(display_, probe_);
    probeGc_ = XCreateGC(display_, probe_, 0, nullptr);
    XSync(display_, True);  // drops the probe's own map event
}

XDriver::~XDriver()
{
    XFreeGC(display_, probeGc_);
    XDestroyWindow(display_, probe_);
    XCloseDisplay(display_);
}

// Events already queued are returned even after the deadline, since the queue is checked before
// the clock. The result of poll is not needed: the loop looks at the queue again either way.
bool XDriver::NextEvent(XEvent& event, std::int64_t deadlineNs)
{
    while (XPending(display_) == 0) {
        const std::int64_t left = deadlineNs - MonotonicNs();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left / 1'000'000 + 1));
    }
    XNextEvent(display_, &event);
    return true;
}

std::optional<XDriver::WindowEvent> XDriver::WaitForMap(std::int64_t deadlineNs, Window except)
{
    XEvent event;
    while (NextEvent(event, deadlineNs)) {
        // Override-redirect windows, as menus and tooltips commonly are, do not count as a
        // program's window.
        if (event.type == MapNotify && event.xmap.window != except
            && event.xmap.window != probe_ && !event.xmap.override_redirect)
            return WindowEvent{event.xmap.window, MonotonicNs()};
    }
    return std::nullopt;
}

std::optional<XDriver::WindowEvent> XDriver::WaitForUnmap(Window window, std::int64_t deadlineNs)
{
    XEvent event;
    while (NextEvent(event, deadlineNs)) {
        // Either event ends the wait, as a program may hide its window or destroy it.
        if ((event.type == UnmapNotify && event.xunmap.window == window)
            || (event.type == DestroyNotify && event.xdestroywindow.window == window))
            return WindowEvent{window, MonotonicNs()};
    }
    return std::nullopt;
}

std::uint32_t XDriver::Pixel(int x, int y)
{
    // Read from the root, so it is the colour on screen there, whichever window shows it.
    XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    // Only the low 24 bits are colour; the byte above them may hold anything.
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::optional<XDriver::Box> XDriver::BoundingBox(Window window, std::uint32_t colour)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0)
        return std::nullopt;
    XImage* image = XGetImage(display_, window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    // The edges start inside out, so the first match sets all four; right stays at -1 if nothing
    // matches.
    int left = image->width, top = image->height, right = -1, bottom = -1;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == colour) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    XDestroyImage(image);
    if (right < 0)
        return std::nullopt;
    // Both edges are inclusive: matches in columns 10 to 19 make a width of 10. The corner is
    // relative to the window, so callers add its origin.
    return Box{left, top, right - left + 1, bottom - top + 1};
}

std::optional<std::int64_t> XDriver::WaitForPixel(int x, int y, std::uint32_t colour,
                                                  std::int64_t deadlineNs)
{
    // No sleep between readings: each is a round trip to the server, and that alone bounds how
    // late a change is seen.
    while (MonotonicNs() < deadlineNs) {
        if (Pixel(x, y) == colour)
            return MonotonicNs();
    }
    return std::nullopt;
}

std::int64_t XDriver::Click(int x, int y)
{
    Press(x, y);
    // A finger holds the button down for tens of milliseconds; what the press makes the program
    // do (a button draws itself pressed) is over long before the release.
    std::this_thread::sleep_for(std::chrono::milliseconds(ClickHoldMs));
    return Release();
}

void XDriver::Press(int x, int y)
{
    // The pointer goes first because a button event carries no position and lands where the
    // pointer is.
    MovePointer(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
}

std::int64_t XDriver::Release()
{
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    // Waits until the server has processed the release, so the time returned is not that of a
    // request still in the buffer.
    XSync(display_, False);
    return MonotonicNs();
}

void XDriver::PressKey(unsigned long keysym)
{
    // Only this one key is sent, without modifiers, and it goes to whichever window has the focus.
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void XDriver::MovePointer(int x, int y)
{
    // The -1 means the screen the pointer is on; x and y count from the root's corner.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void XDriver::Focus(Window window)
{
    // If the window goes away, the focus falls back to the window under the pointer.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void XDriver::Move(Window window, int x, int y)
{
    XMoveWindow(display_, window, x, y);
    XSync(display_, False);
}

void XDriver::Origin(Window window, int& x, int& y)
{
    Window child;
    // Translates the window's own (0, 0) to the root, so the result holds even where the window is
    // nested in another.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
}

int XDriver::Width(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 ? attributes.width : 0;
}

int XDriver::Height(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 ? attributes.height : 0;
}

std::int64_t XDriver::FillProbeSquare(std::uint32_t colour)
{
    XSetForeground(display_, probeGc_, colour);
    // Taken before the request is made, so a delay measured from here includes the drawing. The
    // flush sends the request without waiting for the server's reply.
    const std::int64_t asked = MonotonicNs();
    XFillRectangle(display_, probe_, probeGc_, 0, 0, ProbeSide, ProbeSide);
    XFlush(display_);
    return asked;
}

std::optional<std::int64_t> XDriver::WaitForProbeRelease(std::int64_t deadlineNs)
{
    XEvent event;
    while (NextEvent(event, deadlineNs)) {
        // The square gets button events because its event mask asked for them at creation.
        if (event.type == ButtonRelease && event.xbutton.window == probe_)
            return MonotonicNs();
    }
    return std::nullopt;
}

}  // namespace bench
