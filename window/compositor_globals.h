#pragma once

namespace window {

// The globals of a Wayland compositor that change how this program draws its windows.
struct CompositorGlobals {
    bool DrawsFrames = false;  // zxdg_decoration_manager_v1: it frames windows itself
    bool GtkShell = false;     // gtk_shell1: it takes modal hints as GNOME's compositor does
};

// Whether the program draws through a Wayland compositor (Qt's "wayland" platform, or one of
// its variants: "wayland-egl", ...).
bool OnWayland();

// What the compositor offers, asked once, as the program starts, over a short connection of
// our own: Qt 6.4 has no public way to tell. Nothing is offered off Wayland.
const CompositorGlobals& OfferedGlobals();

}  // namespace window
