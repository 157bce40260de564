#!/usr/bin/env bash
# Stop's press under Wine with real clicks and keys, on the game's window with its clock's
# readings and its buttons' pushed state logged (press_order_game.cpp, where Stop takes two
# seconds to let go of a press): a click or Space on Stop reads the clock once, before the
# button lets go of the press, and the box reports that reading; Start lets go before its wait
# and its reading; a press on Stop shows pushed, and let go off it reads nothing and opens no
# box; Stop keeps the focus throughout. Leaves the log and screenshots in OUTPUT-DIR.
# Usage: press_order_test.sh press_order_game.exe window_probe.exe OUTPUT-DIR
set -euo pipefail

game=$1 probe=$2 out=$3
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/form_places.sh"
form_places 96
read -r -a SIGNAL_LAMP < <(middle "$signal_place")
# A point of the background, clear of every control.
readonly OFF_EVERY_CONTROL=(306 176)
# The game's rule: Start holds the window this long before its reading.
readonly WAIT_MS=3000
# How long Stop takes to let go of a press in press_order_game, and a second more for what the
# window does after it.
readonly SETTLE_SECONDS=3
# What the game writes is appended to this, its lines among Wine's.
log=$out/game.log

log_mark() { wc -l <"$log"; }
# The lines of the game's log after a mark, as "KIND REST".
log_since() { tail -n +$(($1 + 1)) "$log" | grep -E '^(tick|state) ' || true; }
log_has() { log_since "$1" | grep -qx "$2"; }
# The value of the last reading of the clock up to a mark.
tick_before() { head -n "$1" "$log" | awk '$1 == "tick" { tick = $2 } END { print tick }'; }

# The box's text for a time in milliseconds, as the game words it for a Russian user.
seconds_text() {
    awk -v ms="$1" 'BEGIN {
        text = int(ms / 1000)
        if (ms % 1000) { fraction = sprintf("%03d", ms % 1000); sub(/0+$/, "", fraction)
                         text = text "," fraction }
        print text "секунды" }'
}

# A Stop pressed since MARK, by a click or Space, measured from START_TICK: the clock read
# once, before Stop let go of the press, and that reading is the box's time.
expect_stop_timed_first() {
    local mark=$1 start_tick=$2 lines ticks tick prompt
    wait_for_box "Время реакции"
    lines=$(log_since "$mark")
    echo "$lines" | sed 's/^/   /'
    ticks=$(echo "$lines" | grep -c '^tick ' || true)
    [ "$ticks" -eq 1 ] || fail "the Stop read the clock $ticks times"
    [[ $(echo "$lines" | grep -E '^(tick|state Стоп released) ' | head -n 1) == tick* ]] \
        || fail "the Stop read the clock after its button let go of the press"
    tick=$(echo "$lines" | awk '$1 == "tick" { print $2 }')
    prompt=$(box_prompt)
    [ "$prompt" = "$(seconds_text $((tick - start_tick)))" ] \
        || fail "the box says \"$prompt\", not the time to the reading before the button let go:" \
                "$(seconds_text $((tick - start_tick)))"
    echo "the box says \"$prompt\""
}

start_windows_session ru_RU.UTF-8 ru-RU , 96
open_game "$game"

step "Stop pressed: shown pushed; let go off it: shown released, no reading, no box"
read -r left top width height < <(control_place Стоп)
# Stop's pixels now, into a file; and whether they differ from a file's (-gt) or not (-eq).
stop_crop() {
    screenshot
    convert "$out/screen.png" -crop "${width}x$height+$((origin_x + left))+$((origin_y + top))" \
        +repage -alpha off "$1"
}
button_shows() {
    stop_crop "$out/stop_now.png"
    [ "$(compare -metric AE "$out/stop_now.png" "$1" null: 2>&1)" "$2" 0 ]
}
stop_crop "$out/stop_released.png"
mark=$(log_mark)
xdotool mousemove $((origin_x + left + width / 2)) $((origin_y + top + height / 2)) mousedown 1
wait_for 5 log_has "$mark" "state Стоп pushed [0-9-]*" || fail "Stop was not pushed"
wait_for 5 button_shows "$out/stop_released.png" -gt || fail "Stop pushed looks as it did released"
cp "$out/stop_now.png" "$out/stop_pushed.png"
expect_focus Стоп
xdotool mousemove $((origin_x + OFF_EVERY_CONTROL[0])) $((origin_y + OFF_EVERY_CONTROL[1]))
wait_for 5 log_has "$mark" "state Стоп released [0-9-]*" \
    || fail "Stop did not let go when the mouse left it"
xdotool mouseup 1
sleep "$SETTLE_SECONDS"
! box_is_open "Время реакции" "Фальстарт" || fail "a press let go off Stop opened a box"
! log_since "$mark" | grep -q '^tick ' || fail "a press let go off Stop read the clock"
expect_focus Стоп
wait_for 5 button_shows "$out/stop_pushed.png" -gt || fail "Stop let go still looks pushed"

step "Start: let go before its wait, and its reading after it"
mark=$(log_mark)
click_button Старт
PIXEL_SECONDS=10 expect_colour "the signal lamp after the wait" "${SIGNAL_LAMP[@]}" "$SIGNAL_ON"
read -r released start_tick < <(log_since "$mark" | awk '
    $1 == "state" && $2 == "Старт" && $3 == "released" && !released { released = $4 }
    $1 == "tick" && released { print released, $2; exit }') || true
[ -n "${start_tick:-}" ] || fail "Start did not let go of the press before its reading"
[ $((start_tick - released)) -ge "$WAIT_MS" ] \
    || fail "Start read the clock $((start_tick - released)) ms after it let go of the press"

step "a click on Stop: the reading before the button lets go"
mark=$(log_mark)
click_button Стоп
expect_stop_timed_first "$mark" "$start_tick"
close_box click
expect_focus Стоп

step "Space on Stop: the reading before the button lets go, from the same Start"
mark=$(log_mark)
xdotool key space
expect_stop_timed_first "$mark" "$start_tick"
close_box key Return
expect_focus Стоп

echo "Stop's presses: all steps passed"
