#pragma once

#include "reaction/game_surface.h"

#include <string>

namespace web {

// A colour value as CSS writes it: "rgb(192, 255, 192)".
std::string CssColour(reaction::ColorValue colour);

}  // namespace web
