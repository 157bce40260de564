#pragma once

#include "reaction/game_surface.h"

#include <string>

namespace form {

// What a screen reader says of a lamp's look, the same in every window, in UTF-8: the Russian
// name of its colour, "Цвет: голубой".
std::string DescribeFill(reaction::ColorValue fill);

}  // namespace form
