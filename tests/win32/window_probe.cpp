// Reports what Windows itself knows of the game's window, one fact a line, for a test that
// drives the window from outside: run in the same Wine prefix while the game runs. Places are
// in physical pixels, the window's own, whatever the density.
//
//   client WIDTH HEIGHT         the client area of the top-level window titled Form1
//   origin X Y                  its top-left corner on the screen
//   dpi DPI                     the density the window is laid out for
//   title_bar X Y WIDTH HEIGHT  the caption on the screen
//   title_buttons NAME...       the caption's buttons that show
//   captions SMALL NORMAL       the system's small and normal caption heights at that density
//   style NAME...               the style bits set, of those a fixed tool window is judged by
//   control CLASS LEFT TOP WIDTH HEIGHT tabstop|- TEXT   each child, in the client area
//   focus TEXT                  the control with the keyboard focus, or "focus none"
//   box TITLE                   a message box the window owns, if one is open
//   box_control CLASS ID X Y WIDTH HEIGHT TEXT           its children, on the screen
//
// With "box", reports instead a message box of any program's window (the setup's, say) in the
// same two kinds of line, and exits 1 if none is open.
//
// With "hit-test", asks the window instead what each point of its caption's middle row is:
//
//   hit NAME FROM TO Y          a run of points the window gives one answer for, on the screen
//
// Exits 1 if no such window exists, 2 if it did not answer.
#include "tests/win32/child_windows.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Print(std::string_view line)
{
    const std::string text = std::string(line) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::string TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return win32::ToUtf8({text.data(), static_cast<std::size_t>(length > 0 ? length : 0)});
}

std::string ClassOf(HWND window)
{
    wchar_t name[256];
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return win32::ToUtf8({name, static_cast<std::size_t>(length > 0 ? length : 0)});
}

std::string Place(const RECT& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
           + std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

// The bits that tell a fixed tool window, off the taskbar, from a resizable, minimisable one.
struct StyleBit {
    const char* Name;
    LONG_PTR Bit;
    int Index;
};
constexpr StyleBit StyleBits[] = {
    {"caption", WS_CAPTION, GWL_STYLE},         {"sysmenu", WS_SYSMENU, GWL_STYLE},
    {"minimizebox", WS_MINIMIZEBOX, GWL_STYLE}, {"maximizebox", WS_MAXIMIZEBOX, GWL_STYLE},
    {"thickframe", WS_THICKFRAME, GWL_STYLE},   {"toolwindow", WS_EX_TOOLWINDOW, GWL_EXSTYLE},
    {"appwindow", WS_EX_APPWINDOW, GWL_EXSTYLE},
};

// In the order TITLEBARINFO keeps their states, after the title bar's own and a reserved one.
constexpr const char* TitleButtons[] = {"minimize", "maximize", "help", "close"};

void ReportTitleBar(HWND window)
{
    TITLEBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetTitleBarInfo(window, &bar);
    Print("title_bar " + Place(bar.rcTitleBar));
    std::string buttons = "title_buttons";
    for (std::size_t index = 0; index < std::size(TitleButtons); ++index) {
        if (!(bar.rgstate[index + 2] & STATE_SYSTEM_INVISIBLE))
            buttons += std::string(" ") + TitleButtons[index];
    }
    Print(buttons);
    const UINT dpi = GetDpiForWindow(window);
    Print("captions " + std::to_string(GetSystemMetricsForDpi(SM_CYSMCAPTION, dpi)) + " "
          + std::to_string(GetSystemMetricsForDpi(SM_CYCAPTION, dpi)));
}

void ReportWindow(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    Print("client " + std::to_string(client.right) + " " + std::to_string(client.bottom));
    POINT origin{};
    ClientToScreen(window, &origin);
    Print("origin " + std::to_string(origin.x) + " " + std::to_string(origin.y));
    Print("dpi " + std::to_string(GetDpiForWindow(window)));

    std::string style = "style";
    for (const StyleBit& bit : StyleBits) {
        if ((GetWindowLongPtrW(window, bit.Index) & bit.Bit) == bit.Bit)
            style += std::string(" ") + bit.Name;
    }
    Print(style);
    ReportTitleBar(window);

    for (HWND child : ChildrenOf(window)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        const bool tabStop = (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0;
        Print("control " + ClassOf(child) + " " + Place(place) + (tabStop ? " tabstop " : " - ")
              + TextOf(child));
    }

    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    Print(thread.hwndFocus ? "focus " + TextOf(thread.hwndFocus) : "focus none");
}

struct BoxSearch {
    HWND Owner;
    HWND Box;
};

// The dialog manager's class: a message box is one. Without OWNER, the box of any window: a
// dialog that a window owns, where a program's own main dialog has no owner.
HWND BoxOwnedBy(HWND owner)
{
    BoxSearch search{owner, nullptr};
    EnumWindows(
        [](HWND window, LPARAM found) {
            auto* search = reinterpret_cast<BoxSearch*>(found);
            const HWND owner = GetWindow(window, GW_OWNER);
            if ((search->Owner ? owner == search->Owner : owner != nullptr)
                && IsWindowVisible(window) && ClassOf(window) == "#32770") {
                search->Box = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Box;
}

void ReportBox(HWND box)
{
    Print("box " + TextOf(box));
    for (HWND child : ChildrenOf(box)) {
        RECT place{};
        GetWindowRect(child, &place);
        Print("box_control " + ClassOf(child) + " " + std::to_string(GetDlgCtrlID(child)) + " "
              + Place(place) + " " + TextOf(child));
    }
}

struct HitName {
    LRESULT Code;
    const char* Name;
};
constexpr HitName HitNames[] = {
    {HTCAPTION, "caption"},   {HTCLOSE, "close"}, {HTMINBUTTON, "minimize"},
    {HTMAXBUTTON, "maximize"}, {HTHELP, "help"},   {HTSYSMENU, "system-menu"},
    {HTBORDER, "border"},     {HTNOWHERE, "nowhere"},
};

std::string HitName(LRESULT code)
{
    for (const auto& [known, name] : HitNames) {
        if (known == code)
            return name;
    }
    return std::to_string(code);
}

// The window's own answer to WM_NCHITTEST, so that a click goes where the window takes it.
bool ReportHitTest(HWND window)
{
    TITLEBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetTitleBarInfo(window, &bar);
    const LONG y = (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2;
    std::string run;
    LONG from = bar.rcTitleBar.left;
    const auto printRun = [&](LONG to) {
        Print("hit " + run + " " + std::to_string(from) + " " + std::to_string(to) + " "
              + std::to_string(y));
    };
    for (LONG x = bar.rcTitleBar.left; x < bar.rcTitleBar.right; ++x) {
        DWORD_PTR code = 0;
        if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000,
                                 &code))
            return false;
        const std::string name = HitName(static_cast<LRESULT>(code));
        if (x > from && name != run) {
            printRun(x - 1);
            from = x;
        }
        run = name;
    }
    if (!run.empty())
        printRun(bar.rcTitleBar.right - 1);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Aware of each monitor's density, as the game is: Windows then reports the game's own
    // pixels, not ones scaled for a program that knows of none.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc > 1 && std::string_view(argv[1]) == "box") {
        const HWND box = BoxOwnedBy(nullptr);
        if (!box)
            return 1;
        ReportBox(box);
        return 0;
    }
    const HWND window = FindWindowW(nullptr, L"Form1");
    if (!window)
        return 1;
    if (argc > 1 && std::string_view(argv[1]) == "hit-test")
        return ReportHitTest(window) ? 0 : 2;
    ReportWindow(window);
    if (const HWND box = BoxOwnedBy(window))
        ReportBox(box);
    return 0;
}
