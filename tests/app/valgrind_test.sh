#!/usr/bin/env bash
# Plays one full game (open, Start, Stop, Reset, Exit) under valgrind's memcheck: no invalid
# access anywhere, and no definitely lost block outside Qt and the system libraries.
set -euo pipefail

game=$1 suppressions=$2 out=$3
source "$(dirname "$0")/../session/x11.sh"
start_xvfb

# Everything runs some twenty times slower under memcheck.
export WINDOW_SECONDS=120 PIXEL_SECONDS=60 BOX_SECONDS=60

rm -f "$out/valgrind.log"
step "open under memcheck"
start_game valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=99 --child-silent-after-fork=yes \
    --suppressions="$suppressions" --log-file="$out/valgrind.log" "$game"
expect_pixel "the signal lamp at opening" "${SIGNAL_LAMP[@]}" 0,255,255

step "Start, Stop, Reset"
click "${START[@]}"
expect_pixel "the signal lamp after the wait" "${SIGNAL_LAMP[@]}" 255,0,0
click "${STOP[@]}"
dismiss_box "Время реакции"
expect_pixel "the response lamp after a time" "${RESPONSE_LAMP[@]}" 192,0,0
xdotool key Escape
expect_pixel "the signal lamp after Reset" "${SIGNAL_LAMP[@]}" 0,215,255

step "Exit"
click "${EXIT[@]}"
expect_game_ends_cleanly 120
grep -E 'ERROR SUMMARY|definitely lost' "$out/valgrind.log"
grep -q 'ERROR SUMMARY: 0 errors' "$out/valgrind.log" || { cat "$out/valgrind.log"; fail "memcheck found errors"; }
echo "valgrind: one full game, no errors"
