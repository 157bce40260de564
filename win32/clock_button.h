#pragma once

#include "win32/window_surface.h"

#include <windows.h>

namespace win32 {

// Makes a push button read the clock before it draws itself released. A push button lets go
// of a press by drawing itself released, and only then reports the click: time that a
// reaction measured from the click would include. This one has the surface read the tick as
// the press that makes a click is let go (the mouse released over it, or Space), and then
// goes on as every push button does, its look, focus and capture untouched; the command the
// click runs takes that tick as its reading. False where the button cannot be subclassed.
bool MakeClockButton(HWND button, WindowSurface& surface);

}  // namespace win32
