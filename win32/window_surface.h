#pragma once

#include "reaction/game_surface.h"
#include "win32/clock_button.h"
#include "win32/system_timekeeping.h"

#include <cstdint>
#include <optional>

namespace win32 {

class MainWindow;

// The game's view of the main window: its lamps, its message boxes, its end.
class WindowSurface final : public reaction::GameSurface, public PressClock {
public:
    WindowSurface(MainWindow& window, Timekeeping timekeeping);

    // The tick of a press as it is let go, read then: until the press is handled, the next
    // ReadTick returns it, once, so that the command the press runs times the press and not
    // what the button does before it reports the click.
    void PressLetGo() override;
    // A press that ran no command leaves no tick behind for a later one.
    void PressHandled() override;

    std::int32_t ReadTick() override;
    void WaitBlocking(std::int32_t ms) override;
    void SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour) override;
    void ShowMessage(std::string_view prompt, std::string_view title) override;
    void EndProgram() override;
    // The user's own number format, as the region settings give it.
    std::string DecimalSeparator() const override;

private:
    MainWindow& window_;
    Timekeeping timekeeping_;
    std::optional<std::int32_t> pressTick_;
};

}  // namespace win32
