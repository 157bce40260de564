#pragma once

// The meter's own error, taken from outside as a photodiode and a robot finger would take it:
// the harness watches the signal lamp on the screen, presses Stop a fixed time after the red
// first shows, and reads the time the released game reports in its box. Beside it, a client
// of the harness's own with no toolkit, timed by the same finger. What every place the meter
// runs on shares: the bare X server and each compositor nested in it.
#include "bench/harness/process.h"
#include "bench/harness/programs.h"
#include "bench/harness/table.h"
#include "bench/harness/x_driver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct MeterTrials {
    std::vector<double> errors, fingerLateMs;

    void Add(double reportedMs, double lateMs);
};

// The released game with a way to read what its box says: `boxText` waits for the time Stop
// reports, and `closeBox` waits for the box Stop opened and closes it, as a player would,
// where the game runs.
struct MeteredGame {
    const Running& running;
    std::function<std::string()> boxText;
    std::function<void()> closeBox;
};

// The text of the next box the box reader logs to `boxes`.
std::function<std::string()> BoxTextIn(LogFollower& boxes);

// Makes the finger's sleeps end on time, for the trials that follow.
void SharpenFinger();

// Sleeps until a moment of CLOCK_MONOTONIC, to the finger's precision.
void SleepUntil(std::int64_t monotonicNs);

// A compositor shows a change at its next frame (60 Hz, nested in the bench's X server), so
// the wait for the red depends on where in the frame the red is ordered, up to a whole frame.
// The harness's own moments fall on the frames: it clicks Start as it sees the lamp reset, at
// a frame, and Start's wait is a whole number of frames long, so the game's red would be
// ordered at one phase of the frame in every trial, where a player's falls anywhere. A trial's
// `phase` (0 to 1) is where in the frame it orders its red, counted from a moment it saw on
// the screen: trials spread evenly over the frame average its wait as a player's times do.
constexpr std::int64_t CompositorFrameNs = 1'000'000'000 / 60;

// The game's environment entries that preload the box reader and name its log.
std::vector<std::string> BoxReaderEnvironment(const Programs& programs, const std::string& log);

// Reset, Start `phase` of a frame after the reset lamp shows, the finger on Stop, the time the
// box reports.
void GameTrial(XDriver& x, const MeteredGame& game, MeterTrials& trials, double phase = 0);

// The raw client: a square it turns red, reading the tick as it orders the red, and reads
// the tick again as it has the release there.
class RawPeer {
public:
    virtual ~RawPeer() = default;
    // Shows the square dark (RawDark); Watch and Press are screen points on it from then on.
    // Where the square shows on a compositor, it returns once a whole number of frames has
    // passed since the dark showed.
    virtual void Darken() = 0;
    virtual Point Watch() const = 0;
    virtual Point Press() const = 0;
    virtual void OrderRed() = 0;
    // Waits for the release on the square: the ticks read at the red and at the release.
    virtual std::pair<std::int32_t, std::int32_t> Ticks() = 0;
    // After the trial, what the square may hide is uncovered.
    virtual void Finish() {}
};

// The red ordered `phase` of a frame after the dark square is seen.
void RawTrial(XDriver& x, RawPeer& raw, MeterTrials& trials, double phase = 0);

// The table's row of one place: the game's errors beside the raw client's.
Row MeterRow(const std::string& where, const MeterTrials& ours, const MeterTrials& raw,
             const std::string& goal, bool met);

}  // namespace bench
