#!/usr/bin/env bash
# The Windows window dragged to a monitor of 144 dots per inch and back to one of 96, as far as
# the window can tell: Wine gives every monitor the screen's one density, so what Windows sends
# on such a move (WM_DPICHANGED, the rectangle it suggests) is sent from inside the game's
# process by a hook of the test's own (density_probe). At each density: the frame Windows
# suggested, every control at its place, each font made anew for the density and none freed
# while a control still holds it; rounds played
# with real clicks at both; and over 50 rounds and 10 moves there and back, the game's GDI and
# USER objects back to as many as before them. Leaves screenshots in OUTPUT-DIR.
# Usage: density_change_test.sh PROGRAM.exe window_probe.exe density_probe.exe OUTPUT-DIR
set -euo pipefail

game=$1 probe=$2 density_probe=$3 out=$4
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/form_places.sh"

readonly MONITOR_DPI=144 SCREEN_DPI=96
# Ten moves there and back, with 50 rounds between them: three on the denser monitor, two on
# the other, each time.
readonly MOVES=10 ROUNDS_THERE=3 ROUNDS_BACK=2
# How far the frame moves with each change, as it does onto another monitor.
readonly SHIFT=8
# The design's fonts, in points, and what they are made as: bold, the Cyrillic character set.
readonly LABEL_POINTS=48 BUTTON_POINTS=13.5 FONT_WEIGHT=700 RUSSIAN_CHARSET=204

density() { wine "$density_probe" "$@" >"$out/density" 2>>"$out/probe.log"; }
density_fact() { sed -n "s/^$1 //p" "$out/density"; }

# A font's height in pixels at a density, its characters' height as the font is asked for.
font_pixels() { awk -v points="$1" -v dpi="$2" 'BEGIN { printf "%d", points * dpi / 72 + 0.5 }'; }

# The label is sized to its text: at another density by the density's ratio, to within the
# rounding of each letter's width, one in fifty.
expect_label_scaled() {
    local dpi=$1 width height wanted pair shown at_96
    read -r _ _ width height < <(control_place "Зорвина?") || fail "no label says Зорвина?"
    for pair in "$width $label_width_96" "$height $label_height_96"; do
        read -r shown at_96 <<<"$pair"
        wanted=$((at_96 * dpi / SCREEN_DPI))
        [ $((shown - wanted)) -le $((wanted / 50 + 1)) ] && [ $((wanted - shown)) -le $((wanted / 50 + 1)) ] \
            || fail "at $dpi dpi the label is ${width}x$height, its text ${label_width_96}x$label_height_96 at $SCREEN_DPI"
    done
}

# The font a control is made with at a density: "HEIGHT WEIGHT CHARSET".
form_font() {
    local points=$BUTTON_POINTS
    [ "$2" = "Зорвина?" ] && points=$LABEL_POINTS
    echo "-$(font_pixels "$points" "$1") $FONT_WEIGHT $RUSSIAN_CHARSET"
}

expect_fonts() {
    local dpi=$1
    density fonts || fail "the game's process did not report its fonts"
    local seen=0 kind height weight charset text
    while read -r kind height weight charset text; do
        [ "$kind" = font ] || continue
        [ "$height $weight $charset" = "$(form_font "$dpi" "$text")" ] \
            || fail "at $dpi dpi \"$text\" has the font $height $weight $charset, expected $(form_font "$dpi" "$text") (height, weight, character set)"
        seen=$((seen + 1))
    done <"$out/density"
    [ "$seen" = 5 ] || fail "$seen controls reported their fonts, expected 5"
}

# While the window changed, every control held a live font of its own, made for the density
# it left or the one it came to: never a handle already deleted, nor one that a font made
# since has taken over.
expect_fonts_held_while_changing() {
    local from=$1 to=$2 font text
    grep -q '^held_while_changing ' "$out/density" || fail "no fonts were seen while the window changed"
    while read -r _ font; do
        text=${font##* }
        [ "${font%% *}" != none ] || fail "from $from to $to dpi \"$text\" held a handle that is no font"
        case "${font% *}" in
            "$(form_font "$from" "$text")" | "$(form_font "$to" "$text")") ;;
            *) fail "from $from to $to dpi \"$text\" held the font ${font% *}, neither $(form_font "$from" "$text") nor $(form_font "$to" "$text")" ;;
        esac
    done < <(grep '^held_while_changing ' "$out/density")
}

# Every control where the form's twips put it at DPI, each in its font for DPI; the lamps'
# middles there, for the rounds.
expect_layout() {
    local dpi=$1 row text place
    form_places "$dpi"
    note_places
    for row in "${controls[@]}"; do
        read -r text place <<<"$row"
        grep -qxF "control Button $place tabstop $text" "$out/places.facts" \
            || fail "at $dpi dpi no button \"$text\" at $place: $(grep " $text\$" "$out/places.facts" || echo none)"
    done
    [ "$(control_place "Зорвина?" | cut -d' ' -f1,2)" = "$label_corner" ] \
        || fail "at $dpi dpi the label's corner is at $(control_place "Зорвина?"), expected $label_corner"
    expect_fonts "$dpi"
    read -r -a signal < <(middle "$signal_place")
    read -r -a response < <(middle "$response_place")
}

# The lamps drawn at their places for DPI, filled with SIGNAL and RESPONSE, and the background
# out to the client area's right edge.
expect_drawn() {
    local dpi=$1 client_width shown
    expect_colour "the signal lamp at $dpi dpi" "${signal[@]}" "$2"
    expect_lamp_drawn "the signal lamp at $dpi dpi" "$signal_place" "$2" "$SIGNAL_OPENING" "$signal_circle"
    expect_lamp_drawn "the response lamp at $dpi dpi" "$response_place" "$3" "$RESPONSE_OPENING" \
        "$response_circle"
    read -r client_width _ <<<"$client"
    shown=$(pixel_of "$out/screen.png" $((origin_x + client_width - 2)) $((origin_y + signal[1])))
    [ "$shown" = "$BACKGROUND" ] || fail "at $dpi dpi the client area's right edge shows $shown"
}

client_crop() {
    local width height
    read -r width height <<<"$client"
    convert "$out/screen.png" -crop "${width}x$height+$origin_x+$origin_y" +repage "$1"
}

# Pixels that differ between two pictures of the client area.
pixels_apart() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

client_differs_from() {
    screenshot
    client_crop "$out/anew.png"
    [ "$(pixels_apart "$1" "$out/anew.png")" != 0 ]
}

# The client area as it was at the last call, unchanged since.
client_settled() {
    sleep 0.3
    client_differs_from "$1" || return 0
    cp "$out/anew.png" "$1"
    return 1
}

# What the window drew of its own accord after the move is what it draws once told to draw
# every part of itself anew: nothing of the old layout is left where the new one did not
# reach. Its own drawing is taken once the screen has stopped changing.
expect_fully_redrawn() {
    local dpi=$1 own="$out/own_at_$1.png"
    screenshot
    client_crop "$own"
    wait_for 5 client_settled "$own" || fail "at $dpi dpi the client area kept changing"
    density redraw || fail "the window did not draw itself anew"
    ! wait_for 2 client_differs_from "$own" \
        || fail "at $dpi dpi $(pixels_apart "$own" "$out/anew.png") pixels of the client area changed once every part of it was drawn anew ($own, then $out/anew.png)"
}

# The move: the rectangle Windows suggested is the window's, and holds the client area of the
# form at the new density.
move_to() {
    local from=$1 to=$2 shift=$3 status=0
    density change "$from" "$to" "$shift" "$shift" || status=$?
    [ "$status" = 0 ] || fail "the game's window did not take WM_DPICHANGED for $to dpi (probe status $status)"
    expect_fonts_held_while_changing "$from" "$to"
    frame=$(density_fact frame) framed_client=$(density_fact "client_at $to")
    [ "$frame" = "$(density_fact suggested)" ] \
        || fail "at $to dpi the window's frame is $frame, Windows suggested $(density_fact suggested)"
    form_places "$to"
    [ "$framed_client" = "$client" ] \
        || fail "at $to dpi the window's frame holds $framed_client, expected $client"
    expect_layout "$to"
    expect_label_scaled "$to"
    [ "$to" = "$SCREEN_DPI" ] || return 0
    # Back where it opened, the window is as it opened: its client area as Wine has it too.
    [ "$(fact client)" = "$client" ] || fail "back at $to dpi the client area is $(fact client), expected $client"
    diff <(grep '^control ' "$out/opening.facts") <(grep '^control ' "$out/places.facts") >&2 \
        || fail "back at $to dpi the controls are not where they opened"
}

round() {
    click_button Старт
    PIXEL_SECONDS=10 expect_colour "the signal lamp after the wait" "${signal[@]}" "$SIGNAL_ON"
    click_button Стоп
    wait_for_box "Время реакции"
    close_box click
    expect_colour "the response lamp after a time" "${response[@]}" "$RESPONSE_MEASURED"
    click_button Сброс
    expect_colour "the signal lamp after Reset" "${signal[@]}" "$SIGNAL_RESET"
}

rounds() {
    local count
    for count in $(seq "$1"); do
        round
    done
}

resources() {
    density resources || fail "the game's process could not be read"
    gdi=$(density_fact gdi_objects) user=$(density_fact user_objects)
}

start_windows_session ru_RU.UTF-8 ru-RU , "$SCREEN_DPI"

step "open at $SCREEN_DPI dpi"
open_game "$game"
form_places "$SCREEN_DPI"
[ "$(fact client)" = "$client" ] || fail "the client area is $(fact client), expected $client"
expect_layout "$SCREEN_DPI"
read -r _ _ label_width_96 label_height_96 < <(control_place "Зорвина?")
cp "$out/places.facts" "$out/opening.facts"
resources
echo "at opening: $gdi GDI objects, $user USER objects, counted by $(density_fact counted_by)"

step "the first move there and back, and a round at each density: what is made once is made"
move_to "$SCREEN_DPI" "$MONITOR_DPI" "$SHIFT"
echo "at $MONITOR_DPI dpi: the frame $frame holds $framed_client at that density, $(fact client) in the frame Wine draws at $SCREEN_DPI"
expect_drawn "$MONITOR_DPI" "$SIGNAL_OPENING" "$RESPONSE_OPENING"
expect_fully_redrawn "$MONITOR_DPI"
rounds 1
move_to "$MONITOR_DPI" "$SCREEN_DPI" "-$SHIFT"
expect_drawn "$SCREEN_DPI" "$SIGNAL_RESET" "$RESPONSE_RESET"
expect_fully_redrawn "$SCREEN_DPI"
rounds 1
resources
gdi_before=$gdi user_before=$user
echo "before the moves: $gdi GDI objects, $user USER objects"

for move in $(seq "$MOVES"); do
    step "move $move: to $MONITOR_DPI dpi, $ROUNDS_THERE rounds, back to $SCREEN_DPI, $ROUNDS_BACK rounds"
    move_to "$SCREEN_DPI" "$MONITOR_DPI" "$SHIFT"
    rounds "$ROUNDS_THERE"
    move_to "$MONITOR_DPI" "$SCREEN_DPI" "-$SHIFT"
    rounds "$ROUNDS_BACK"
    resources
    echo "after move $move: $gdi GDI objects, $user USER objects"
done

step "as many GDI and USER objects as before the moves"
[ "$gdi" = "$gdi_before" ] \
    || fail "the game holds $gdi GDI objects after $MOVES moves and $((MOVES * (ROUNDS_THERE + ROUNDS_BACK))) rounds, $gdi_before before them"
[ "$user" = "$user_before" ] \
    || fail "the game holds $user USER objects after $MOVES moves and $((MOVES * (ROUNDS_THERE + ROUNDS_BACK))) rounds, $user_before before them"

step "Exit ends the program with status 0"
click_button Выход
expect_game_ends_cleanly 10

echo "density changes: all steps passed"
