#include "platform/wayland/compositor_globals.h"

#include <QGuiApplication>
#include <QtWaylandClient/QWaylandClientExtension>

#include <wayland-client.h>

namespace platform::wayland {

namespace {

// Qt's client extensions bind their global as Qt's registry reports it; this one only notes
// where the global is, so that whatever needs it binds it when it does, at the version it
// speaks. The interface is the global's name alone: it is never bound through it.
class GlobalOffer final : public QWaylandClientExtension {
public:
    GlobalOffer(const char* interface, Global& found)
        : QWaylandClientExtension(1), interface_{interface, 1, 0, nullptr, 0, nullptr},
          found_(found)
    {
        // Qt's registry reports the globals it knows at once; left to itself, the extension
        // would ask only once the event loop runs, after the window is made.
        initialize();
    }

    const wl_interface* extensionInterface() const override { return &interface_; }
    void bind(wl_registry* registry, int name, int version) override
    {
        found_ = {registry, static_cast<std::uint32_t>(name), static_cast<std::uint32_t>(version)};
    }

private:
    const wl_interface interface_;
    Global& found_;
};

// Kept for the program's life: they take part in Qt's registry, which lives as long.
void ListenForOffers(CompositorGlobals& offered)
{
    new GlobalOffer("zxdg_decoration_manager_v1", offered.decorations);
    new GlobalOffer("xdg_wm_dialog_v1", offered.dialogs);
    new GlobalOffer("gtk_shell1", offered.gtkShell);
}

}  // namespace

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

const CompositorGlobals& OfferedGlobals()
{
    static CompositorGlobals offered;
    static const bool listening = OnWayland() && (ListenForOffers(offered), true);
    static_cast<void>(listening);
    return offered;
}

bool NeedsOwnFrame()
{
    return OnWayland() && !OfferedGlobals().decorations;
}

}  // namespace platform::wayland
