#pragma once

#include "reaction/game_surface.h"


#include <cstdint>
#include <functional>

class QWidget;

namespace window {

class LampShape;

// The system's clock and blocking wait, injected so tests can replace them.
struct Timekeeping {
    std::function<std::int32_t()> ReadTick;
    std::function<void(std::int32_t)> WaitBlocking;
};

Timekeeping SystemTimekeeping();

// The game's view of the main window: its lamps, its message boxes, its end.
class WindowSurface final : public reaction::GameSurface {
public:
    WindowSurface(QWidget& window, LampShape& signalLamp, LampShape& responseLamp,
                  Timekeeping timekeeping);

    std::int32_t ReadTick() override;
    void WaitBlocking(std::int32_t ms) override;
    void SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour) override;
    void ShowMessage(std::string_view prompt, std::string_view title) override;
    void EndProgram() override;
    std::string DecimalSeparator() const override;

private:
    QWidget& window_;
    LampShape& signalLamp_;
    LampShape& responseLamp_;
    Timekeeping timekeeping_;
};

}  // namespace window
