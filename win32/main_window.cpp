/*
 * Registers and creates the form's window, paints its two lamps and turns its messages into calls
 * on the game. Messages enter through Procedure, which finds the MainWindow object in the window's
 * user data and passes them to Handle. A button press runs its form command on clock_ and
 * surface_; a lamp colour set by that command comes back through SetLampFill, which stores it and
 * leaves the drawing to a later WM_PAINT.
 */
#include "win32/main_window.h"

#include "win32/clock_button.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace win32 {

namespace {

constexpr wchar_t ClassName[] = L"ReactionGameForm1";

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Open(HINSTANCE instance, Timekeeping timekeeping,
                                             int showCommand)
{
    // hbrBackground stays null, because the form's background comes from controls_.AnswerColours.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    // The object exists before its window: its address travels as the creation parameter, and
    // Procedure needs it while CreateWindowExW is still running.
    std::unique_ptr<MainWindow> window(new MainWindow(std::move(timekeeping)));
    // Its size and places come once its monitor, and so its density, is known.
    if (!CreateWindowExW(FormExtendedStyle, ClassName, ToWide(form::Title).c_str(), FormStyle,
                         CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance,
                         window.get()))
        return nullptr;
    ShowWindow(window->window_, showCommand);
    SetFocus(window->controls_.Buttons().front());
    return window;
}

// The lamps start in their opening colour with empty places, which OnCreate fills in. accessible_
// is given lamps_, so lamps_ must stay declared before it.
MainWindow::MainWindow(Timekeeping timekeeping)
    : surface_(*this, std::move(timekeeping)),
      lamps_{{{&form::Shape1, form::Shape1.Opening, {}},
               {&form::Shape2, form::Shape2.Opening, {}}}},
      accessible_(lamps_)
{
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's object rides on the window itself, from its first message to its last.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<MainWindow*>(creation->lpCreateParams);
        // Set here because OnCreate uses window_ before CreateWindowExW has returned it.
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // WM_GETMINMAXINFO can arrive before WM_NCCREATE, while the user data is still zero.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> colours = controls_.AnswerColours(message, wParam))
        return *colours;
    switch (message) {
    case WM_CREATE:
        // On -1 Windows destroys the window and CreateWindowExW returns null, so Open returns
        // nullptr.
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        // Esc passes this test too: IsDialogMessageW sends IDCANCEL with a zero high word, and
        // BN_CLICKED is 0.
        if (HIWORD(wParam) == BN_CLICKED)
            OnCommand(LOWORD(wParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        // OnPaint has already called EndPaint when the changes are announced.
        accessible_.AnnounceChanges(window_);
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(focus_ ? focus_ : controls_.Buttons().front());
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

bool MainWindow::OnCreate()
{
    PlaceLamps(static_cast<int>(GetDpiForWindow(window_)));
    if (!controls_.Create(window_))
        return false;
    for (std::size_t index = 0; index < form::Buttons.size(); ++index) {
        if (form::Buttons[index].ReadsClockFirst
            && !MakeClockButton(controls_.Buttons()[index], surface_))
            return false;
    }
    return true;
}

void MainWindow::OnCommand(int id)
{
    // An id that is no button's is ignored. A command may destroy the window through surface_, so
    // WM_DESTROY and WM_NCDESTROY can be handled inside this call.
    if (const std::optional<std::size_t> button = controls_.ButtonOfId(id))
        form::Buttons[*button].Run(clock_, surface_);
}

void MainWindow::OnPaint()
{
    const PaintScope paint(window_);
    for (const Lamp& lamp : lamps_) {
        const RECT& place = lamp.Place;
        // The circle's diameter is the smaller side, centred; a one-pixel pen in the outline's
        // colour draws inside the bounding box, as the fill does.
        const int diameter = std::min(place.right - place.left, place.bottom - place.top);
        // A place 100 wide and 60 high gives a diameter of 60, moved 20 to the right and 0 down.
        const int left = place.left + (place.right - place.left - diameter) / 2;
        const int top = place.top + (place.bottom - place.top - diameter) / 2;
        const Pen outline(CreatePen(PS_SOLID, 1, lamp.Design->Opening));
        const Brush fill(CreateSolidBrush(lamp.Fill));
        // Declared after the pen and brush, so destroyed before them: GDI objects must be out of
        // the device context when they are deleted.
        const Selection pen(paint.Dc(), outline.get());
        const Selection brush(paint.Dc(), fill.get());
        Ellipse(paint.Dc(), left, top, left + diameter, top + diameter);
    }
}

void MainWindow::OnActivate(bool active)
{
    // As a dialog does: the focus leaves with the window and comes back to the same button.
    if (!active) {
        // WM_ACTIVATE comes before the focus moves, so this is still the button; anything else
        // leaves focus_ as it was.
        const HWND focus = GetFocus();
        if (focus && IsChild(window_, focus))
            focus_ = focus;
        return;
    }
    SetFocus(focus_ ? focus_ : controls_.Buttons().front());
}

void MainWindow::OnDpiChanged(int dpi, const RECT& suggested)
{
    // Only the suggested corner is used; the size follows from the twips at the new density.
    PlaceLamps(dpi);
    controls_.LayOut(dpi, {suggested.left, suggested.top});
}

void MainWindow::PlaceLamps(int dpi)
{
    for (Lamp& lamp : lamps_)
        lamp.Place = ToRect(form::ToPixels(lamp.Design->Place, dpi));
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
    // The lamp must belong to one of the two designs, as the search result is dereferenced
    // directly.
    return *std::find_if(lamps_.begin(), lamps_.end(),
                         [lamp](const Lamp& shown) { return shown.Design->Lamp == lamp; });
}

int RunMessageLoop(HWND window)
{
    MSG message{};
    // Zero means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message handled here has already been dispatched and must not be dispatched again.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace win32
