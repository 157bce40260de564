// The form's floor under Wine: a window of the Windows API with the game's form, made by the
// game's own code for it (its label and four buttons in Common Controls 6 under the game's
// manifest, at their places, in their fonts and colours, laid out again on a density change),
// that draws no lamps and runs no command: the least a window with this form costs. Beside it
// the game is held to what its own code adds, where beside the bare window it also pays for
// the controls.
#include "form/form1.h"
#include "win32/form_controls.h"
#include "win32/main_window.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>

namespace {

constexpr wchar_t ClassName[] = L"ReactionBenchFormFloor";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* controls = reinterpret_cast<win32::FormControls*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!controls)
        return DefWindowProcW(window, message, wParam, lParam);
    if (const std::optional<LRESULT> colours = controls->AnswerColours(message, wParam))
        return *colours;
    switch (message) {
    case WM_CREATE:
        return controls->Create(window) ? 0 : -1;
    case WM_DPICHANGED: {
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        controls->LayOut(HIWORD(wParam), {suggested.left, suggested.top});
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand)
{
    const INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&commonControls);

    win32::FormControls controls;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    const HWND window = CreateWindowExW(win32::FormExtendedStyle, ClassName, L"Form floor",
                                        win32::FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                                        nullptr, nullptr, instance, &controls);
    if (window == nullptr)
        return 1;
    ShowWindow(window, showCommand);
    SetFocus(controls.Buttons().front());
    return win32::RunMessageLoop(window);
}
