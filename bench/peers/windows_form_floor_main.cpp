// The form's floor under Wine: a window of the Windows API with the game's form, made by the
// game's own code for it (its label and four buttons in Common Controls 6 under the game's
// manifest, at their places, in their fonts and colours, laid out again on a density change),
// that draws no lamps and runs no command: the least a window with this form costs. Beside it
// the game is held to what its own code adds, where beside the bare window it also pays for
// the controls.
//
// Its Stop is the game's, subclassed the same way (win32/clock_button): the tick is read, and
// logged as the game's probed clock logs it, as the press is let go, in the game's message
// loop. So Stop's click to the tick is timed on both through the same child control, the
// dialog manager and the subclass, and the game is held to what it does beyond them.
#include "bench/harness/probe.h"
#include "form/form1.h"
#include "win32/clock_button.h"
#include "win32/form_controls.h"
#include "win32/main_window.h"
#include "win32/system_timekeeping.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>

namespace {

constexpr wchar_t ClassName[] = L"ReactionBenchFormFloor";

class StopTick final : public win32::PressClock {
public:
    void PressLetGo() override { bench::Probe("tick", timekeeping_.ReadTick()); }
    void PressHandled() override {}

private:
    const win32::Timekeeping timekeeping_ = win32::SystemTimekeeping();
};

struct Floor {
    win32::FormControls controls;
    StopTick stop;
};

bool Create(HWND window, Floor& floor)
{
    if (!floor.controls.Create(window))
        return false;
    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        if (form::Buttons[index].ReadsClockFirst
            && !win32::MakeClockButton(floor.controls.Buttons()[index], floor.stop))
            return false;
    }
    return true;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* floor = reinterpret_cast<Floor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!floor)
        return DefWindowProcW(window, message, wParam, lParam);
    if (const std::optional<LRESULT> colours = floor->controls.AnswerColours(message, wParam))
        return *colours;
    switch (message) {
    case WM_CREATE:
        return Create(window, *floor) ? 0 : -1;
    case WM_DPICHANGED: {
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        floor->controls.LayOut(HIWORD(wParam), {suggested.left, suggested.top});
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

    Floor floor;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    const HWND window = CreateWindowExW(win32::FormExtendedStyle, ClassName, L"Form floor",
                                        win32::FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                                        nullptr, nullptr, instance, &floor);
    if (window == nullptr)
        return 1;
    ShowWindow(window, showCommand);
    SetFocus(floor.controls.Buttons().front());
    return win32::RunMessageLoop(window);
}
