// The game as it ships, with probes around the clock and the wait: the same window, the same
// system tick and the same blocking wait, each call timestamped on the way through.
#include "bench/harness/click_probe.h"
#include "bench/harness/probe.h"
#include "reaction/system_clock.h"
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::ClickProbe clicks;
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
