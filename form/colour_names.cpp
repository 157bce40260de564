#include "form/colour_names.h"

#include <array>
#include <string_view>
#include <utility>

namespace form {

namespace {

using reaction::Rgb;

// Every colour a lamp takes, at opening or from a command.
constexpr std::array<std::pair<reaction::ColorValue, std::string_view>, 6> Names{{
    {Rgb(0, 255, 255), "голубой"},
    {Rgb(0, 215, 255), "небесно-голубой"},
    {Rgb(255, 0, 0), "красный"},
    {Rgb(192, 0, 0), "тёмно-красный"},
    {Rgb(192, 0, 192), "тёмно-пурпурный"},
    {Rgb(255, 0, 255), "пурпурный"},
}};

std::string ColourName(reaction::ColorValue colour)
{
    for (const auto& [value, name] : Names) {
        if (value == colour)
            return std::string(name);
    }
    // A colour without a name is still told apart: by its red, green and blue.
    return "RGB(" + std::to_string(colour & 0xFF) + ", " + std::to_string(colour >> 8 & 0xFF)
           + ", " + std::to_string(colour >> 16 & 0xFF) + ")";
}

}  // namespace

std::string DescribeFill(reaction::ColorValue fill)
{
    return "Цвет: " + ColourName(fill);
}

}  // namespace form
