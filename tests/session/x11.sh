# Sourced by the tests that drive the built program on a real X server: starts a private Xvfb
# and offers the steps a player takes. Expects $out, a folder for logs and screenshots.

# The client area's size; control centres and lamp centres, in window coordinates.
readonly CLIENT_WIDTH=613 CLIENT_HEIGHT=352
readonly START=(116 328) STOP=(216 328) EXIT=(562 331)
RESPONSE_LAMP=(132 216) SIGNAL_LAMP=(456 216)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

# unshare's options for a mount namespace of the test's own, whose mounts the machine never
# sees, tried with the command prefix given (sudo, or none). unshare makes the new namespace's
# mounts private, which it cannot inside a chroot, where / is no mount point; a chroot made in a
# mount namespace of its own, as fresh roots are, shows no shared mount, its mounts private
# already. Fails where mounts made here would be seen outside.
private_mount_options() {
    if "$@" unshare --mount true 2>/dev/null; then
        echo --mount
    elif ! grep -q ' shared:' /proc/self/mountinfo; then
        echo --mount --propagation unchanged
    else
        return 1
    fi
}

# The tools here need a UTF-8 locale that every system has; the game runs as a Russian user,
# under the locale the build compiled (cmake/locales.cmake), whatever the system generated.
export LC_ALL=C.UTF-8
player_locale=(LOCPATH="${REACTION_LOCALE_DIR:?no REACTION_LOCALE_DIR: run the tests with ctest}"
               LC_ALL=ru_RU.UTF-8)
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
mkdir -p "$out"
: >"$out/game.log"

game_pid=
xvfb_pid=
end_session() {
    local pid
    for pid in $game_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$XDG_RUNTIME_DIR"
}
trap end_session EXIT

# Polls COMMAND until it succeeds, for at most SECONDS.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# Xvfb writes its display number once it accepts connections, and quits if the display is taken.
xvfb_has_answered() { [ -s "$1" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

# Starts a private X server and waits until a client can connect. Tests that run side by
# side each pick a display at random, and try another if theirs turns out to be taken. With
# XVFB_AUTH naming a file, the server admits only clients that show the cookie written there.
start_xvfb() {
    local display_file="$out/xvfb.display" attempt number auth=()
    for attempt in $(seq 20); do
        number=$((100 + RANDOM % 900))
        : >"$display_file"
        if [ -n "${XVFB_AUTH:-}" ]; then
            xauth -q -f "$XVFB_AUTH" add ":$number" . "$(mcookie)"
            auth=(-auth "$XVFB_AUTH")
        fi
        # -noreset: a server resets when its last client leaves, and refuses connections meanwhile.
        Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "${auth[@]}" \
            3>"$display_file" >"$out/xvfb.log" 2>&1 &
        xvfb_pid=$!
        wait_for 10 xvfb_has_answered "$display_file" || true
        # Ours, not a server of that number that someone else runs: a client would reach
        # that one just as well once ours has quit.
        if kill -0 "$xvfb_pid" 2>/dev/null && [ -s "$display_file" ] \
            && XAUTHORITY=${XVFB_AUTH:-${XAUTHORITY:-}} xdpyinfo -display ":$number" >/dev/null 2>&1; then
            export DISPLAY=":$number"
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    fail "Xvfb did not start"
}

# The visible top-level window whose UTF-8 title is TITLE (xdotool matches Latin-1 names only).
window_titled() {
    local window
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        if xprop -id "$window" _NET_WM_NAME 2>/dev/null \
            | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\""; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

any_box_open() { window_titled "Время реакции" || window_titled "Фальстарт"; }

# Starts the program given as arguments and waits for its window.
start_game() {
    env "${player_locale[@]}" "$@" 2>>"$out/game.log" &
    game_pid=$!
    wait_for "${WINDOW_SECONDS:-20}" window_titled Form1 >/dev/null || fail "the window did not appear"
    main_window=$(window_titled Form1)
}

game_has_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Waits for the program to end and fails unless it ended with status 0.
expect_game_ends_cleanly() {
    wait_for "${1:-5}" game_has_ended || fail "the program did not end"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# The client area's top-left corner on the screen, as "X Y". (Under a reparenting window
# manager xdotool's getwindowgeometry counts the frame's offset twice; xwininfo does not.)
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                             END {print x, y}'
}

# The client area's size, as "WIDTHxHEIGHT".
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}'
}

# "R,G,B" of pixel X Y of the image FILE.
pixel_of() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Colour of one window pixel as the X server shows it, as "R,G,B".
pixel() {
    import -window root "$out/screen.png"
    local x y
    read -r x y < <(window_origin "$main_window")
    pixel_of "$out/screen.png" $((x + $1)) $((y + $2))
}

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

expect_pixel() {
    local what=$1 x=$2 y=$3 colour=$4
    wait_for "${PIXEL_SECONDS:-3}" pixel_is "$x" "$y" "$colour" \
        || fail "$what is $(pixel "$x" "$y"), expected $colour"
}

click() { xdotool mousemove --window "$main_window" "$1" "$2" click 1; }

window_is_gone() { ! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; }

# Waits for the box titled TITLE, then dismisses it with Enter as a player would.
dismiss_box() {
    wait_for "${BOX_SECONDS:-10}" window_titled "$1" >/dev/null || fail "no box titled \"$1\""
    local box
    box=$(window_titled "$1")
    xdotool windowfocus --sync "$box" key Return
    wait_for 5 window_is_gone "$box" || fail "the box \"$1\" did not close"
    # With no window manager here, give the focus back to the main window as one would.
    xdotool windowfocus --sync "$main_window"
}
