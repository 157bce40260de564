#include "platform/wayland/modal_hint.h"

#include "platform/wayland/compositor_globals.h"
#include "platform/wayland/toolkit_connection.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <gtk-shell-client-protocol.h>
#include <wayland-client.h>

namespace platform::wayland {

namespace {

// gtk_shell1 on Qt's own connection, bound at version 1 (set_modal is all that is used) the
// first time a box opens, by the name the compositor gave it when the program asked for its
// globals. The registry made for that is let go at once: the globals it is sent are dropped,
// and so are the shell's events, which nothing here reads.
gtk_shell1* GtkShell()
{
    static gtk_shell1* const shell = [] {
        wl_registry* registry = wl_display_get_registry(ToolkitDisplay());
        auto* bound = static_cast<gtk_shell1*>(
            wl_registry_bind(registry, OfferedGlobals().GtkShell, &gtk_shell1_interface, 1));
        wl_registry_destroy(registry);
        return bound;
    }();
    return shell;
}

// Tells the compositor a window is modal, through a gtk_surface1 that lives as long as the box.
class ModalHint final : public QObject {
public:
    explicit ModalHint(QWidget& box) : QObject(&box) { box.installEventFilter(this); }
    ~ModalHint() override
    {
        if (gtkSurface_ != nullptr)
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
        if (surface == nullptr)
            return;
        gtkSurface_ = gtk_shell1_get_gtk_surface(GtkShell(), surface);
        gtk_surface1_set_modal(gtkSurface_);
    }

    gtk_surface1* gtkSurface_ = nullptr;
};

}  // namespace

void TellCompositorItIsModal(QWidget& box)
{
    if (OfferedGlobals().GtkShell != 0)
        new ModalHint(box);
}

}  // namespace platform::wayland
