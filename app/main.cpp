#include "window/main_window.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char NoDisplayMessage[] =
    "reaction-game: не удалось открыть окно — нет дисплея (переменные DISPLAY и WAYLAND_DISPLAY "
    "не заданы)\n";

// Without any display Qt would abort with a page of plugin diagnostics; say it in one line.
bool DisplayCanBeFound()
{
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!DisplayCanBeFound()) {
        std::fputs(NoDisplayMessage, stderr);
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
    // Names the desktop entry, so a desktop shows its icon on the window (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(REACTION_APP_ID));

    window::MainWindow window;
    // A tool window does not end the application by closing; ending it is the window's word.
    QObject::connect(&window, &window::MainWindow::Ended, &app, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
