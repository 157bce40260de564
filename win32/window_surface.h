#pragma once

#include "reaction/game_surface.h"
#include "win32/system_timekeeping.h"

#include <cstdint>
#include <optional>

namespace win32 {

class MainWindow;

// The game's view of the main window: its lamps, its message boxes, its end.
class WindowSurface final : public reaction::GameSurface {
public:
    WindowSurface(MainWindow& window, Timekeeping timekeeping);

    // The tick of a press as it is let go, read when this is made: while it lasts, the next
    // ReadTick returns it, once, so that the command the press runs times the press and not
    // what the button does before it reports the click.
    class TickOfPress final {
    public:
        explicit TickOfPress(WindowSurface& surface);
        ~TickOfPress();
        TickOfPress(const TickOfPress&) = delete;
        TickOfPress& operator=(const TickOfPress&) = delete;

    private:
        WindowSurface& surface_;
    };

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
