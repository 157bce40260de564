#!/usr/bin/env bash
# With no display to open, the game says so in one line and exits with status 1: when no
# display is named, and when the one named cannot be reached.
set -uo pipefail
game=$1
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
ulimit -c unlimited 2>/dev/null || true

fail() { echo "FAIL ($1): $2"; cat stderr; exit 1; }

expect_one_line_and_status_1() {
    local case=$1; shift
    rm -f stdout stderr core*
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$game" >stdout 2>stderr
    local status=$?
    [ "$status" -eq 1 ] || fail "$case" "exit status $status, expected 1"
    [ "$(wc -l <stderr)" -eq 1 ] || fail "$case" "expected exactly one line on standard error"
    grep -q 'не удалось открыть окно' stderr || fail "$case" "the line is not the Russian message"
    [ ! -s stdout ] || fail "$case" "unexpected standard output"
    ! compgen -G 'core*' >/dev/null || fail "$case" "a core file was written"
    echo "$case: status 1, one line: $(cat stderr)"
}

expect_one_line_and_status_1 "no display named"
expect_one_line_and_status_1 "display cannot be reached" DISPLAY=:4242
