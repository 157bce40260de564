# Sourced by the tests that play the Windows program under Wine on a real X server, with real
# input: a private Xvfb with openbox (tests/session/x11.sh, openbox.sh), a Wine prefix of the
# test's own (tests/session/wine.sh), and what Windows itself tells of the game's window, as
# window_probe reports it. Expects $out, a folder for logs and screenshots, and $probe.
#
#   start_windows_session LOCALE NAME SEPARATOR DPI
#                               the display, the window manager and a prefix whose user has
#                               the C library's LOCALE, Windows' locale NAME with SEPARATOR as
#                               decimal separator, and a screen of DPI dots per inch
#   open_game PROGRAM           starts it and waits for its window, activated
#   note_places                 where the window and its controls are now, for the clicks
#   probe_game [hit-test]       what Windows knows now, into $out/facts; fact NAME reads a line
#   click_button TEXT           clicks the middle of the game's button that says TEXT
#   expect_focus TEXT           waits until the button that says TEXT has the keyboard focus
#   expect_colour WHAT X Y RGB  waits until the client area's pixel X Y shows RGB
#   expect_colour_stays WHAT X Y RGB SECONDS
#   mark LEFT TOP WIDTH HEIGHT RGB...   the pixels of those colours in that rectangle of the
#                               client area, in the last screenshot: marked_box, marked_count
#   expect_lamp_drawn WHAT "LEFT TOP WIDTH HEIGHT" FILL OUTLINE CIRCLE
#   wait_for_box TITLE...       waits for a box with one of the titles; box_title, box_prompt
#   close_box key KEY|click     closes the open box with a key or a click on its OK button

source "$(dirname "${BASH_SOURCE[0]}")/../session/x11.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../session/openbox.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../session/wine.sh"

# Wine's prefix goes first, with every program in it: the game, its boxes, Wine's own.
trap 'end_wine_prefix; stop_openbox; end_session' EXIT

start_windows_session() {
    wine_locale=(LOCPATH="$REACTION_LOCALE_DIR" LC_ALL="$1")
    start_xvfb
    start_openbox
    # Made away from the display, so that no program of Wine's own starts on it before the
    # game does and reads the settings before they are made.
    DISPLAY= start_wine_prefix "$out/prefix"
    DISPLAY= set_user_locale "$2" "$3"
    DISPLAY= set_dpi "$4"
}

probe_game() { wine "$probe" "$@" >"$out/facts" 2>>"$out/probe.log"; }
fact() { sed -n "s/^$1 //p" "$out/facts"; }

# Windows activates the window that ShowWindow shows, and a box's owner again when the box
# closes. Under Wine 8 (Debian 12's) and openbox 3.6 neither happens: Wine maps a tool window as a normal
# one that skips the taskbar, and openbox neither focuses a new window of that kind nor falls
# back to it, so a key sent then reaches openbox's own window. Wherever Windows would have
# activated the game's window, the rig asks openbox to, as a pager does.
activate_as_windows_does() {
    # xdotool complains while no window has been active yet, and waits.
    xdotool windowactivate --sync "$main_window" >/dev/null 2>>"$out/xdotool.log" \
        || fail "openbox did not activate the game's window"
}

# Once a window of ours has appeared, a failure is the test's, never Wine's at the prefix's
# start (tests/session/wine_attempts).
note_window_shown() { : >"$out/window.shown"; }

# The client area's top-left corner on the screen, as Windows places it.
origin_x=0 origin_y=0

open_game() {
    # env execs Wine, which becomes the Windows process: its status is the program's.
    env "${wine_locale[@]}" wine "$1" >>"$out/game.log" 2>&1 &
    game_pid=$!
    wait_for "${WINDOW_SECONDS:-30}" probe_game || fail "the window did not appear"
    note_window_shown
    wait_for 10 window_titled Form1 >/dev/null || fail "the window is not on the X screen"
    main_window=$(window_titled Form1)
    activate_as_windows_does
    # Shown and placed by now.
    note_places
}

# Where the window and its controls are, for the clicks that follow: so until it is laid out
# again.
note_places() {
    probe_game || fail "the window has gone"
    cp "$out/facts" "$out/places.facts"
    read -r origin_x origin_y < <(fact origin)
}

# "LEFT TOP WIDTH HEIGHT" of the game's control that says TEXT, in the client area.
control_place() {
    local kind class left top width height tabstop text
    while read -r kind class left top width height tabstop text; do
        [ "$kind" = control ] && [ "$text" = "$1" ] || continue
        echo "$left $top $width $height"
        return 0
    done <"$out/places.facts"
    return 1
}

click_at() { xdotool mousemove "$1" "$2" click 1; }

click_button() {
    local left top width height
    read -r left top width height < <(control_place "$1") || fail "no button says \"$1\""
    click_at $((origin_x + left + width / 2)) $((origin_y + top + height / 2))
}

focus_is() { probe_game && [ "$(fact focus)" = "$1" ]; }
expect_focus() {
    wait_for 5 focus_is "$1" || fail "the focus is on \"$(fact focus)\", expected \"$1\""
}

screenshot() { import -window root "$out/screen.png"; }

# "R,G,B" of the client area's pixel X Y, from a new screenshot.
client_pixel() {
    screenshot
    pixel_of "$out/screen.png" $((origin_x + $1)) $((origin_y + $2))
}

client_pixel_is() { [ "$(client_pixel "$1" "$2")" = "$3" ]; }

expect_colour() {
    local what=$1 x=$2 y=$3 colour=$4
    wait_for "${PIXEL_SECONDS:-5}" client_pixel_is "$x" "$y" "$colour" \
        || fail "$what is $(client_pixel "$x" "$y"), expected $colour"
}

# For a change that must not come: the pixel keeps its colour for SECONDS.
expect_colour_stays() {
    local what=$1 x=$2 y=$3 colour=$4 deadline=$((SECONDS + $5)) shown
    while [ "$SECONDS" -lt "$deadline" ]; do
        shown=$(client_pixel "$x" "$y")
        [ "$shown" = "$colour" ] || fail "$what turned $shown, expected it to stay $colour"
        sleep 0.2
    done
}

# White where the rectangle shows one of the colours, black elsewhere, framed in one black
# pixel so that the bounding box is found even where the marked pixels reach an edge.
mark() {
    local left=$1 top=$2 width=$3 height=$4 marks=() colour
    shift 4
    for colour in "$@"; do
        marks+=(-fill white -opaque "rgb($colour)")
    done
    convert "$out/screen.png" -crop "${width}x$height+$((origin_x + left))+$((origin_y + top))" \
        +repage -alpha off "${marks[@]}" -fill black +opaque white -bordercolor black -border 1 \
        "$out/marked.png"
}

# The marked pixels' bounding box in the rectangle, as WIDTHxHEIGHT+X+Y; empty if none.
marked_box() {
    local box width height x y
    box=$(convert "$out/marked.png" -format %@ info:)
    IFS='x+' read -r width height x y <<<"$box"
    [ "$width" -gt 0 ] || return 0
    echo "${width}x$height+$((x - 1))+$((y - 1))"
}

marked_count() { convert "$out/marked.png" -format '%[fx:int(mean*w*h+0.5)]' info:; }

# A lamp in its PLACE: a circle whose diameter is the place's smaller side, centred (CIRCLE is
# its bounding box in the place, WIDTHxWIDTH+X+Y), filled with FILL within a one-pixel outline
# of OUTLINE. Reads the last screenshot.
expect_lamp_drawn() {
    local what=$1 place=($2) fill=$3 outline=$4 circle=$5 shown diameter x y count
    mark "${place[@]}" "$fill" "$outline"
    shown=$(marked_box)
    [ "$shown" = "$circle" ] || fail "$what covers ${shown:-nothing} of its place, expected $circle"
    IFS='x+' read -r diameter _ x y <<<"$circle"
    # A circle, not a square or a rounded one: its area is π/4 of the square's, to within the
    # pixels along its edge.
    count=$(marked_count)
    awk -v count="$count" -v d="$diameter" \
        'BEGIN { area = atan2(0, -1) / 4 * d * d; exit !(count > area - 2 * d && count < area + 2 * d) }' \
        || fail "$what covers $count pixels, not a circle $diameter pixels across"
    [ "$fill" != "$outline" ] || return 0
    mark "${place[@]}" "$outline"
    shown=$(marked_box)
    [ "$shown" = "$circle" ] || fail "$what's outline spans ${shown:-nothing}, expected $circle"
    mark "${place[@]}" "$fill"
    shown=$(marked_box)
    local inner="$((diameter - 2))x$((diameter - 2))+$((x + 1))+$((y + 1))"
    [ "$shown" = "$inner" ] || fail "$what's fill spans ${shown:-nothing}, expected $inner"
}

box_title() { fact box; }

# The box's text is the static control the dialog manager numbers 0xFFFF.
box_prompt() {
    local kind class id left top width height text
    while read -r kind class id left top width height text; do
        [ "$kind $class $id" = "box_control Static 65535" ] && echo "$text"
    done <"$out/facts"
}

box_is_open() {
    probe_game || return 1
    local title wanted
    title=$(box_title)
    [ -n "$title" ] || return 1
    for wanted in "$@"; do
        [ "$title" = "$wanted" ] && return 0
    done
    return 1
}

wait_for_box() {
    wait_for "${BOX_SECONDS:-10}" box_is_open "$@" || fail "no box titled $*"
}

box_is_gone() { probe_game && [ -z "$(box_title)" ]; }

# The box is a window openbox manages and focuses, as Windows focuses a box it opens: keys go
# to it once openbox has given it the focus.
close_box() {
    local how=$1 title box left top width height text
    title=$(box_title)
    case $how in
    key)
        box=$(window_titled "$title") || fail "the box \"$title\" is not on the X screen"
        wait_for 5 window_is_active "$box" || fail "openbox did not focus the box \"$title\""
        xdotool key "$2"
        ;;
    click)
        read -r left top width height text < <(sed -n 's/^box_control Button 1 //p' "$out/facts") \
            || fail "the box \"$title\" has no OK button"
        click_at $((left + width / 2)) $((top + height / 2))
        ;;
    esac
    wait_for 5 box_is_gone || fail "the box \"$title\" did not close"
    activate_as_windows_does
}
