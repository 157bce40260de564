#pragma once

#include "bench/harness/probe.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace bench {

constexpr std::int64_t NsPerMs = 1'000'000;

inline double Ms(std::int64_t ns) { return double(ns) / NsPerMs; }

// The monotonic moment `seconds` from now: every wait of the harness has one.
inline std::int64_t Deadline(double seconds)
{
    return MonotonicNs() + std::int64_t(seconds * 1e9);
}

// A figure that cannot be taken ends the run: a table with a gap would read as a pass.
[[noreturn]] inline void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

}  // namespace bench
