// The hook density_probe sets on the game's thread, a DLL the system loads into the game's
// process for it: there it does what only that process can, send a message whose parameter
// points into the process, and read the fonts its controls hold, whose handles mean nothing in
// another. It serves the probe's requests (density_request.h) and passes every other message on.
#include "tests/win32/child_windows.h"
#include "tests/win32/density_request.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

void Answer(const density::Request& request, HWND window, const std::wstring& lines)
{
    COPYDATASTRUCT copy{};
    copy.dwData = density::AnswerTag;
    copy.cbData = static_cast<DWORD>(lines.size() * sizeof(wchar_t));
    copy.lpData = const_cast<wchar_t*>(lines.data());
    SendMessageTimeoutW(request.AnswerWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                        reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 5000, nullptr);
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// "font HEIGHT WEIGHT CHARSET TEXT" for each child, HEIGHT as the font was asked for: negative
// for the height of its characters in pixels.
std::wstring FontLines(HWND window)
{
    std::wstring lines;
    for (HWND child : ChildrenOf(window)) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        LOGFONTW design{};
        if (!font || GetObjectW(font, sizeof(design), &design) != sizeof(design)) {
            lines += L"font none " + TextOf(child) + L"\n";
            continue;
        }
        lines += L"font " + std::to_wstring(design.lfHeight) + L" "
                 + std::to_wstring(design.lfWeight) + L" " + std::to_wstring(design.lfCharSet)
                 + L" " + TextOf(child) + L"\n";
    }
    return lines;
}

void Serve(HWND window, const density::Request& request)
{
    switch (request.What) {
    case density::Verb::ChangeDensity: {
        RECT suggested = request.Suggested;
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(request.Dpi, request.Dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        Answer(request, window, L"dpi_changed " + std::to_wstring(request.Dpi) + L"\n");
        return;
    }
    case density::Verb::ReportFonts:
        Answer(request, window, FontLines(window));
        return;
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK DensityHook(int code, WPARAM wParam,
                                                             LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    // Registered messages, the request's kind, take the numbers from 0xC000 on.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message >= 0xC000
        && message->message == RegisterWindowMessageW(density::RequestMessage)) {
        const density::Request request = density::Unpack(message->wParam, message->lParam);
        message->message = WM_NULL;
        Serve(message->hwnd, request);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
