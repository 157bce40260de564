#pragma once

#include "reaction/game_surface.h"

#include <QString>

namespace window {

// The Russian name a screen reader says for a colour the lamps can show.
QString ColourName(reaction::ColorValue colour);

}  // namespace window
