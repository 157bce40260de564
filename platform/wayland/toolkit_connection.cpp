#include "platform/wayland/toolkit_connection.h"

#include "platform/wayland/compositor_globals.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace platform::wayland {

namespace {

QPlatformNativeInterface* Native()
{
    return OnWayland() ? QGuiApplication::platformNativeInterface() : nullptr;
}

}  // namespace

wl_display* ToolkitDisplay()
{
    QPlatformNativeInterface* native = Native();
    return native == nullptr
               ? nullptr
               : static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

wl_surface* SurfaceOf(QWindow& window)
{
    QPlatformNativeInterface* native = Native();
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
