#include "win32/form_controls.h"

#include "win32/form_font.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace win32 {

namespace {

// The cancel button answers to the id the dialog manager sends for Esc; the others must keep
// clear of IDOK, which it sends for Return, as no button is the default one.
constexpr int FirstButtonId = 100;

int ButtonId(std::size_t index)
{
    return &form::Buttons[index] == &form::CancelButton ? IDCANCEL
                                                        : FirstButtonId + static_cast<int>(index);
}

void Move(HWND control, RECT place)
{
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void GiveFont(HWND control, const Font& font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
}

// The label's size is that of its text on one line, in its font.
SIZE TextSize(HWND control, HFONT font, std::wstring_view text)
{
    const WindowDc dc(control);
    const Selection selected(dc.Dc(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.Dc(), text.data(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace

RECT ToRect(form::PixelRect place)
{
    return {place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
}

FormControls::FormControls()
    : background_(CreateSolidBrush(form::Background)),
      labelBackground_(CreateSolidBrush(form::Label1.Background))
{
}

bool FormControls::Create(HWND window)
{
    window_ = window;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    label_ = CreateWindowExW(0, L"STATIC", ToWide(form::Label1.Text).c_str(),
                             WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0, 0,
                             window, nullptr, instance, nullptr);
    // Created in tab order: the dialog manager's Tab follows the order of the children.
    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        buttons_[index] = CreateWindowExW(
            0, L"BUTTON", ToWide(form::Buttons[index].Text).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ButtonId(index))), instance, nullptr);
    }
    if (!label_ || std::find(buttons_.begin(), buttons_.end(), nullptr) != buttons_.end())
        return false;
    RECT frame{};
    GetWindowRect(window, &frame);
    LayOut(static_cast<int>(GetDpiForWindow(window)), {frame.left, frame.top});
    return true;
}

void FormControls::LayOut(int dpi, POINT topLeft)
{
    // The controls take their new fonts before the old ones go: a control keeps drawing with
    // the font it was last given, so that one must live until it holds another.
    Font labelFont = CreateFormFont(form::Label1.Font, dpi);
    Font buttonFont = CreateFormFont(form::ButtonFont, dpi);
    GiveFont(label_, labelFont);
    for (HWND button : buttons_)
        GiveFont(button, buttonFont);
    labelFont_ = std::move(labelFont);
    buttonFont_ = std::move(buttonFont);

    const form::PixelSize client = form::ToPixels(form::ClientArea, dpi);
    RECT frame{0, 0, client.Width, client.Height};
    AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, FormExtendedStyle, static_cast<UINT>(dpi));
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);

    // Sized to its one line of text; the top-left corner stays where it was drawn.
    const RECT labelPlace = ToRect(form::ToPixels(form::Label1.Place, dpi));
    const SIZE text = TextSize(label_, labelFont_.get(), ToWide(form::Label1.Text));
    Move(label_, {labelPlace.left, labelPlace.top, labelPlace.left + text.cx,
                  labelPlace.top + text.cy});
    for (std::size_t index = 0; index < form::Buttons.size(); ++index)
        Move(buttons_[index], ToRect(form::ToPixels(form::Buttons[index].Place, dpi)));
    // The controls too, each all of it: a control moved or resized redraws only what it newly
    // covers, and its new font was set without a redraw, so that the label would keep its old
    // text where the new one does not reach.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::optional<LRESULT> FormControls::AnswerColours(UINT message, WPARAM wParam) const
{
    const auto dc = reinterpret_cast<HDC>(wParam);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(dc, &client, background_.get());
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        SetTextColor(dc, form::Label1.TextColour);
        SetBkColor(dc, form::Label1.Background);
        SetBkMode(dc, OPAQUE);
        return reinterpret_cast<LRESULT>(labelBackground_.get());
    case WM_CTLCOLORBTN:
        // The corners a button leaves undrawn show the window behind it.
        return reinterpret_cast<LRESULT>(background_.get());
    default:
        return std::nullopt;
    }
}

std::optional<std::size_t> FormControls::ButtonOfId(int id) const
{
    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        if (ButtonId(index) == id)
            return index;
    }
    return std::nullopt;
}

}  // namespace win32
