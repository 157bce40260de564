#include "window/lamp_shape.h"

#include <QPainter>

#include <algorithm>

namespace window {

QColor ToQColor(reaction::ColorValue colour)
{
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

LampShape::LampShape(reaction::ColorValue fill, reaction::ColorValue outline, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline)
{
    setFocusPolicy(Qt::NoFocus);
}

void LampShape::SetFill(reaction::ColorValue fill)
{
    fill_ = fill;
    update();  // shown at the next repaint, never inside the running command
}

void LampShape::paintEvent(QPaintEvent* /*event*/)
{
    const int diameter = std::min(width(), height());
    // The outline's pixels sit inside the rectangle: a 1-pixel pen covers from x to x+w.
    const QRect circle((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1,
                       diameter - 1);

    QPainter painter(this);
    painter.setPen(QPen(ToQColor(outline_), 1));
    painter.setBrush(ToQColor(fill_));
    painter.drawEllipse(circle);
}

}  // namespace window
