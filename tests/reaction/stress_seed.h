#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace reaction::testing {

// A fresh seed each run, printed so a failure can be replayed with STRESS_SEED=<seed>.
inline std::uint64_t StressSeed(const char* testName)
{
    const char* given = std::getenv("STRESS_SEED");
    const std::uint64_t seed = given != nullptr ? std::stoull(given)
                                                : (std::uint64_t{std::random_device{}()} << 32
                                                   | std::random_device{}());
    std::cout << testName << ": seed " << seed << " (replay with STRESS_SEED=" << seed << ")\n";
    return seed;
}

}  // namespace reaction::testing
