#!/usr/bin/env bash
# Plays one game on a real X server with real input: the built program, its window, its
# message boxes and its end, as a player sees them. Leaves screenshots in OUTPUT-DIR.
set -euo pipefail

game=$1 send_close_request=$2 out=$3
mkdir -p "$out"
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
# The tools here need a UTF-8 locale that every system has; the game runs as a Russian user.
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Control centres, in window coordinates.
readonly START=(116 328) STOP=(216 328) EXIT=(562 331)
readonly RESPONSE_LAMP=(132 216) SIGNAL_LAMP=(456 216)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

exec 3>"$out/xvfb.display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$out/xvfb.display" ] && break; sleep 0.05; done
[ -s "$out/xvfb.display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$out/xvfb.display")"

# Polls COMMAND until it succeeds, for at most SECONDS.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# The visible top-level window whose UTF-8 title is TITLE (xdotool matches Latin-1 names only).
window_titled() {
    local window
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        if xprop -id "$window" _NET_WM_NAME 2>/dev/null | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$1\""; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

start_game() {
    LC_ALL=ru_RU.UTF-8 "$game" 2>>"$out/game.log" &
    game_pid=$!
    wait_for 10 window_titled Form1 >/dev/null || fail "the window did not appear"
    main_window=$(window_titled Form1)
}

# Colour of one window pixel as the X server shows it, as "R,G,B".
pixel() {
    import -window root "$out/screen.png"
    local x y
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    x=$(($X + $1)) y=$(($Y + $2))
    convert "$out/screen.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

expect_pixel() {
    local what=$1 x=$2 y=$3 colour=$4
    wait_for 3 pixel_is "$x" "$y" "$colour" || fail "$what is $(pixel "$x" "$y"), expected $colour"
}

click() { xdotool mousemove --window "$main_window" "$1" "$2" click 1; }

# Waits for the box titled TITLE, then dismisses it with Enter as a player would.
dismiss_box() {
    wait_for 10 window_titled "$1" >/dev/null || fail "no box titled \"$1\""
    local box
    box=$(window_titled "$1")
    xdotool windowfocus --sync "$box" key Return
    wait_for 5 bash -c "! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx $box" \
        || fail "the box \"$1\" did not close"
    # With no window manager here, give the focus back to the main window as one would.
    xdotool windowfocus --sync "$main_window"
}

step "open"
start_game
expect_pixel "the signal lamp at opening" "${SIGNAL_LAMP[@]}" 0,255,255
expect_pixel "the response lamp at opening" "${RESPONSE_LAMP[@]}" 192,0,192
eval "$(xdotool getwindowgeometry --shell "$main_window")"
[ "$WIDTH x $HEIGHT" = "613 x 352" ] || fail "window is $WIDTH x $HEIGHT"
convert "$out/screen.png" -crop "613x352+$X+$Y" +repage "$out/window.png"
xprop -id "$main_window" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY \
    || fail "the window is not a tool window"
xprop -id "$main_window" WM_NORMAL_HINTS | grep -q 'minimum size: 613 by 352' \
    && xprop -id "$main_window" WM_NORMAL_HINTS | grep -q 'maximum size: 613 by 352' \
    || fail "the window can be resized"

step "Start: the signal lamp turns red after the wait"
pressed=$(date +%s%N)
click "${START[@]}"
wait_for 6 pixel_is "${SIGNAL_LAMP[@]}" 255,0,0 || fail "the signal lamp did not turn red"
waited_ms=$((($(date +%s%N) - pressed) / 1000000))
[ "$waited_ms" -ge 3000 ] || fail "red after $waited_ms ms, before the wait was over"
echo "red after $waited_ms ms"

step "Stop: the reaction time is reported, then the response lamp turns dark red"
click "${STOP[@]}"
dismiss_box "Время реакции"
expect_pixel "the response lamp after a time" "${RESPONSE_LAMP[@]}" 192,0,0
expect_pixel "the signal lamp after a time" "${SIGNAL_LAMP[@]}" 255,0,0
convert "$out/screen.png" -crop "613x352+$X+$Y" +repage "$out/after_stop.png"

step "Esc: both lamps take their reset colours"
xdotool key Escape
expect_pixel "the signal lamp after Reset" "${SIGNAL_LAMP[@]}" 0,215,255
expect_pixel "the response lamp after Reset" "${RESPONSE_LAMP[@]}" 255,0,255

step "Stop clicked during the wait is answered after it"
pressed=$(date +%s%N)
click "${START[@]}"
sleep 0.5
click "${STOP[@]}"
wait_for 10 bash -c "$(declare -f window_titled); window_titled 'Время реакции' || window_titled 'Фальстарт'" \
    >/dev/null || fail "no box for the Stop made during the wait"
answered_ms=$((($(date +%s%N) - pressed) / 1000000))
[ "$answered_ms" -ge 3000 ] || fail "the Stop was answered after $answered_ms ms, inside the wait"
echo "answered after $answered_ms ms"
if window_titled "Фальстарт" >/dev/null; then dismiss_box "Фальстарт"; else dismiss_box "Время реакции"; fi

step "Exit ends the program with status 0"
click "${EXIT[@]}"
wait_for 5 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the program did not end on Exit"
status=0; wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "Exit ended the program with status $status"

step "the close box ends the program with status 0"
start_game
"$send_close_request" "$main_window"
wait_for 5 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the program did not end on close"
status=0; wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "closing ended the program with status $status"

echo "end to end: all steps passed"
