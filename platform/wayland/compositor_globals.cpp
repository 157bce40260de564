#include "platform/wayland/compositor_globals.h"

#include <QGuiApplication>

#include <cstring>
#include <wayland-client.h>

namespace platform::wayland {

namespace {

CompositorGlobals AskCompositor()
{
    CompositorGlobals offered;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return offered;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
            auto& globals = *static_cast<CompositorGlobals*>(data);
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                globals.DrawsFrames = true;
            else if (std::strcmp(interface, "gtk_shell1") == 0)
                globals.GtkShell = name;
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

}  // namespace

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

const CompositorGlobals& OfferedGlobals()
{
    static const CompositorGlobals offered = OnWayland() ? AskCompositor() : CompositorGlobals{};
    return offered;
}

}  // namespace platform::wayland
