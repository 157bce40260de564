/*
 * Plays the game's screen and clock for tests: a test queues tick readings, runs a command against
 * this object, then compares the log of what the command did.
 */
#pragma once

#include "reaction/game_surface.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace reaction::testing {

// Records every call as one readable line, so a test states the exact order it expects.
class FakeSurface final : public GameSurface {
public:
    std::vector<std::string> Calls;
    std::deque<std::int32_t> Ticks;  // handed out by ReadTick, front first
    std::string Separator = ",";

    std::int32_t ReadTick() override
    {
        // With no ticks left the reading is 0 and is still logged; front() or pop_front() on an
        // empty deque would be undefined behaviour.
        const std::int32_t tick = Ticks.empty() ? 0 : Ticks.front();
        if (!Ticks.empty())
            Ticks.pop_front();
        Calls.push_back("ReadTick " + std::to_string(tick));
        return tick;
    }

    void WaitBlocking(std::int32_t ms) override { Calls.push_back("Wait " + std::to_string(ms)); }

    void SetLampColor(Lamp lamp, ColorValue colour) override
    {
        Calls.push_back(std::string(lamp == Lamp::SignalLamp ? "Signal " : "Response ")
                        + ColorName(colour));
    }

    void ShowMessage(std::string_view prompt, std::string_view title) override
    {
        Calls.push_back("Message " + std::string(prompt) + " | " + std::string(title));
    }

    void EndProgram() override { Calls.push_back("End"); }

    // Adds no line to Calls, so a test's expected list must not mention it.
    std::string DecimalSeparator() const override { return Separator; }

    // Tests compare this text exactly, so it has no spaces: full red alone gives "(255,0,0)".
    static std::string ColorName(ColorValue colour)
    {
        const RgbChannels rgb = Channels(colour);
        return "(" + std::to_string(rgb.Red) + "," + std::to_string(rgb.Green) + ","
               + std::to_string(rgb.Blue) + ")";
    }
};

}  // namespace reaction::testing
