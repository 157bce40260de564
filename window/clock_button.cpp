#include "window/clock_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace window {

ClockButton::ClockButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // Released comes just before clicked: drawing is allowed again, for the next repaint.
    connect(this, &QAbstractButton::released, this, [this] { setUpdatesEnabled(true); });
}

namespace {

// While a release is handled the button's own immediate repaint does nothing. Enabling again
// schedules a repaint, for a release that turned out to be no click.
class NoDrawingNow {
public:
    explicit NoDrawingNow(QWidget& widget) : widget_(widget) { widget_.setUpdatesEnabled(false); }
    ~NoDrawingNow() { widget_.setUpdatesEnabled(true); }
    NoDrawingNow(const NoDrawingNow&) = delete;
    NoDrawingNow& operator=(const NoDrawingNow&) = delete;

private:
    QWidget& widget_;
};

}  // namespace

void ClockButton::mouseReleaseEvent(QMouseEvent* event)
{
    const NoDrawingNow noDrawing(*this);
    QPushButton::mouseReleaseEvent(event);
}

void ClockButton::keyReleaseEvent(QKeyEvent* event)
{
    const NoDrawingNow noDrawing(*this);
    QPushButton::keyReleaseEvent(event);
}

}  // namespace window
