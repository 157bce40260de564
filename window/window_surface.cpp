#include "window/window_surface.h"

#include "reaction/system_clock.h"
#include "window/lamp_shape.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>
#include <QString>

#include <utility>

namespace window {

namespace {

// In Cyrillic letters, like every other text the player reads.
constexpr char OkButtonText[] = "ОК";

QString FromUtf8(std::string_view text)
{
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
    timekeeping_.WaitBlocking(ms);
}

void WindowSurface::SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour)
{
    (lamp == reaction::Lamp::SignalLamp ? signalLamp_ : responseLamp_).SetFill(colour);
}

void WindowSurface::ShowMessage(std::string_view prompt, std::string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, FromUtf8(title), FromUtf8(prompt), QMessageBox::Ok,
                    &window_);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QString::fromUtf8(OkButtonText));
    ok->setIcon({});  // the box has no icon anywhere, its button included
    box.exec();
}

void WindowSurface::EndProgram()
{
    window_.close();
}

std::string WindowSurface::DecimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

}  // namespace window
