#pragma once

#include <string>

namespace bench {

// What the figures were taken on; speed figures mean little without it.
struct Machine {
    int coresUsed = 0;    // the cores this run may use (taskset narrows them)
    int coresOnline = 0;
    double memoryGiB = 0;
    std::string cpu, kernel, qt;
};

Machine DescribeMachine();
std::string Describe(const Machine& machine);  // one line

}  // namespace bench
