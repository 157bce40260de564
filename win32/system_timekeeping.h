#pragma once

#include <cstdint>
#include <functional>

namespace win32 {

// The system's clock and blocking wait, injected so tests can replace them.
struct Timekeeping {
    std::function<std::int32_t()> ReadTick;
    std::function<void(std::int32_t)> WaitBlocking;
};

// The tick is the performance counter in whole milliseconds, read as signed 32-bit: it moves
// every millisecond, where GetTickCount moves only with the system timer, 10 to 16 ms a step.
// The wait is Sleep, on the calling thread.
Timekeeping SystemTimekeeping();

}  // namespace win32
