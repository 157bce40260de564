#include "window/colour_names.h"

#include <array>
#include <utility>

namespace window {

namespace {

using reaction::Rgb;

// Every colour a lamp takes, at opening or from a command.
constexpr std::array<std::pair<reaction::ColorValue, const char*>, 6> Names{{
    {Rgb(0, 255, 255), "голубой"},
    {Rgb(0, 215, 255), "небесно-голубой"},
    {Rgb(255, 0, 0), "красный"},
    {Rgb(192, 0, 0), "тёмно-красный"},
    {Rgb(192, 0, 192), "тёмно-пурпурный"},
    {Rgb(255, 0, 255), "пурпурный"},
}};

}  // namespace

QString ColourName(reaction::ColorValue colour)
{
    for (const auto& [value, name] : Names) {
        if (value == colour)
            return QString::fromUtf8(name);
    }
    // A colour without a name is still told apart: by its red, green and blue.
    return QStringLiteral("RGB(%1, %2, %3)")
        .arg(colour & 0xFF)
        .arg(colour >> 8 & 0xFF)
        .arg(colour >> 16 & 0xFF);
}

}  // namespace window
