#pragma once

#include "reaction/game_surface.h"
#include "reaction/reaction_clock.h"

namespace reaction {

inline constexpr std::int32_t SignalDelayMs = 3000;

inline constexpr ColorValue SignalOnColor = Rgb(255, 0, 0);
inline constexpr ColorValue ResponseMeasuredColor = Rgb(192, 0, 0);
inline constexpr ColorValue ResponseResetColor = Rgb(255, 0, 255);
inline constexpr ColorValue SignalResetColor = Rgb(0, 215, 255);

// The commands keep no state: every command is accepted at any moment, in any order.
void StartCommand(ReactionClock& clock, GameSurface& surface);
void StopCommand(ReactionClock& clock, GameSurface& surface);
void ResetCommand(ReactionClock& clock, GameSurface& surface);
void ExitCommand(ReactionClock& clock, GameSurface& surface);

}  // namespace reaction
