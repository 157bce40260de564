#!/usr/bin/env bash
# The result box over the main window on GNOME's compositor, mutter nested in Xvfb, as a
# launcher, a long game and GNOME Shell's own settings meet it:
#   handed-connection  the game handed its connection (WAYLAND_SOCKET, a connection this test
#                      opens), with WAYLAND_DISPLAY naming no socket: everything it asks of the
#                      compositor goes over that connection, or it would reach no compositor
#   several-boxes      three rounds, with the client's protocol log: each box is told modal
#                      once, by Qt itself (xdg_dialog_v1, Qt 6.8 where mutter offers it) or by
#                      the game (gtk_surface1, released as its box closes), never both; with
#                      HINTED-BY qt, by Qt alone, and no gtk_surface1 made at all
#   attached-dialogs   mutter as GNOME Shell runs it, attach-modal-dialogs on (a private schema
#                      folder with an override, read through the memory settings backend)
# Each round: Start, the lamp red after the wait, Stop, the box's middle inside the main
# window's client area, Return. The game's standard error must stay empty, but for the log.
# Usage: wayland_box_test.sh MODE GAME OUTPUT-DIR [HINTED-BY]
set -euo pipefail

mode=$1 game=$2 out=$3 hinted_by=${4:-either}
session="$(dirname "$0")/../session"
source "$session/x11.sh"
source "$session/wayland.sh"
source "$session/mutter.sh"

readonly ROUNDS=3

at() { echo $((CLIENT_X + $1)) $((CLIENT_Y + $2)); }

play_round() {
    step "round $1: Start, Stop, the box over the main window, Return"
    wl_click $(at "${START[@]}")
    PIXEL_SECONDS=8 wl_expect_pixel "the signal lamp after the wait" $(at "${SIGNAL_LAMP[@]}") 255,0,0
    wl_click $(at "${STOP[@]}")
    wait_for "${BOX_SECONDS:-10}" find_box || fail "no box after Stop"
    local width height x y
    IFS='x+' read -r width height x y <<<"$BOX"
    local middle_x=$((x + width / 2)) middle_y=$((y + height / 2))
    [ "$middle_x" -ge "$CLIENT_X" ] && [ "$middle_x" -lt $((CLIENT_X + CLIENT_WIDTH)) ] \
        && [ "$middle_y" -ge "$CLIENT_Y" ] && [ "$middle_y" -lt $((CLIENT_Y + CLIENT_HEIGHT)) ] \
        || fail "the box's middle, $middle_x,$middle_y, is outside the main window's" \
                "client area ${CLIENT_WIDTH}x$CLIENT_HEIGHT+$CLIENT_X+$CLIENT_Y"
    wl_key Return
    wait_for 5 box_is_gone || fail "the box did not close"
}

# Opens a connection to the compositor and hands it to the game as a launcher does.
handed_connection=(python3 -c '
import os, socket, sys
connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
connection.connect(sys.argv[1])
fd = connection.detach()
os.set_inheritable(fd, True)
os.environ["WAYLAND_SOCKET"] = str(fd)
os.environ["WAYLAND_DISPLAY"] = "wayland-no-such-socket"
os.execvp(sys.argv[2], sys.argv[2:])')

start_xvfb
rounds=1 game_env=() launcher=()
case $mode in
    handed-connection)
        start_mutter
        launcher=("${handed_connection[@]}" "$XDG_RUNTIME_DIR/$wayland_socket") ;;
    several-boxes)
        start_mutter
        rounds=$ROUNDS game_env=(WAYLAND_DEBUG=client) ;;
    attached-dialogs)
        schemas="$out/schemas"
        rm -rf "$schemas" && mkdir -p "$schemas"
        cp /usr/share/glib-2.0/schemas/*.xml "$schemas/"
        printf '[org.gnome.mutter]\nattach-modal-dialogs=true\n' >"$schemas/90_gnome-shell.gschema.override"
        glib-compile-schemas "$schemas"
        MUTTER_ENVIRONMENT=(GSETTINGS_SCHEMA_DIR="$schemas" GSETTINGS_BACKEND=memory)
        start_mutter ;;
    *) fail "no mode $mode" ;;
esac

start_wayland_game env "${game_env[@]}" "${launcher[@]}" "$game"
for round in $(seq "$rounds"); do
    play_round "$round"
done
step "Exit"
wl_click $(at "${EXIT[@]}")
expect_game_ends_cleanly

if [ "$mode" = several-boxes ]; then
    step "each box told modal once: by Qt or by the game, and the game's released"
    log="$out/protocol.log"
    mv "$out/game.log" "$log"
    count() { grep -cE "$1" "$log" || true; }
    by_qt=$(count " -> xdg_dialog_v1$WL_ID\\.set_modal\\(\\)")
    by_game=$(count " -> gtk_surface1$WL_ID\\.set_modal\\(\\)")
    surfaces=$(count " -> gtk_shell1$WL_ID\\.get_gtk_surface\\(")
    released=$(count " -> gtk_surface1$WL_ID\\.release\\(\\)")
    echo "told modal by Qt $by_qt times, by the game $by_game times ($surfaces surfaces, $released released)"
    [ $((by_qt + by_game)) -eq "$ROUNDS" ] && { [ "$by_qt" -eq 0 ] || [ "$by_game" -eq 0 ]; } \
        || fail "$ROUNDS boxes, told modal $by_qt times by Qt and $by_game times by the game"
    [ "$surfaces" -eq "$by_game" ] && [ "$released" -eq "$by_game" ] \
        || fail "$surfaces gtk_surface1 made and $released released for $by_game boxes"
    [ "$hinted_by" != qt ] || [ "$surfaces" -eq 0 ] \
        || fail "the game made $surfaces gtk_surface1 where Qt alone was to tell the compositor"
    if [ "$by_game" -gt 0 ]; then
        offered=$(grep -oE "wl_registry$WL_ID\\.global\\([0-9]+, \"gtk_shell1\", [0-9]+\\)" "$log" \
            | head -n1 | grep -oE '[0-9]+\)$' | tr -d ')')
        bound=$(grep -oE "wl_registry$WL_ID\\.bind\\([0-9]+, \"gtk_shell1\", [0-9]+" "$log" | grep -oE '[0-9]+$')
        [ "$bound" -eq $((offered < 4 ? offered : 4)) ] \
            || fail "gtk_shell1 bound at version $bound where mutter offers $offered"
    fi
else
    [ ! -s "$out/game.log" ] || { cat "$out/game.log"; fail "the game wrote to standard error"; }
fi
echo "mutter, $mode: all steps passed"
