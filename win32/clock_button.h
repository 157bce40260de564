#pragma once

#include <windows.h>

namespace win32 {

// Whoever a clock button tells of the press that makes its click: as it is let go, before the
// button draws itself released, and once the button has handled it, click and command included.
class PressClock {
public:
    virtual void PressLetGo() = 0;
    virtual void PressHandled() = 0;

protected:
    ~PressClock() = default;
};

// Makes a push button read the clock before it draws itself released. A push button lets go
// of a press by drawing itself released, and only then reports the click: time that a
// reaction measured from the click would include. This one tells the clock as the press that
// makes a click is let go (the mouse released over it, or Space), and then goes on as every
// push button does, its look, focus and capture untouched. False where the button cannot be
// subclassed.
bool MakeClockButton(HWND button, PressClock& clock);

}  // namespace win32
