// Checks FormatSeconds against an independent oracle for every 32-bit input.
#include "reaction/reaction_clock.h"

#include "tests/reaction/oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace reaction {
namespace {

// One past the largest unsigned 32-bit value, so this count and the loop counter both need 64
// bits.
constexpr std::uint64_t InputCount = 1ULL << 32;

using testing::OracleSeconds;

struct Sweep {
    std::uint64_t checked = 0;
    std::uint64_t differed = 0;
    // Means something only when differed is not 0, since 0 is also a valid input.
    std::int32_t firstDifference = 0;
};

Sweep SweepRange(std::uint64_t begin, std::uint64_t end)
{
    Sweep sweep;
    for (std::uint64_t i = begin; i < end; ++i) {
        // Inputs run in unsigned order: 0 up to 2147483647, then -2147483648 up to -1 at i =
        // 4294967295.
        const auto ms = static_cast<std::int32_t>(static_cast<std::uint32_t>(i));
        // The separator alternates so both spellings are covered without doubling the run.
        const char separator = (i & 1) != 0 ? ',' : '.';
        if (FormatSeconds(ms, std::string_view(&separator, 1)) != OracleSeconds(ms, separator)) {
            if (sweep.differed++ == 0)
                sweep.firstDifference = ms;
        }
        ++sweep.checked;
    }
    return sweep;
}

TEST(FormatSecondsExhaustiveTest, EveryInputMatchesTheDoubleOracle)
{
    // hardware_concurrency may return 0 when the count is unknown, and the share below divides by
    // it.
    const unsigned workers = std::max(1U, std::thread::hardware_concurrency());
    // Sized before any thread starts: each thread writes its own slot, and growing the vector
    // would move them.
    std::vector<Sweep> sweeps(workers);
    std::vector<std::thread> threads;
    const std::uint64_t share = InputCount / workers;
    for (unsigned w = 0; w < workers; ++w) {
        const std::uint64_t begin = w * share;
        // The last worker takes the remainder too: with 6 workers a share is 715827882 and the
        // last range is 4 longer.
        const std::uint64_t end = w + 1 == workers ? InputCount : begin + share;
        threads.emplace_back([&sweeps, w, begin, end] { sweeps[w] = SweepRange(begin, end); });
    }
    for (std::thread& thread : threads)
        thread.join();

    Sweep total;
    for (const Sweep& sweep : sweeps) {
        // Sweeps lie in range order, so the first with a difference holds the earliest one. This
        // check must come before total.differed grows.
        if (sweep.differed != 0 && total.differed == 0)
            total.firstDifference = sweep.firstDifference;
        total.checked += sweep.checked;
        total.differed += sweep.differed;
    }
    std::cout << "checked " << total.checked << " values on " << workers << " threads, "
              << total.differed << " differed\n";

    // Fails if the ranges leave inputs out, which a difference count of 0 alone would not show.
    EXPECT_EQ(total.checked, InputCount);
    EXPECT_EQ(total.differed, 0U) << "first difference at " << total.firstDifference << " ms: "
                                  << FormatSeconds(total.firstDifference, ".") << " vs "
                                  << OracleSeconds(total.firstDifference, '.');
}

}  // namespace
}  // namespace reaction
