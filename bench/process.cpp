/*
 * Starts a program with posix_spawn, samples its memory and thread counters from /proc, and parses
 * a probe log. The constructor takes the start time and spawns the child; the reading methods use
 * the stored pid, so they need the child still running. The destructor signals the child and reaps
 * it.
 */
#include "bench/process.h"

#include "bench/probe.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bench {

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number after "Key:" in a /proc status file.
long StatusField(const std::string& status, const std::string& key)
{
    // The first match counts: "voluntary_ctxt_switches" is also the tail of
    // "nonvoluntary_ctxt_switches", and works because the kernel prints the shorter one first. A
    // missing key or an empty text gives 0.
    const std::size_t at = status.find(key + ":");
    return at == std::string::npos ? 0 : std::stol(status.substr(at + key.size() + 1));
}

}  // namespace

Process::Process(const std::string& path, const std::vector<std::string>& environment)
{
    // The caller's entries come first, so a getenv that takes the first match prefers them over
    // inherited duplicates. envp points into these strings, so entries must not change once it is
    // filled.
    std::vector<std::string> entries(environment);
    for (char** variable = environ; *variable != nullptr; ++variable)
        entries.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};

    // Read before the spawn, so that startup time includes creating the process.
    startedNs_ = MonotonicNs();
    if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("cannot start " + path);
}

Process::~Process()
{
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

long Process::PeakResidentKiB() const
{
    return StatusField(ReadFile("/proc/" + std::to_string(pid_) + "/status"), "VmHWM");
}

Process::Usage Process::ReadUsage() const
{
    Usage usage;
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (directory == nullptr)
        return usage;
    while (dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        // A thread that ends before its files are opened adds 0 to both sums.
        const std::string task = tasks + "/" + entry->d_name;
        std::istringstream schedstat(ReadFile(task + "/schedstat"));
        std::int64_t runNs = 0;
        schedstat >> runNs;
        usage.cpuNs += runNs;
        const std::string status = ReadFile(task + "/status");
        usage.switches += StatusField(status, "voluntary_ctxt_switches")
                          + StatusField(status, "nonvoluntary_ctxt_switches");
    }
    closedir(directory);
    return usage;
}

std::vector<ProbeEvent> ReadProbeLog(const std::string& path)
{
    std::vector<ProbeEvent> events;
    std::ifstream log(path);
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        ProbeEvent event;
        // A line the program is still writing has no newline yet and is read next time.
        if (log.eof() || !(fields >> event.name >> event.atNs >> event.value))
            break;
        // "tick 1200 35 late start" gives value 35 and text "late start"; with nothing after the
        // value, text stays empty.
        fields >> std::ws;
        std::getline(fields, event.text);
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace bench
