#!/usr/bin/env bash
# Games played on the Windows window under Wine by a user of the LANGUAGE given, with real
# clicks and keys: a round and its box, clicks queued during the wait, Esc in a box and in the
# window, a Stop during the wait, Reset and Exit. Leaves screenshots in OUTPUT-DIR.
# Usage: round_test.sh LANGUAGE PROGRAM.exe window_probe.exe OUTPUT-DIR
set -euo pipefail

language=$1 game=$2 probe=$3 out=$4
source "$(dirname "$0")/wine_session.sh"

# The C library's locale Wine takes the user's from, and the region settings made to match.
case $language in
russian) locale=ru_RU.UTF-8 locale_name=ru-RU separator=, ;;
english) locale=en_US.UTF-8 locale_name=en-US separator=. ;;
*) fail "no locale for $language" ;;
esac

source "$(dirname "$0")/form_places.sh"
form_places 96
read -r -a SIGNAL_LAMP < <(middle "$signal_place")
read -r -a RESPONSE_LAMP < <(middle "$response_place")
# The game's rule: Start holds the window this long before the red.
readonly WAIT_MS=3000

now_ms() { echo $(($(date +%s%N) / 1000000)); }

expect_lamps() {
    expect_colour "the signal lamp $1" "${SIGNAL_LAMP[@]}" "$2"
    expect_colour "the response lamp $1" "${RESPONSE_LAMP[@]}" "$3"
}

# A time in the box's prompt: whole seconds, or seconds and up to three decimals after the
# user's separator, then the unit. Fractions seen are counted: one at least must show.
fractions_seen=0
expect_time_prompt() {
    local prompt
    prompt=$(box_prompt)
    [[ $prompt =~ ^[0-9]+([^0-9][0-9]{1,3})?секунды$ ]] \
        || fail "the box says \"$prompt\", not a time in seconds"
    if [ -n "${BASH_REMATCH[1]}" ]; then
        [ "${BASH_REMATCH[1]:0:1}" = "$separator" ] \
            || fail "the box says \"$prompt\": the decimal separator is not \"$separator\""
        fractions_seen=$((fractions_seen + 1))
    fi
    echo "the box says \"$prompt\""
}

start_windows_session "$locale" "$locale_name" "$separator" 96
open_game "$game"
expect_lamps "at opening" "$SIGNAL_OPENING" "$RESPONSE_OPENING"

step "Start: the signal lamp turns red, no earlier than the wait after the click"
pressed=$(now_ms)
click_button Старт
PIXEL_SECONDS=10 expect_colour "the signal lamp after the wait" "${SIGNAL_LAMP[@]}" "$SIGNAL_ON"
waited_ms=$(($(now_ms) - pressed))
[ "$waited_ms" -ge "$WAIT_MS" ] || fail "red after $waited_ms ms, before the wait was over"
echo "red after $waited_ms ms"
expect_lamp_drawn "the signal lamp" "$signal_place" "$SIGNAL_ON" "$SIGNAL_OPENING" "$signal_circle"

step "Stop: the time in a box; the response lamp darkens once it is closed by a click on OK"
click_button Стоп
wait_for_box "Время реакции"
expect_time_prompt
expect_colour_stays "the response lamp while the box is open" "${RESPONSE_LAMP[@]}" \
    "$RESPONSE_OPENING" 1
close_box click
expect_lamps "after a time" "$SIGNAL_ON" "$RESPONSE_MEASURED"
expect_lamp_drawn "the response lamp" "$response_place" "$RESPONSE_MEASURED" "$RESPONSE_OPENING" \
    "$response_circle"

step "a Reset clicked during the wait runs after the Start, in order"
pressed=$(now_ms)
click_button Старт
sleep 0.5
click_button Сброс
PIXEL_SECONDS=10 expect_lamps "after Start and Reset" "$SIGNAL_RESET" "$RESPONSE_RESET"
reset_ms=$(($(now_ms) - pressed))
[ "$reset_ms" -ge "$WAIT_MS" ] || fail "reset after $reset_ms ms, inside the wait"
echo "reset after $reset_ms ms"

step "Esc in the box closes the box and presses nothing in the window"
click_button Старт
PIXEL_SECONDS=10 expect_colour "the signal lamp after the wait" "${SIGNAL_LAMP[@]}" "$SIGNAL_ON"
click_button Стоп
wait_for_box "Время реакции"
expect_time_prompt
close_box key Escape
expect_lamps "after Esc in the box" "$SIGNAL_ON" "$RESPONSE_MEASURED"
expect_colour_stays "the signal lamp after Esc in the box" "${SIGNAL_LAMP[@]}" "$SIGNAL_ON" 1

step "Esc in the window: Reset"
xdotool key Escape
expect_lamps "after Esc" "$SIGNAL_RESET" "$RESPONSE_RESET"

step "a Stop clicked during the wait is answered after it: a false start, or a time at once"
pressed=$(now_ms)
click_button Старт
sleep 0.5
click_button Стоп
wait_for_box "Фальстарт" "Время реакции"
answered_ms=$(($(now_ms) - pressed))
[ "$answered_ms" -ge "$WAIT_MS" ] || fail "the Stop was answered after $answered_ms ms, inside the wait"
echo "answered after $answered_ms ms"
if [ "$(box_title)" = "Фальстарт" ]; then
    [ "$(box_prompt)" = "Фальстарт!!!" ] || fail "the false start's box says \"$(box_prompt)\""
    close_box key Return
    expect_colour_stays "the response lamp after a false start" "${RESPONSE_LAMP[@]}" \
        "$RESPONSE_RESET" 1
else
    expect_time_prompt
    # Less than the wait: the clock runs from the red the Stop found ordered, not from the click.
    [[ $(box_prompt) == [0-2][!0-9]* ]] || fail "the Stop queued in the wait was timed from the click"
    close_box key Return
    expect_colour "the response lamp after a time" "${RESPONSE_LAMP[@]}" "$RESPONSE_MEASURED"
fi

step "Reset by a click"
click_button Сброс
expect_lamps "after Reset" "$SIGNAL_RESET" "$RESPONSE_RESET"

[ "$fractions_seen" -gt 0 ] || fail "no box showed a time with a fraction: no separator seen"

step "Exit ends the program with status 0"
click_button Выход
expect_game_ends_cleanly 10

echo "rounds in $language: all steps passed"
