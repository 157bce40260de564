// The meter's error from outside on the bare X server, beside a raw X client: the harness's
// own square, which it fills red and reads the tick at once, then reads it again as soon as it
// has the release on that square.
#include "bench/figures/figures.h"
#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/meter_trials.h"
#include "bench/harness/stats.h"
#include "reaction/system_clock.h"

#include <iostream>

namespace bench {

namespace {

constexpr int MeterTrialCount = 20;
constexpr double MeanGoalMs = 0.5, MaxGoalMs = 1.5;

class XProbePeer final : public RawPeer {
public:
    explicit XProbePeer(XDriver& x) : x_(x) {}

    void Darken() override { x_.FillProbeSquare(RawDark); }
    Point Watch() const override { return {XDriver::ProbeCentreX, XDriver::ProbeCentreY}; }
    Point Press() const override { return Watch(); }

    void OrderRed() override
    {
        x_.FillProbeSquare(SignalRed);
        redTick_ = reaction::SystemTick();
    }

    std::pair<std::int32_t, std::int32_t> Ticks() override
    {
        if (!x_.WaitForProbeRelease(Deadline(5)))
            Fail("the probe square had no release");
        return {redTick_, reaction::SystemTick()};
    }

private:
    XDriver& x_;
    std::int32_t redTick_ = 0;
};

}  // namespace

void MeasureMeterError(XDriver& x, const Programs& programs, Table& table)
{
    std::cerr << "the meter's error from outside, " << MeterTrialCount << " trials...\n";
    SharpenFinger();
    LogFollower boxes(FreshLog("meter"));
    const Running game = OpenLaidOut(x, programs.game, BoxReaderEnvironment(programs, boxes.Path()));
    const MeteredGame metered{game, BoxTextIn(boxes), [&x, &game] { DismissBoxOf(x, game); }};
    XProbePeer probe(x);
    MeterTrials ours, raw;
    for (int trial = 0; trial < MeterTrialCount; ++trial) {
        GameTrial(x, metered, ours);
        RawTrial(x, probe, raw);
    }
    const double mean = Mean(ours.errors), max = Max(ours.errors);
    table.Add(MeterRow("bare X server", ours, raw,
                       Format("mean <= %+.1f ms, max <= %+.1f ms", MeanGoalMs, MaxGoalMs),
                       mean <= MeanGoalMs && max <= MaxGoalMs));
}

}  // namespace bench
