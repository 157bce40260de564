#include "win32/window_surface.h"

#include "win32/main_window.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <iterator>
#include <utility>

namespace win32 {

WindowSurface::WindowSurface(MainWindow& window, Timekeeping timekeeping)
    : window_(window), timekeeping_(std::move(timekeeping))
{
}

void WindowSurface::PressLetGo()
{
    pressTick_ = timekeeping_.ReadTick();
}

void WindowSurface::PressHandled()
{
    pressTick_.reset();
}

std::int32_t WindowSurface::ReadTick()
{
    if (pressTick_)
        return *std::exchange(pressTick_, std::nullopt);
    return timekeeping_.ReadTick();
}

void WindowSurface::WaitBlocking(std::int32_t ms)
{
    timekeeping_.WaitBlocking(ms);
}

void WindowSurface::SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour)
{
    window_.SetLampFill(lamp, colour);
}

void WindowSurface::ShowMessage(std::string_view prompt, std::string_view title)
{
    // Owned by the window, so the window takes no input until it is dismissed.
    MessageBoxW(window_.WindowHandle(), ToWide(prompt).c_str(), ToWide(title).c_str(), MB_OK);
}

void WindowSurface::EndProgram()
{
    // The window's end posts the quit that ends the message loop, and with it the process;
    // input still queued for the window goes with it.
    DestroyWindow(window_.WindowHandle());
}

std::string WindowSurface::DecimalSeparator() const
{
    wchar_t separator[LOCALE_NAME_MAX_LENGTH];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                       static_cast<int>(std::size(separator)));
    // The length counts the terminating zero.
    return ToUtf8({separator, static_cast<std::size_t>(length > 0 ? length - 1 : 0)});
}

}  // namespace win32
