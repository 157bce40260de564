#pragma once

namespace platform::wayland {

// Qt 6.4's Wayland platform can hang as it tears down its connection at exit: its event
// thread waits for ever in wl_display_read_events while the main thread waits for that thread
// (seen on weston under load, about one exit in five). The game keeps nothing to save, so on
// Wayland it ends as soon as its window has gone, without the teardown; elsewhere it returns.
int EndAfterTheWindow(int status);

}  // namespace platform::wayland
