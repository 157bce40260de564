// The game's window as it ships, with a clock that logs each reading and a watch on each
// button's pushed state, one line each on standard output, for a test of the order in which a
// press reads the clock and the button lets go of it:
//
//   tick VALUE                     a reading of the clock through the window's timekeeping
//   state TEXT pushed|released TICK   the button that says TEXT set so (BM_SETSTATE: where a
//                                  push button draws itself, or asks to be drawn), with the
//                                  clock's value then, read beside the window's
//
// Stop's letting go takes SlowReleaseMs, a stand-in for a slow drawing: a tick read after it
// shows that much later, far more than a click lasts.
#include "win32/main_window.h"
#include "win32/system_timekeeping.h"
#include "win32/wide_text.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr DWORD SlowReleaseMs = 2000;
constexpr std::wstring_view SlowButton = L"Стоп";
constexpr UINT_PTR WatchId = 1;

void Print(const std::string& line)
{
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::wstring TextOf(HWND control)
{
    wchar_t text[64];
    const int length = GetWindowTextW(control, text, static_cast<int>(std::size(text)));
    return {text, static_cast<std::size_t>(length > 0 ? length : 0)};
}

bool IsPushed(HWND button)
{
    return (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

// Put on each button after the window's own subclass, so that it sees each message first.
LRESULT CALLBACK WatchState(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR /*id*/, DWORD_PTR data)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(button, WatchState, WatchId);
    if (message == BM_SETSTATE && (wParam != 0) != IsPushed(button)) {
        const auto& clock = *reinterpret_cast<const win32::Timekeeping*>(data);
        const std::wstring text = TextOf(button);
        Print("state " + win32::ToUtf8(text) + (wParam != 0 ? " pushed " : " released ")
              + std::to_string(clock.ReadTick()));
        if (wParam == 0 && text == SlowButton)
            Sleep(SlowReleaseMs);
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand)
{
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const win32::Timekeeping system = win32::SystemTimekeeping();
    win32::Timekeeping logged{[&system] {
                                  const std::int32_t tick = system.ReadTick();
                                  Print("tick " + std::to_string(tick));
                                  return tick;
                              },
                              system.WaitBlocking};
    const auto window = win32::MainWindow::Open(instance, std::move(logged), showCommand);
    if (!window)
        return 1;
    for (HWND button = FindWindowExW(window->WindowHandle(), nullptr, L"Button", nullptr); button;
         button = FindWindowExW(window->WindowHandle(), button, L"Button", nullptr))
        SetWindowSubclass(button, WatchState, WatchId, reinterpret_cast<DWORD_PTR>(&system));
    return win32::RunMessageLoop(window->WindowHandle());
}
