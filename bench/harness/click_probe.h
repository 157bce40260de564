#pragma once

#include <QObject>

namespace bench {

// Installed on the application, it logs the X server's time of each click released on a
// button, as Qt received it, so the harness can measure from the server's own clock.
class ClickProbe final : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace bench
