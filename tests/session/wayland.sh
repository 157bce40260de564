# Sourced after tests/session/x11.sh and its start_xvfb: runs weston, a Wayland compositor, in
# a window of that X server (its x11 back end, drawn by pixman so colours stay exact), with
# its desktop shell, and offers the steps a player takes. Coordinates are weston's own, which
# are the pixels of its X window. Expects $out, as x11.sh does.
#
#   start_weston                   starts weston and waits until its shell is drawn
#   start_wayland_game PROGRAM...  starts a native Wayland client and finds its client area
#   wl_pixel X Y / wl_expect_pixel WHAT X Y R,G,B / wl_click X Y / wl_key KEY...

# weston's output, inside the 1024x768 X screen: below it the pointer has somewhere to leave
# weston's window to, which weston needs before it follows the pointer.
readonly WESTON_WIDTH=1024 WESTON_HEIGHT=600
# Where the pointer rests between steps: the middle of the shell's top panel, which no window
# covers and where a click does nothing. weston draws its cursor into the picture.
readonly PARK=(512 10)

weston_pid= weston_window= wayland_socket=

weston_log() { cat "$out/weston.log" >&2; }

# weston logs "x11 output 1024x600, window id N" once its X window exists.
weston_window_id() {
    sed -n 's/.*x11 output .*, window id \([0-9][0-9]*\).*/\1/p' "$out/weston.log" | head -n1
}

wl_screenshot() { import -window "$weston_window" "${1:-$out/wayland.png}"; }

park_pointer() { xdotool mousemove "${PARK[@]}"; }

# The shell fades in from black; it is drawn once the panel's colour holds still.
panel_last= panel_steady=0
panel_is_drawn() {
    wl_screenshot "$out/panel.png" || return 1
    local colour
    colour=$(pixel_of "$out/panel.png" "${PARK[0]}" 2)
    if [ "$colour" != "0,0,0" ] && [ "$colour" = "$panel_last" ]; then
        panel_steady=$((panel_steady + 1))
    else
        panel_steady=0
    fi
    panel_last=$colour
    [ "$panel_steady" -ge 2 ]
}

weston_is_up() {
    kill -0 "$weston_pid" 2>/dev/null || return 0  # ended: start_weston reports it
    [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && [ -n "$(weston_window_id)" ]
}

start_weston() {
    wayland_socket="wayland-test-$$"
    # --no-config: no weston.ini of the machine's; the desktop shell with its default panel.
    # --idle-time=0: no blanking during a slow run.
    env -u WAYLAND_DISPLAY weston --backend=x11-backend.so --use-pixman --no-config \
        --socket="$wayland_socket" --idle-time=0 --width=$WESTON_WIDTH --height=$WESTON_HEIGHT \
        >"$out/weston.log" 2>&1 &
    weston_pid=$!
    wait_for 20 weston_is_up
    kill -0 "$weston_pid" 2>/dev/null || { weston_log; fail "weston did not start"; }
    weston_window=$(weston_window_id)
    wait_for 20 panel_is_drawn || fail "weston's shell was never drawn"
    # weston's window was mapped under the pointer and has seen no pointer enter it yet.
    xdotool mousemove "${PARK[0]}" $((WESTON_HEIGHT + 50))
    park_pointer
    # No X window manager: keys reach weston only while its window has the X focus.
    xdotool windowfocus --sync "$weston_window"
}

stop_weston() {
    [ -n "$weston_pid" ] || return 0
    local helpers
    helpers=$(pgrep -P "$weston_pid" || true)  # its shell and keyboard clients
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    for pid in $helpers; do kill "$pid" 2>/dev/null || true; done
    weston_pid=
}
# x11.sh's trap ends the game and Xvfb; weston goes first.
trap 'stop_weston; end_session' EXIT

# Sets CLIENT_X and CLIENT_Y to the top-left corner of the bounding box of the window
# background's colour, and succeeds if that box is the 613 x 352 client area.
find_client_area() {
    wl_screenshot "$out/find.png" || return 1
    client_box=$(convert "$out/find.png" -fill black +opaque "rgb(192,255,192)" \
        -fill white -opaque "rgb(192,255,192)" -format '%@' info: 2>/dev/null)
    [[ $client_box =~ ^613x352\+([0-9]+)\+([0-9]+)$ ]] || return 1
    CLIENT_X=${BASH_REMATCH[1]} CLIENT_Y=${BASH_REMATCH[2]}
}

# Starts the program given as arguments on weston alone (no DISPLAY: no way back to X11).
start_wayland_game() {
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" "${player_locale[@]}" \
        "$@" 2>>"$out/game.log" &
    game_pid=$!
    wait_for 20 find_client_area || fail "no 613 x 352 client area appeared (found $client_box)"
}

wl_pixel() { park_pointer; wl_screenshot "$out/pixel.png" && pixel_of "$out/pixel.png" "$1" "$2"; }
wl_pixel_is() { [ "$(wl_pixel "$1" "$2")" = "$3" ]; }
wl_expect_pixel() {
    local what=$1 x=$2 y=$3 colour=$4
    wait_for "${PIXEL_SECONDS:-3}" wl_pixel_is "$x" "$y" "$colour" \
        || fail "$what is $(wl_pixel "$x" "$y"), expected $colour"
}

# The pointer comes to rest before the press, as a hand's does.
wl_click() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; }
wl_double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; }
wl_key() { xdotool key --delay 30 "$@"; }

# Presses at X1 Y1, moves to X2 Y2 in steps, releases. The pause after the press lets the
# client answer it before the pointer moves on.
wl_drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 step
    xdotool mousemove "$x1" "$y1" mousedown 1
    sleep 0.15
    for step in $(seq 10); do
        xdotool mousemove $((x1 + (x2 - x1) * step / 10)) $((y1 + (y2 - y1) * step / 10))
        sleep 0.02
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3  # the compositor's move ends with the release
}
