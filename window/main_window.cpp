#include "window/main_window.h"

#include "reaction/game_commands.h"
#include "window/clock_button.h"
#include "window/lamp_shape.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

namespace window {

namespace {

// The layout is drawn in twips, 1/1440 inch: 15 of them to a pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;

constexpr QRect FromTwips(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

constexpr QSize ClientArea(9195 / TwipsPerPixel, 5280 / TwipsPerPixel);
constexpr QRect LabelPlace = FromTwips(1440, 360, 6420, 1215);
constexpr QRect ResponseLampPlace = FromTwips(480, 2160, 3015, 2175);
constexpr QRect SignalLampPlace = FromTwips(5400, 2160, 2895, 2175);
constexpr QRect StartPlace = FromTwips(1200, 4560, 1095, 735);
constexpr QRect StopPlace = FromTwips(2640, 4560, 1215, 735);
constexpr QRect ResetPlace = FromTwips(4320, 4560, 1575, 735);
constexpr QRect ExitPlace = FromTwips(7680, 4680, 1575, 615);

constexpr reaction::ColorValue Background = reaction::Rgb(192, 255, 192);
constexpr reaction::ColorValue LabelText = reaction::Rgb(255, 0, 0);
constexpr reaction::ColorValue LabelBackground = reaction::Rgb(0, 255, 0);
constexpr reaction::ColorValue SignalLampOpening = reaction::Rgb(0, 255, 255);
constexpr reaction::ColorValue ResponseLampOpening = reaction::Rgb(192, 0, 192);

constexpr char Title[] = "Form1";
constexpr char LabelCaption[] = "Зорвина?";

// A sans-serif face with Cyrillic letters that the set-up installs.
constexpr char FontFamily[] = "DejaVu Sans";
constexpr double LabelPointSize = 48;
constexpr double ButtonPointSize = 13.5;

QFont BoldFont(double pointSize)
{
    QFont font(QString::fromLatin1(FontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

QLabel* AddLabel(QWidget* window)
{
    auto* label = new QLabel(QString::fromUtf8(LabelCaption), window);
    label->setObjectName("Label1");
    label->setFont(BoldFont(LabelPointSize));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(LabelBackground));
    palette.setColor(QPalette::WindowText, ToQColor(LabelText));
    label->setPalette(palette);
    // Sized to its one line of text; the top-left corner stays where it was drawn.
    label->move(LabelPlace.topLeft());
    label->adjustSize();
    return label;
}

LampShape* AddLamp(QWidget* window, const char* name, const char* accessibleName, QRect place,
                   reaction::ColorValue colour)
{
    auto* lamp = new LampShape(colour, colour, window);
    lamp->setObjectName(name);
    lamp->setAccessibleName(QString::fromUtf8(accessibleName));
    lamp->setGeometry(place);
    return lamp;
}

}  // namespace

MainWindow::MainWindow(Timekeeping timekeeping)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint),
      signalLamp_(AddLamp(this, "Shape1", "Сигнальная лампа", SignalLampPlace, SignalLampOpening)),
      responseLamp_(
          AddLamp(this, "Shape2", "Лампа ответа", ResponseLampPlace, ResponseLampOpening)),
      surface_(*this, *signalLamp_, *responseLamp_, std::move(timekeeping))
{
    setObjectName("Form1");
    setWindowTitle(QString::fromLatin1(Title));
    setFixedSize(ClientArea);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(Background));
    setPalette(palette);
    setAutoFillBackground(true);

    AddLabel(this);
    // Start draws itself released before its wait, as every button does. Stop's command
    // reads the clock first, so its button reports the click before drawing itself.
    QPushButton* start = AddButton(new QPushButton(QString::fromUtf8("Старт"), this), "Command1",
                                   StartPlace, reaction::StartCommand);
    QPushButton* stop = AddButton(new ClockButton(QString::fromUtf8("Стоп"), this), "Command2",
                                  StopPlace, reaction::StopCommand);
    QPushButton* exit = AddButton(new QPushButton(QString::fromUtf8("Выход"), this), "Command3",
                                  ExitPlace, reaction::ExitCommand);
    QPushButton* reset = AddButton(new QPushButton(QString::fromUtf8("Сброс"), this), "Command4",
                                   ResetPlace, reaction::ResetCommand);

    setTabOrder(start, stop);
    setTabOrder(stop, exit);
    setTabOrder(exit, reset);
    start->setFocus();

    // Reset is the cancel button: Esc anywhere in this window presses it. A message box is a
    // window of its own, so Esc there stays with the box.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, reset, &QPushButton::click);
}

QPushButton* MainWindow::AddButton(QPushButton* button, const char* name, QRect geometry,
                                   Command command)
{
    button->setObjectName(name);
    button->setFont(BoldFont(ButtonPointSize));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, command] { Run(command); });
    return button;
}

void MainWindow::Run(Command command)
{
    // Input queued behind Exit may still be delivered; once closed, nothing more runs.
    if (isVisible())
        command(clock_, surface_);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Ended();
}

}  // namespace window
