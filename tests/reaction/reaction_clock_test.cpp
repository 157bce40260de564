/*
 * Checks the game's arithmetic and wording without a surface: how milliseconds become text, how
 * two ticks become a result, and how a result becomes a message. The first two are driven by
 * tables whose rows carry their own reason, and that reason is printed when a row fails. StopClock
 * changes the clock it is given as well as returning a result, so its tests check both.
 */
#include "reaction/reaction_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace reaction {
namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// One time in milliseconds and its text under each separator; both must differ in the separator
// alone.
struct FormatCase {
    const char* why;
    std::int32_t ms;
    const char* comma;
    const char* point;
};

// GoogleTest finds this overload through the argument's namespace and prints the reason in place
// of the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.why; }

class FormatSecondsTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSecondsTable, BothSeparators)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatSeconds(c.ms, ","), c.comma) << c.why;
    EXPECT_EQ(FormatSeconds(c.ms, "."), c.point) << c.why;
}

// The fraction is three padded digits with the trailing zeros dropped: 1050 ms is 1 s and 050,
// which leaves 1,05. With no fraction left, the separator goes too. The sign is needed on its own
// below one second, as a whole part of 0 cannot carry it: -250 ms is -0,25.
INSTANTIATE_TEST_SUITE_P(, FormatSecondsTable,
    ::testing::Values(
        FormatCase{"zero: no sign, no separator", 0, "0", "0"},
        FormatCase{"1 ms: two zeros lead it", 1, "0,001", "0.001"},
        FormatCase{"-1 ms: sign before the 0", -1, "-0,001", "-0.001"},
        FormatCase{"-250 ms: sign, 0, fraction", -250, "-0,25", "-0.25"},
        FormatCase{"999 ms: no whole second yet", 999, "0,999", "0.999"},
        FormatCase{"-999 ms: no whole second yet", -999, "-0,999", "-0.999"},
        FormatCase{"1 s: no separator", 1000, "1", "1"},
        FormatCase{"-1 s: a sign, no fraction", -1000, "-1", "-1"},
        FormatCase{"1234 ms: three digits after", 1234, "1,234", "1.234"},
        FormatCase{"1500 ms: trailing 0s dropped", 1500, "1,5", "1.5"},
        FormatCase{"1050 ms: inner zero stays", 1050, "1,05", "1.05"},
        FormatCase{"7 ms: padded like 1 ms", 7, "0,007", "0.007"},
        FormatCase{"2 s: no fraction", 2000, "2", "2"},
        FormatCase{"a day: digits not grouped", 86'400'000, "86400", "86400"},
        FormatCase{"largest difference, whole", Int32Max, "2147483,647", "2147483.647"},
        // Its magnitude overflows 32 bits.
        FormatCase{"smallest difference, whole", Int32Min, "-2147483,648", "-2147483.648"}));

TEST(FormatSecondsTest, SeparatorIsInsertedAsGiven)
{
    // The separator is a string, not a char: U+066B takes two bytes in UTF-8. The escape ends
    // after four hex digits, so 234 stays plain text.
    EXPECT_EQ(FormatSeconds(1234, "\u066B"), "1\u066B234");
}

// Two readings of the tick counter, with the kind and the signed difference expected from them.
struct StopCase {
    const char* why;
    std::int32_t startTick;
    std::int32_t now;
    ResultKind kind;
    std::int32_t elapsed;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.why; }

class StopClockTable : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopClockTable, TellsKindAndTime)
{
    const StopCase& c = GetParam();
    // 77 and 88 match no expected value in the table, so a StopTick or ElapsedMs left unwritten
    // fails the checks below.
    ReactionClock clock{c.startTick, 77, 88};

    const ReactionResult result = StopClock(clock, c.now);

    EXPECT_EQ(result.Kind, c.kind) << c.why;
    EXPECT_EQ(result.ElapsedMs, c.elapsed) << c.why;
    EXPECT_EQ(clock.StartTick, c.startTick) << c.why;
    EXPECT_EQ(clock.StopTick, c.now) << c.why;
    EXPECT_EQ(clock.ElapsedMs, c.elapsed) << c.why;
}

// Only a difference of 0 is a false start; a negative one is still measured, as 750 - 1000 = -250.
// Differences follow the counter round its 32 bits: from -500 to 500 is 1000 ms, and from the
// largest value to the smallest is 1 ms.
INSTANTIATE_TEST_SUITE_P(, StopClockTable,
    ::testing::Values(
        StopCase{"same tick: the only false start", 5000, 5000, ResultKind::FalseStart, 0},
        StopCase{"one tick later: measured, 1 ms", 5000, 5001, ResultKind::Measured, 1},
        StopCase{"an ordinary reaction: its ms", 10'000, 10'234, ResultKind::Measured, 234},
        StopCase{"no start yet measures the uptime", 0, 123'456, ResultKind::Measured, 123'456},
        StopCase{"no start, 2^31 ms up: negative", 0, Int32Min + 5,
                 ResultKind::Measured, Int32Min + 5},
        StopCase{"stop before start: negative", 1000, 750, ResultKind::Measured, -250},
        StopCase{"across the wrap to zero: measured", -500, 500, ResultKind::Measured, 1000},
        StopCase{"across the sign: no overflow", Int32Max - 599, Int32Min + 600,
                 ResultKind::Measured, 1200},
        StopCase{"across the sign: one tick, 1 ms", Int32Max, Int32Min, ResultKind::Measured, 1}));

TEST(StopClockTest, SecondStopMeasuresFromTheSameStart)
{
    ReactionClock clock{1000, 0, 0};
    StopClock(clock, 1400);
    const ReactionResult second = StopClock(clock, 2500);

    // 2500 - 1000, not the 1100 ms since the first stop at 1400.
    EXPECT_EQ(second.ElapsedMs, 1500);
    EXPECT_EQ(clock.StartTick, 1000);
    EXPECT_EQ(clock.StopTick, 2500);
    EXPECT_EQ(clock.ElapsedMs, 1500);
}

TEST(ResultMessageTest, FalseStartHasItsOwnBox)
{
    // A separator is passed here as well, but no time appears in this text.
    const MessageText text = ResultMessage({ResultKind::FalseStart, 0}, ",");
    EXPECT_EQ(text.Prompt, "Фальстарт!!!");
    EXPECT_EQ(text.Title, "Фальстарт");
}

TEST(ResultMessageTest, MeasuredTimeRunsStraightIntoTheUnit)
{
    // No space is expected between number and unit. The time follows the same rules as
    // FormatSeconds, so 2000 ms has no separator and -250 ms keeps its sign.
    EXPECT_EQ(ResultMessage({ResultKind::Measured, 1234}, ",").Prompt, "1,234секунды");
    EXPECT_EQ(ResultMessage({ResultKind::Measured, 1234}, ",").Title, "Время реакции");
    EXPECT_EQ(ResultMessage({ResultKind::Measured, 2000}, ".").Prompt, "2секунды");
    EXPECT_EQ(ResultMessage({ResultKind::Measured, -250}, ",").Prompt, "-0,25секунды");
}

}  // namespace
}  // namespace reaction
