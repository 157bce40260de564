#include "window/main_window.h"

#include "form/form1.h"
#include "window/clock_button.h"
#include "window/lamp_shape.h"
#include "window/qt_text.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

#include <string_view>
#include <utility>

namespace window {

namespace {

// Qt lays the window out in pixels at the design's density and scales them itself.
QRect Place(form::TwipsRect twips)
{
    const form::PixelRect pixels = form::ToPixels(twips, form::DesignDpi);
    return {pixels.Left, pixels.Top, pixels.Width, pixels.Height};
}

// A sans-serif face with Cyrillic letters that the set-up installs.
constexpr char FontFamily[] = "DejaVu Sans";

QFont ToQFont(form::FontDesign design)
{
    QFont font(QString::fromLatin1(FontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(design.PointSize);
    font.setBold(design.Bold);
    return font;
}

QLabel* AddLabel(QWidget* window, const form::LabelDesign& design)
{
    auto* label = new QLabel(FromUtf8(design.Text), window);
    label->setObjectName(FromUtf8(design.Name));
    label->setFont(ToQFont(design.Font));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(design.Background));
    palette.setColor(QPalette::WindowText, ToQColor(design.TextColour));
    label->setPalette(palette);
    // Sized to its one line of text; the top-left corner stays where it was drawn.
    label->move(Place(design.Place).topLeft());
    label->adjustSize();
    return label;
}

LampShape* AddLamp(QWidget* window, const form::LampDesign& design)
{
    auto* lamp = new LampShape(design.Opening, design.Opening, window);
    lamp->setObjectName(FromUtf8(design.Name));
    lamp->setAccessibleName(FromUtf8(design.AccessibleName));
    lamp->setGeometry(Place(design.Place));
    return lamp;
}

}  // namespace

MainWindow::MainWindow(Timekeeping timekeeping, BoxFrame boxFrame)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint),
      signalLamp_(AddLamp(this, form::Shape1)),
      responseLamp_(AddLamp(this, form::Shape2)),
      surface_(*this, *signalLamp_, *responseLamp_, std::move(timekeeping), boxFrame)
{
    setObjectName(FromUtf8(form::Name));
    setWindowTitle(FromUtf8(form::Title));
    const form::PixelSize clientArea = form::ToPixels(form::ClientArea, form::DesignDpi);
    setFixedSize(clientArea.Width, clientArea.Height);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(form::Background));
    setPalette(palette);
    setAutoFillBackground(true);

    AddLabel(this, form::Label1);
    QPushButton* previous = nullptr;
    QPushButton* cancel = nullptr;
    for (const form::ButtonDesign& design : form::Buttons) {
        QPushButton* button = AddButton(design);
        if (previous)
            setTabOrder(previous, button);
        else
            button->setFocus();
        if (&design == &form::CancelButton)
            cancel = button;
        previous = button;
    }

    // Reset is the cancel button: Esc anywhere in this window presses it. A message box is a
    // window of its own, so Esc there stays with the box.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
}

QPushButton* MainWindow::AddButton(const form::ButtonDesign& design)
{
    QPushButton* button = design.ReadsClockFirst
                              ? new ClockButton(FromUtf8(design.Text), this)
                              : new QPushButton(FromUtf8(design.Text), this);
    button->setObjectName(FromUtf8(design.Name));
    button->setFont(ToQFont(form::ButtonFont));
    button->setGeometry(Place(design.Place));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, command = design.Run] { Run(command); });
    return button;
}

void MainWindow::Run(form::Command command)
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
