/*
 * Collects the cores, memory, processor, kernel and Qt version of the machine a run is taken on
 * and renders them as one line. DescribeMachine does all the asking, through system calls and
 * /proc, and Describe only formats what it is handed. A /proc key that is not found comes out
 * empty or zero and does not end the run.
 */
#include "bench/harness/machine.h"

#include <QtGlobal>

#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

namespace {

// The text after "key<spaces>: " on the first line of a /proc file that starts with the key.
std::string ProcField(const char* path, const std::string& key)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) == 0) {
            const std::size_t colon = line.find(':');
            const std::size_t value = line.find_first_not_of(" \t", colon + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    }
    return "";
}

}  // namespace

Machine DescribeMachine()
{
    Machine machine;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        machine.coresUsed = CPU_COUNT(&allowed);
    machine.coresOnline = int(sysconf(_SC_NPROCESSORS_ONLN));
    const std::string memoryKiB = ProcField("/proc/meminfo", "MemTotal");
    // MemTotal reads like "16384000 kB": stod stops at the space, and the division turns KiB into
    // GiB, here 15.625, which Describe rounds to "16 GiB".
    machine.memoryGiB = memoryKiB.empty() ? 0 : std::stod(memoryKiB) / (1024 * 1024);
    machine.cpu = ProcField("/proc/cpuinfo", "model name");
    utsname system{};
    if (uname(&system) == 0)
        machine.kernel = std::string(system.sysname) + " " + system.release;
    machine.qt = qVersion();
    return machine;
}

std::string Describe(const Machine& machine)
{
    char memory[32];
    std::snprintf(memory, sizeof memory, "%.0f GiB", machine.memoryGiB);
    return std::to_string(machine.coresUsed) + " of " + std::to_string(machine.coresOnline)
           + " cores, " + memory + ", " + machine.cpu + ", " + machine.kernel + ", Qt "
           + machine.qt;
}

}  // namespace bench
