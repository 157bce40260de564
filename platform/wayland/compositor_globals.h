#pragma once

#include <cstdint>

namespace platform::wayland {

// The globals of a Wayland compositor that change how this program draws its windows.
struct CompositorGlobals {
    bool DrawsFrames = false;  // zxdg_decoration_manager_v1: it frames windows itself
    // gtk_shell1, where it takes modal hints as GNOME's compositor does: the global's name,
    // which the compositor gives every connection alike, or 0 where it is not offered.
    std::uint32_t GtkShell = 0;
};

// Whether the program draws through a Wayland compositor (Qt's "wayland" platform, or one of
// its variants: "wayland-egl", ...).
bool OnWayland();

// What the compositor offers, asked once, as the program starts, over a short connection of
// our own: Qt 6.4 has no public way to tell. Nothing is offered off Wayland.
const CompositorGlobals& OfferedGlobals();

}  // namespace platform::wayland
