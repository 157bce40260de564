// The hook density_probe sets on the game's thread, a DLL the system loads into the game's
// process for it: there it does what only that process can, send a message whose parameter
// points into the process, and read the fonts its controls hold, whose handles mean nothing in
// another. It serves the probe's requests (density_request.h) and passes every other message on.
#include "tests/win32/child_windows.h"
#include "tests/win32/density_request.h"

#include <windows.h>

#include <set>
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

// "HEIGHT WEIGHT CHARSET TEXT" of the font a child holds, HEIGHT as the font was asked for:
// negative for the height of its characters in pixels; "none TEXT" where the handle it holds
// is no font object, none or one deleted.
std::wstring FontOf(HWND child)
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    LOGFONTW design{};
    if (!font || GetObjectType(font) != OBJ_FONT
        || GetObjectW(font, sizeof(design), &design) != sizeof(design))
        return L"none " + TextOf(child);
    return std::to_wstring(design.lfHeight) + L" " + std::to_wstring(design.lfWeight) + L" "
           + std::to_wstring(design.lfCharSet) + L" " + TextOf(child);
}

// "font ..." for each child.
std::wstring FontLines(HWND window)
{
    std::wstring lines;
    for (HWND child : ChildrenOf(window))
        lines += L"font " + FontOf(child) + L"\n";
    return lines;
}

// Every font a child held at any message its window took while it answered WM_DPICHANGED,
// each once: the window moves and resizes itself and its controls in between, and whatever
// paints there draws with what the controls hold at that moment.
class FontsWhileChanging {
public:
    explicit FontsWhileChanging(HWND window)
        : window_(window),
          procedure_(reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
              window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch))))
    {
        watching_ = this;
    }
    ~FontsWhileChanging()
    {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_));
        watching_ = nullptr;
    }
    FontsWhileChanging(const FontsWhileChanging&) = delete;
    FontsWhileChanging& operator=(const FontsWhileChanging&) = delete;

    // "held_while_changing ..." for each font seen.
    std::wstring Lines() const
    {
        std::wstring lines;
        for (const std::wstring& font : seen_)
            lines += L"held_while_changing " + font + L"\n";
        return lines;
    }

private:
    static LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        for (HWND child : ChildrenOf(window))
            watching_->seen_.insert(FontOf(child));
        return CallWindowProcW(watching_->procedure_, window, message, wParam, lParam);
    }

    // The hook serves one request at a time, on the game's one thread.
    static inline FontsWhileChanging* watching_ = nullptr;
    HWND window_;
    WNDPROC procedure_;
    std::set<std::wstring> seen_;
};

void Serve(HWND window, const density::Request& request)
{
    switch (request.What) {
    case density::Verb::ChangeDensity: {
        RECT suggested = request.Suggested;
        std::wstring held;
        {
            const FontsWhileChanging fonts(window);
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(request.Dpi, request.Dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            held = fonts.Lines();
        }
        Answer(request, window, held + L"dpi_changed " + std::to_wstring(request.Dpi) + L"\n");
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
