#!/usr/bin/env bash
# When wine_attempts runs a test under Wine once more: only after a failure before any window of
# ours appeared whose logs tell of a page fault in one of Wine's own programs. Any other failure
# fails at once, above all a fault of ours that shows one run in two. Fake tests stand in for
# the real ones, each doing what its row says on its first run and on the runs after; Wine's
# words are what Wine 8 wrote for a crashed program, shortened. Needs no Wine.
# Usage: wine_attempts_test.sh WINE_ATTEMPTS
set -euo pipefail

# Wine's report of a crash on a page fault in the program at a Windows PATH, into the test's
# LOG in its folder, or on its stderr (-): the crashed program's announcement, then winedbg's.
crash() {
    if [ "$1" = - ]; then
        crash_report "$2" >&2
    else
        crash_report "$2" >>"$out/$1"
    fi
}
crash_report() {
    cat <<EOF
wine: Unhandled page fault on write access to 0000000000000010 at address 000000017005558E (thread 0154), starting debugger...
Unhandled exception: page fault on write access to 0x0000000000000010 in 64-bit code (0x0000017005558e).
Backtrace:
=>0 0x0000017005558e in ntdll (+0x5558e) (0x0000007b62d570)
Threads:
process  tid      prio    name (all IDs are in hex)
00000030 services.exe
	00000034    0
00000044 explorer.exe
	00000048    0
00000150 (D) $1
	00000154    0 <==
EOF
}
# What the real tests leave once a window of ours has appeared (tests/win32/wine_session.sh).
shown() { : >"$out/window.shown"; }

if [ "${1:-}" = fake ]; then
    out=$FAKE_OUT
    echo run >>"$FAKE_RUNS"
    if [ "$(wc -l <"$FAKE_RUNS")" = 1 ]; then eval "$FAKE_FIRST"; else eval "$FAKE_LATER"; fi
    exit
fi

attempts=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=$scratch/out
failures=0
while IFS='|' read -r why earlier first later runs status; do
    rm -rf "$out" "$out.first"
    mkdir -p "$out"
    eval "$earlier"
    : >"$scratch/runs"
    ended=0
    FAKE_OUT=$out FAKE_RUNS=$scratch/runs FAKE_FIRST=$first FAKE_LATER=$later \
        "$attempts" "$out" bash "$0" fake </dev/null >"$scratch/output" 2>&1 || ended=$?
    ran=$(wc -l <"$scratch/runs")
    if [ "$ran $ended" != "$runs $status" ]; then
        echo "FAIL $why: ran $ran times and ended $ended, expected $runs and $status"
        sed 's/^/    /' "$scratch/output"
        failures=$((failures + 1))
    fi
done <<'EOF'
a test that passes runs once|:|exit 0|exit 0|1|0
a fault of ours that fails one run in two fails at once, with no second run|:|exit 1|exit 0|1|1
Wine's services.exe crashed as the prefix started: once more, which passes|:|crash prefix.boot.log 'C:\windows\system32\services.exe'; exit 1|exit 0|2|0
Wine's explorer.exe crashed as the game started, told on the test's stderr: once more|:|crash - 'C:\windows\system32\explorer.exe'; exit 1|exit 0|2|0
Wine's crash on the second run too: no third, the failure stands|:|crash - 'C:\windows\system32\winedevice.exe'; exit 1|crash - 'C:\windows\system32\winedevice.exe'; exit 1|2|1
the game's own crash is its fault: not retried|:|crash game.log 'Z:\work\build\reaction-game.exe'; exit 1|exit 0|1|1
a test program of ours crashed: not retried|:|crash probe.log 'Z:\work\build\tests\win32\window_probe.exe'; exit 1|exit 0|1|1
a program of ours that bears a name of Wine's, outside system32: not retried|:|crash game.log 'C:\Игры\start.exe'; exit 1|exit 0|1|1
Wine's crash once the window had appeared is the test's failure: not retried|:|shown; crash game.log 'C:\windows\system32\explorer.exe'; exit 1|exit 0|1|1
Wine's program and the game both crashed: the game's fault stands|:|crash - 'C:\windows\system32\services.exe'; crash game.log 'Z:\work\build\reaction-game.exe'; exit 1|exit 0|1|1
a crash an earlier run left in the folder is not this run's: not retried|crash prefix.boot.log 'C:\windows\system32\services.exe'|exit 1|exit 0|1|1
EOF
[ "$failures" = 0 ] || exit 1
echo "every case ran as many times as it should, and ended as it should"
