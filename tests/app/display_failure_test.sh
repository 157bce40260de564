#!/usr/bin/env bash
# Every way the display can fail the game gives one Russian line naming the cause on standard
# error, nothing on standard output, no core file, and status 1: no display named, one that
# cannot be reached, credentials refused, no platform plugin for it, and the display lost
# while the window is open.
set -euo pipefail

game=$1 out=$2
source "$(dirname "$0")/../session/x11.sh"
cd "$out"
ulimit -c unlimited 2>/dev/null || true

# Runs the game with the given environment (and, with --in-background, leaves it running).
run_game() {
    rm -f stdout stderr core*
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY HOME="$out" \
        "${player_locale[@]}" "$@" "$game" >stdout 2>stderr
}

expect_one_line() {
    local case=$1 cause=$2 status=$3
    [ "$status" -eq 1 ] || { cat stderr; fail "$case: exit status $status, expected 1"; }
    [ "$(wc -l <stderr)" -eq 1 ] || { cat stderr; fail "$case: not exactly one line on standard error"; }
    grep -qF "$cause" stderr || { cat stderr; fail "$case: the line does not say \"$cause\""; }
    [ ! -s stdout ] || fail "$case: unexpected standard output"
    ! compgen -G 'core*' >/dev/null || fail "$case: a core file was written"
    echo "$case: status 1, one line: $(cat stderr)"
}

expect_failure() {
    local case=$1 cause=$2 status=0; shift 2
    run_game "$@" || status=$?
    expect_one_line "$case" "$cause" "$status"
}

expect_failure "no display named" "дисплей не указан"
expect_failure "the X display cannot be reached" "дисплей «:4242» недоступен" DISPLAY=:4242
expect_failure "the Wayland display cannot be reached" "дисплей «no-such-compositor» недоступен" \
    WAYLAND_DISPLAY=no-such-compositor XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"

start_xvfb
expect_failure "no platform plugin for a display that answers" "нет модуля Qt" \
    DISPLAY="$DISPLAY" QT_QPA_PLATFORM=no-such-platform
expect_failure "no platform plugin for a Wayland display" "нет модуля Qt" \
    WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=no-such-platform

step "the display lost while the window is open"
status=0
run_game DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" & game_pid=$!
wait_for 20 window_titled Form1 >/dev/null || fail "the window did not appear"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
wait "$game_pid" || status=$?
game_pid=
expect_one_line "the display lost during the game" "связь с дисплеем потеряна" "$status"

XVFB_AUTH="$out/xauthority" start_xvfb
expect_failure "the credentials are refused" "отказал в доступе" DISPLAY="$DISPLAY"
