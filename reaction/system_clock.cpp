/*
 * Supplies the game's millisecond counter and its blocking wait, each from a kernel clock of its
 * own.
 */
#include "reaction/system_clock.h"

#include <cerrno>
#include <ctime>

namespace reaction {

namespace {

constexpr std::uint64_t NsPerMs = 1'000'000;
constexpr long NsPerSecond = 1'000'000'000;

}  // namespace

std::int32_t TickFromUptime(std::uint64_t uptimeMs)
{
    // The low 32 bits are kept and reread as signed: 4294967295 gives -1, 4294967296 gives 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(uptimeMs));
}

std::int32_t SystemTick()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto uptimeMs = static_cast<std::uint64_t>(now.tv_sec) * 1000
                          + static_cast<std::uint64_t>(now.tv_nsec) / NsPerMs;
    return TickFromUptime(uptimeMs);
}

void SystemWait(std::int32_t ms)
{
    // An absolute deadline keeps the wait exact when a signal interrupts the sleep.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * static_cast<long>(NsPerMs);
    // clock_nanosleep rejects a nanosecond field of a full second or more, and the loop below
    // would then end without waiting. From 0.7 s, a wait of 1500 ms gives 1 s and 1,200,000,000
    // ns, carried to 2 s and 200,000,000 ns. One carry is enough, as both parts are below a
    // second.
    if (deadline.tv_nsec >= NsPerSecond) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= NsPerSecond;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace reaction
