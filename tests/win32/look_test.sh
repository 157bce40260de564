#!/usr/bin/env bash
# The Windows window as it opens under Wine at DPI dots per inch, and its keys: its size and
# style, its caption, its controls' places and its drawing, Tab from button to button and
# Space on the focused one, then the close box. Leaves screenshots in OUTPUT-DIR.
# Usage: look_test.sh DPI PROGRAM.exe window_probe.exe OUTPUT-DIR
set -euo pipefail

dpi=$1 game=$2 probe=$3 out=$4
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/form_places.sh"
form_places "$dpi"

start_windows_session ru_RU.UTF-8 ru-RU , "$dpi"

step "open at $dpi dpi"
open_game "$game"
[ "$(fact client)" = "$client" ] || fail "the client area is $(fact client), expected $client"
[ "$(fact dpi)" = "$dpi" ] || fail "the window is laid out for $(fact dpi) dpi"

step "a fixed tool window: a small caption with a close box alone"
style=" $(fact style) "
for bit in caption sysmenu toolwindow; do
    [[ $style == *" $bit "* ]] || fail "the window's style lacks $bit:$style"
done
for bit in minimizebox maximizebox thickframe appwindow; do
    [[ $style != *" $bit "* ]] || fail "the window's style has $bit:$style"
done
[ "$(fact title_buttons)" = close ] || fail "the caption shows the buttons: $(fact title_buttons)"
read -r _ _ _ caption_height < <(fact title_bar)
read -r small_caption _ < <(fact captions)
[ "$caption_height" = "$small_caption" ] \
    || fail "the caption is $caption_height pixels high, a small one $small_caption"
probe_game hit-test || fail "the window did not answer where its caption is"
parts=$(awk '$1 == "hit" {printf "%s%s", sep, $2; sep = " "}' "$out/facts")
[ "$parts" = "caption close" ] || fail "along its caption the window has: $parts"
read -r close_from close_to close_y < <(fact 'hit close')

step "the controls at their places"
probe_game
for row in "${controls[@]}"; do
    read -r text place <<<"$row"
    grep -qxF "control Button $place tabstop $text" "$out/facts" \
        || fail "no tab-stop button \"$text\" at $place: $(grep " $text\$" "$out/facts" || echo none)"
done
read -r label_left label_top label_width label_height < <(control_place "Зорвина?") \
    || fail "no label says Зорвина?"
[ "$label_left $label_top" = "$label_corner" ] \
    || fail "the label's corner is at $label_left $label_top, expected $label_corner"

step "the label: red text on green, sized to its text"
# Once the window has drawn: the lamps and the label, each a window's paint of its own.
read -r x y < <(middle "$signal_place")
expect_colour "the signal lamp at opening" "$x" "$y" "$SIGNAL_OPENING"
read -r x y < <(middle "$response_place")
expect_colour "the response lamp at opening" "$x" "$y" "$RESPONSE_OPENING"
expect_colour "the label's top-left corner" "$label_left" "$label_top" "$LABEL_BACKGROUND"
cp "$out/screen.png" "$out/opening.png"
label=("$label_left" "$label_top" "$label_width" "$label_height")
area=$((label_width * label_height))
# Its background is most of it, its text a twentieth at least.
mark "${label[@]}" "$LABEL_BACKGROUND"
green=$(marked_count)
mark "${label[@]}" "$LABEL_TEXT"
red=$(marked_count)
[ $((green * 2)) -gt "$area" ] && [ $((red * 20)) -gt "$area" ] \
    || fail "the label shows $green green and $red red pixels of $area"
# The text spans the label but for its letters' side bearings: a sixteenth of an inch.
IFS='x+' read -r ink_width _ ink_left _ <<<"$(marked_box)"
bearing=$((dpi / 16))
[ "$ink_left" -le "$bearing" ] && [ $((label_width - ink_left - ink_width)) -le "$bearing" ] \
    || fail "the text spans $ink_width of the label's $label_width pixels from $ink_left"
# Between the two, the text's edges blend them: no colour with blue in it, as a white or a grey
# frame or background would have.
blue=$(convert "$out/screen.png" \
    -crop "${label_width}x$label_height+$((origin_x + label_left))+$((origin_y + label_top))" \
    +repage -separate -delete 0,1 -format '%[fx:int(255*maxima)]' info:)
[ "$blue" = 0 ] || fail "the label shows a colour with blue $blue in it"

step "the lamps: circles in their opening colours"
expect_lamp_drawn "the signal lamp" "$signal_place" "$SIGNAL_OPENING" "$SIGNAL_OPENING" "$signal_circle"
expect_lamp_drawn "the response lamp" "$response_place" "$RESPONSE_OPENING" "$RESPONSE_OPENING" \
    "$response_circle"

step "the background"
read -r client_width _ <<<"$client"
read -r _ lamp_y < <(middle "$signal_place")
read -r response_left _ response_width _ <<<"$response_place"
read -r signal_left _ <<<"$signal_place"
backgrounds=(
    "the client area's top-left corner|0 0"
    "between the lamps|$(((response_left + response_width + signal_left) / 2)) $lamp_y"
    "right of the signal lamp|$((client_width - 2)) $lamp_y"
    "where the design's label reaches but its text does not|$(((label_left + label_width + label_design_right) / 2)) $((label_top + label_height / 2))"
)
for row in "${backgrounds[@]}"; do
    read -r x y <<<"${row#*|}"
    shown=$(pixel_of "$out/screen.png" $((origin_x + x)) $((origin_y + y)))
    [ "$shown" = "$BACKGROUND" ] || fail "${row%|*} ($x $y) is $shown, expected $BACKGROUND"
done

step "Tab: Start, Stop, Exit, Reset and round again"
expect_focus Старт
for next in Стоп Выход Сброс Старт; do
    xdotool key Tab
    expect_focus "$next"
done

step "Space presses the focused button: Reset, the outlines kept"
xdotool key Tab Tab Tab
expect_focus Сброс
xdotool key space
read -r x y < <(middle "$signal_place")
expect_colour "the signal lamp after Reset" "$x" "$y" "$SIGNAL_RESET"
read -r x y < <(middle "$response_place")
expect_colour "the response lamp after Reset" "$x" "$y" "$RESPONSE_RESET"
expect_lamp_drawn "the signal lamp" "$signal_place" "$SIGNAL_RESET" "$SIGNAL_OPENING" "$signal_circle"
expect_lamp_drawn "the response lamp" "$response_place" "$RESPONSE_RESET" "$RESPONSE_OPENING" \
    "$response_circle"

step "the close box ends the program with status 0"
click_at $(((close_from + close_to) / 2)) "$close_y"
expect_game_ends_cleanly 10

echo "look at $dpi dpi: all steps passed"
