#include "window/main_window.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char NoDisplayMessage[] =
    "reaction-game: не удалось открыть окно — нет доступного дисплея "
    "(проверьте переменные DISPLAY и WAYLAND_DISPLAY)\n";

// Qt reports a display it cannot open with a page of plugin diagnostics and an abort. While
// the application starts, its messages are held back: a fatal one becomes our one line and a
// plain exit, the others are passed on once the start has succeeded.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayMessage, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.push_back({type, context.category != nullptr ? context.category : "", text});
}

void PassOnHeldMessages()
{
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[])
{
    const QtMessageHandler previousHandler = qInstallMessageHandler(HoldStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    PassOnHeldMessages();

    // Names the desktop entry, so a desktop shows its icon on the window (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(REACTION_APP_ID));

    window::MainWindow window;
    // A tool window does not end the application by closing; ending it is the window's word.
    QObject::connect(&window, &window::MainWindow::Ended, &app, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}
