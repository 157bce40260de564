// The floor under Wine: a bare window of the Windows API, of the game's client size and frame,
// that paints the game's background: the least a window of the system's own API costs.
//
// For the meter it is what the bench's other raw clients are, a window timed by the same
// finger that reads the tick as it orders its red and again as it has the release: the X11
// row's square reads the tick in the harness, which owns it, and this one in a Windows
// process, so that Wine's input and drawing fall on it as they fall on the game. Each release
// of a click moves it on: to a dark square where the game's signal lamp is, to the red with
// the tick read (as the game reads it, before the repaint), and on the finger's release to
// the tick read again, both then logged. The game's box comes after its second tick, off the
// clock's path, so the floor shows none. Each release also logs when its handler ran.
#include "bench/harness/looks.h"
#include "bench/harness/probe.h"
#include "form/form1.h"
#include "win32/gdi_objects.h"
#include "win32/system_timekeeping.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr wchar_t ClassName[] = L"ReactionBenchFloor";

// The game's own frame, a fixed tool window, so that Wine draws the same frame around both.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExtendedStyle = WS_EX_TOOLWINDOW;

// The harness looks for 0xRRGGBB; Windows' colours have red in the low byte.
constexpr COLORREF FromRgb(std::uint32_t rgb)
{
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

enum class Step { Darken, OrderRed, ReadRelease };

struct Floor {
    const win32::Timekeeping timekeeping = win32::SystemTimekeeping();
    const win32::Brush dark{CreateSolidBrush(FromRgb(bench::RawDark))};
    const win32::Brush red{CreateSolidBrush(reaction::SignalOnColor)};
    RECT square{};
    HBRUSH fill = nullptr;  // none until the first click: the background alone
    Step next = Step::Darken;
    std::int32_t redTick = 0;
};

// The one window's state, for its window procedure.
Floor* self = nullptr;

void Show(HWND window, HBRUSH fill)
{
    self->fill = fill;
    InvalidateRect(window, &self->square, FALSE);
}

void OnRelease(HWND window)
{
    // The moment the click handler runs, where the game's Stop reads its tick; logged once the
    // step's own tick is read, off the meter's path.
    const std::int64_t handled = bench::MonotonicNs();
    switch (self->next) {
    case Step::Darken:
        Show(window, self->dark.get());
        self->next = Step::OrderRed;
        break;
    case Step::OrderRed:
        self->redTick = self->timekeeping.ReadTick();
        Show(window, self->red.get());
        self->next = Step::ReadRelease;
        break;
    case Step::ReadRelease: {
        const std::int32_t releaseTick = self->timekeeping.ReadTick();
        bench::Probe("raw_red", self->redTick);
        bench::Probe("raw_release", releaseTick);
        self->next = Step::Darken;
        break;
    }
    }
    bench::Probe("handler", handled);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONUP:
        OnRelease(window);
        return 0;
    case WM_PAINT: {
        const win32::PaintScope paint(window);
        if (self->fill != nullptr)
            FillRect(paint.Dc(), &self->square, self->fill);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

RECT ToRect(form::PixelRect place)
{
    return {place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand)
{
    Floor state;
    self = &state;
    const win32::Brush background(CreateSolidBrush(form::Background));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = background.get();
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    const UINT dpi = GetDpiForSystem();
    const form::PixelSize client = form::ToPixels(form::ClientArea, static_cast<int>(dpi));
    RECT frame{0, 0, client.Width, client.Height};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, ExtendedStyle, dpi);
    state.square = ToRect(form::ToPixels(form::Shape1.Place, static_cast<int>(dpi)));
    const HWND window = CreateWindowExW(ExtendedStyle, ClassName, L"Floor", Style, CW_USEDEFAULT,
                                        CW_USEDEFAULT, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, nullptr, instance,
                                        nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, showCommand);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return static_cast<int>(message.wParam);
}
