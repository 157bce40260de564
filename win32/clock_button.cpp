#include "win32/clock_button.h"

#include <commctrl.h>
#include <windowsx.h>

namespace win32 {

namespace {

// The one subclass this file puts on a button.
constexpr UINT_PTR SubclassId = 1;

// A release the button takes for a click: of the mouse over it, or of Space, while it shows
// pushed, which it does only while it holds a press of its own (with the capture). The message
// is looked at first, as the state is asked for by a message that comes through here too.
bool ReleasesClick(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LBUTTONUP && !(message == WM_KEYUP && wParam == VK_SPACE))
        return false;
    if (!(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED))
        return false;
    if (message == WM_KEYUP)
        return true;
    RECT client{};
    GetClientRect(button, &client);
    return PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

LRESULT CALLBACK Procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                           UINT_PTR /*id*/, DWORD_PTR data)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(button, Procedure, SubclassId);
    if (!ReleasesClick(button, message, wParam, lParam))
        return DefSubclassProc(button, message, wParam, lParam);
    // Told now, before the button draws itself released and reports the click.
    auto& clock = *reinterpret_cast<PressClock*>(data);
    clock.PressLetGo();
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    clock.PressHandled();
    return result;
}

}  // namespace

bool MakeClockButton(HWND button, PressClock& clock)
{
    return SetWindowSubclass(button, Procedure, SubclassId, reinterpret_cast<DWORD_PTR>(&clock))
           != FALSE;
}

}  // namespace win32
