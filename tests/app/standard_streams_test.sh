#!/usr/bin/env bash
# Started with a standard stream closed, the game still opens its window and closes cleanly:
# the X connection must not take over a missing descriptor, where start-up warnings would land.
set -euo pipefail

game=$1 send_close_request=$2 out=$3
source "$(dirname "$0")/../session/x11.sh"
start_xvfb

# What env -i would drop but the game needs: its locale, and in a sanitizer build the
# sanitizers' options (their suppressions among them), where they are set.
kept=("${player_locale[@]}")
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -z "${!name+set}" ] || kept+=("$name=${!name}")
done

for closed in 0 1 2 "0 1 2"; do
    step "descriptors $closed closed"
    # A bare environment, in which Qt warns at start-up that XDG_RUNTIME_DIR is not set:
    # that warning must not be written into whatever took descriptor 2.
    redirections=""
    for descriptor in $closed; do redirections+=" $descriptor>&-"; done
    eval "env -i DISPLAY=$DISPLAY \"\${kept[@]}\" \"\$game\" $redirections &"
    game_pid=$!
    wait_for 20 window_titled Form1 >/dev/null || fail "no window with descriptors $closed closed"
    main_window=$(window_titled Form1)
    "$send_close_request" "$main_window"
    expect_game_ends_cleanly
done
echo "standard streams: the game opens and closes with any of them closed"
