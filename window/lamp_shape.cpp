#include "window/lamp_shape.h"

#include "form/colour_names.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace window {

namespace {

// Without this a lamp reaches a screen reader as an unnamed filler.
QAccessibleInterface* LampAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LampShape::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

QString DescribeFill(reaction::ColorValue fill)
{
    return QString::fromStdString(form::DescribeFill(fill));
}

}  // namespace

QColor ToQColor(reaction::ColorValue colour)
{
    const reaction::RgbChannels rgb = reaction::Channels(colour);
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

LampShape::LampShape(reaction::ColorValue fill, reaction::ColorValue outline, QWidget* parent)
    : QWidget(parent), fill_(fill), outline_(outline)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(LampAccessible), true);
    (void)accessibleInstalled;
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(DescribeFill(fill_));
}

void LampShape::SetFill(reaction::ColorValue fill)
{
    fill_ = fill;
    // Raises the description-changed event a screen reader announces.
    setAccessibleDescription(DescribeFill(fill_));
    update();  // shown at the next repaint, never inside the running command
}

void LampShape::paintEvent(QPaintEvent* /*event*/)
{
    // Drawn in device pixels: a one-pixel pen in logical pixels would straddle the circle's
    // edge at scale factors above 1, and the widget's edge would clip half of its outer rows.
    const qreal ratio = devicePixelRatioF();
    const int width = int(this->width() * ratio);
    const int height = int(this->height() * ratio);
    const int diameter = std::min(width, height);
    // The outline's pixels sit inside the rectangle: a 1-pixel pen covers from x to x+w.
    const QRect circle((width - diameter) / 2, (height - diameter) / 2, diameter - 1,
                       diameter - 1);

    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
    QPen outline(ToQColor(outline_), 1);
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(ToQColor(fill_));
    painter.drawEllipse(circle);
}

}  // namespace window
