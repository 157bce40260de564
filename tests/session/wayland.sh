# Sourced after tests/session/x11.sh and its start_xvfb, and before one compositor's own file
# (weston.sh, mutter.sh, kwin.sh): what every Wayland compositor nested in that X server shares.
# The compositor draws its output into one X window; the steps a player takes go through it,
# and coordinates are that window's, which are the compositor's own. Expects $out, as x11.sh does.
#
#   start_compositor NAME [VAR=value...]  starts script/nested_compositor's NAME, in a process
#                                  group of its own, with those variables added
#   end_compositor_not_its_bus NAME  after a start of a compositor that runs on its own bus
#   stop_compositor                ends it and everything it started; fails if any is left
#   start_wayland_game PROGRAM...  starts a native Wayland client and finds its client area
#   wl_pixel X Y / wl_expect_pixel WHAT X Y R,G,B / wl_click X Y / wl_key KEY... / wl_drag
#   title_bar_above X Y / ink_runs IMAGE / title_width IMAGE / find_box

# The colours of the window's client area and of the box's, which the palette gives them.
readonly CLIENT_BACKGROUND="rgb(192,255,192)" BOX_BACKGROUND="rgb(239,239,239)"

# An object as a client's protocol log (WAYLAND_DEBUG) names it: interface@id with libwayland
# 1.21 (Debian 12), interface#id with 1.23 (Debian 13).
readonly WL_ID='[@#][0-9]+'

wayland_socket="wayland-test-$$"
# A compositor's configuration and caches go here, not into the user's home.
compositor_home="$out/compositor-home"
compositor_group= compositor_pid= compositor_window=
# The size of the compositor's output, its X window's, once it is up.
OUTPUT_WIDTH= OUTPUT_HEIGHT=
nested_compositor="$(dirname "${BASH_SOURCE[0]}")/../../script/nested_compositor"

compositor_log() { cat "$out/compositor.log" >&2; }

# Starts the compositor NAME in a session and process group of its own, whose id is its pid:
# whatever the compositor starts (its bus, its helpers) stays in that group, so all of it can
# be found, and ended, by that id. The compositor's own file sets compositor_pid to the
# process that stop_compositor asks to end, which is the started one unless that is its bus.
start_compositor() {
    local name=$1
    shift
    env "$@" setsid "$nested_compositor" "$name" "$wayland_socket" "$compositor_home" \
        >"$out/compositor.log" 2>&1 &
    compositor_group=$!
    compositor_pid=$compositor_group
}

# For a compositor started under dbus-run-session, which leaves it running when it is ended
# itself: makes the compositor, the bus's child named NAME, the process stop_compositor ends.
end_compositor_not_its_bus() {
    compositor_pid=$(pgrep -P "$compositor_group" -x "$1") \
        || { compositor_log; fail "no $1 under dbus-run-session"; }
}

compositor_is_running() { kill -0 "$compositor_pid" 2>/dev/null; }
group_processes() { pgrep -g "$compositor_group" 2>/dev/null || true; }
group_is_gone() { [ -z "$(group_processes)" ]; }

# The one mapped top-level X window: the compositor's output (it is the only client of this
# X server that makes windows).
mapped_top_level() {
    local window found=()
    for window in $(xwininfo -root -children | awk '/^     0x/ {print $1}'); do
        xwininfo -id "$window" | grep -q 'Map State: IsViewable' && found+=("$window")
    done
    [ ${#found[@]} -eq 1 ] && echo "${found[0]}"
}

# Ends the compositor; the rest of its group (a bus, helpers) must end by itself then. If
# anything of the group outlived it, says what, ends it, and returns 1.
stop_compositor() {
    [ -n "$compositor_group" ] || return 0
    local group=$compositor_group left
    kill "$compositor_pid" 2>/dev/null || true
    wait_for 10 group_is_gone || true
    left=$(group_processes)
    if [ -n "$left" ]; then
        echo "left behind by the compositor:" >&2
        ps -o pid=,args= -p "${left//$'\n'/,}" >&2 || true
        kill -KILL -- "-$group" 2>/dev/null || true
    fi
    wait "$group" 2>/dev/null || true
    compositor_group= compositor_pid=
    [ -z "$left" ]
}
# x11.sh's trap ends the game and Xvfb; the compositor goes first.
trap 'stop_compositor || true; end_session' EXIT

# The compositor is up once its socket and its X window exist (or it has ended: the caller
# reports that).
compositor_is_up() {
    compositor_is_running || return 0
    [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && compositor_window=$(mapped_top_level)
}

wait_for_compositor() {
    wait_for 30 compositor_is_up || true  # what was missing is told below
    compositor_is_running || { compositor_log; fail "the compositor did not start"; }
    [ -n "$compositor_window" ] || { compositor_log; fail "the compositor made no X window"; }
    read -r OUTPUT_WIDTH OUTPUT_HEIGHT < <(xwininfo -id "$compositor_window" \
        | awk '/^ *Width:/ {width = $2} /^ *Height:/ {height = $2} END {print width, height}')
}

wl_screenshot() { import -window "$compositor_window" "$1"; }

# The pointer rests at PARK between steps (the compositor's file names a place where no
# window comes and a click does nothing): some compositors draw it into the picture.
park_pointer() { xdotool mousemove "${PARK[@]}"; }

# With no X window manager, keys reach the compositor only while its window has the X focus;
# and a compositor follows the pointer only once it has seen it enter its window.
take_input() {
    xdotool mousemove "$@"
    park_pointer
    xdotool windowfocus --sync "$compositor_window"
}

# The largest connected area of COLOUR in IMAGE: "PIXELS WIDTHxHEIGHT+X+Y" of its bounds.
largest_area() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
        -define connected-components:verbose=true -connected-components 4 null: 2>/dev/null \
        | awk '$NF ~ /255/ && $(NF - 1) > area {area = $(NF - 1); box = $2}
               END {print area + 0, box}'
}

# Sets CLIENT_X and CLIENT_Y to the top-left corner of the largest area of the window
# background's colour (a frame's icon may show the colour too), and succeeds if its bounds
# are the 613 x 352 client area.
find_client_area() {
    wl_screenshot "$out/find.png" || return 1
    client_box=$(largest_area "$out/find.png" "$CLIENT_BACKGROUND")
    client_box=${client_box#* }
    [[ $client_box =~ ^${CLIENT_WIDTH}x$CLIENT_HEIGHT\+([0-9]+)\+([0-9]+)$ ]] || return 1
    CLIENT_X=${BASH_REMATCH[1]} CLIENT_Y=${BASH_REMATCH[2]}
}

# Starts the program given as arguments on the compositor alone (no DISPLAY: no way back to
# X11), with the locale a Russian player has.
start_wayland_game() {
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_socket" "${player_locale[@]}" \
        "$@" 2>>"$out/game.log" &
    game_pid=$!
    wait_for "${WINDOW_SECONDS:-20}" find_client_area \
        || fail "no $CLIENT_WIDTH x $CLIENT_HEIGHT client area appeared (found $client_box)"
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

# The title bar above the row Y of the picture $out/pixel.png, at column X: the run of rows of
# the colour just above Y. Prints "COLOUR HEIGHT".
title_bar_above() {
    local x=$1 y=$2 colour height=1
    colour=$(pixel_of "$out/pixel.png" "$x" $((y - 1)))
    while [ "$height" -lt "$y" ] \
        && [ "$(pixel_of "$out/pixel.png" "$x" $((y - height - 1)))" = "$colour" ]; do
        height=$((height + 1))
    done
    echo "$colour $height"
}

# The runs of columns of IMAGE that hold ink, as "FIRST LAST" lines: pixels at least half as
# unlike the background (the pixel at its right edge, halfway down) as the most unlike one, so
# that light text on dark and dark on light measure alike. Runs less than INK_GAP columns
# apart are one: a title's letters and words make one run, a title bar's icon and boxes one each.
readonly INK_GAP=10
ink_runs() {
    local image=$1 width height background
    read -r width height < <(identify -format '%w %h' "$image")
    background=$(convert "$image" -format "%[pixel:p{$((width - 1)),$((height / 2))}]" info:)
    convert "$image" \( +clone -fill "$background" -colorize 100 \) -compose difference \
        -composite -colorspace gray -auto-level -threshold 50% -scale "${width}x1!" -depth 8 txt:- |
    awk -v gap="$INK_GAP" -F'[,:]' '!/^#/ && !/#000000/ {
            if (n && $1 - last > gap) { print first, last; n = 0 }
            if (!n) { first = $1; n = 1 }
            last = $1 }
        END { if (n) print first, last }'
}

# The width of the widest run of ink in IMAGE: the title in a title bar, or alone.
title_width() {
    ink_runs "$1" | awk '$2 - $1 + 1 > widest {widest = $2 - $1 + 1} END {print widest + 0}'
}

# The runs of ink right of the widest one, one per box in a title bar.
boxes_right_of_title() {
    ink_runs "$1" | awk '{first[NR] = $1; last[NR] = $2; if ($2 - $1 >= widest) {widest = $2 - $1; title = NR}}
                         END {for (i = title + 1; i <= NR; i++) print first[i], last[i]}'
}

# Sets BOX to the message box's body, as WIDTHxHEIGHT+X+Y in $out/pixel.png: the largest
# connected area of the box's background colour, if it is large enough to be one (the
# buttons' faces show the colour in strips).
readonly BOX_MIN_AREA=3000
find_box() {
    wl_pixel 0 0 >/dev/null || return 1
    local biggest
    biggest=$(largest_area "$out/pixel.png" "$BOX_BACKGROUND")
    [ "${biggest%% *}" -ge "$BOX_MIN_AREA" ] || return 1
    BOX=${biggest#* }
}
box_is_gone() { ! find_box; }
