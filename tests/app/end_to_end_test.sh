#!/usr/bin/env bash
# Plays one game on a real X server with real input: the built program, its window, its
# message boxes and its end, as a player sees them. Leaves screenshots in OUTPUT-DIR.
set -euo pipefail

game=$1 send_close_request=$2 out=$3
source "$(dirname "$0")/../session/x11.sh"
start_xvfb

step "open"
start_game "$game"
expect_pixel "the signal lamp at opening" "${SIGNAL_LAMP[@]}" 0,255,255
expect_pixel "the response lamp at opening" "${RESPONSE_LAMP[@]}" 192,0,192
size=$(window_size "$main_window")
[ "$size" = "${CLIENT_WIDTH}x$CLIENT_HEIGHT" ] || fail "window is $size"
read -r x y < <(window_origin "$main_window")
convert "$out/screen.png" -crop "${CLIENT_WIDTH}x$CLIENT_HEIGHT+$x+$y" +repage "$out/window.png"
xprop -id "$main_window" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY \
    || fail "the window is not a tool window"
xprop -id "$main_window" WM_NORMAL_HINTS | grep -q "minimum size: $CLIENT_WIDTH by $CLIENT_HEIGHT" \
    && xprop -id "$main_window" WM_NORMAL_HINTS | grep -q "maximum size: $CLIENT_WIDTH by $CLIENT_HEIGHT" \
    || fail "the window can be resized"

step "Start: the signal lamp turns red after the wait"
pressed=$(date +%s%N)
click "${START[@]}"
PIXEL_SECONDS=6 expect_pixel "the signal lamp after the wait" "${SIGNAL_LAMP[@]}" 255,0,0
waited_ms=$((($(date +%s%N) - pressed) / 1000000))
[ "$waited_ms" -ge 3000 ] || fail "red after $waited_ms ms, before the wait was over"
echo "red after $waited_ms ms"

step "Stop: the reaction time is reported, then the response lamp turns dark red"
click "${STOP[@]}"
dismiss_box "Время реакции"
expect_pixel "the response lamp after a time" "${RESPONSE_LAMP[@]}" 192,0,0
expect_pixel "the signal lamp after a time" "${SIGNAL_LAMP[@]}" 255,0,0

step "Esc: both lamps take their reset colours"
xdotool key Escape
expect_pixel "the signal lamp after Reset" "${SIGNAL_LAMP[@]}" 0,215,255
expect_pixel "the response lamp after Reset" "${RESPONSE_LAMP[@]}" 255,0,255

step "Stop clicked during the wait is answered after it"
pressed=$(date +%s%N)
click "${START[@]}"
sleep 0.5
click "${STOP[@]}"
wait_for 10 any_box_open >/dev/null || fail "no box for the Stop made during the wait"
answered_ms=$((($(date +%s%N) - pressed) / 1000000))
[ "$answered_ms" -ge 3000 ] || fail "the Stop was answered after $answered_ms ms, inside the wait"
echo "answered after $answered_ms ms"
if window_titled "Фальстарт" >/dev/null; then dismiss_box "Фальстарт"; else dismiss_box "Время реакции"; fi

step "Exit ends the program with status 0"
click "${EXIT[@]}"
expect_game_ends_cleanly

step "the close box ends the program with status 0"
start_game "$game"
"$send_close_request" "$main_window"
expect_game_ends_cleanly

echo "end to end: all steps passed"
