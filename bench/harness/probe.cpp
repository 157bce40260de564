/*
 * Stamps named events with the monotonic clock and appends them to a log, opened at the first
 * Probe and flushed after each line so that another process can follow it.
 */
#include "bench/harness/probe.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void Probe(const char* name, std::int64_t value, std::string_view text)
{
    // Taken first, so that opening and writing the log do not delay the stamp.
    const std::int64_t now = MonotonicNs();
    static std::FILE* const log = [] {
        const char* path = std::getenv("REACTION_PROBE_LOG");
        return path != nullptr ? std::fopen(path, "a") : nullptr;
    }();
    if (log == nullptr)
        return;
    std::fprintf(log, "%s %lld %lld%s%.*s\n", name, static_cast<long long>(now),
                 static_cast<long long>(value), text.empty() ? "" : " ",
                 static_cast<int>(text.size()), text.data());
    std::fflush(log);
}

}  // namespace bench
