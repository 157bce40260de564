#include "window/command_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace window {

CommandButton::CommandButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
    // click() from elsewhere still takes QPushButton's own path; mouse and keys do not.
    connect(this, &QPushButton::clicked, this, &CommandButton::Pressed);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicks = event->button() == Qt::LeftButton && isDown()
                        && hitButton(event->position().toPoint());
    if (clicks)
        Release();
    // Sees the button already up, so it only tidies its own state and emits nothing.
    QPushButton::mouseReleaseEvent(event);
    if (clicks)
        event->accept();
}

void CommandButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown()) {
        Release();
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void CommandButton::Release()
{
    setDown(false);
    emit Pressed();
}

}  // namespace window
