#pragma once

#include <cstdint>
#include <functional>

namespace reaction {

// A window's clock and blocking wait, injected so that tests can replace the system's.
struct Timekeeping {
    std::function<std::int32_t()> ReadTick;
    std::function<void(std::int32_t)> WaitBlocking;
};

}  // namespace reaction
