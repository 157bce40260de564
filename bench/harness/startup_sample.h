#pragma once

#include "bench/harness/programs.h"

#include <chrono>
#include <thread>
#include <vector>

namespace bench {

// Start-up times and peak memory of one program's runs.
struct StartupSample {
    // Memory is read once the window has been up this long: the peak of start-up, not a
    // reading taken in its middle.
    static constexpr auto Settle = std::chrono::milliseconds(300);

    std::vector<double> ms, kib;

    // Records a program's start-up, and its peak memory once start-up has settled.
    void Add(const Running& running)
    {
        std::this_thread::sleep_for(Settle);
        ms.push_back(running.startupMs);
        kib.push_back(double(running.process->PeakResidentKiB()));
    }
};

}  // namespace bench
