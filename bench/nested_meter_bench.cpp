// The meter's error from outside on each Wayland compositor nested in the bench's X server,
// beside the raw Wayland client (bench/raw_wayland_client.cpp) on the same compositor. The
// finger watches and presses on the compositor's X window; the compositor sees real input.
#include "bench/compositors.h"
#include "bench/figures.h"
#include "bench/harness.h"
#include "bench/looks.h"
#include "bench/meter_trials.h"
#include "bench/stats.h"
#include "bench/wayland_session.h"

#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

namespace bench {

namespace {

constexpr int NestedTrialCount = 12;
// Where the finger watches and presses on the raw client's square: the pointer that weston
// and mutter draw has its tip at the press and lies below and right of it, clear of the watch.
constexpr Point RawWatch{8, 8}, RawPress{40, 40};
// How long the compositor is let hand the focus back to the game after its box closes, and
// draw what a new window brings before the red is ordered.
constexpr std::chrono::milliseconds FocusBackTime{300}, QuietTime{1000};
// The game may add no frame of its own to what the compositor's frames cost a raw client.
constexpr double FrameMs = 1000.0 / 60;

// A raw client started for each trial and ended after it: the compositor puts a new window
// where no window hides it (KWin centres every window, the game's too), and the game is
// whole again for its own trial.
class WaylandRawPeer final : public RawPeer {
public:
    WaylandRawPeer(XDriver& x, WaylandSession& session, const Programs& programs)
        : x_(x), session_(session), programs_(programs), log_(FreshLog("raw-wayland"))
    {
    }

    void Darken() override
    {
        client_ = session_.Open(programs_.rawWayland, {"REACTION_PROBE_LOG=" + log_.Path()},
                                RawDark, RawSide, RawSide);
        // Where the last trial left the pointer, the new window may lie under its picture.
        x_.MovePointer(Press().x, Press().y);
        // The red comes at a moment of its own, not in the frames that the new window and
        // the game's frame, drawn inactive as it loses the focus, bring: on weston, ordered
        // 300 ms after the window opened, it came a frame late (+18 against +10 ms).
        std::this_thread::sleep_for(QuietTime);
    }
    Point Watch() const override { return At(RawWatch); }
    Point Press() const override { return At(RawPress); }
    void OrderRed() override { kill(client_->process->Pid(), SIGUSR1); }

    std::pair<std::int32_t, std::int32_t> Ticks() override
    {
        const std::int64_t red = log_.Next("raw_red").value;
        return {static_cast<std::int32_t>(red),
                static_cast<std::int32_t>(log_.Next("raw_release").value)};
    }

    void Finish() override { client_.reset(); }

private:
    Point At(Point point) const { return {client_->ScreenX(point), client_->ScreenY(point)}; }

    XDriver& x_;
    WaylandSession& session_;
    const Programs& programs_;
    LogFollower log_;
    std::optional<Running> client_;
};

void MeasureOn(XDriver& x, const Compositor& compositor, const Programs& programs, Table& table)
{
    std::cerr << "the meter's error on " << compositor.name << ", " << NestedTrialCount
              << " trials...\n";
    SharpenFinger();
    WaylandSession session(x, compositor);
    LogFollower boxes(FreshLog("meter-" + compositor.key));
    const Running game = session.Open(programs.game, BoxReaderEnvironment(programs, boxes.Path()),
                                      BareBackground, WindowWidth, WindowHeight);
    // The compositor gives the box the keyboard; Return reaches it through the compositor's
    // X window, which has the X focus. Once the box is gone the compositor hands the focus
    // back to the main window and raises it (KWin), which is let happen before a raw client
    // opens, or the game would be raised over it.
    const MeteredGame metered{game, boxes, [&x, &boxes] {
                                  boxes.Next("box_active");
                                  x.PressKey(XK_Return);
                                  boxes.Next("box_closed");
                                  std::this_thread::sleep_for(FocusBackTime);
                              }};
    WaylandRawPeer raw(x, session, programs);
    MeterTrials ours, theirs;
    for (int trial = 0; trial < NestedTrialCount; ++trial) {
        GameTrial(x, metered, ours);
        RawTrial(x, raw, theirs);
    }
    table.Add(MeterRow(compositor.name + " nested in X", ours, theirs,
                       Format("mean <= the raw client's %+.1f ms (a frame)", FrameMs),
                       Mean(ours.errors) <= Mean(theirs.errors) + FrameMs));
}

}  // namespace

void MeasureNestedMeterError(XDriver& x, const Programs& programs, Table& table)
{
    for (const Compositor& compositor : NestedCompositors())
        MeasureOn(x, compositor, programs, table);
}

}  // namespace bench
