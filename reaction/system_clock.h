#pragma once

#include <cstdint>

namespace reaction {

// The counter is 32 bits wide and read as signed: from 2^31 ms of uptime on readings are
// negative, and they wrap to 0 at 2^32 ms.
std::int32_t TickFromUptime(std::uint64_t uptimeMs);

// Milliseconds since the system started, suspended time included.
std::int32_t SystemTick();

// Blocks the calling thread for at least `ms` milliseconds.
void SystemWait(std::int32_t ms);

}  // namespace reaction
