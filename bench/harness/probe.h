#pragma once

#include <cstdint>
#include <string_view>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: the one time base of every figure the benchmark takes.
std::int64_t MonotonicNs();

// Appends "NAME MONOTONIC-NS VALUE [TEXT]" to the file that REACTION_PROBE_LOG names, if any.
// The probed programs call it at the moments the harness cannot see from outside; the text,
// one line of it, is for what a program shows the player.
void Probe(const char* name, std::int64_t value = 0, std::string_view text = {});

}  // namespace bench
