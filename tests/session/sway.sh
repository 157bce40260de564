# Sourced after tests/session/wayland.sh: runs sway headless, with no X server, no GPU and no
# bus, drawing with pixman into outputs of its own, each 1280 x 800 logical at a scale given,
# side by side. Unlike the compositors nested in X, what it shows is the outputs' device
# pixels, which grim reads through the screencopy protocol: the one way here to see whether a
# client drew at a fractional scale or was resampled. The X server that x11.sh starts is only
# for the references drawn beside it.
#
#   start_sway SCALE...            starts sway with HEADLESS-1, HEADLESS-2... at those scales
#   sway_msg ARGUMENTS...          swaymsg to this sway
#   sway_screenshot OUTPUT FILE    the output's device pixels
#   start_sway_game PROGRAM...     starts a client on sway with its protocol log in
#                                  $out/protocol.log
#   place_game OUTPUT X Y          moves the game's window to OUTPUT, its frame's corner at the
#                                  logical X Y of that output
# stop_compositor (wayland.sh) ends sway and fails if anything it started outlived it.

readonly SWAY_OUTPUT_WIDTH=1280 SWAY_OUTPUT_HEIGHT=800
sway_socket=

sway_msg() { swaymsg -s "$sway_socket" "$@"; }
sway_screenshot() { WAYLAND_DISPLAY="$wayland_socket" grim -o "$1" "$2"; }

# sway 1.7 (Debian 12) refuses to start as root: it makes sure that it cannot become root
# again. As root, it runs as nobody instead, with a folder of its own for its sockets, home
# and configuration inside the test's runtime folder (which the session removes), where nobody
# may reach it; its clients find its socket by its full path. A user runs it as they are.
sway_runtime=$XDG_RUNTIME_DIR sway_home=$compositor_home sway_config="$out/sway.conf"
as_sway_user=() sway_owner=
if [ "$(id -u)" -eq 0 ]; then
    sway_folder="$XDG_RUNTIME_DIR/sway" sway_owner=65534:65534
    sway_runtime="$sway_folder/runtime" sway_home="$sway_folder/home"
    sway_config="$sway_folder/sway.conf"
    mkdir -p "$sway_runtime" "$sway_home"
    chmod 700 "$sway_runtime"
    chmod 711 "$XDG_RUNTIME_DIR"
    as_sway_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# sway names its Wayland socket itself (wayland-N, the first free one in the runtime folder),
# and its IPC socket after its pid: the test's runtime folder is its own, so the ones there are
# this sway's.
sway_is_up() {
    compositor_is_running || return 0
    local sockets=("$sway_runtime"/wayland-[0-9]*) ipc=("$sway_runtime"/sway-ipc.*.sock)
    [ -S "${sockets[0]}" ] && [ -S "${ipc[0]}" ] || return 1
    wayland_socket=${sockets[0]} sway_socket=${ipc[0]}
    [ "$(sway_msg -t get_outputs -r 2>/dev/null | grep -c '"name": "HEADLESS-')" -eq "$1" ]
}

# Not a case of script/nested_compositor, which makes a compositor of the X server on $DISPLAY
# with a socket named by its caller: this one has neither, and its outputs come from the
# test's own configuration. Its home is kept under $out as the others' is (as root, in its
# folder above).
start_sway() {
    local config=$sway_config index=0 scale
    {
        echo "xwayland disable"
        for scale in "$@"; do
            index=$((index + 1))
            # The mode is in device pixels: the logical size times the scale, or the output is
            # cut short (1600x1000 at 1.5 leaves a window 527 rows high).
            echo "output HEADLESS-$index mode $(awk -v s="$scale" -v w="$SWAY_OUTPUT_WIDTH" \
                -v h="$SWAY_OUTPUT_HEIGHT" 'BEGIN {printf "%dx%d", w * s, h * s}')" \
                "position $(((index - 1) * SWAY_OUTPUT_WIDTH)) 0 scale $scale"
            echo "workspace $index output HEADLESS-$index"
        done
        echo "default_border normal"
        echo "default_floating_border normal"
        echo 'for_window [title="Form1"] floating enable'
    } >"$config"
    mkdir -p "$sway_home"/{config,cache,data,state}
    [ -z "$sway_owner" ] || chown -R "$sway_owner" "$sway_folder"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK XDG_RUNTIME_DIR="$sway_runtime" HOME="$sway_home" \
        XDG_CONFIG_HOME="$sway_home/config" XDG_CACHE_HOME="$sway_home/cache" \
        XDG_DATA_HOME="$sway_home/data" XDG_STATE_HOME="$sway_home/state" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS=$# setsid "${as_sway_user[@]}" sway -c "$config" >"$out/compositor.log" 2>&1 &
    compositor_group=$!
    compositor_pid=$compositor_group
    wait_for 30 sway_is_up $# || true  # what was missing is told below
    compositor_is_running || { compositor_log; fail "sway did not start"; }
    [ -n "$sway_socket" ] || { compositor_log; fail "sway offered no sockets"; }
    sway_is_up $# || { compositor_log; fail "sway has not $# headless outputs"; }
}

start_sway_game() {
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client \
        "${player_locale[@]}" "$@" 2>>"$out/protocol.log" &
    game_pid=$!
}

game_is_in_tree() { sway_msg -t get_tree -r | grep -q '"name": "Form1"'; }

# Absolute positions: sway's relative ones count from the workspace the window is on.
place_game() {
    local output=$1 x=$2 y=$3
    wait_for 20 game_is_in_tree || fail "no window Form1 on sway"
    sway_msg "[title=\"Form1\"] move to output $output," \
        "move absolute position $(((${output#HEADLESS-} - 1) * SWAY_OUTPUT_WIDTH + x)) $y" >/dev/null \
        || fail "sway did not move the window to $output"
}
