// A Wayland client with no toolkit, the floor the game is compared with on a compositor: one
// square window, dark until SIGUSR1, then red. It keeps the game's order: the tick is read as
// the red is ordered, before the frame is committed, and read again as the compositor delivers
// the pointer's release; both go to the probe log once the frame is sent, and the square turns
// dark again for the next trial. SIGUSR2 turns it red or dark untimed, so that the harness can
// see when the compositor's frames fall before it orders the red.
//
// Where the compositor offers to draw frames (zxdg_decoration_manager_v1) it asks for one, as
// Qt asks for the game's window, so that whatever a frame costs the compositor falls on both;
// the mode it was given goes to the log as the window first shows.
#include "bench/harness/looks.h"
#include "bench/harness/probe.h"
#include "reaction/system_clock.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

using bench::RawSide;

struct Client {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    wl_seat* seat = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* dark = nullptr;
    wl_buffer* red = nullptr;
    // 0 where no frame is offered, else the zxdg_toplevel_decoration_v1 mode configured.
    std::uint32_t frameMode = 0;
    bool shown = false;
    bool closed = false;
    bool isRed = false;      // timed: the release is logged
    bool isFlashed = false;  // red untimed
};

wl_buffer* Current(const Client& client)
{
    return client.isRed || client.isFlashed ? client.red : client.dark;
}

void Show(Client& client, wl_buffer* buffer)
{
    wl_surface_attach(client.surface, buffer, 0, 0);
    wl_surface_damage_buffer(client.surface, 0, 0, RawSide, RawSide);
    wl_surface_commit(client.surface);
    wl_display_flush(client.display);
}

void TurnRed(Client& client)
{
    const std::int32_t tick = reaction::SystemTick();
    client.isRed = true;
    Show(client, client.red);
    bench::Probe("raw_red", tick);
}

void Flash(Client& client)
{
    client.isFlashed = !client.isFlashed;
    Show(client, Current(client));
}

void OnButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t,
              std::uint32_t state)
{
    const std::int32_t tick = reaction::SystemTick();
    auto& client = *static_cast<Client*>(data);
    if (state != WL_POINTER_BUTTON_STATE_RELEASED || !client.isRed)
        return;
    bench::Probe("raw_release", tick);
    client.isRed = false;
    Show(client, client.dark);
}

const wl_pointer_listener PointerListener{
    .enter = [](void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {},
    .leave = [](void*, wl_pointer*, std::uint32_t, wl_surface*) {},
    .motion = [](void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    .button = OnButton,
    .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    // Later versions' events, never sent to a pointer of version 1.
    .frame = nullptr,
    .axis_source = nullptr,
    .axis_stop = nullptr,
    .axis_discrete = nullptr,
    .axis_value120 = nullptr,
};

const wl_seat_listener SeatListener{
    .capabilities =
        [](void* data, wl_seat* seat, std::uint32_t capabilities) {
            if ((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0)
                wl_pointer_add_listener(wl_seat_get_pointer(seat), &PointerListener, data);
        },
    .name = nullptr,  // version 2
};

const xdg_wm_base_listener ShellListener{
    .ping = [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

const xdg_surface_listener SurfaceListener{
    .configure =
        [](void* data, xdg_surface* surface, std::uint32_t serial) {
            auto& client = *static_cast<Client*>(data);
            xdg_surface_ack_configure(surface, serial);
            Show(client, Current(client));
            // The decoration's configure comes in the same sequence, ahead of this one.
            if (!client.shown)
                bench::Probe("raw_frame", client.frameMode);
            client.shown = true;
        },
};

const zxdg_toplevel_decoration_v1_listener DecorationListener{
    .configure =
        [](void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
            static_cast<Client*>(data)->frameMode = mode;
        },
};

const xdg_toplevel_listener ToplevelListener{
    .configure = [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    .close = [](void* data, xdg_toplevel*) { static_cast<Client*>(data)->closed = true; },
    .configure_bounds = nullptr,  // versions 4 and 5
    .wm_capabilities = nullptr,
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t)
{
    auto& client = *static_cast<Client*>(data);
    const auto bind = [&](const wl_interface& type, std::uint32_t version) {
        return wl_registry_bind(registry, name, &type, version);
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        client.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        client.shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        client.shell = static_cast<xdg_wm_base*>(bind(xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0)
        client.decorations = static_cast<zxdg_decoration_manager_v1*>(
            bind(zxdg_decoration_manager_v1_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0)
        client.seat = static_cast<wl_seat*>(bind(wl_seat_interface, 1));
}

const wl_registry_listener RegistryListener{
    .global = OnGlobal,
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

// Both squares in one shared pool, drawn once: a buffer is never written after it is sent.
void MakeBuffers(Client& client)
{
    constexpr int Stride = RawSide * 4, Size = Stride * RawSide;
    const int fd = memfd_create("raw-wayland-client", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 2 * Size) != 0)
        throw std::runtime_error("no shared memory for the squares");
    void* memory = mmap(nullptr, 2 * Size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    auto* pixels = static_cast<std::uint32_t*>(memory);
    std::fill(pixels, pixels + RawSide * RawSide, bench::RawDark);
    std::fill(pixels + RawSide * RawSide, pixels + 2 * RawSide * RawSide, bench::SignalRed);
    wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, 2 * Size);
    client.dark = wl_shm_pool_create_buffer(pool, 0, RawSide, RawSide, Stride,
                                            WL_SHM_FORMAT_XRGB8888);
    client.red = wl_shm_pool_create_buffer(pool, Size, RawSide, RawSide, Stride,
                                           WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
}

}  // namespace

int main()
{
    // Blocked before anything else, so that a signal sent early waits for the loop.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGUSR2);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);

    Client client;
    client.display = wl_display_connect(nullptr);
    if (client.display == nullptr) {
        std::fprintf(stderr, "raw-wayland-client: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(client.display), &RegistryListener, &client);
    wl_display_roundtrip(client.display);
    if (client.compositor == nullptr || client.shm == nullptr || client.shell == nullptr
        || client.seat == nullptr) {
        std::fprintf(stderr, "raw-wayland-client: the compositor lacks a global it needs\n");
        return 1;
    }
    xdg_wm_base_add_listener(client.shell, &ShellListener, nullptr);
    wl_seat_add_listener(client.seat, &SeatListener, &client);
    MakeBuffers(client);

    client.surface = wl_compositor_create_surface(client.compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(client.shell, client.surface);
    xdg_surface_add_listener(surface, &SurfaceListener, &client);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &ToplevelListener, &client);
    xdg_toplevel_set_title(toplevel, "raw-wayland-client");
    // Asked before the first commit, as Qt asks it for the game's window.
    if (client.decorations != nullptr) {
        zxdg_toplevel_decoration_v1* decoration =
            zxdg_decoration_manager_v1_get_toplevel_decoration(client.decorations, toplevel);
        zxdg_toplevel_decoration_v1_add_listener(decoration, &DecorationListener, &client);
        zxdg_toplevel_decoration_v1_set_mode(decoration,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    wl_surface_commit(client.surface);

    while (!client.closed) {
        while (wl_display_prepare_read(client.display) != 0)
            wl_display_dispatch_pending(client.display);
        wl_display_flush(client.display);
        pollfd sources[] = {{wl_display_get_fd(client.display), POLLIN, 0},
                            {signalFd, POLLIN, 0}};
        poll(sources, 2, -1);
        if (sources[0].revents != 0) {  // events, or the compositor gone
            if (wl_display_read_events(client.display) != 0)
                return 1;
        } else {
            wl_display_cancel_read(client.display);
        }
        wl_display_dispatch_pending(client.display);
        signalfd_siginfo signal{};
        if ((sources[1].revents & POLLIN) != 0
            && read(signalFd, &signal, sizeof signal) == sizeof signal) {
            if (signal.ssi_signo == SIGUSR1)
                TurnRed(client);
            else
                Flash(client);
        }
    }
    return 0;
}
