#pragma once

#include "reaction/game_surface.h"
#include "win32/system_timekeeping.h"

namespace win32 {

class MainWindow;

// The game's view of the main window: its lamps, its message boxes, its end.
class WindowSurface final : public reaction::GameSurface {
public:
    WindowSurface(MainWindow& window, Timekeeping timekeeping);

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
};

}  // namespace win32
