#include "bench/harness/process.h"

#include "bench/harness/harness.h"
#include "bench/harness/probe.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace bench {

namespace {

constexpr std::int64_t GroupEndNs = 5'000'000'000;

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
    const std::size_t at = status.find(key + ":");
    return at == std::string::npos ? 0 : std::stol(status.substr(at + key.size() + 1));
}

// Whether `entry` ("NAME=value") sets a variable that one of `environment` sets too.
bool Names(const std::vector<std::string>& environment, std::string_view entry)
{
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    return std::any_of(environment.begin(), environment.end(),
                       [name](const std::string& given) { return given.starts_with(name); });
}

// A process's CPU time, that of its threads that have ended included, which its live threads'
// schedstat leaves out.
std::int64_t ProcessCpuNs(pid_t pid)
{
    clockid_t clock;
    timespec spent{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return 0;
    return std::int64_t{spent.tv_sec} * 1'000'000'000 + spent.tv_nsec;
}

// The CPU time of the process's children that it has waited for (cutime and cstime).
std::int64_t ReapedChildrenNs(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The fields after the command's name, which is in parentheses and may hold spaces:
    // cutime and cstime are the 16th and 17th fields of the line, the 14th and 15th after it.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 13 && fields >> field; ++skipped) {
    }
    long long childrenUser = 0, childrenSystem = 0;
    fields >> childrenUser >> childrenSystem;
    return (childrenUser + childrenSystem) * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

}  // namespace

Process::Process(const std::string& path, const std::vector<std::string>& environment,
                 const std::vector<std::string>& arguments, const std::string& output,
                 const std::vector<std::pair<int, int>>& descriptors)
{
    // A variable given replaces the harness's own: a shell takes the last of two entries of a
    // name, where the C library takes the first.
    std::vector<std::string> entries(environment);
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (!Names(environment, *variable))
            entries.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // What the program leaves behind when it ends (a compositor's helpers, a session bus) is
    // adopted by the harness, so that the harness can wait for it.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    }
    for (const auto& [ours, theirs] : descriptors)
        posix_spawn_file_actions_adddup2(&files, ours, theirs);

    startedNs_ = MonotonicNs();
    const int failed = posix_spawnp(&pid_, path.c_str(), &files, &attributes, argv.data(),
                                    envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        throw std::runtime_error("cannot start " + path);
}

Process::~Process()
{
    // Every process of the group is the harness's child by then, its own or adopted (see the
    // constructor): the group is gone when none is left to reap. One that outlives the
    // signal by seconds is killed.
    kill(-pid_, SIGTERM);
    const std::int64_t deadline = MonotonicNs() + GroupEndNs;
    bool killed = false;
    while (true) {
        const pid_t reaped = waitpid(-pid_, nullptr, killed ? 0 : WNOHANG);
        if (reaped < 0)
            break;
        if (reaped == 0) {
            if (MonotonicNs() > deadline) {
                kill(-pid_, SIGKILL);
                killed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

long Process::PeakResidentKiB() const
{
    return StatusField(ReadFile("/proc/" + std::to_string(pid_) + "/status"), "VmHWM");
}

Process::Usage Process::ReadUsage() const
{
    return UsageOf(pid_);
}

Process::Usage Process::ReadGroupUsage() const
{
    Usage usage;
    DIR* processes = opendir("/proc");
    if (processes == nullptr)
        return usage;
    while (dirent* entry = readdir(processes)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0 || getpgid(pid) != pid_)
            continue;
        usage.cpuNs += ProcessCpuNs(pid) + ReapedChildrenNs(pid);
        usage.switches += UsageOf(pid).switches;
    }
    closedir(processes);
    return usage;
}

Process::Usage Process::UsageOf(pid_t pid)
{
    Usage usage;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (directory == nullptr)
        return usage;
    while (dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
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
        fields >> std::ws;
        std::getline(fields, event.text);
        events.push_back(std::move(event));
    }
    return events;
}

ProbeEvent LogFollower::Next(const std::string& name, double seconds)
{
    std::size_t& seen = seen_[name];
    const std::int64_t deadline = Deadline(seconds);
    while (MonotonicNs() < deadline) {
        std::size_t index = 0;
        for (ProbeEvent& event : ReadProbeLog(path_)) {
            if (event.name == name && index++ == seen) {
                ++seen;
                return event;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Fail("no " + name + " reached " + path_);
}

}  // namespace bench
