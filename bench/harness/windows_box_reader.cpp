// Run in the game's Wine prefix beside it, it logs the text of each message box: the harness
// reads the result the player reads, from the program as it ships, with nothing added to it.
// Windows tells a program of the focus moving in any other through a WinEvent hook out of
// context; Wine sends no event when a window is shown, but the box's button takes the focus
// once the box is up with its text, and the box stays up until the harness has read the line.
#include "bench/harness/probe.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <iterator>
#include <string_view>

namespace {

// The id Windows gives a message box's text.
constexpr int BoxTextId = 0xFFFF;
constexpr std::wstring_view DialogClass = L"#32770";

// Each focus moving within one box is reported; its text is logged once.
HWND logged = nullptr;

void CALLBACK OnFocus(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG /*object*/,
                      LONG /*child*/, DWORD /*thread*/, DWORD /*time*/)
{
    const HWND box = GetAncestor(window, GA_ROOT);
    wchar_t name[64];
    const int length = box != nullptr ? GetClassNameW(box, name, std::size(name)) : 0;
    if (box == logged || std::wstring_view(name, length > 0 ? length : 0) != DialogClass)
        return;
    logged = box;
    wchar_t text[256];
    const UINT textLength = GetDlgItemTextW(box, BoxTextId, text, std::size(text));
    bench::Probe("box_text", 0, win32::ToUtf8({text, textLength}));
}

}  // namespace

int main()
{
    // The desktop first: Wine starts its desktop process from the first program that asks for
    // it, and it then lasts as long as this one, not as long as the first program measured.
    GetDesktopWindow();
    if (SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus, 0, 0,
                        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)
        == nullptr)
        return 1;
    bench::Probe("box_reader_ready");
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
