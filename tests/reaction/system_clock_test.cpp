/*
 * Checks how an uptime in milliseconds becomes a signed 32-bit tick, and that the real wait and
 * the real tick agree with each other. The conversion is tested from a table of fixed uptimes, so
 * the wrap needs no long-running machine. The last test uses the real clock and so sets only lower
 * bounds.
 */
#include "reaction/system_clock.h"

#include "tests/reaction/oracle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>

namespace reaction {
namespace {

struct UptimeCase {
    const char* why;
    std::uint64_t uptimeMs;
    std::int32_t tick;
};

void PrintTo(const UptimeCase& c, std::ostream* out) { *out << c.why; }

class TickFromUptimeTest : public ::testing::TestWithParam<UptimeCase> {};

TEST_P(TickFromUptimeTest, Low32BitsSigned)
{
    EXPECT_EQ(TickFromUptime(GetParam().uptimeMs), GetParam().tick) << GetParam().why;
}

// The low 32 bits are kept and read as signed: 2^32 - 1 gives -1, and 2^32 + 500 gives 500. The
// smallest value is spelled as a subtraction because 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(, TickFromUptimeTest,
    ::testing::Values(UptimeCase{"just booted: tick 0", 0, 0},
                      UptimeCase{"an ordinary uptime, as is", 123'456, 123'456},
                      UptimeCase{"last positive reading", (1ULL << 31) - 1, 2'147'483'647},
                      UptimeCase{"from 2^31 ms on: negative", 1ULL << 31, -2'147'483'647 - 1},
                      UptimeCase{"last reading before the wrap", (1ULL << 32) - 1, -1},
                      UptimeCase{"wraps to zero at 2^32 ms", 1ULL << 32, 0},
                      UptimeCase{"counts on after the wrap", (1ULL << 32) + 500, 500}));

TEST(SystemClockTest, WaitIsNeverShortAndTheTickFollowsIt)
{
    // Taken before the first tick and compared after the second, so this span encloses both
    // readings.
    const auto before = std::chrono::steady_clock::now();
    const std::int32_t firstTick = SystemTick();
    SystemWait(50);
    const std::int32_t secondTick = SystemTick();
    const auto waited = std::chrono::steady_clock::now() - before;

    EXPECT_GE(waited, std::chrono::milliseconds(50));
    // OracleElapsed rather than a plain subtraction, as the counter may cross its sign boundary
    // during the wait.
    EXPECT_GE(testing::OracleElapsed(firstTick, secondTick), 50);
}

}  // namespace
}  // namespace reaction
