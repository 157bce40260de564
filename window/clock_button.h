#pragma once

#include <QPushButton>

namespace window {

// A push button whose command reads the clock first. A QPushButton draws itself released,
// and waits for the drawing to reach the screen, before it reports the click: time that a
// reaction measured from the click would include. This one reports first and is drawn
// released at the next repaint, which comes while its command's message box opens.
class ClockButton final : public QPushButton {
    Q_OBJECT

public:
    ClockButton(const QString& text, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace window
