// The form's floor under Wine: a window of the Windows API with the game's form, its label
// and four buttons in Common Controls 6 under the game's manifest, at their places, in their
// fonts and colours, that paints its background and nothing more: the least a window with
// this form costs. It draws no lamps and runs no command; beside it the game is held to what
// its own code adds, where beside the bare window it also pays for the controls.
#include "form/form1.h"
#include "win32/form_font.h"
#include "win32/gdi_objects.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr wchar_t ClassName[] = L"ReactionBenchFormFloor";

// The game's frame and fonts, so that Wine draws and loads for both what it does for one.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ExtendedStyle = WS_EX_TOOLWINDOW;

struct Form {
    win32::Brush background{CreateSolidBrush(form::Background)};
    win32::Brush labelBackground{CreateSolidBrush(form::Label1.Background)};
    win32::Font labelFont, buttonFont;
};

HWND CreateControl(HWND window, const wchar_t* kind, std::string_view text, DWORD style,
                   form::PixelRect place, HFONT font)
{
    const HWND control = CreateWindowExW(
        0, kind, win32::ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.Left,
        place.Top, place.Width, place.Height, window, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// The label, sized to its one line of text, and the buttons, in tab order.
void CreateControls(HWND window, Form& look)
{
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    look.labelFont = win32::CreateFormFont(form::Label1.Font, dpi);
    look.buttonFont = win32::CreateFormFont(form::ButtonFont, dpi);
    const std::wstring text = win32::ToWide(form::Label1.Text);
    SIZE size{};
    {
        const win32::WindowDc dc(window);
        const win32::Selection selected(dc.Dc(), look.labelFont.get());
        GetTextExtentPoint32W(dc.Dc(), text.data(), static_cast<int>(text.size()), &size);
    }
    form::PixelRect label = form::ToPixels(form::Label1.Place, dpi);
    label.Width = size.cx;
    label.Height = size.cy;
    CreateControl(window, L"STATIC", form::Label1.Text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, label,
                  look.labelFont.get());
    for (const form::ButtonDesign& button : form::Buttons)
        CreateControl(window, L"BUTTON", button.Text, WS_TABSTOP | BS_PUSHBUTTON,
                      form::ToPixels(button.Place, dpi), look.buttonFont.get());
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* look = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_CREATE:
        CreateControls(window, *look);
        return 0;
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, form::Label1.TextColour);
        SetBkColor(dc, form::Label1.Background);
        return reinterpret_cast<LRESULT>(look->labelBackground.get());
    }
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(look->background.get());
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
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Form look;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = look.background.get();
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    const UINT dpi = GetDpiForSystem();
    const form::PixelSize client = form::ToPixels(form::ClientArea, static_cast<int>(dpi));
    RECT frame{0, 0, client.Width, client.Height};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, ExtendedStyle, dpi);
    const HWND window = CreateWindowExW(ExtendedStyle, ClassName, L"Form floor", Style,
                                        CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, nullptr, instance,
                                        &look);
    if (window == nullptr)
        return 1;
    ShowWindow(window, showCommand);
    SetFocus(GetNextDlgTabItem(window, nullptr, FALSE));
    return win32::RunMessageLoop(window);
}
