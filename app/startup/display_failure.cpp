#include "app/startup/display_failure.h"

#include <QMessageLogContext>
#include <QString>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

constexpr char Prefix[] = "reaction-game: ";
constexpr char NoDisplayNamed[] =
    "не удалось открыть окно — дисплей не указан (переменные DISPLAY и WAYLAND_DISPLAY пусты)";
constexpr char Unreachable[] = "не удалось открыть окно — дисплей %s недоступен";
constexpr char BothUnreachable[] = "не удалось открыть окно — дисплеи %s и %s недоступны";
constexpr char Refused[] = "не удалось открыть окно — X-сервер %s отказал в доступе "
                           "(проверьте переменную XAUTHORITY)";
constexpr char NoPlugin[] =
    "не удалось открыть окно — нет модуля Qt, который открыл бы дисплей %s (платформа %s)";
constexpr char Lost[] = "связь с дисплеем потеряна, игра завершена";

// Qt's category for the platform plugins it looks for.
constexpr std::string_view PluginCategory = "qt.qpa.plugin";
// What Qt's platforms write, as plain warnings, just before they exit on a lost display.
constexpr std::array<std::string_view, 3> ConnectionLost{
    "The X11 connection broke",
    "The Wayland connection broke",
    "The Wayland connection experienced a fatal error",
};

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct Watch {
    int savedStderr = -1;  // the real standard error, while the start writes to `captured`
    int captured = -1;
    std::vector<HeldMessage> held;
    std::vector<std::string> missingPlugins;
    QtMessageHandler passOn = nullptr;
} watch;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The display's name as given, but never more than one line of plain characters.
std::string Quoted(std::string name)
{
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return "«" + name + "»";
}

std::string Format(const char* format, const std::string& first, const std::string& second = {})
{
    char text[512];
    std::snprintf(text, sizeof text, format, first.c_str(), second.c_str());
    return text;
}

// Points descriptor 2 at `to` and returns a copy of what it was, or -1 if it could not.
int RedirectStandardError(int to)
{
    if (to == -1)
        return -1;
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved != -1)
        dup2(to, STDERR_FILENO);
    return saved;
}

void RestoreStandardError(int& saved)
{
    if (saved == -1)
        return;
    dup2(saved, STDERR_FILENO);
    close(saved);
    saved = -1;
}

[[noreturn]] void Fail(const std::string& reason)
{
    // A lost Wayland connection is seen by Qt's event thread and by the main thread alike:
    // the first to get here says it, the other waits for the end.
    static std::atomic<bool> failing{false};
    if (failing.exchange(true)) {
        for (;;)
            pause();
    }
    RestoreStandardError(watch.savedStderr);
    const std::string line = Prefix + reason + "\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(EXIT_FAILURE);
}

enum class XServer { Absent, Refused, Accepted };

// Connects to the named X server once more, to find out how it answers. The X library is
// loaded only here, on the way out. A refusal and an absent server give the same error code,
// but only a refusal makes the library write the server's reason to descriptor 2.
XServer ProbeX11Server()
{
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr)
        return XServer::Absent;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr)
        return XServer::Absent;

    const int reason = memfd_create("reaction-game-x11-reason", MFD_CLOEXEC);
    int saved = RedirectStandardError(reason);
    void* connection = connect(nullptr, nullptr);
    const bool failed = hasError(connection) != 0;
    disconnect(connection);
    RestoreStandardError(saved);
    const bool gaveAReason = reason != -1 && lseek(reason, 0, SEEK_END) > 0;
    if (reason != -1)
        close(reason);
    if (!failed)
        return XServer::Accepted;
    return gaveAReason ? XServer::Refused : XServer::Absent;
}

// Why no platform could open a window, from what was named and how it answers.
std::string CauseOfFailedStart()
{
    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty())
        return NoDisplayNamed;
    const std::string missing = watch.missingPlugins.empty() ? "" : watch.missingPlugins.front();
    if (!x11.empty()) {
        switch (ProbeX11Server()) {
        case XServer::Refused:
            return Format(Refused, Quoted(x11));
        case XServer::Accepted:
            // The server is there and lets us in: Qt had no platform that could use it.
            return Format(NoPlugin, Quoted(x11), missing.empty() ? "xcb" : missing);
        case XServer::Absent:
            break;
        }
    }
    if (!missing.empty())
        return Format(NoPlugin, Quoted(wayland.empty() ? x11 : wayland), missing);
    if (!x11.empty() && !wayland.empty())
        return Format(BothUnreachable, Quoted(x11), Quoted(wayland));
    return Format(Unreachable, Quoted(x11.empty() ? wayland : x11));
}

// The platform named in Qt's warning that it could not find a platform plugin.
std::string FirstQuoted(const QString& text)
{
    const qsizetype open = text.indexOf(u'"');
    const qsizetype close = text.indexOf(u'"', open + 1);
    return open != -1 && close != -1 ? text.mid(open + 1, close - open - 1).toStdString() : "";
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        Fail(CauseOfFailedStart());
    const std::string category = context.category != nullptr ? context.category : "";
    // A plugin that was found but could not open its display is reported as "info"; one that
    // is not there at all, as a warning.
    if (category == PluginCategory && type == QtWarningMsg)
        watch.missingPlugins.push_back(FirstQuoted(text));
    watch.held.push_back({type, category, text});
}

void WatchTheConnection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    for (std::string_view lost : ConnectionLost) {
        if (text.startsWith(QLatin1String(lost.data(), qsizetype(lost.size()))))
            Fail(Lost);
    }
    watch.passOn(type, context, text);
}

void CopyCapturedToStandardError()
{
    if (watch.captured == -1)
        return;
    char buffer[4096];
    lseek(watch.captured, 0, SEEK_SET);
    for (ssize_t n; (n = read(watch.captured, buffer, sizeof buffer)) > 0;)
        (void)!write(STDERR_FILENO, buffer, std::size_t(n));
    close(watch.captured);
    watch.captured = -1;
}

}  // namespace

DisplayFailureWatch::DisplayFailureWatch()
{
    watch.captured = memfd_create("reaction-game-start", MFD_CLOEXEC);
    watch.savedStderr = RedirectStandardError(watch.captured);
    watch.passOn = qInstallMessageHandler(HoldStartupMessage);
}

void DisplayFailureWatch::Opened()
{
    RestoreStandardError(watch.savedStderr);
    CopyCapturedToStandardError();
    qInstallMessageHandler(watch.passOn);
    for (const HeldMessage& message : watch.held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    watch.held.clear();
    watch.missingPlugins.clear();
    qInstallMessageHandler(WatchTheConnection);
}

}  // namespace app
