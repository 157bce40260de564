#!/usr/bin/env bash
# The game as a screen reader reads it, over AT-SPI: run inside dbus-run-session, whose private
# session bus starts the accessibility bus, with the game on a private X server.
set -euo pipefail

game=$1 out=$2
source "$(dirname "$0")/../session/x11.sh"
start_xvfb

step "the lamps, label and buttons as a screen reader finds them, and Reset announced"
# Qt joins the accessibility bus only when a screen reader asks for it, or when told to.
start_game env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game"
/usr/bin/python3 "$(dirname "$0")/accessibility_client.py" "$(basename "$game")" \
    || fail "the accessibility client found a difference"
expect_pixel "the signal lamp after Reset" "${SIGNAL_LAMP[@]}" 0,215,255
