#include "win32/system_timekeeping.h"

#include <windows.h>

namespace win32 {

namespace {

constexpr std::int64_t MsPerSecond = 1000;

std::int32_t CounterTick()
{
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    // Whole seconds first: the count times 1000 would overflow after some decades of uptime.
    const std::int64_t ms = count.QuadPart / frequency.QuadPart * MsPerSecond
                            + count.QuadPart % frequency.QuadPart * MsPerSecond
                                  / frequency.QuadPart;
    // 32 bits wide, read as signed: negative from 2^31 ms on, and 0 again at 2^32.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

void SleepWait(std::int32_t ms)
{
    Sleep(static_cast<DWORD>(ms));
}

}  // namespace

Timekeeping SystemTimekeeping()
{
    return {CounterTick, SleepWait};
}

}  // namespace win32
