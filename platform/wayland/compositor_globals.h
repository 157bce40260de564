#pragma once

#include <cstdint>

struct wl_registry;

namespace platform::wayland {

// One global of the compositor's, as Qt's own connection was offered it.
struct Global {
    wl_registry* registry = nullptr;  // Qt's, where it was offered; null where not
    std::uint32_t name = 0;
    std::uint32_t version = 0;
    explicit operator bool() const { return registry != nullptr; }
};

// The globals of a Wayland compositor that change how this program draws its windows.
struct CompositorGlobals {
    Global decorations;  // zxdg_decoration_manager_v1: it frames windows itself
    Global dialogs;      // xdg_wm_dialog_v1: it hears from Qt 6.8 on which windows are modal
    Global gtkShell;     // gtk_shell1: it takes modal hints as GNOME's compositor does
};

// Whether the program draws through a Wayland compositor (Qt's "wayland" platform, or one of
// its variants: "wayland-egl", ...).
bool OnWayland();

// What the compositor offers Qt's own connection, as Qt's public client-extension interface
// reports it; nothing is bound on the way. A second connection of our own would not do: a
// program can be handed its connection (WAYLAND_SOCKET, by a compositor or a launcher), and
// another then reaches another compositor, or none. Nothing is offered off Wayland.
const CompositorGlobals& OfferedGlobals();

// Qt draws its own frame on Wayland wherever the compositor draws none (weston, GNOME), and
// that frame shows minimise and maximise boxes whatever the window's flags, and acts on them.
// In Qt 6.4 a maximised fixed-size window is a protocol error that ends the program; in 6.8
// maximise stretches the fixed window over the screen (1018 x 535 on a 1024 x 600 weston).
// In both a minimised window vanishes, and weston's shell has nothing to bring it back. So
// where the compositor offers no frame of its own, the program turns Qt's off and draws a
// frame of its own (frame/). Elsewhere the window system's frame is used as it is.
bool NeedsOwnFrame();

}  // namespace platform::wayland
