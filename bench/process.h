#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// One run of a program under test, ended when this goes out of scope.
class Process {
public:
    // `environment` entries ("NAME=value") are added to the harness's own environment.
    Process(const std::string& path, const std::vector<std::string>& environment);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    std::int64_t StartedNs() const { return startedNs_; }

    // Peak resident set so far, in KiB (VmHWM).
    long PeakResidentKiB() const;

    struct Usage {
        std::int64_t cpuNs = 0;      // time on a CPU, all threads
        std::int64_t switches = 0;   // context switches, all threads: each is a wake-up or a preemption
    };
    Usage ReadUsage() const;

private:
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

}  // namespace bench
