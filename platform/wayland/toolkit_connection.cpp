/*
 * Gives the program Qt's own Wayland connection and surfaces, so that its requests travel on the
 * same connection as Qt's. Whatever cannot be reached comes back as null, which callers must test
 * for, as SendPendingRequests does.
 */
#include "platform/wayland/toolkit_connection.h"

#include "platform/wayland/compositor_globals.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace platform::wayland {

namespace {

QPlatformNativeInterface* PrivateNative()
{
    // qVersion() is the library loaded at run time, QT_VERSION_STR the headers compiled against.
    // The whole strings are compared, so 6.4.2 against 6.4.3 already gives null.
    return OnWayland() && SameQt(qVersion(), QT_VERSION_STR)
               ? QGuiApplication::platformNativeInterface()
               : nullptr;
}

}  // namespace

bool SameQt(std::string_view running, std::string_view built) { return running == built; }

wl_display* ToolkitDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto* application = OnWayland()
        ? qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>()
        : nullptr;
    return application != nullptr ? application->display() : nullptr;
#else
    QPlatformNativeInterface* native = PrivateNative();
    return native == nullptr
               ? nullptr
               : static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
}

wl_surface* SurfaceOf(QWindow& window)
{
    QPlatformNativeInterface* native = PrivateNative();
    return native == nullptr
               ? nullptr
               : static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window));
}

void SendPendingRequests()
{
    if (wl_display* display = ToolkitDisplay())
        wl_display_flush(display);
}

}  // namespace platform::wayland
