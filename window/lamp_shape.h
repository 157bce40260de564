#pragma once

#include "reaction/game_surface.h"

#include <QWidget>

namespace window {

QColor ToQColor(reaction::ColorValue colour);

// A filled circle: its diameter is the smaller side of the widget, centred, with a one-pixel
// outline; the rest of the widget shows the window behind it. Only the fill ever changes.
class LampShape final : public QWidget {
    Q_OBJECT

public:
    LampShape(reaction::ColorValue fill, reaction::ColorValue outline, QWidget* parent);

    void SetFill(reaction::ColorValue fill);
    reaction::ColorValue Fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    reaction::ColorValue fill_;
    reaction::ColorValue outline_;
};

}  // namespace window
