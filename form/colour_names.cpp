#include "form/colour_names.h"

#include "form/form1.h"
#include "reaction/game_commands.h"

#include <array>
#include <string_view>
#include <utility>

namespace form {

namespace {

// Every colour a lamp takes, at opening or from a command.
constexpr std::array<std::pair<reaction::ColorValue, std::string_view>, 6> Names{{
    {Shape1.Opening, "голубой"},
    {reaction::SignalResetColor, "небесно-голубой"},
    {reaction::SignalOnColor, "красный"},
    {reaction::ResponseMeasuredColor, "тёмно-красный"},
    {Shape2.Opening, "тёмно-пурпурный"},
    {reaction::ResponseResetColor, "пурпурный"},
}};

std::string ColourName(reaction::ColorValue colour)
{
    for (const auto& [value, name] : Names) {
        if (value == colour)
            return std::string(name);
    }
    // A colour without a name is still told apart: by its red, green and blue.
    const reaction::RgbChannels rgb = reaction::Channels(colour);
    return "RGB(" + std::to_string(rgb.Red) + ", " + std::to_string(rgb.Green) + ", "
           + std::to_string(rgb.Blue) + ")";
}

}  // namespace

std::string DescribeFill(reaction::ColorValue fill)
{
    return "Цвет: " + ColourName(fill);
}

}  // namespace form
