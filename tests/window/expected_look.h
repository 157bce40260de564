#pragma once

// What the player should see, written down from the window's design rather than taken from
// its code, so the tests compare the window against it.

#include <QColor>
#include <QPoint>

namespace window::testing {

inline const QColor OpeningBackground(192, 255, 192);
inline const QColor SignalOpening(0, 255, 255);
inline const QColor ResponseOpening(192, 0, 192);
inline const QColor Red(255, 0, 0);
inline const QColor DarkRed(192, 0, 0);
inline const QColor SignalAfterReset(0, 215, 255);
inline const QColor ResponseAfterReset(255, 0, 255);

// The lamps' centres, in window coordinates.
inline const QPoint ResponseCentre(132, 216);
inline const QPoint SignalCentre(456, 216);

}  // namespace window::testing
