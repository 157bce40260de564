#include "app/startup/display_failure.h"
#include "app/startup/font_config.h"
#include "app/startup/session_bus.h"
#include "app/startup/standard_streams.h"
#include "frame/own_frame.h"
#include "platform/wayland/compositor_globals.h"
#include "platform/wayland/exit.h"
#include "platform/wayland/text_input.h"
#include "window/main_window.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    app::OpenMissingStandardStreams();
    // The session bus's address and the font configuration: both read by the toolkit as the
    // application is made, so both come first.
    app::DeclareMissingSessionBus(app::RealProcessEnvironment());
    app::UsePrivateFontConfig(app::RealProcessEnvironment());

    app::DisplayFailureWatch displayWatch;
    QApplication application(argc, argv);
    displayWatch.Opened();
    // Once the platform is known: the warnings come from the Wayland one alone.
    platform::wayland::SilenceTextInputWarnings();

    // Names the desktop entry, so a desktop shows its icon on the window (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(REACTION_APP_ID));

    // Where the program frames the window, it frames the window's boxes too.
    const bool ownFrame = platform::wayland::NeedsOwnFrame();
    window::MainWindow window(window::SystemTimekeeping(), ownFrame
                                                               ? window::BoxFrame::OwnTitleBar
                                                               : window::BoxFrame::WindowSystems);
    // A tool window does not end the application by closing; ending it is the window's word.
    QObject::connect(&window, &window::MainWindow::Ended, &application, &QCoreApplication::quit);
    std::unique_ptr<frame::OwnFrame> framed;
    if (ownFrame)
        framed = std::make_unique<frame::OwnFrame>(window);
    (framed ? static_cast<QWidget&>(*framed) : window).show();
    return platform::wayland::EndAfterTheWindow(QApplication::exec());
}
