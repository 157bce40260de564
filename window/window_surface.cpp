/*
 * Carries out the game's requests on Qt widgets. Time comes from the two functions given at
 * construction, colours go to the two lamp shapes, and texts become UTF-16 before a modal box
 * shows them. Waits and boxes block the caller until they are over.
 */
#include "window/window_surface.h"

#include "platform/wayland/toolkit_connection.h"
#include "reaction/system_clock.h"
#include "window/lamp_shape.h"
#include "window/message_box.h"
#include "window/qt_text.h"

#include <QLocale>
#include <QString>

#include <utility>

namespace window {

Timekeeping SystemTimekeeping()
{
    return {reaction::SystemTick, reaction::SystemWait};
}

WindowSurface::WindowSurface(QWidget& window, LampShape& signalLamp, LampShape& responseLamp,
                             Timekeeping timekeeping, BoxFrame boxFrame)
    : window_(window),
      signalLamp_(signalLamp),
      responseLamp_(responseLamp),
      timekeeping_(std::move(timekeeping)),
      boxFrame_(boxFrame)
{
}

std::int32_t WindowSurface::ReadTick()
{
    return timekeeping_.ReadTick();
}

void WindowSurface::WaitBlocking(std::int32_t ms)
{
    // Requests still queued go out first, as the blocked thread cannot return to Qt's event loop
    // to send them.
    platform::wayland::SendPendingRequests();
    timekeeping_.WaitBlocking(ms);
}

void WindowSurface::SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour)
{
    (lamp == reaction::Lamp::SignalLamp ? signalLamp_ : responseLamp_).SetFill(colour);
}

void WindowSurface::ShowMessage(std::string_view prompt, std::string_view title)
{
    ShowMessageBox(window_, boxFrame_, FromUtf8(prompt), FromUtf8(title));
}

void WindowSurface::EndProgram()
{
    // Goes through the window's closeEvent, as the close box does.
    window_.close();
}

std::string WindowSurface::DecimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

}  // namespace window
