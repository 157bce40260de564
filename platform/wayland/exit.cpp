/*
 * Ends the process on the spot under Wayland.
 */
#include "platform/wayland/exit.h"

#include "platform/wayland/compositor_globals.h"

#include <cstdio>
#include <unistd.h>

namespace platform::wayland {

int EndAfterTheWindow(int status)
{
    if (!OnWayland())
        return status;
    // _exit does not flush stdio's buffers.
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace platform::wayland
