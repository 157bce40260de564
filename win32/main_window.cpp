#include "win32/main_window.h"

#include "win32/clock_button.h"
#include "win32/form_font.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <utility>

namespace win32 {

namespace {

constexpr wchar_t ClassName[] = L"ReactionGameForm1";

// A fixed tool window: a small title with a close box alone, not resizable, off the taskbar.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ExtendedStyle = WS_EX_TOOLWINDOW;

// The cancel button answers to the id the dialog manager sends for Esc; the others must keep
// clear of IDOK, which it sends for Return, as no button is the default one.
constexpr int FirstButtonId = 100;

int ButtonId(std::size_t index)
{
    return &form::Buttons[index] == &form::CancelButton ? IDCANCEL
                                                        : FirstButtonId + static_cast<int>(index);
}

RECT ToRect(form::PixelRect place)
{
    return {place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
}

void Move(HWND control, RECT place)
{
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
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

std::unique_ptr<MainWindow> MainWindow::Open(HINSTANCE instance, Timekeeping timekeeping,
                                             int showCommand)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    std::unique_ptr<MainWindow> window(new MainWindow(std::move(timekeeping)));
    // Its size and places come once its monitor, and so its density, is known.
    if (!CreateWindowExW(ExtendedStyle, ClassName, ToWide(form::Title).c_str(), Style,
                         CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance,
                         window.get()))
        return nullptr;
    ShowWindow(window->window_, showCommand);
    SetFocus(window->buttons_.front());
    return window;
}

MainWindow::MainWindow(Timekeeping timekeeping)
    : surface_(*this, std::move(timekeeping)),
      lamps_{{{&form::Shape1, form::Shape1.Opening, {}},
               {&form::Shape2, form::Shape2.Opening, {}}}},
      accessible_(lamps_),
      background_(CreateSolidBrush(form::Background)),
      labelBackground_(CreateSolidBrush(form::Label1.Background))
{
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's object rides on the window itself, from its first message to its last.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<MainWindow*>(creation->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(window_) ? 0 : -1;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            OnCommand(LOWORD(wParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        accessible_.AnnounceChanges(window_);
        return 0;
    case WM_ERASEBKGND:
        OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CTLCOLORSTATIC:
        return OnLabelColours(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORBTN:
        // The corners a button leaves undrawn show the window behind it.
        return reinterpret_cast<LRESULT>(background_.get());
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(focus_ ? focus_ : buttons_.front());
        return 0;
    case WM_GETOBJECT:
        // Zero where the object asked for is one Windows makes for every window.
        if (const LRESULT object = accessible_.Answer(window_, wParam, lParam))
            return object;
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

bool MainWindow::OnCreate(HWND window)
{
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
    // Start draws itself released before its wait, as every button does. Stop's command
    // reads the clock first, so its button has the tick read before it lets go of the press.
    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        if (form::Buttons[index].Run == reaction::StopCommand
            && !MakeClockButton(buttons_[index], surface_))
            return false;
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    LayOut(static_cast<int>(GetDpiForWindow(window)), {frame.left, frame.top});
    return true;
}

void MainWindow::OnCommand(int id)
{
    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        if (ButtonId(index) == id) {
            form::Buttons[index].Run(clock_, surface_);
            return;
        }
    }
}

void MainWindow::OnPaint()
{
    const PaintScope paint(window_);
    for (const Lamp& lamp : lamps_) {
        const RECT& place = lamp.Place;
        // The circle's diameter is the smaller side, centred; a one-pixel pen in the outline's
        // colour draws inside the bounding box, as the fill does.
        const int diameter = std::min(place.right - place.left, place.bottom - place.top);
        const int left = place.left + (place.right - place.left - diameter) / 2;
        const int top = place.top + (place.bottom - place.top - diameter) / 2;
        const Pen outline(CreatePen(PS_SOLID, 1, lamp.Design->Opening));
        const Brush fill(CreateSolidBrush(lamp.Fill));
        const Selection pen(paint.Dc(), outline.get());
        const Selection brush(paint.Dc(), fill.get());
        Ellipse(paint.Dc(), left, top, left + diameter, top + diameter);
    }
}

void MainWindow::OnEraseBackground(HDC dc) const
{
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, background_.get());
}

LRESULT MainWindow::OnLabelColours(HDC dc) const
{
    SetTextColor(dc, form::Label1.TextColour);
    SetBkColor(dc, form::Label1.Background);
    SetBkMode(dc, OPAQUE);
    return reinterpret_cast<LRESULT>(labelBackground_.get());
}

void MainWindow::OnActivate(bool active)
{
    // As a dialog does: the focus leaves with the window and comes back to the same button.
    if (!active) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window_, focus))
            focus_ = focus;
        return;
    }
    SetFocus(focus_ ? focus_ : buttons_.front());
}

void MainWindow::OnDpiChanged(int dpi, const RECT& suggested)
{
    LayOut(dpi, {suggested.left, suggested.top});
}

void MainWindow::LayOut(int dpi, POINT topLeft)
{
    labelFont_ = CreateFormFont(form::Label1.Font, dpi);
    buttonFont_ = CreateFormFont(form::ButtonFont, dpi);

    const form::PixelSize client = form::ToPixels(form::ClientArea, dpi);
    RECT frame{0, 0, client.Width, client.Height};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, ExtendedStyle, static_cast<UINT>(dpi));
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);

    // Sized to its one line of text; the top-left corner stays where it was drawn.
    SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont_.get()), FALSE);
    const RECT labelPlace = ToRect(form::ToPixels(form::Label1.Place, dpi));
    const SIZE text = TextSize(label_, labelFont_.get(), ToWide(form::Label1.Text));
    Move(label_, {labelPlace.left, labelPlace.top, labelPlace.left + text.cx,
                  labelPlace.top + text.cy});

    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        SendMessageW(buttons_[index], WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()),
                     FALSE);
        Move(buttons_[index], ToRect(form::ToPixels(form::Buttons[index].Place, dpi)));
    }
    for (Lamp& lamp : lamps_)
        lamp.Place = ToRect(form::ToPixels(lamp.Design->Place, dpi));
    // The controls too, each all of it: a control moved or resized redraws only what it newly
    // covers, and its new font was set without a redraw, so that the label would keep its old
    // text where the new one does not reach.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::SetLampFill(reaction::Lamp lamp, reaction::ColorValue colour)
{
    Lamp& shown = LampOf(lamp);
    shown.Fill = colour;
    // Drawn at the next repaint, never inside the running command.
    InvalidateRect(window_, &shown.Place, FALSE);
}

MainWindow::Lamp& MainWindow::LampOf(reaction::Lamp lamp)
{
    return *std::find_if(lamps_.begin(), lamps_.end(),
                         [lamp](const Lamp& shown) { return shown.Design->Lamp == lamp; });
}

int RunMessageLoop(HWND window)
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace win32
