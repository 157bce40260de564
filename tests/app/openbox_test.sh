#!/usr/bin/env bash
# Plays a game under a real X window manager, openbox, as a player does: the title bars show
# the window's title and the box's whole title, the focus comes back to the window when a box
# closes with nothing handing it back, and Tab, Space and Esc reach the game. With SCALE, at
# that whole-number scale factor: the window and the box grow, openbox's title font does not.
set -euo pipefail

game=$1 out=$2 scale=${3:-1}
source "$(dirname "$0")/../session/x11.sh"
source "$(dirname "$0")/../session/openbox.sh"
start_xvfb
start_openbox
export QT_SCALE_FACTOR=$scale
scaled() { echo $(($1 * scale)) $(($2 * scale)); }
SIGNAL_LAMP=($(scaled "${SIGNAL_LAMP[@]}")) RESPONSE_LAMP=($(scaled "${RESPONSE_LAMP[@]}"))

step "open at scale $scale: a framed fixed tool window titled Form1, focused"
start_game "$game"
wait_for 5 window_is_active "$main_window" || fail "openbox did not focus the window"
expect_pixel "the signal lamp at opening" "${SIGNAL_LAMP[@]}" 0,255,255
size=$(window_size "$main_window")
[ "$size" = "$((CLIENT_WIDTH * scale))x$((CLIENT_HEIGHT * scale))" ] || fail "the client area is $size"
expect_whole_title "$main_window" Form1

step "Space presses Start, which has the focus"
xdotool key space
PIXEL_SECONDS=6 expect_pixel "the signal lamp after Start" "${SIGNAL_LAMP[@]}" 255,0,0

step "Tab moves to Stop, Space presses it: the box shows its whole title"
xdotool key Tab space
wait_for 10 window_titled "Время реакции" >/dev/null || fail "no box after Stop"
expect_whole_title "$(window_titled "Время реакции")" "Время реакции"

step "Return dismisses the box; the focus comes back by itself"
dismiss_box_as_player "Время реакции"
wait_for 5 window_is_active "$main_window" || fail "the focus did not come back to the window"
expect_pixel "the response lamp after a time" "${RESPONSE_LAMP[@]}" 192,0,0

step "Esc resets both lamps"
xdotool key Escape
expect_pixel "the signal lamp after Esc" "${SIGNAL_LAMP[@]}" 0,215,255
expect_pixel "the response lamp after Esc" "${RESPONSE_LAMP[@]}" 255,0,255

step "Tab goes on from Stop to Exit, and Space there ends the game"
xdotool key Tab space
expect_game_ends_cleanly
echo "openbox: all steps passed"
