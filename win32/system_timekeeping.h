#pragma once

#include "reaction/timekeeping.h"

namespace win32 {

using reaction::Timekeeping;

// The tick is the performance counter in whole milliseconds, read as signed 32-bit: it moves
// every millisecond, where GetTickCount moves only with the system timer, 10 to 16 ms a step.
// The wait is Sleep, on the calling thread.
Timekeeping SystemTimekeeping();

}  // namespace win32
