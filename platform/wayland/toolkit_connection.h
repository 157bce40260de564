#pragma once

class QWindow;
struct wl_display;
struct wl_surface;

namespace platform::wayland {

// Qt offers no public way to the wl_surface of a window (neither 6.4 nor 6.8), nor in 6.4 to
// its wl_display: both come from its platform's native interface, a private header, used here
// alone. Each is null off Wayland.
wl_display* ToolkitDisplay();
wl_surface* SurfaceOf(QWindow& window);

// Qt 6.4's Wayland platform writes a widget's immediate repaint (Start drawn released as its
// click is reported) into the connection's buffer and sends it only when the event loop runs
// again. A wait that holds the event thread holds that commit as well, and it then goes out
// just ahead of the signal's red: KWin 5.27, idle by then, composites the stale commit at once
// and the red a frame (about 17 ms) later, all of it counted in the player's time. Sending
// what is already written before such a wait ends that; no event is read. Off Wayland it does
// nothing.
void SendPendingRequests();

}  // namespace platform::wayland
