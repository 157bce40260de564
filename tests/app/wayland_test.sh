#!/usr/bin/env bash
# Plays a game natively on a Wayland compositor that draws no frames (weston): the game draws
# its own title bar, with a close box alone, and nothing done to that frame harms the game.
# Leaves a screenshot of the window as it opens in OUTPUT-DIR/window.png.
set -euo pipefail

game=$1 out=$2
source "$(dirname "$0")/../session/x11.sh"
source "$(dirname "$0")/../session/wayland.sh"
start_xvfb
start_weston

# The title bar's colour while its window is active (the palette's highlight), and not.
readonly ACTIVE_TITLE=48,140,198

step "open: the client area, its colours, and a title bar of the game's own above it"
start_wayland_game "$game"
at() { echo $((CLIENT_X + $1)) $((CLIENT_Y + $2)); }
wl_expect_pixel "the signal lamp at opening" $(at "${SIGNAL_LAMP[@]}") 0,255,255
wl_expect_pixel "the response lamp at opening" $(at "${RESPONSE_LAMP[@]}") 192,0,192
wl_expect_pixel "the title bar" $(at 300 -3) "$ACTIVE_TITLE"
bar_height=0
while [ "$(pixel_of "$out/pixel.png" $((CLIENT_X + 300)) $((CLIENT_Y - bar_height - 1)))" = "$ACTIVE_TITLE" ]; do
    bar_height=$((bar_height + 1))
done
[ "$bar_height" -ge 12 ] && [ "$bar_height" -le 30 ] || fail "the title bar is $bar_height pixels high"
title_y=$((CLIENT_Y - bar_height / 2))
convert "$out/pixel.png" -crop "613x$((352 + bar_height))+$CLIENT_X+$((CLIENT_Y - bar_height))" \
    +repage "$out/window.png"

step "Start: the signal lamp turns red after the wait"
wl_click $(at "${START[@]}")
PIXEL_SECONDS=6 wl_expect_pixel "the signal lamp after the wait" $(at "${SIGNAL_LAMP[@]}") 255,0,0

step "Stop: a box takes the focus; Return dismisses it and the focus comes back"
wl_click $(at "${STOP[@]}")
wait_for 5 eval '! wl_pixel_is $(at 300 -3) "$ACTIVE_TITLE"' || fail "no box took the focus"
wl_key Return
wl_expect_pixel "the response lamp after a time" $(at "${RESPONSE_LAMP[@]}") 192,0,0
# weston gives the focus back once the box has faded out.
wl_expect_pixel "the title bar, active again" $(at 300 -3) "$ACTIVE_TITLE"

step "Esc resets both lamps"
wl_key Escape
wl_expect_pixel "the signal lamp after Esc" $(at "${SIGNAL_LAMP[@]}") 0,215,255
wl_expect_pixel "the response lamp after Esc" $(at "${RESPONSE_LAMP[@]}") 255,0,255

step "clicks where a maximise and a minimise box would stand, and a double-click on the title"
for boxes_from_the_right in 2 3; do
    wl_click $((CLIENT_X + 613 - boxes_from_the_right * bar_height + bar_height / 2)) "$title_y"
done
wl_double_click $((CLIENT_X + 300)) "$title_y"
wl_key Tab  # any repaint: the protocol error struck at the first one after a maximise
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
find_client_area || fail "the client area is now $client_box"
wl_expect_pixel "the signal lamp, still reset" $(at "${SIGNAL_LAMP[@]}") 0,215,255

step "dragging the title moves the window, and only moves it"
before=("$CLIENT_X" "$CLIENT_Y")
wl_drag $((CLIENT_X + 300)) "$title_y" $((CLIENT_X + 360)) $((title_y + 40))
wait_for 3 eval 'find_client_area && [ "$CLIENT_X" -ne "${before[0]}" ]' \
    || fail "the window did not move, or its client area is now $client_box"
[ "$CLIENT_X,$CLIENT_Y" = "$((before[0] + 60)),$((before[1] + 40))" ] \
    || fail "the window moved from ${before[*]} to $CLIENT_X $CLIENT_Y"
title_y=$((CLIENT_Y - bar_height / 2))

step "the close box ends the game with status 0"
wl_click $((CLIENT_X + 613 - bar_height / 2)) "$title_y"
expect_game_ends_cleanly
[ ! -s "$out/game.log" ] || { cat "$out/game.log"; fail "the game wrote to standard error"; }

step "the compositor gone while the window is open: one Russian line and status 1"
: >"$out/game.log"
start_wayland_game "$game"
stop_weston
status=0
wait_for 10 game_has_ended || fail "the game outlived its compositor"
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 1 ] || fail "the game ended with status $status"
[ "$(wc -l <"$out/game.log")" -eq 1 ] && grep -qF "связь с дисплеем потеряна" "$out/game.log" \
    || { cat "$out/game.log"; fail "not the one line for a lost display"; }
echo "wayland: all steps passed"
