/*
 * Runs app::DeclareMissingSessionBus on desktop sessions staged in memory and checks when it
 * declares that there is no session bus. Each case starts from one common session without a bus
 * and alters only what it is about. Where a bus can be found, or the search is left to
 * autolaunching, the environment must stay untouched; otherwise the single change allowed is the
 * address that stands for no bus.
 */
#include "app/startup/session_bus.h"

#include "fake_environment.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Used both for the machine-id file and in the record's name, so the two match unless a case
// changes one.
constexpr char Machine[] = "0123456789abcdef0123456789abcdef";
constexpr char Home[] = "/home/player";
constexpr char Runtime[] = "/run/user/1000";

// A record that dbus-launch wrote when it autolaunched a bus, as it writes it.
std::string Record(const std::string& pid)
{
    // The pid's line stands between others, after two lines of comment, so it has to be found by
    // its key.
    return "# This file allows processes on the machine with id " + std::string(Machine)
           + " using\n# display :0 to find the D-Bus session bus with the below address.\n"
             "DBUS_SESSION_BUS_ADDRESS='unix:path=/tmp/dbus-x,guid=1'\n"
             "DBUS_SESSION_BUS_PID="
           + pid + "\nDBUS_SESSION_BUS_WINDOWID=4194305\n";
}

// The name joins the machine's id and the display's number without its colon: display :0 gives the
// ending "-0".
const std::string RecordFor0 = std::string(Home) + "/.dbus/session-bus/" + Machine + "-0";

struct Case {
    const char* name;  // why the case matters
    // Applied on top of Session(). A plain function pointer is enough because the lambdas capture
    // nothing and use only constants of this file.
    void (*stage)(FakeEnvironment&);
    // False covers two outcomes: a bus was found, or the decision is left to autolaunching.
    bool declaresMissing;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A desktop session with a login manager: HOME, a display and the machine's id are always there.
FakeEnvironment Session()
{
    FakeEnvironment environment;
    environment.variables = {{"HOME", Home}, {"DISPLAY", ":0"}, {"XDG_RUNTIME_DIR", Runtime}};
    // The line end belongs to the file but not to the id: the cases with a live record pass only
    // if it is dropped before the record's name is built.
    environment.files["/etc/machine-id"] = std::string(Machine) + "\n";
    environment.folders = {Home, Runtime};
    return environment;
}

const Case Cases[] = {
    {"the bus the session names",
     [](FakeEnvironment& e) { e.variables["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/tmp/bus"; },
     false},
    // libdbus finds it without a name.
    {"the bus in the runtime folder",
     [](FakeEnvironment& e) { e.files[std::string(Runtime) + "/bus"] = ""; }, false},
    // Autolaunching finds it again.
    {"a live autolaunched bus",
     [](FakeEnvironment& e) {
         e.files[RecordFor0] = Record("4242");
         // A folder under /proc named after the pid marks the daemon as running. The same record
         // without it is the case of the daemon that is gone.
         e.folders.insert("/proc/4242");
     },
     false},
    {"the same, display and screen",
     [](FakeEnvironment& e) {
         // Screen 1 of display 0: the screen is not part of the record's name, so the record
         // ending in "-0" still applies.
         e.variables["DISPLAY"] = ":0.1";
         e.files[RecordFor0] = Record("4242");
         e.folders.insert("/proc/4242");
     },
     false},
    {"the id libdbus reads first",
     [](FakeEnvironment& e) {
         // Leaves /var/lib/dbus/machine-id as the one source of the id, here without a line end.
         e.files.erase("/etc/machine-id");
         e.files["/var/lib/dbus/machine-id"] = Machine;
         e.files[RecordFor0] = Record("4242");
         e.folders.insert("/proc/4242");
     },
     false},
    // Left to autolaunching, which knows how their records are named.
    {"a remote display's records",
     [](FakeEnvironment& e) {
         // The host before the colon makes the display remote. No record is staged, yet nothing
         // may be declared.
         e.variables["DISPLAY"] = "laptop:10.0";
         e.folders.insert(std::string(Home) + "/.dbus/session-bus");
     },
     false},

    {"no bus anywhere",
     [](FakeEnvironment&) {}, true},
    {"an empty address is none",
     [](FakeEnvironment& e) { e.variables["DBUS_SESSION_BUS_ADDRESS"] = ""; }, true},
    {"no runtime folder at all",
     [](FakeEnvironment& e) { e.variables.erase("XDG_RUNTIME_DIR"); }, true},
    {"a runtime folder, no bus",
     [](FakeEnvironment& e) { e.files[std::string(Runtime) + "/other"] = ""; }, true},
    // Where autolaunching would wait seconds.
    {"no home folder",
     [](FakeEnvironment& e) {
         e.variables["HOME"] = "/nonexistent";
         e.folders.erase(Home);
     },
     true},
    // Autolaunching would start a new bus for each of these three.
    {"a record whose daemon is gone",
     [](FakeEnvironment& e) { e.files[RecordFor0] = Record("4242"); }, true},
    {"a live record, other display",
     [](FakeEnvironment& e) {
         // The daemon runs, but the record is for display :1 while the session is on :0.
         e.files[std::string(Home) + "/.dbus/session-bus/" + Machine + "-1"] = Record("4242");
         e.folders.insert("/proc/4242");
     },
     true},
    {"a live record, other machine",
     [](FakeEnvironment& e) {
         e.files[std::string(Home) + "/.dbus/session-bus/ffffffffffffffffffffffffffffffff-0"] =
             Record("4242");
         e.folders.insert("/proc/4242");
     },
     true},
    {"a record without a pid",
     [](FakeEnvironment& e) {
         // The address alone does not show whether the daemon still runs, so the record does not
         // count.
         e.files[RecordFor0] = "DBUS_SESSION_BUS_ADDRESS='unix:path=/tmp/dbus-x'\n";
     },
     true},
    // Autolaunching would fail anyway, after a fork and an exec.
    {"no display",
     [](FakeEnvironment& e) { e.variables.erase("DISPLAY"); }, true},
};

class SessionBusGuard : public testing::TestWithParam<Case> {};

TEST_P(SessionBusGuard, NoneWhereNoneIsFound)
{
    FakeEnvironment environment = Session();
    GetParam().stage(environment);
    // Copied after staging, so the case's own edits are not taken for changes by the code under
    // test.
    const auto before = environment.variables;

    // The view's functions point back to this object, so whatever they set can be read from it
    // below.
    const bool declared = app::DeclareMissingSessionBus(environment.View());

    EXPECT_EQ(declared, GetParam().declaresMissing);
    if (GetParam().declaresMissing) {
        // Comparing the whole map also catches a second variable being set.
        const std::map<std::string, std::string> expected{
            {"DBUS_SESSION_BUS_ADDRESS", app::NoSessionBusAddress}};
        EXPECT_EQ(environment.changes, expected);
    } else {
        EXPECT_TRUE(environment.changes.empty());
        EXPECT_EQ(environment.variables, before);
    }
}

INSTANTIATE_TEST_SUITE_P(, SessionBusGuard, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Names must be unique once punctuation and spaces have become
                             // underscores: "no bus anywhere" becomes no_bus_anywhere.
                             return TestNameOf(info.param.name);
                         });

}  // namespace
