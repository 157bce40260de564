#pragma once

#include "app/startup/process_environment.h"

namespace app {

// The session bus address that libdbus rejects while parsing it, before any connection is
// tried: an address type it does not know.
inline constexpr char NoSessionBusAddress[] = "disabled:";

// Qt's accessibility bridge connects to the session bus while the application starts, and
// waits for it. With no bus named in the environment, libdbus falls back to $XDG_RUNTIME_DIR/bus
// and then to "autolaunch:", which runs dbus-launch: a wasted fork and exec where it is not
// installed; where it is, a dbus-daemon started for this one program, which outlives it and
// leaves ~/.dbus/session-bus/ behind (and, for a user without a home folder, seconds of waiting
// before the window appears). Where no bus can exist, this says so to libdbus with an address
// it refuses at once, and the bridge stays off as it would have anyway. Wherever a bus may
// exist, the environment is left alone, so accessibility works as before.
// Returns whether the address was set.
bool DeclareMissingSessionBus(const ProcessEnvironment& environment);

}  // namespace app
