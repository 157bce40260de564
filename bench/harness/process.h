#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// One run of a program under test, ended when this goes out of scope: it leads a process
// group of its own, so that what it starts (a compositor's helpers, a session bus) ends with it.
class Process {
public:
    // `environment` entries ("NAME=value") are added to the harness's own environment; the
    // program is looked up on the PATH unless `path` names a folder. With `output` named, its
    // standard output and error go to that file instead of the harness's. Each of
    // `descriptors` (the harness's, the program's) hands the program one of the harness's open
    // files under a number of its own.
    Process(const std::string& path, const std::vector<std::string>& environment,
            const std::vector<std::string>& arguments = {}, const std::string& output = {},
            const std::vector<std::pair<int, int>>& descriptors = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    std::int64_t StartedNs() const { return startedNs_; }
    pid_t Pid() const { return pid_; }

    // Peak resident set so far, in KiB (VmHWM).
    long PeakResidentKiB() const;

    struct Usage {
        std::int64_t cpuNs = 0;      // time on a CPU, all threads
        std::int64_t switches = 0;   // context switches, all threads: each is a wake-up or a preemption
    };
    Usage ReadUsage() const;
    // The CPU time summed over every process of its group, a browser's helpers and renderers,
    // with what their threads and children that ended spent (the children's to the clock
    // tick): a browser's threads and processes come and go while it idles.
    Usage ReadGroupUsage() const;

private:
    static Usage UsageOf(pid_t pid);

    pid_t pid_ = -1;
    std::int64_t startedNs_ = 0;
};

struct ProbeEvent {
    std::string name;
    std::int64_t atNs = 0;
    std::int64_t value = 0;
    std::string text;
};

std::vector<ProbeEvent> ReadProbeLog(const std::string& path);

// A probe log read as it grows: each call waits for the next event of that name.
class LogFollower {
public:
    explicit LogFollower(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    // Ends the run if none comes within `seconds`.
    ProbeEvent Next(const std::string& name, double seconds = 5);

private:
    std::string path_;
    std::map<std::string, std::size_t> seen_;
};

}  // namespace bench
