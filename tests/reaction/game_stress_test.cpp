// Random command sequences against a small model of the lamps, the clock and the messages,
// written from the rules rather than from the code.
#include "reaction/game_commands.h"

#include "tests/reaction/fake_surface.h"
#include "tests/reaction/oracle.h"
#include "tests/reaction/stress_seed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace reaction {
namespace {

using testing::FakeSurface;

constexpr int CommandCount = 100'000;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// What a player would see: the lamps (unknown until a command first sets them) and the clock.
struct GameModel {
    std::optional<std::string> signal;
    std::optional<std::string> response;
    std::int32_t startTick = 0;
    std::int32_t stopTick = 0;
    std::int32_t elapsedMs = 0;
};

enum class Command { Start, Stop, Reset, Exit };

class TickChooser {
public:
    explicit TickChooser(std::mt19937_64& random) : random_(random) {}

    // A reading for the next command: mostly a short time after the start, sometimes exactly
    // it, sometimes across the counter's wrap or its sign boundary, sometimes anything.
    std::int32_t Next(std::int32_t startTick)
    {
        switch (Pick(6)) {
        case 0: return startTick;
        case 1: return testing::TickAfter(startTick, static_cast<std::uint32_t>(Pick(5000)));
        case 2: return Int32Min + static_cast<std::int32_t>(Pick(2000));
        case 3: return static_cast<std::int32_t>(Pick(2000)) - 1000;
        case 4: return Int32Max - static_cast<std::int32_t>(Pick(2000));
        default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(random_()));
        }
    }

private:
    std::uint64_t Pick(std::uint64_t count) { return random_() % count; }
    std::mt19937_64& random_;
};

std::vector<std::string> Expect(Command command, GameModel& model, std::int32_t tick)
{
    const std::string red = "(255,0,0)", darkRed = "(192,0,0)";
    const std::string magenta = "(255,0,255)", gold = "(0,215,255)";
    switch (command) {
    case Command::Start:
        model.signal = red;
        model.startTick = tick;
        return {"Wait 3000", "Signal " + red, "ReadTick " + std::to_string(tick)};
    case Command::Stop: {
        const std::int32_t elapsed = testing::OracleElapsed(model.startTick, tick);
        model.stopTick = tick;
        model.elapsedMs = elapsed;
        std::vector<std::string> calls{"ReadTick " + std::to_string(tick)};
        if (elapsed == 0) {
            calls.push_back("Message Фальстарт!!! | Фальстарт");
        } else {
            calls.push_back("Message " + testing::OracleSeconds(elapsed, ',')
                            + "секунды | Время реакции");
            calls.push_back("Response " + darkRed);
            model.response = darkRed;
        }
        return calls;
    }
    case Command::Reset:
        model.response = magenta;
        model.signal = gold;
        return {"Response " + magenta, "Signal " + gold};
    case Command::Exit:
        return {"End"};
    }
    return {};
}

TEST(GameStressTest, RandomCommandsFollowTheModel)
{
    std::mt19937_64 random(testing::StressSeed("GameStressTest"));
    TickChooser ticks(random);

    ReactionClock clock;
    GameModel model;
    FakeSurface surface;
    int exits = 0, falseStarts = 0;

    for (int step = 0; step < CommandCount; ++step) {
        // Exit is rarer, as in play: it ends the game, and the next command starts a new one.
        const std::uint64_t roll = random() % 20;
        const Command command = roll == 0 ? Command::Exit : static_cast<Command>(roll % 3);
        const std::int32_t tick = ticks.Next(model.startTick);
        surface.Calls.clear();
        surface.Ticks = {tick};

        const std::vector<std::string> expected = Expect(command, model, tick);
        switch (command) {
        case Command::Start: StartCommand(clock, surface); break;
        case Command::Stop: StopCommand(clock, surface); break;
        case Command::Reset: ResetCommand(clock, surface); break;
        case Command::Exit: ExitCommand(clock, surface); break;
        }

        ASSERT_EQ(surface.Calls, expected) << "step " << step;
        ASSERT_EQ(clock.StartTick, model.startTick) << "step " << step;
        ASSERT_EQ(clock.StopTick, model.stopTick) << "step " << step;
        ASSERT_EQ(clock.ElapsedMs, model.elapsedMs) << "step " << step;

        falseStarts += command == Command::Stop && model.elapsedMs == 0 ? 1 : 0;
        if (command == Command::Exit) {
            ++exits;
            clock = {};
            model = {};
        }
    }
    // The sequence really went through the cases that matter.
    EXPECT_GT(exits, 0);
    EXPECT_GT(falseStarts, 0);
}

}  // namespace
}  // namespace reaction
