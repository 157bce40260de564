#pragma once

#include <string_view>

class QWidget;

namespace platform::wayland {

// GNOME's compositor, mutter 43 (Debian 12), gives a toplevel with a parent (xdg_toplevel's
// set_parent, which Qt sends for a box) the placement of a normal window: its first-fit rule
// puts the box beside or below the main window, at its lower-left corner here, half outside
// it. It centres over the parent only a dialog it knows to be modal, and it learns that from
// its own gtk_shell1 protocol, as GTK's programs tell it; Qt 6.4 speaks neither gtk_shell1 nor
// xdg_dialog_v1. So a modal box says so there, before its first frame. Qt 6.8 says it itself
// through xdg_dialog_v1 wherever the compositor offers xdg_wm_dialog_v1 (mutter 48, Debian 13),
// and the hint is not sent there. Reaching the box's wl_surface takes Qt's private interface
// (SameQt, in toolkit_connection.h), so the hint is sent only under the Qt the program was
// built against; on a compositor without gtk_shell1, or off Wayland, this does nothing.
void TellCompositorItIsModal(QWidget& box);

// Where the hint is needed and may be sent: the compositor offers gtk_shell1, Qt does not
// already say it (the compositor offers xdg_wm_dialog_v1 to a Qt that speaks it), and the
// running Qt is the one built against.
struct ModalHintSituation {
    std::string_view runningQt;
    std::string_view builtQt;
    bool gtkShellOffered;
    bool dialogsOffered;  // xdg_wm_dialog_v1
};
bool NeedsModalHint(const ModalHintSituation& situation);

}  // namespace platform::wayland
