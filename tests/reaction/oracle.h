#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace reaction::testing {

// Independent versions of the game's arithmetic, written from its rules, for tests to compare
// against.

// An independent spelling of a time in seconds: the shortest fixed-notation text that
// round-trips the double ms / 1000.0, with its point replaced by the separator.
inline std::string OracleSeconds(std::int32_t ms, char separator)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, ms / 1000.0, std::chars_format::fixed);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// The elapsed time between two readings of a 32-bit counter, in 64-bit arithmetic: the
// difference brought back into the signed 32-bit range.
inline std::int32_t OracleElapsed(std::int32_t start, std::int32_t now)
{
    constexpr std::int64_t Span = std::int64_t{1} << 32;
    std::int64_t elapsed = std::int64_t{now} - start;
    if (elapsed > INT32_MAX)
        elapsed -= Span;
    if (elapsed < INT32_MIN)
        elapsed += Span;
    return static_cast<std::int32_t>(elapsed);
}

// The counter's reading `ms` milliseconds after `tick`: it wraps as the real one does.
inline std::int32_t TickAfter(std::int32_t tick, std::uint32_t ms)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) + ms);
}

}  // namespace reaction::testing
