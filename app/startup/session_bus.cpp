#include "app/startup/session_bus.h"

#include <string>
#include <string_view>

namespace app {

namespace {

// libdbus takes an empty variable for an unset one.
std::string Variable(const ProcessEnvironment& environment, const char* name)
{
    return environment.get(name).value_or(std::string());
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The machine's id, read where libdbus reads it.
std::string MachineId(const ProcessEnvironment& environment)
{
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        if (const auto text = environment.read(path)) {
            const std::string_view id = Trimmed(*text);
            if (!id.empty())
                return std::string(id);
        }
    }
    return {};
}

// The number of a local X display, ":0" or ":0.1" alike; empty for any other name.
std::string LocalDisplayNumber(const std::string& display)
{
    if (display.size() < 2 || display[0] != ':')
        return {};
    const std::string number = display.substr(1, display.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return number;
}

// The value of KEY=VALUE or KEY='VALUE' on a line of a file that dbus-launch writes.
std::string FileValue(std::string_view text, std::string_view key)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() > key.size() && line.substr(0, key.size()) == key
            && line[key.size()] == '=') {
            std::string_view value = Trimmed(line.substr(key.size() + 1));
            if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
    }
    return {};
}

// dbus-launch, when it autolaunches a bus, records it for other programs of the same user on
// the same display in ~/.dbus/session-bus/MACHINE-DISPLAY; autolaunching finds that bus again
// while its daemon lives. The file outlives the daemon, so a file alone proves nothing.
bool AutolaunchedBusLives(const ProcessEnvironment& environment)
{
    const std::string home = Variable(environment, "HOME");
    if (home.empty())
        return false;
    const std::string directory = home + "/.dbus/session-bus";
    const std::string number = LocalDisplayNumber(Variable(environment, "DISPLAY"));
    if (number.empty()) {
        // No display, or a remote one, whose record is named in ways not worth mirroring
        // here: where there is any record at all, autolaunching is left to decide.
        return environment.exists(directory);
    }
    const std::string machine = MachineId(environment);
    if (machine.empty())
        return environment.exists(directory);
    const auto record = environment.read(directory + "/" + machine + "-" + number);
    if (!record)
        return false;
    const std::string pid = FileValue(*record, "DBUS_SESSION_BUS_PID");
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos
           && environment.exists("/proc/" + pid);
}

bool SessionBusMayExist(const ProcessEnvironment& environment)
{
    // A bus that the session names (the X session scripts, dbus-run-session, a desktop):
    // libdbus uses it as it is.
    if (!Variable(environment, "DBUS_SESSION_BUS_ADDRESS").empty())
        return true;
    // The per-user bus of systemd's user manager or of the user's dbus-daemon: libdbus's
    // first choice where no address is named.
    const std::string runtimeDirectory = Variable(environment, "XDG_RUNTIME_DIR");
    if (!runtimeDirectory.empty() && environment.exists(runtimeDirectory + "/bus"))
        return true;
    return AutolaunchedBusLives(environment);
}

}  // namespace

bool DeclareMissingSessionBus(const ProcessEnvironment& environment)
{
    if (SessionBusMayExist(environment))
        return false;
    environment.set("DBUS_SESSION_BUS_ADDRESS", NoSessionBusAddress);
    return true;
}

}  // namespace app
