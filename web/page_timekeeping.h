#pragma once

#include "reaction/timekeeping.h"

namespace web {

// The tick is the page's own clock (performance.now()) in whole milliseconds since the page
// opened, read as signed 32-bit; the wait gives the browser back its thread, which runs the
// page's timers and queues its input meanwhile, and comes back after `ms`.
reaction::Timekeeping PageTimekeeping();

}  // namespace web
