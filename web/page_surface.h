#pragma once

#include "reaction/game_surface.h"
#include "reaction/timekeeping.h"

namespace web {

// The game's view of the page: its lamps, its box, its end.
class PageSurface final : public reaction::GameSurface {
public:
    explicit PageSurface(reaction::Timekeeping timekeeping);

    std::int32_t ReadTick() override;
    void WaitBlocking(std::int32_t ms) override;
    void SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour) override;
    void ShowMessage(std::string_view prompt, std::string_view title) override;
    void EndProgram() override;
    std::string DecimalSeparator() const override;

private:
    reaction::Timekeeping timekeeping_;
};

}  // namespace web
