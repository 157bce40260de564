/*
 * Under Wayland, ends the process without static destructors or exit handlers, flushing stdio
 * first because _exit does not.
 */
#include "app/wayland_exit.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace app {

int EndAfterTheWindow(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return status;
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace app
