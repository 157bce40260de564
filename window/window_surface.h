/*
 * Adapts the reaction core's GameSurface interface to one window, with no Qt types in the calls
 * the game makes. The clock and the wait are passed in, so another pair can replace the system's
 * without changing this class.
 */
#pragma once

#include "reaction/game_surface.h"
#include "reaction/timekeeping.h"
#include "window/message_box.h"

#include <cstdint>

class QWidget;

namespace window {

class LampShape;

using reaction::Timekeeping;

Timekeeping SystemTimekeeping();

// The game's view of the main window: its lamps, its message boxes, its end.
class WindowSurface final : public reaction::GameSurface {
public:
    WindowSurface(QWidget& window, LampShape& signalLamp, LampShape& responseLamp,
                  Timekeeping timekeeping, BoxFrame boxFrame);

    std::int32_t ReadTick() override;
    void WaitBlocking(std::int32_t ms) override;
    void SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour) override;
    void ShowMessage(std::string_view prompt, std::string_view title) override;
    void EndProgram() override;
    std::string DecimalSeparator() const override;

private:
    // Held by reference, not owned: the window and both lamps must outlive this object.
    QWidget& window_;
    LampShape& signalLamp_;
    LampShape& responseLamp_;
    Timekeeping timekeeping_;
    BoxFrame boxFrame_;
};

}  // namespace window
