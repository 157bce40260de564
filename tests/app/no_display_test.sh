#!/usr/bin/env bash
# With no display to open, the game says so in one line and exits with status 1.
set -uo pipefail
game=$1
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
ulimit -c unlimited 2>/dev/null || true

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" >stdout 2>stderr
status=$?

fail() { echo "FAIL: $*"; cat stderr; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$(wc -l <stderr)" -eq 1 ] || fail "expected exactly one line on standard error"
grep -q 'не удалось открыть окно' stderr || fail "the line is not the Russian message"
[ ! -s stdout ] || fail "unexpected standard output"
compgen -G 'core*' >/dev/null && fail "a core file was written"
echo "no display: status 1, one line: $(cat stderr)"
