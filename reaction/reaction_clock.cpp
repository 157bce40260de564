#include "reaction/reaction_clock.h"

namespace reaction {

namespace {

constexpr std::uint64_t MsPerSecond = 1000;

constexpr std::string_view FalseStartPrompt = "Фальстарт!!!";
constexpr std::string_view FalseStartTitle = "Фальстарт";
constexpr std::string_view SecondsUnit = "секунды";
constexpr std::string_view MeasuredTitle = "Время реакции";

}  // namespace

ReactionResult StopClock(ReactionClock& clock, std::int32_t now)
{
    clock.StopTick = now;
    // Unsigned subtraction wraps without undefined behaviour; the conversion back to a
    // signed value is modular in C++20.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now)
                                                   - static_cast<std::uint32_t>(clock.StartTick));
    clock.ElapsedMs = elapsed;
    return {elapsed == 0 ? ResultKind::FalseStart : ResultKind::Measured, elapsed};
}

std::string FormatSeconds(std::int32_t elapsedMs, std::string_view decimalSeparator)
{
    // Widened first: the magnitude of INT32_MIN does not fit in 32 bits.
    const std::int64_t signedMs = elapsedMs;
    const auto magnitude = static_cast<std::uint64_t>(signedMs < 0 ? -signedMs : signedMs);

    std::string text = signedMs < 0 ? "-" : "";
    text += std::to_string(magnitude / MsPerSecond);

    if (const std::uint64_t fraction = magnitude % MsPerSecond; fraction != 0) {
        // 1000 + fraction spells the three digits with their leading zeros after its "1".
        std::string digits = std::to_string(MsPerSecond + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += decimalSeparator;
        text += digits;
    }
    return text;
}

MessageText ResultMessage(const ReactionResult& result, std::string_view decimalSeparator)
{
    if (result.Kind == ResultKind::FalseStart)
        return {std::string(FalseStartPrompt), std::string(FalseStartTitle)};
    return {FormatSeconds(result.ElapsedMs, decimalSeparator) + std::string(SecondsUnit),
            std::string(MeasuredTitle)};
}

}  // namespace reaction
