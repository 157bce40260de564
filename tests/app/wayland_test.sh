#!/usr/bin/env bash
# Plays a game natively on a real Wayland compositor nested in Xvfb, weston, mutter or KWin,
# as a player does through its window: the client area and its colours, the frame the
# compositor gives (the game's own title bar where it draws none), Start, Stop's box over the
# main window with its whole title, Return, Esc, the close box; then the compositor gone
# under an open window. Nothing of the compositor may outlive it. Leaves a screenshot of the
# window as it opens, frame included, in OUTPUT-DIR/window.png.
# Usage: wayland_test.sh weston|mutter|kwin GAME DRAW_TITLE GAME_FONT_CONFIG FONTS.CONF OUTPUT-DIR
set -euo pipefail

compositor=$1 game=$2 draw_title=$3 game_font_config=$4 game_fonts=$5 out=$6
session="$(dirname "$0")/../session"
source "$session/x11.sh"
source "$session/wayland.sh"
source "$session/$compositor.sh"

# The frames, and what each shows: the title bar's boxes right of the title, and the font the
# titles are drawn in (QFont's string form). The game's own is the application's font, bold
# and small, with a close box alone; KWin's has minimise and close (nothing maximises a window
# of a fixed size).
declare -A FRAME=([weston]=own [mutter]=own [kwin]=compositor)
declare -A TITLE_BOXES=([own]=1 [compositor]=2)
declare -A TITLE_FONT=([own]="Sans Serif,8,-1,5,75,0,0,0,0,0")
# How many pixels a shown title may be narrower or wider than the reference drawn here with
# Qt 6: none in the game's own frame (the same Qt draws it); one in KWin's, which KWin 5.27
# draws with Qt 5. An elided title is narrower by more: an ellipsis stands for more than one
# letter, or it would not save room.
declare -A TITLE_SLACK=([own]=0 [compositor]=1)
# Where each compositor puts a box that has a parent: mutter (told the box is modal) and KWin
# centre it over its parent; weston's desktop shell puts every new window at a random place
# on the output, parent or none, and no request of a client's changes that, so there the box
# need only be wholly on the output.
declare -A BOX_PLACE=([weston]=on-output [mutter]=over-parent [kwin]=over-parent)
frame=${FRAME[$compositor]}
# The game's own title bar's colour while its window is active (the palette's highlight).
readonly ACTIVE_TITLE=48,140,198
# A title bar is a line of its font high, with margins.
readonly LOWEST_BAR=12 HIGHEST_BAR=50
# Start holds the window this long before the lamp turns red.
readonly WAIT_MS=3000

start_xvfb
# The compositor's titles and the reference drawn here take the fonts the game takes.
fonts="$out/fonts.conf"
"$game_font_config" "$game_fonts" "$fonts"
"start_$compositor" "$fonts"
# KWin's, as its start named it.
TITLE_FONT[compositor]=${KWIN_TITLE_FONT:-}

# A failure that leaves the steps after it worth playing: reported, and failed, at the end.
late_failures=()
late_failure() { echo "FAIL (reported at the end): $*" >&2; late_failures+=("$*"); }

at() { echo $((CLIENT_X + $1)) $((CLIENT_Y + $2)); }

# The width of TITLE's ink as drawn whole in the frame's font.
whole_title_width() {
    QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$fonts" \
        "$draw_title" "${TITLE_FONT[$frame]}" "$1" "$out/reference.png"
    title_width "$out/reference.png"
}

# Reads the title bar above the client area at X Y (width WIDTH) from $out/pixel.png into
# $out/NAME.png, and sets bar_colour, bar_height and close_x, the middle of its last box.
# The bar's CORNER columns at either end are left out: a frame's rounded corners show what
# lies behind. Past them a bar holds neither title nor box.
readonly CORNER=3
# KWin's frame shows the window's icon at its left end, in a square as high as the bar, where
# it finds the game's desktop entry (the package's, where it is installed): left out too, so
# that the title is measured alike with and without it, its colours setting no scale for the
# title's ink. The game's own frame has no icon.
declare -A ICON_SQUARE=([own]=0 [compositor]=1)
# The first column read_title_bar takes of a bar HEIGHT high, from its left end.
bar_left() { echo $((CORNER + ICON_SQUARE[$frame] * $1)); }
# The crop of $out/pixel.png that read_title_bar takes for a bar HEIGHT high over X Y WIDTH.
bar_crop() {
    local left
    left=$(bar_left "$4")
    echo "$(($3 - left - CORNER))x$4+$(($1 + left))+$(($2 - $4))"
}
read_title_bar() {
    local x=$1 y=$2 width=$3 name=$4 last
    read -r bar_colour bar_height < <(title_bar_above $((x + CORNER)) "$y")
    [ "$bar_height" -ge "$LOWEST_BAR" ] && [ "$bar_height" -le "$HIGHEST_BAR" ] \
        || fail "the title bar of $name is $bar_height pixels high"
    convert "$out/pixel.png" -crop "$(bar_crop "$x" "$y" "$width" "$bar_height")" +repage \
        "$out/$name.png"
    last=$(boxes_right_of_title "$out/$name.png" | tail -n1)
    [ -n "$last" ] || fail "no box right of the title in $name"
    close_x=$((x + $(bar_left "$bar_height") + (${last% *} + ${last#* }) / 2))
}

# Fails unless the title bar in $out/NAME.png shows TITLE whole (as wide as drawn whole: a
# cut or elided title is narrower) and the frame's boxes right of it.
expect_whole_title() {
    local name=$1 title=$2 shown whole boxes
    shown=$(title_width "$out/$name.png")
    whole=$(whole_title_width "$title")
    [ "$shown" -ge $((whole - TITLE_SLACK[$frame])) ] \
        && [ "$shown" -le $((whole + TITLE_SLACK[$frame])) ] \
        || fail "$name: the title is $shown pixels wide, \"$title\" whole is $whole"
    boxes=$(boxes_right_of_title "$out/$name.png" | wc -l)
    [ "$boxes" -eq "${TITLE_BOXES[$frame]}" ] \
        || fail "$name: $boxes boxes right of the title, expected ${TITLE_BOXES[$frame]}"
    echo "$name: \"$title\" whole, $shown pixels wide, and $boxes boxes right of it"
}

step "open on $compositor: the client area, its colours, and the frame"
start_wayland_game "$game"
wl_expect_pixel "the signal lamp at opening" $(at "${SIGNAL_LAMP[@]}") 0,255,255
wl_expect_pixel "the response lamp at opening" $(at "${RESPONSE_LAMP[@]}") 192,0,192
read_title_bar "$CLIENT_X" "$CLIENT_Y" "$CLIENT_WIDTH" title-active
case $frame in
    own) [ "$bar_colour" = "$ACTIVE_TITLE" ] \
        || fail "no title bar of the game's own: $bar_colour above the client area" ;;
    compositor) [ "$bar_colour" != "$ACTIVE_TITLE" ] \
        || fail "a title bar of the game's own under $compositor's frame" ;;
esac
expect_whole_title title-active Form1
title_height=$bar_height title_y=$((CLIENT_Y - bar_height / 2))
convert "$out/pixel.png" -crop "${CLIENT_WIDTH}x$((CLIENT_HEIGHT + bar_height))+$CLIENT_X+$((CLIENT_Y - bar_height))" \
    +repage "$out/window.png"

# The main window's title bar looks as it did at opening, when it had the focus.
title_looks_active() {
    wl_pixel 0 0 >/dev/null || return 1
    convert "$out/pixel.png" -crop "$(bar_crop "$CLIENT_X" "$CLIENT_Y" "$CLIENT_WIDTH" "$title_height")" +repage \
        "$out/title-now.png"
    [ "$(compare -metric AE "$out/title-now.png" "$out/title-active.png" null: 2>&1)" = 0 ]
}

step "Start: the signal lamp turns red after the wait"
# The moment is read before the click goes out, not after the click's command has ended: the
# time measured may then be longer than the game's wait, by the click's delivery, but never
# shorter (on a loaded machine xdotool took more than 8 ms to end).
read -r start_x start_y < <(at "${START[@]}")
xdotool mousemove "$start_x" "$start_y" sleep 0.1
pressed=$(date +%s%N)
xdotool click 1
PIXEL_SECONDS=8 wl_expect_pixel "the signal lamp after the wait" $(at "${SIGNAL_LAMP[@]}") 255,0,0
waited_ms=$((($(date +%s%N) - pressed) / 1000000))
[ "$waited_ms" -ge "$WAIT_MS" ] || fail "red after $waited_ms ms, before the wait was over"
echo "red after $waited_ms ms"

step "Stop: a box with its whole title takes the focus, over the main window"
wl_click $(at "${STOP[@]}")
wait_for "${BOX_SECONDS:-10}" find_box || fail "no box after Stop"
IFS='x+' read -r box_width box_height box_x box_y <<<"$BOX"
read_title_bar "$box_x" "$box_y" "$box_width" box-title
expect_whole_title box-title "Время реакции"
wait_for 5 eval '! title_looks_active' || fail "the box did not take the focus"
box_top=$((box_y - bar_height))
centre_x=$((box_x + box_width / 2)) centre_y=$((box_top + (box_height + bar_height) / 2))
echo "box ${box_width}x$((box_height + bar_height))+$box_x+$box_top, its middle at" \
    "$centre_x,$centre_y; client area ${CLIENT_WIDTH}x$CLIENT_HEIGHT+$CLIENT_X+$CLIENT_Y, its middle at" \
    "$((CLIENT_X + CLIENT_WIDTH / 2)),$((CLIENT_Y + CLIENT_HEIGHT / 2))"
case ${BOX_PLACE[$compositor]} in
    # Over the main window: the middle of the box, frame included, lies in the client area.
    over-parent)
        [ "$centre_x" -ge "$CLIENT_X" ] && [ "$centre_x" -lt $((CLIENT_X + CLIENT_WIDTH)) ] \
            && [ "$centre_y" -ge "$CLIENT_Y" ] && [ "$centre_y" -lt $((CLIENT_Y + CLIENT_HEIGHT)) ] \
            || late_failure "the box's middle, $centre_x,$centre_y, is outside the main window's client area" ;;
    on-output)
        [ "$box_x" -ge 0 ] && [ "$box_top" -ge 0 ] \
            && [ $((box_x + box_width)) -le "$OUTPUT_WIDTH" ] \
            && [ $((box_top + box_height + bar_height)) -le "$OUTPUT_HEIGHT" ] \
            || late_failure "the box is not wholly on the ${OUTPUT_WIDTH}x$OUTPUT_HEIGHT output" ;;
esac

step "Return dismisses the box and the focus comes back"
wl_key Return
wait_for 5 box_is_gone || fail "the box did not close"
wl_expect_pixel "the response lamp after a time" $(at "${RESPONSE_LAMP[@]}") 192,0,0
# weston gives the focus back once the box has faded out.
wait_for 5 title_looks_active || fail "the main window's title bar did not turn active again"

step "Esc resets both lamps"
wl_key Escape
wl_expect_pixel "the signal lamp after Esc" $(at "${SIGNAL_LAMP[@]}") 0,215,255
wl_expect_pixel "the response lamp after Esc" $(at "${RESPONSE_LAMP[@]}") 255,0,255

if [ "$frame" = own ]; then
    step "clicks where a maximise and a minimise box would stand, and a double-click on the title"
    for boxes_from_the_right in 2 3; do
        wl_click $((CLIENT_X + CLIENT_WIDTH - boxes_from_the_right * title_height + title_height / 2)) "$title_y"
    done
    wl_double_click $((CLIENT_X + 300)) "$title_y"
    wl_key Tab  # any repaint: the protocol error struck at the first one after a maximise
    sleep 0.5
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
    find_client_area || fail "the client area is now $client_box"
    wl_expect_pixel "the signal lamp, still reset" $(at "${SIGNAL_LAMP[@]}") 0,215,255

    step "dragging the title moves the window, and only moves it"
    before=("$CLIENT_X" "$CLIENT_Y")
    wl_drag $((CLIENT_X + 300)) "$title_y" $((CLIENT_X + 360)) $((title_y + 40))
    wait_for 3 eval 'find_client_area && [ "$CLIENT_X" -ne "${before[0]}" ]' \
        || fail "the window did not move, or its client area is now $client_box"
    [ "$CLIENT_X,$CLIENT_Y" = "$((before[0] + 60)),$((before[1] + 40))" ] \
        || fail "the window moved from ${before[*]} to $CLIENT_X $CLIENT_Y"
fi

step "the close box ends the game with status 0 and nothing on standard error"
wl_pixel 0 0 >/dev/null
read_title_bar "$CLIENT_X" "$CLIENT_Y" "$CLIENT_WIDTH" title-at-close
wl_click "$close_x" $((CLIENT_Y - bar_height / 2))
expect_game_ends_cleanly
[ ! -s "$out/game.log" ] || { cat "$out/game.log"; fail "the game wrote to standard error"; }

step "the compositor gone while the window is open: one Russian line and status 1"
: >"$out/game.log"
start_wayland_game "$game"
# Nothing it started may outlive it: its session bus is in its process group too.
stop_compositor || fail "the compositor left processes behind"
status=0
wait_for 10 game_has_ended || fail "the game outlived its compositor"
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 1 ] || fail "the game ended with status $status"
[ "$(wc -l <"$out/game.log")" -eq 1 ] && grep -qF "связь с дисплеем потеряна" "$out/game.log" \
    || { cat "$out/game.log"; fail "not the one line for a lost display"; }
[ ${#late_failures[@]} -eq 0 ] || fail "${late_failures[*]}"
echo "$compositor: all steps passed"
