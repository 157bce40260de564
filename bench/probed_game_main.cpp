// The game as it ships, with probes around the clock and the wait: the same window, the same
// system tick and the same blocking wait, each call timestamped on the way through.
#include "bench/probe.h"
#include "reaction/system_clock.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

namespace {

// Logs the X server's time of each click released on a button, as Qt received it.
class ClickProbe final : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QAbstractButton*>(receiver))
            bench::Probe("release", static_cast<std::int64_t>(
                                        static_cast<QMouseEvent*>(event)->timestamp()));
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ClickProbe clicks;
    app.installEventFilter(&clicks);

    window::MainWindow window(window::Timekeeping{
        [] {
            const std::int32_t tick = reaction::SystemTick();
            bench::Probe("tick", tick);
            return tick;
        },
        [](std::int32_t ms) {
            bench::Probe("wait_begin", ms);
            reaction::SystemWait(ms);
            bench::Probe("wait_end", ms);
        }});
    QObject::connect(&window, &window::MainWindow::Ended, &app, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
