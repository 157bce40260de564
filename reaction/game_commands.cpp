#include "reaction/game_commands.h"

namespace reaction {

void StartCommand(ReactionClock& clock, GameSurface& surface)
{
    surface.WaitBlocking(SignalDelayMs);
    surface.SetLampColor(Lamp::SignalLamp, SignalOnColor);
    // Read before the window repaints: the clock runs from the moment the red is ordered.
    clock.StartTick = surface.ReadTick();
}

void StopCommand(ReactionClock& clock, GameSurface& surface)
{
    const ReactionResult result = StopClock(clock, surface.ReadTick());
    const MessageText message = ResultMessage(result, surface.DecimalSeparator());
    surface.ShowMessage(message.Prompt, message.Title);
    if (result.Kind == ResultKind::Measured)
        surface.SetLampColor(Lamp::ResponseLamp, ResponseMeasuredColor);
}

void ResetCommand(ReactionClock& /*clock*/, GameSurface& surface)
{
    surface.SetLampColor(Lamp::ResponseLamp, ResponseResetColor);
    surface.SetLampColor(Lamp::SignalLamp, SignalResetColor);
}

void ExitCommand(ReactionClock& /*clock*/, GameSurface& surface)
{
    surface.EndProgram();
}

}  // namespace reaction
