#pragma once

#include <QPushButton>

namespace window {

// A push button that reports a press the moment the input arrives. QPushButton repaints
// itself, synchronously, before it emits clicked(); that would put the flush of a button's
// pixels between the player's click and the game's reading of the clock.
class CommandButton final : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString& text, QWidget* parent);

signals:
    // A click by mouse or key, or a programmatic click() such as an accessibility action.
    void Pressed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Lets go of the button, which then repaints at the next chance, and reports the press.
    void Release();
};

}  // namespace window
