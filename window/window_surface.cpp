/*
 * Carries the game's calls out on the real window, passing time through the injected functions and
 * colours and messages to the widgets, all on the caller's thread.
 */
#include "window/window_surface.h"

#include "platform/wayland/toolkit_connection.h"
#include "reaction/system_clock.h"
#include "window/lamp_shape.h"
#include "window/message_box.h"

#include <QLocale>
#include <QString>

#include <utility>

namespace window {

namespace {

QString FromUtf8(std::string_view text)
{
    // The length goes along because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

Timekeeping SystemTimekeeping()
{
    return {reaction::SystemTick, reaction::SystemWait};
}

WindowSurface::WindowSurface(QWidget& window, LampShape& signalLamp, LampShape& responseLamp,
                             Timekeeping timekeeping)
    : window_(window),
      signalLamp_(signalLamp),
      responseLamp_(responseLamp),
      timekeeping_(std::move(timekeeping))
{
}

std::int32_t WindowSurface::ReadTick()
{
    return timekeeping_.ReadTick();
}

void WindowSurface::WaitBlocking(std::int32_t ms)
{
    // Must come before the wait, which holds this thread until it returns.
    platform::wayland::SendPendingRequests();
    timekeeping_.WaitBlocking(ms);
}

// Any value but SignalLamp reaches the response lamp; the repaint waits for the event loop.
void WindowSurface::SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour)
{
    (lamp == reaction::Lamp::SignalLamp ? signalLamp_ : responseLamp_).SetFill(colour);
}

void WindowSurface::ShowMessage(std::string_view prompt, std::string_view title)
{
    ShowMessageBox(window_, FromUtf8(prompt), FromUtf8(title));
}

void WindowSurface::EndProgram()
{
    // Closing makes MainWindow emit Ended, then control returns to the running command.
    window_.close();
}

std::string WindowSurface::DecimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

}  // namespace window
