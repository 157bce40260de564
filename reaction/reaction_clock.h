#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reaction {

// Ticks are readings of the system's millisecond counter, taken as signed 32-bit values.
struct ReactionClock {
    std::int32_t StartTick = 0;
    std::int32_t StopTick = 0;
    std::int32_t ElapsedMs = 0;
};

enum class ResultKind { FalseStart, Measured };

struct ReactionResult {
    ResultKind Kind;
    std::int32_t ElapsedMs;
};

struct MessageText {
    std::string Prompt;
    std::string Title;
};

// Records the Stop and classifies it. The difference is taken modulo 2^32, so it is the
// true elapsed time across both the counter's wrap to 0 and its sign boundary.
ReactionResult StopClock(ReactionClock& clock, std::int32_t now);

// Exact decimal seconds: no grouping, no exponent, trailing zeros dropped.
std::string FormatSeconds(std::int32_t elapsedMs, std::string_view decimalSeparator);

MessageText ResultMessage(const ReactionResult& result, std::string_view decimalSeparator);

}  // namespace reaction
