// The meter's error from outside on each Wayland compositor nested in the bench's X server,
// beside the raw Wayland client (bench/peers/raw_wayland_client.cpp) on the same compositor. The
// finger watches and presses on the compositor's X window; the compositor sees real input.
// Where the compositor offers to draw frames, the raw client asks for one as Qt asks for the
// game's, and the row says what it was given.
#include "bench/harness/compositors.h"
#include "bench/figures/figures.h"
#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/meter_trials.h"
#include "bench/harness/stats.h"
#include "bench/harness/wayland_session.h"

#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace bench {

namespace {

// The trials' reds step through the frame by a 24th (0.7 ms): each program's mean wait is then
// within 0.35 ms of its average over the frame, where 12 steps left it up to 0.7 ms off.
constexpr int NestedTrialCount = 24;
// Where the finger watches and presses on the raw client's square: the pointer that weston
// and mutter draw has its tip at the press and lies below and right of it, clear of the watch.
constexpr Point RawWatch{8, 8}, RawPress{40, 40};
// How long the compositor is let hand the focus back to the game after its box closes, and
// draw what a new window brings before the red is ordered; the latter a whole number of
// frames, so that the red's phase in the frame is the trial's.
constexpr std::chrono::milliseconds FocusBackTime{300};
constexpr std::int64_t QuietNs = 60 * CompositorFrameNs;
// The game may add no frame of its own to what the compositor's frames cost a raw client.
constexpr double FrameMs = double(CompositorFrameNs) / NsPerMs;
// The raw client's frame as it logs it: none offered, or the mode of xdg-decoration.
constexpr std::int64_t NoFrameOffered = 0, ClientSideFrame = 1, ServerSideFrame = 2;
constexpr char AskedAsQtAsks[] = " (asked for through xdg-decoration, as Qt asks)";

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
        frameModes_.insert(log_.Next("raw_frame").value);
        // Where the last trial left the pointer, the new window may lie under its picture.
        x_.MovePointer(Press().x, Press().y);
        // The window was found by a slow search of the compositor's picture, at no known
        // moment of its frame; the square flashed red and dark again is seen at a frame.
        Flash(SignalRed);
        const std::int64_t darkAgain = Flash(RawDark);
        // The red comes at a moment of its own, not in the frames that the new window and
        // the game's frame, drawn inactive as it loses the focus, bring: on weston, ordered
        // 300 ms after the window opened, it came a frame late (+18 against +10 ms).
        SleepUntil(darkAgain + QuietNs);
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

    // What the row says of the raw client's frame, the same in every trial.
    std::string FrameText(const Compositor& compositor) const
    {
        if (frameModes_.size() != 1)
            Fail("the raw client's frame on " + compositor.name + " differed between trials");
        switch (*frameModes_.begin()) {
        case NoFrameOffered:
            return "";
        case ServerSideFrame:
            return ", the raw client in " + compositor.name + "'s frame" + AskedAsQtAsks;
        case ClientSideFrame:
            return ", the raw client refused " + compositor.name + "'s frame" + AskedAsQtAsks;
        default:
            Fail("the raw client logged no frame mode it knows");
        }
    }

private:
    Point At(Point point) const { return {client_->ScreenX(point), client_->ScreenY(point)}; }

    // Turns the square `colour`, untimed; returns when it was first seen.
    std::int64_t Flash(std::uint32_t colour)
    {
        kill(client_->process->Pid(), SIGUSR2);
        const auto seen = x_.WaitForPixel(Watch().x, Watch().y, colour, Deadline(5));
        if (!seen)
            Fail("the raw client's square did not flash");
        return *seen;
    }

    XDriver& x_;
    WaylandSession& session_;
    const Programs& programs_;
    LogFollower log_;
    std::optional<Running> client_;
    std::set<std::int64_t> frameModes_;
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
    const MeteredGame metered{game, BoxTextIn(boxes), [&x, &boxes] {
                                  boxes.Next("box_active");
                                  x.PressKey(XK_Return);
                                  boxes.Next("box_closed");
                                  std::this_thread::sleep_for(FocusBackTime);
                              }};
    WaylandRawPeer raw(x, session, programs);
    MeterTrials ours, theirs;
    for (int trial = 0; trial < NestedTrialCount; ++trial) {
        const double phase = double(trial) / NestedTrialCount;
        GameTrial(x, metered, ours, phase);
        RawTrial(x, raw, theirs, phase);
    }
    table.Add(MeterRow(compositor.name + " nested in X" + raw.FrameText(compositor), ours, theirs,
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
