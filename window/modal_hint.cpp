#include "window/modal_hint.h"

#include "window/compositor_globals.h"
#include "window/toolkit_connection.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <gtk-shell-client-protocol.h>
#include <wayland-client.h>

namespace window {

namespace {

// gtk_shell1 on Qt's own connection, bound at version 1 (set_modal is all that is used) the
// first time a box opens. The globals are listed on a queue of our own, so none of Qt's
// listeners runs meanwhile; the shell itself is left on Qt's queue, where its events, which
// nothing here reads, are dispatched and dropped.
gtk_shell1* BindGtkShell(wl_display* display)
{
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* ours = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ours), queue);
    wl_registry* registry = wl_display_get_registry(ours);
    wl_proxy_wrapper_destroy(ours);
    std::uint32_t name = 0;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, std::uint32_t global, const char* interface, std::uint32_t) {
            if (std::strcmp(interface, gtk_shell1_interface.name) == 0)
                *static_cast<std::uint32_t*>(data) = global;
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(registry, &listener, &name);
    wl_display_roundtrip_queue(display, queue);
    gtk_shell1* shell = nullptr;
    if (name != 0) {
        auto* onQtsQueue = static_cast<wl_registry*>(wl_proxy_create_wrapper(registry));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQtsQueue), nullptr);
        shell = static_cast<gtk_shell1*>(
            wl_registry_bind(onQtsQueue, name, &gtk_shell1_interface, 1));
        wl_proxy_wrapper_destroy(onQtsQueue);
    }
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return shell;
}

gtk_shell1* GtkShell()
{
    static gtk_shell1* const shell = BindGtkShell(ToolkitDisplay());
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
        gtk_shell1* shell = GtkShell();
        wl_surface* surface = SurfaceOf(window);
        if (shell == nullptr || surface == nullptr)
            return;
        gtkSurface_ = gtk_shell1_get_gtk_surface(shell, surface);
        gtk_surface1_set_modal(gtkSurface_);
    }

    gtk_surface1* gtkSurface_ = nullptr;
};

}  // namespace

void TellCompositorItIsModal(QWidget& box)
{
    if (OfferedGlobals().GtkShell)
        new ModalHint(box);
}

}  // namespace window
