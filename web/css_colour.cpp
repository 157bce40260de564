/*
 * Splits a colour value into its channels and writes them as decimal CSS rgb() text.
 */
#include "web/css_colour.h"

namespace web {

std::string CssColour(reaction::ColorValue colour)
{
    const reaction::RgbChannels rgb = reaction::Channels(colour);
    return "rgb(" + std::to_string(rgb.Red) + ", " + std::to_string(rgb.Green) + ", "
           + std::to_string(rgb.Blue) + ")";
}

}  // namespace web
