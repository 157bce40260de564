#pragma once

class QWidget;

namespace platform::wayland {

// GNOME's compositor, mutter 43 (Debian 12), gives a toplevel with a parent (xdg_toplevel's
// set_parent, which Qt sends for a box) the placement of a normal window: its first-fit rule
// puts the box beside or below the main window, at its lower-left corner here, half outside
// it. It centres over the parent only a dialog it knows to be modal, and it learns that from
// its own gtk_shell1 protocol (it has no xdg_dialog_v1), as GTK's programs tell it; Qt does
// not speak gtk_shell1. So a modal box says so there, before its first frame; on a compositor
// without gtk_shell1, or off Wayland, this does nothing. (mutter 48 with Qt 6.8, Debian 13,
// also hears it from Qt through xdg_dialog_v1; the hint changes nothing there.)
void TellCompositorItIsModal(QWidget& box);

}  // namespace platform::wayland
