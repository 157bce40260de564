#include "platform/wayland/modal_hint.h"

#include "platform/wayland/compositor_globals.h"
#include "platform/wayland/toolkit_connection.h"

#include <QEvent>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <gtk-shell-client-protocol.h>
#include <wayland-client.h>

namespace platform::wayland {

namespace {

// The version this program speaks: release (4) gives the compositor's side of a box's
// gtk_surface1 back as the box closes.
constexpr std::uint32_t GtkShellVersion = 4;
// The first Qt that tells a compositor offering xdg_wm_dialog_v1 which windows are modal.
const QVersionNumber QtWithDialogHints(6, 8);

// gtk_shell1 on Qt's own connection, bound the first time a box opens, through Qt's registry
// and by the name the compositor gave it there, at the highest version both sides know. Its
// events, which nothing here reads, are dropped.
gtk_shell1* GtkShell()
{
    static gtk_shell1* const shell = [] {
        const Global& offered = OfferedGlobals().gtkShell;
        return static_cast<gtk_shell1*>(
            wl_registry_bind(offered.registry, offered.name, &gtk_shell1_interface,
                             std::min(offered.version, GtkShellVersion)));
    }();
    return shell;
}

// Tells the compositor a window is modal, through a gtk_surface1 that lives as long as the box.
class ModalHint final : public QObject {
public:
    explicit ModalHint(QWidget& box) : QObject(&box) { box.installEventFilter(this); }
    // Below version 4 the compositor keeps its side until the connection ends; there is no
    // way to give it back.
    ~ModalHint() override
    {
        if (gtkSurface_ == nullptr)
            return;
        if (gtk_surface1_get_version(gtkSurface_) >= GTK_SURFACE1_RELEASE_SINCE_VERSION)
            gtk_surface1_release(gtkSurface_);
        else
            gtk_surface1_destroy(gtkSurface_);
    }
    ModalHint(const ModalHint&) = delete;
    ModalHint& operator=(const ModalHint&) = delete;

protected:
    // Qt makes the box's window as it shows the box, and no sooner: made ahead of that, on
    // Qt 6.8, the focus no longer comes back to the main window after the box. The hint goes
    // with the window's first expose: by then Qt has made the wl_surface an xdg_toplevel,
    // whose window mutter has made and not yet placed; mutter places it as the first buffer
    // is committed, which Qt does in answer to that expose, on the same connection and so
    // after this request.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            if (QWindow* window = static_cast<QWidget*>(watched)->windowHandle())
                window->installEventFilter(this);
        } else if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            Tell(static_cast<QWindow&>(*watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Tell(QWindow& window)
    {
        wl_surface* surface = SurfaceOf(window);
        gtk_shell1* shell = surface != nullptr ? GtkShell() : nullptr;
        if (shell == nullptr)
            return;
        gtkSurface_ = gtk_shell1_get_gtk_surface(shell, surface);
        if (gtkSurface_ != nullptr)
            gtk_surface1_set_modal(gtkSurface_);
    }

    gtk_surface1* gtkSurface_ = nullptr;
};

}  // namespace

bool NeedsModalHint(const ModalHintSituation& situation)
{
    const bool qtSaysIt = situation.dialogsOffered
                          && QVersionNumber::fromString(QLatin1String(situation.runningQt.data(),
                                                                      situation.runningQt.size()))
                                 >= QtWithDialogHints;
    return situation.gtkShellOffered && !qtSaysIt
           && SameQt(situation.runningQt, situation.builtQt);
}

void TellCompositorItIsModal(QWidget& box)
{
    const CompositorGlobals& offered = OfferedGlobals();
    if (NeedsModalHint({qVersion(), QT_VERSION_STR, bool(offered.gtkShell), bool(offered.dialogs)}))
        new ModalHint(box);
}

}  // namespace platform::wayland
