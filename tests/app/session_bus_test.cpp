/*
 * Checks that DeclareMissingSessionBus sets DBUS_SESSION_BUS_ADDRESS where no session bus can be
 * found, and changes nothing where one may be. Each case starts from Session(), a desktop without
 * a bus, and its stage then adds or removes variables, files and folders. The function sees the
 * result through View(), and the test compares its return value with the changes the fake has
 * recorded. In the cases with autolaunch records, one counts when its name carries this machine's
 * id and display number and the process it names is alive.
 */
#include "app/session_bus.h"

#include "fake_environment.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr char Machine[] = "0123456789abcdef0123456789abcdef";
constexpr char Home[] = "/home/player";
constexpr char Runtime[] = "/run/user/1000";

// A record that dbus-launch wrote when it autolaunched a bus, as it writes it.
std::string Record(const std::string& pid)
{
    // Only the daemon's number varies between cases; whether that process lives is staged apart,
    // as a folder under /proc.
    return "# This file allows processes on the machine with id " + std::string(Machine)
           + " using\n# display :0 to find the D-Bus session bus with the below address.\n"
             "DBUS_SESSION_BUS_ADDRESS='unix:path=/tmp/dbus-x,guid=1'\n"
             "DBUS_SESSION_BUS_PID="
           + pid + "\nDBUS_SESSION_BUS_WINDOWID=4194305\n";
}

// The name ends in the display's number alone, so both \":0\" and \":0.1\" lead to this record.
const std::string RecordFor0 = std::string(Home) + "/.dbus/session-bus/" + Machine + "-0";

// The stages are lambdas without captures, which is what lets them be held as plain function
// pointers; they can use the constants above because those have static storage.
struct Case {
    const char* name;  // why the case matters
    void (*stage)(FakeEnvironment&);
    bool declaresMissing;
};

// GoogleTest finds this by argument-dependent lookup and prints the sentence in a failure instead
// of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A desktop session with a login manager: HOME, a display and the machine's id are always there.
FakeEnvironment Session()
{
    FakeEnvironment environment;
    environment.variables = {{"HOME", Home}, {"DISPLAY", ":0"}, {"XDG_RUNTIME_DIR", Runtime}};
    environment.files["/etc/machine-id"] = std::string(Machine) + "\n";
    environment.folders = {Home, Runtime};
    return environment;
}

const Case Cases[] = {
    {"the session names its bus: used as it is",
     [](FakeEnvironment& e) { e.variables["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/tmp/bus"; },
     false},
    {"the user's bus in the runtime folder: libdbus finds it without a name",
     [](FakeEnvironment& e) { e.files[std::string(Runtime) + "/bus"] = ""; }, false},
    {"a bus autolaunched on this display whose daemon lives: autolaunching finds it again",
     [](FakeEnvironment& e) {
         e.files[RecordFor0] = Record("4242");
         // Stands for the living daemon. The case further down with the same record but without
         // this folder expects the opposite answer.
         e.folders.insert("/proc/4242");
     },
     false},
    {"the same on a display named with its screen",
     [](FakeEnvironment& e) {
         e.variables["DISPLAY"] = ":0.1";
         e.files[RecordFor0] = Record("4242");
         e.folders.insert("/proc/4242");
     },
     false},
    {"the machine's id where libdbus reads it first",
     [](FakeEnvironment& e) {
         e.files.erase("/etc/machine-id");
         // Written without a newline, unlike /etc/machine-id in Session(), so the id has to be
         // read correctly in both forms.
         e.files["/var/lib/dbus/machine-id"] = Machine;
         e.files[RecordFor0] = Record("4242");
         e.folders.insert("/proc/4242");
     },
     false},
    {"a remote display with autolaunch records: left to autolaunching, which knows their names",
     [](FakeEnvironment& e) {
         e.variables["DISPLAY"] = "laptop:10.0";
         // Only the folder exists, with no record in it that could be matched, and still nothing
         // may be declared for a remote display.
         e.folders.insert(std::string(Home) + "/.dbus/session-bus");
     },
     false},

    {"no bus anywhere: declared missing",
     [](FakeEnvironment&) {}, true},
    {"an empty address is no address to libdbus",
     [](FakeEnvironment& e) { e.variables["DBUS_SESSION_BUS_ADDRESS"] = ""; }, true},
    {"no runtime folder at all",
     [](FakeEnvironment& e) { e.variables.erase("XDG_RUNTIME_DIR"); }, true},
    {"the runtime folder without a bus in it",
     [](FakeEnvironment& e) { e.files[std::string(Runtime) + "/other"] = ""; }, true},
    {"no home folder: where autolaunching would wait seconds",
     [](FakeEnvironment& e) {
         // HOME stays set but names a folder that does not exist, which is a different state from
         // an unset variable.
         e.variables["HOME"] = "/nonexistent";
         e.folders.erase(Home);
     },
     true},
    {"an autolaunch record whose daemon has gone: autolaunching would start a new one",
     [](FakeEnvironment& e) { e.files[RecordFor0] = Record("4242"); }, true},
    {"a live record for another display: autolaunching here would start a new one",
     [](FakeEnvironment& e) {
         // The daemon is alive and the machine is the right one; the \"-1\" alone rules the record
         // out for display :0.
         e.files[std::string(Home) + "/.dbus/session-bus/" + Machine + "-1"] = Record("4242");
         e.folders.insert("/proc/4242");
     },
     true},
    {"a live record for another machine sharing the home folder",
     [](FakeEnvironment& e) {
         // Here the display number matches and the daemon lives, so the foreign id in the name is
         // the only thing that decides.
         e.files[std::string(Home) + "/.dbus/session-bus/ffffffffffffffffffffffffffffffff-0"] =
             Record("4242");
         e.folders.insert("/proc/4242");
     },
     true},
    {"a record without a daemon's number",
     [](FakeEnvironment& e) {
         // The record has the right name, but without a process number there is nothing to look up
         // under /proc.
         e.files[RecordFor0] = "DBUS_SESSION_BUS_ADDRESS='unix:path=/tmp/dbus-x'\n";
     },
     true},
    {"no display: autolaunching would fail anyway, after a fork and exec",
     [](FakeEnvironment& e) { e.variables.erase("DISPLAY"); }, true},
};

class SessionBusGuard : public testing::TestWithParam<Case> {};

TEST_P(SessionBusGuard, SetsTheAddressOnlyWhereNoBusCanExist)
{
    FakeEnvironment environment = Session();
    GetParam().stage(environment);
    // Copied after the stage has run, so that the variables a case sets itself are not taken for
    // changes.
    const auto before = environment.variables;

    const bool declared = app::DeclareMissingSessionBus(environment.View());

    EXPECT_EQ(declared, GetParam().declaresMissing);
    if (GetParam().declaresMissing) {
        const std::map<std::string, std::string> expected{
            {"DBUS_SESSION_BUS_ADDRESS", app::NoSessionBusAddress}};
        // The whole map is compared, so setting a further variable would fail the case as well.
        EXPECT_EQ(environment.changes, expected);
    } else {
        EXPECT_TRUE(environment.changes.empty());
        EXPECT_EQ(environment.variables, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionBusGuard, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique within the suite, so the sentences
                             // cannot be used as they are.
                             return TestNameOf(info.param.name);
                         });

}  // namespace
