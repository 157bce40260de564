#!/usr/bin/env bash
# The game and the session bus on a real X server.
#   no_autolaunch: where no bus exists, libdbus is never asked to autolaunch one: a stand-in
#                  in dbus-launch's place is not run.
#   runtime:       a bus in the runtime folder is the one the game connects to, as before, so
#                  accessibility reaches it.
#   autolaunch:    with the real dbus-launch installed (dbus-x11) and no bus, no dbus-daemon
#                  outlives the game and nothing is written in the home folder; a bus
#                  autolaunched on this display for another program is used.
set -euo pipefail

mode=$1 game=$2 send_close_request=$3 out=$4
source "$(dirname "$0")/../session/x11.sh"

tools=()
case $mode in
    runtime) tools=(dbus-daemon dbus-send) ;;
    autolaunch) tools=(dbus-daemon dbus-send dbus-launch) ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

home=$(mktemp -d)
bus_pid=
# Processes started here, or by what was started here, carry this home folder.
started_here() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "HOME=$home"; then
            environ=${environ#/proc/}
            echo "${environ%/environ}"
        fi
    done
}
end_test() {
    local pid
    for pid in $bus_pid $(started_here); do kill "$pid" 2>/dev/null || true; done
    end_session
    rm -rf "$home"
}
trap end_test EXIT

run_game() { start_game env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" "$game"; }
close_game() { "$send_close_request" "$main_window"; expect_game_ends_cleanly; }

# Whether the running game holds a connection to the bus at ADDRESS.
bus_call() {
    dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        "org.freedesktop.DBus.$2" "${@:3}"
}
game_is_on_bus() {
    local name
    for name in $(bus_call "$1" ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
        [ "$(bus_call "$1" GetConnectionUnixProcessID "string:$name" | awk '/uint32/ {print $2}')" \
            = "$game_pid" ] && return 0
    done
    return 1
}

start_xvfb

if [ "$mode" = no_autolaunch ]; then
    # A dbus-launch that only notes that it was asked. libdbus runs the one of its own
    # installation (Debian's is /usr/bin/dbus-launch, from dbus-x11), and only where that is
    # missing one on PATH: the stand-in takes both places, the first in a mount namespace of the
    # game's own, so the system's stays as it is for everything else.
    stand_in="$out/bin/dbus-launch"
    mkdir -p "$out/bin"
    printf '#!/bin/sh\necho "$*" >>"%s"\nexit 1\n' "$out/autolaunched" >"$stand_in"
    chmod +x "$stand_in"
    rm -f "$out/autolaunched"
    # Binding it takes root, or a user namespace of the test's own (which a chroot refuses).
    if [ "$(id -u)" -eq 0 ]; then
        options=$(private_mount_options) || fail "no mount namespace of the test's own can be made here"
        read -ra own_namespace <<<"unshare $options"
    elif unshare --map-root-user --mount true 2>/dev/null; then
        own_namespace=(unshare --map-root-user --mount)
    else
        echo "SKIP: binding the stand-in needs root or a user namespace"
        exit 77
    fi
    # libdbus autolaunches only on a machine with an id, as every installed system has; a root
    # made by debootstrap has none, and gets one in the same namespace where libdbus reads first.
    mkdir -p "$out/machine"
    mcookie >"$out/machine/machine-id"
    run_stubbed() {
        start_game env -u DBUS_SESSION_BUS_ADDRESS PATH="$out/bin:$PATH" "${own_namespace[@]}" \
            sh -ec '[ ! -e "$1" ] || mount --bind "$2" "$1"
                    [ -s /etc/machine-id ] || [ -s /var/lib/dbus/machine-id ] || mount --bind "$3" /var/lib/dbus
                    shift 3; exec "$@"' \
            sh /usr/bin/dbus-launch "$stand_in" "$out/machine" "$game"
    }

    step "no bus anywhere: dbus-launch is not run"
    run_stubbed
    close_game
    [ ! -e "$out/autolaunched" ] || fail "the game had libdbus autolaunch: $(cat "$out/autolaunched")"

    # The stand-in does notice: something at the bus's path that is no bus makes the game leave
    # the environment alone, and libdbus, finding no socket there, autolaunches.
    step "with a file where the bus would be, libdbus runs the stand-in"
    : >"$XDG_RUNTIME_DIR/bus"
    run_stubbed
    close_game
    [ -s "$out/autolaunched" ] || fail "the stand-in dbus-launch was not run"
    echo "session bus: nothing autolaunched where there is no bus"
    exit 0
fi

if [ "$mode" = runtime ]; then
    step "a bus in the runtime folder: the game connects to it"
    dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >/dev/null 2>&1 &
    bus_pid=$!
    wait_for 10 test -S "$XDG_RUNTIME_DIR/bus" || fail "the test's own bus did not start"
    run_game
    wait_for 5 game_is_on_bus "unix:path=$XDG_RUNTIME_DIR/bus" || fail "the game is not on the bus"
    close_game
    echo "session bus: the one in the runtime folder used"
    exit 0
fi

step "no bus anywhere: nothing is autolaunched, nothing is left"
run_game
close_game
[ ! -e "$home/.dbus" ] || fail "the game had a bus autolaunched: $(ls -R "$home/.dbus")"
left=$(started_here)
[ -z "$left" ] || fail "left running after the game: $(for pid in $left; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done)"

step "a bus autolaunched on this display for another program: the game connects to it"
machine_id=$(cat /var/lib/dbus/machine-id 2>/dev/null || cat /etc/machine-id)
launched=$(HOME="$home" dbus-launch --autolaunch="$machine_id" --sh-syntax </dev/null 2>/dev/null)
address=$(sed -n "s/^DBUS_SESSION_BUS_ADDRESS='\(.*\)';$/\1/p" <<<"$launched")
bus_pid=$(sed -n 's/^DBUS_SESSION_BUS_PID=\([0-9]*\);$/\1/p' <<<"$launched")
[ -n "$address" ] && [ -n "$bus_pid" ] || fail "dbus-launch did not autolaunch a bus: $launched"
run_game
wait_for 5 game_is_on_bus "$address" || fail "the game is not on the autolaunched bus"
close_game

echo "session bus: none autolaunched where there is none; an autolaunched one used"
