#pragma once

#include <string_view>

class QWindow;
struct wl_display;
struct wl_surface;

namespace platform::wayland {

// Qt offers no public way to the wl_surface of a window (neither 6.4 nor 6.8), nor before 6.5
// to its wl_display: those come from its platform's native interface, a private class that Qt
// promises nothing about from one release to the next. A program built against one Qt and run
// under another (a machine upgraded from Debian 12 to 13 keeps the game built for 12) must not
// call into it; so it is called only where the running Qt is the one the program was built
// against.
bool SameQt(std::string_view running, std::string_view built);

// Qt's wl_display: through Qt's public interface where the Qt built against has one (6.5 on),
// else through the private one where SameQt allows it. Null off Wayland, or where neither may
// be asked.
wl_display* ToolkitDisplay();
// The wl_surface of `window`, through the private interface where SameQt allows it; null
// elsewhere, or where Qt has none for it.
wl_surface* SurfaceOf(QWindow& window);

// Qt 6.4's Wayland platform writes a widget's immediate repaint (Start drawn released as its
// click is reported) into the connection's buffer and sends it only when the event loop runs
// again. A wait that holds the event thread holds that commit as well, and it then goes out
// just ahead of the signal's red: KWin 5.27, idle by then, composites the stale commit at once
// and the red a frame (about 17 ms) later, all of it counted in the player's time. Sending
// what is already written before such a wait ends that; no event is read. Off Wayland, or
// where Qt's display may not be asked for, it does nothing.
void SendPendingRequests();

}  // namespace platform::wayland
