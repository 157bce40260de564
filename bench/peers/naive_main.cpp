// The fair peer: the game's window as it would first be written in plain Qt Widgets, with the
// same controls, colours, fonts and places, and a Stop that shows a message box. It has no
// clock; whatever the game costs beyond it is the game's own doing.
#include "bench/harness/click_probe.h"
#include "bench/harness/probe.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

QFont BoldDejaVu(double pointSize)
{
    QFont font("DejaVu Sans");
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// A circle as wide as the widget's smaller side, centred, filled and outlined in one colour.
class Circle final : public QWidget {
public:
    Circle(QColor colour, QRect place, QWidget* parent) : QWidget(parent), colour_(colour)
    {
        setGeometry(place);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const int diameter = std::min(width(), height());
        QPainter painter(this);
        painter.setPen(colour_);
        painter.setBrush(colour_);
        painter.drawEllipse((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1,
                            diameter - 1);
    }

private:
    QColor colour_;
};

QPushButton* AddButton(const char* text, QRect place, QWidget* window)
{
    auto* button = new QPushButton(text, window);
    button->setFont(BoldDejaVu(13.5));
    button->setGeometry(place);
    return button;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::ClickProbe clicks;
    app.installEventFilter(&clicks);

    QWidget window;
    window.setWindowTitle("Form1");
    window.setFixedSize(613, 352);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    auto* label = new QLabel("Зорвина?", &window);
    label->setFont(BoldDejaVu(48));
    label->setAutoFillBackground(true);
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::Window, QColor(0, 255, 0));
    labelPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(labelPalette);
    label->move(96, 24);
    label->adjustSize();

    new Circle(QColor(192, 0, 192), {32, 144, 201, 145}, &window);
    new Circle(QColor(0, 255, 255), {360, 144, 193, 145}, &window);

    AddButton("Старт", {80, 304, 73, 49}, &window);
    QPushButton* stop = AddButton("Стоп", {176, 304, 81, 49}, &window);
    AddButton("Сброс", {288, 304, 105, 49}, &window);
    AddButton("Выход", {512, 312, 105, 41}, &window);

    QObject::connect(stop, &QPushButton::clicked, &window, [&window] {
        // Where the game would read its clock.
        bench::Probe("handler");
        QMessageBox box(QMessageBox::NoIcon, "Время реакции", "0,5секунды", QMessageBox::Ok,
                        &window);
        box.exec();
    });

    window.show();
    return QApplication::exec();
}
