/*
 * Runs the Start, Stop, Reset and Exit commands against a recording surface and checks the calls
 * they make and the clock fields they leave. Ticks are queued first, since Start and Stop take
 * their time from the surface and not from a real clock. ElementsAre demands the whole list in
 * order, so a missing, extra or moved call fails. Clock and surface last for one test, which lets
 * the later tests chain commands on the same state.
 */
#include "reaction/game_commands.h"

#include "tests/reaction/fake_surface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace reaction {
namespace {

using ::testing::ElementsAre;
using testing::FakeSurface;

// GoogleTest builds a new fixture for each test, so no ticks, calls or clock values carry over.
class GameCommandsTest : public ::testing::Test {
protected:
    ReactionClock clock;
    FakeSurface surface;
};

TEST_F(GameCommandsTest, StartWaitsLightsTheSignalThenReadsTheClock)
{
    surface.Ticks = {40'000};
    StartCommand(clock, surface);

    // The tick is read after the wait and the lamp, so the 3000 ms wait is not counted in the
    // reaction time.
    EXPECT_THAT(surface.Calls, ElementsAre("Wait 3000", "Signal (255,0,0)", "ReadTick 40000"));
    EXPECT_EQ(clock.StartTick, 40'000);
}

TEST_F(GameCommandsTest, StartOverwritesOnlyTheStartTick)
{
    // Three different values in the order StartTick, StopTick, ElapsedMs, so a write to the wrong
    // field shows.
    clock = {1, 2, 3};
    surface.Ticks = {9};
    StartCommand(clock, surface);

    EXPECT_EQ(clock.StartTick, 9);
    EXPECT_EQ(clock.StopTick, 2);
    EXPECT_EQ(clock.ElapsedMs, 3);
}

TEST_F(GameCommandsTest, MeasuredStopDarkensResponseAfterTheBox)
{
    clock.StartTick = 10'000;
    surface.Ticks = {11'234};
    StopCommand(clock, surface);

    // 11234 - 10000 = 1234 ms, shown as 1,234. The lamp changes only after the message call.
    EXPECT_THAT(surface.Calls, ElementsAre("ReadTick 11234", "Message 1,234секунды | Время реакции",
                                           "Response (192,0,0)"));
    EXPECT_EQ(clock.StopTick, 11'234);
    EXPECT_EQ(clock.ElapsedMs, 1234);
}

TEST_F(GameCommandsTest, FalseStartShowsItsBoxAndLeavesTheLamps)
{
    clock.StartTick = 10'000;
    surface.Ticks = {10'000};
    StopCommand(clock, surface);

    // Equal ticks give 0 ms, which counts as a false start: no Response entry may follow the
    // message.
    EXPECT_THAT(surface.Calls, ElementsAre("ReadTick 10000", "Message Фальстарт!!! | Фальстарт"));
}

TEST_F(GameCommandsTest, StopUsesTheSurfacesDecimalSeparator)
{
    surface.Separator = ".";
    // No start tick is set, so the time runs from 0 and 1500 ms reads as 1.5.
    surface.Ticks = {1500};
    StopCommand(clock, surface);

    EXPECT_THAT(surface.Calls, ElementsAre("ReadTick 1500", "Message 1.5секунды | Время реакции",
                                           "Response (192,0,0)"));
}

TEST_F(GameCommandsTest, StopAcrossTheSignBoundaryIsAnOrdinaryTime)
{
    // From 2147483048 it is 599 ms to the largest value, 1 more to the smallest and 600 beyond:
    // 1200 ms in all, though the second reading is negative.
    clock.StartTick = std::numeric_limits<std::int32_t>::max() - 599;
    surface.Ticks = {std::numeric_limits<std::int32_t>::min() + 600};
    StopCommand(clock, surface);

    EXPECT_THAT(surface.Calls, ElementsAre("ReadTick -2147483048",
                                           "Message 1,2секунды | Время реакции",
                                           "Response (192,0,0)"));
}

TEST_F(GameCommandsTest, ResetRecoloursResponseThenSignalOnly)
{
    clock = {100, 200, 100};
    ResetCommand(clock, surface);

    // No ReadTick entry is expected either: a reset neither reads the time nor touches the clock.
    EXPECT_THAT(surface.Calls, ElementsAre("Response (255,0,255)", "Signal (0,215,255)"));
    EXPECT_EQ(clock.StartTick, 100);
    EXPECT_EQ(clock.StopTick, 200);
    EXPECT_EQ(clock.ElapsedMs, 100);
}

TEST_F(GameCommandsTest, ExitOnlyEndsTheProgram)
{
    ExitCommand(clock, surface);
    EXPECT_THAT(surface.Calls, ElementsAre("End"));
}

TEST_F(GameCommandsTest, StopBeforeAnyStartReportsTheUptime)
{
    // With the start tick still 0, the reading itself is the elapsed time: 3600000 ms is 3600 s,
    // with no separator.
    surface.Ticks = {3'600'000};
    StopCommand(clock, surface);

    EXPECT_THAT(surface.Calls, ElementsAre("ReadTick 3600000", "Message 3600секунды | Время реакции",
                                           "Response (192,0,0)"));
}

TEST_F(GameCommandsTest, StopInTheWaitIsAFalseStartTillTheTickMoves)
{
    // One reading for Start and one for each Stop. The first Stop sees 5000 - 5000 = 0, the second
    // 5002 - 5000 = 2 ms, still from the same start.
    surface.Ticks = {5000, 5000, 5002};
    StartCommand(clock, surface);
    StopCommand(clock, surface);
    StopCommand(clock, surface);

    EXPECT_THAT(surface.Calls,
                ElementsAre("Wait 3000", "Signal (255,0,0)", "ReadTick 5000", "ReadTick 5000",
                            "Message Фальстарт!!! | Фальстарт", "ReadTick 5002",
                            "Message 0,002секунды | Время реакции", "Response (192,0,0)"));
}

TEST_F(GameCommandsTest, ResetDuringAMeasurementKeepsTheClockRunning)
{
    surface.Ticks = {1000, 1750};
    StartCommand(clock, surface);
    ResetCommand(clock, surface);
    StopCommand(clock, surface);

    // 1750 - 1000 = 750 ms: the reset in between only recolours the lamps.
    EXPECT_THAT(surface.Calls,
                ElementsAre("Wait 3000", "Signal (255,0,0)", "ReadTick 1000", "Response (255,0,255)",
                            "Signal (0,215,255)", "ReadTick 1750",
                            "Message 0,75секунды | Время реакции", "Response (192,0,0)"));
}

TEST_F(GameCommandsTest, SecondStartRestartsTheClockFromItsOwnTick)
{
    surface.Ticks = {1000, 4000, 4300};
    StartCommand(clock, surface);
    StartCommand(clock, surface);
    StopCommand(clock, surface);

    EXPECT_EQ(clock.StartTick, 4000);
    // Each Start logs three calls (0 to 5) and Stop logs its read at 6, so its message is at 7. It
    // shows 4300 - 4000 = 300 ms, not 3300 from the first start.
    EXPECT_EQ(surface.Calls.at(7), "Message 0,3секунды | Время реакции");
}

TEST_F(GameCommandsTest, TwoMeasuredStopsBothMeasureFromTheSameStart)
{
    surface.Ticks = {1000, 1200, 1900};
    StartCommand(clock, surface);
    StopCommand(clock, surface);
    StopCommand(clock, surface);

    // A Stop leaves StartTick alone, so the second shows 1900 - 1000 = 900 ms and not the 700
    // since the first Stop.
    EXPECT_THAT(surface.Calls,
                ElementsAre("Wait 3000", "Signal (255,0,0)", "ReadTick 1000", "ReadTick 1200",
                            "Message 0,2секунды | Время реакции", "Response (192,0,0)",
                            "ReadTick 1900", "Message 0,9секунды | Время реакции",
                            "Response (192,0,0)"));
}

}  // namespace
}  // namespace reaction
