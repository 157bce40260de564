#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reaction {

using ColorValue = std::uint32_t;  // 0x00BBGGRR: red in the low byte

constexpr ColorValue Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return ColorValue{red} | ColorValue{green} << 8 | ColorValue{blue} << 16;
}

struct RgbChannels {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
};

// The inverse of Rgb, where every reader of a colour value's bytes takes them apart.
constexpr RgbChannels Channels(ColorValue colour)
{
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
            static_cast<std::uint8_t>(colour >> 16 & 0xFF)};
}

enum class Lamp {
    SignalLamp,    // the right-hand circle, lit when a measurement starts
    ResponseLamp,  // the left-hand circle, darkened when a time has been reported
};

// Everything the commands need from the window and the system.
class GameSurface {
public:
    virtual ~GameSurface() = default;

    virtual std::int32_t ReadTick() = 0;
    // Holds the event thread; input made meanwhile is handled afterwards, in order.
    virtual void WaitBlocking(std::int32_t ms) = 0;
    // Takes effect at the next repaint, not inside the running command.
    virtual void SetLampColor(Lamp lamp, ColorValue colour) = 0;
    // Modal; returns once the user has dismissed the box.
    virtual void ShowMessage(std::string_view prompt, std::string_view title) = 0;
    virtual void EndProgram() = 0;
    // From the user's locale: "," under Russian.
    virtual std::string DecimalSeparator() const = 0;
};

}  // namespace reaction
