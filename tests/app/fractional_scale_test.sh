#!/usr/bin/env bash
# The game on outputs at fractional scales, as laptops' displays are commonly set (125 %,
# 150 %): on sway headless (tests/session/sway.sh), whose screenshots are the outputs' device
# pixels, the game must draw at the output's own scale. Qt's own drawing of the game on X11 at
# that factor (QT_SCALE_FACTOR, on Xvfb) is the reference: the client area in device pixels
# must be as large as Qt's there, and under 1 % of its pixels may differ from it by more than
# 9.5 % (a buffer drawn at 2 and shrunk by the compositor is a pixel off and soft at the edges
# of every letter). The client must have been told the scale (wp_fractional_scale_v1's
# preferred_scale, in 120ths). Cases:
#   scale_1, scale_1.25, scale_1.5  one output at that scale
#   two_outputs                     HEADLESS-1 at 1 beside HEADLESS-2 at 1.5: opened on the
#                                   second, moved to the first, moved back
# The window is placed where its edges fall on whole device pixels (see ALIGNED below).
# Where the game's Qt speaks no wp_fractional_scale_v1 (Qt 6.4), or sway or grim is missing,
# the test prints what it measured and is skipped (77).
# Usage: fractional_scale_test.sh CASE GAME OUTPUT-DIR
set -euo pipefail

case=$1 game=$2 out=$3
for tool in sway swaymsg grim; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool here (Debian's sway and grim)"; exit 77; }
done
session="$(dirname "$0")/../session"
source "$session/x11.sh"
source "$session/wayland.sh"
source "$session/sway.sh"
rm -f "$out"/*.png "$out/protocol.log"

# The frame's corner, logical, on its output. The client area lies 2 pixels right of it
# (sway's border), at 332: a multiple of 4, so that its edges fall on whole device pixels at
# 1.25 and 1.5 alike. Where they do not (sway's own centring puts it at 333), sway maps the
# window onto a box a pixel wider or narrower than Qt's buffer and resamples it.
readonly ALIGNED=(330 200)
# Pixels that may differ by more than FUZZ, in hundredths of a percent of the client area.
readonly FUZZ=9.5% MOST_DIFFERING=100
# Fewer pixels of the background's colour than this are no client area yet (a frame's icon).
readonly LEAST_AREA=$((CLIENT_WIDTH * CLIENT_HEIGHT / 2))

# round(SIZE * SCALE), as Qt rounds a window's size in device pixels.
scaled() { awk -v n="$1" -v s="$2" 'BEGIN {printf "%d", n * s + 0.5}'; }
in_120ths() { scaled 120 "$1"; }

# Pictures A and B alike: the same size, no pixel different.
same_picture() {
    [ "$(identify -format '%wx%h' "$1")" = "$(identify -format '%wx%h' "$2")" ] \
        && [ "$(compare -metric AE "$1" "$2" null: 2>&1 | awk '{print $1 + 0}')" = 0 ]
}

# Waits until two pictures in a row, taken by the command SHOOT FILE, show the same client area
# (the largest area of its background's colour, of at least LEAST_AREA pixels), cuts it out to
# $out/NAME.png and prints its size as "WIDTH HEIGHT".
readonly STEADY_SECONDS=20
picture_is_steady() {
    local name=$1 shoot=$2 found
    "$shoot" "$out/$name-shot.png" 2>>"$out/screenshot.log" || return 1
    found=$(largest_area "$out/$name-shot.png" "$CLIENT_BACKGROUND")
    [ "${found%% *}" -ge "$LEAST_AREA" ] || return 1
    convert "$out/$name-shot.png" -crop "${found#* }" +repage "$out/$name-now.png"
    if [ -f "$out/$name.png" ] && same_picture "$out/$name-now.png" "$out/$name.png"; then
        return 0
    fi
    mv "$out/$name-now.png" "$out/$name.png"
    sleep 0.2
    return 1
}
steady_client_area() {
    rm -f "$out/$1.png"
    wait_for "$STEADY_SECONDS" picture_is_steady "$1" "$2" \
        || fail "$1: no steady client area (last: $(largest_area "$out/$1-shot.png" "$CLIENT_BACKGROUND"))"
    identify -format '%w %h\n' "$out/$1.png"
}

# Prints "DIFFERING PIXELS" for pictures A and B: the pixels differing by more than FUZZ. Of
# pictures of different sizes, the best crop of the larger to the smaller, within a pixel of
# centred: a box resampled a pixel wider or narrower than Qt's drawing.
offsets() { seq $(($1 / 2 > 0 ? $1 / 2 - 1 : 0)) $(($1 / 2 + 1 < $1 ? $1 / 2 + 1 : $1)); }
differing() {
    local a=$1 b=$2 aw ah bw bh w h ax ay bx by count best=
    read -r aw ah < <(identify -format '%w %h\n' "$a")
    read -r bw bh < <(identify -format '%w %h\n' "$b")
    w=$((aw < bw ? aw : bw)) h=$((ah < bh ? ah : bh))
    for ax in $(offsets $((aw - w))); do for ay in $(offsets $((ah - h))); do
        for bx in $(offsets $((bw - w))); do for by in $(offsets $((bh - h))); do
            convert "$a" -crop "${w}x$h+$ax+$ay" +repage "$out/crop-a.png"
            convert "$b" -crop "${w}x$h+$bx+$by" +repage "$out/crop-b.png"
            count=$(compare -metric AE -fuzz "$FUZZ" "$out/crop-a.png" "$out/crop-b.png" null: 2>&1 \
                | awk '{printf "%d", $1}') || true
            [ -n "$best" ] && [ "$best" -le "$count" ] || best=$count
        done; done
    done; done
    echo "$best $((w * h))"
}
share() { awk -v n="$1" -v p="$2" 'BEGIN {printf "%.2f %%", 100 * n / p}'; }

# Qt's own drawing of the game at SCALE on the X server, no window manager: $out/x11-SCALE.png.
shoot_reference_window() { import -window "$main_window" "$1"; }
draw_reference() {
    local scale=$1
    start_game env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$game"
    read -r reference_width reference_height < <(steady_client_area "x11-$scale" shoot_reference_window)
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    echo "Qt on X11 at $scale: client area $reference_width x $reference_height"
}

# What the protocol log shows: the last size Qt made a window-sized buffer of, as "WIDTH HEIGHT"
# (a cursor's or a shadow's buffers are smaller); the last preferred_scale sent.
last_buffer() {
    sed -nE "s/.*create_buffer\\(new id wl_buffer$WL_ID, [0-9]+, ([0-9]+), ([0-9]+),.*/\\1 \\2/p" \
        "$out/protocol.log" | awk -v least="$((CLIENT_WIDTH * 2 / 3))" '$1 >= least' | tail -n1
}
last_preferred_scale() {
    sed -nE "s/.*wp_fractional_scale_v1$WL_ID\\.preferred_scale\\(([0-9]+)\\).*/\\1/p" \
        "$out/protocol.log" | tail -n1
}
# A Qt that draws at a fractional scale sets none: it says the size through a viewport.
buffer_scale() {
    sed -nE "s/.*wl_surface$WL_ID\\.set_buffer_scale\\(([0-9]+)\\).*/\\1/p" "$out/protocol.log" \
        | tail -n1 | grep . || echo none
}
speaks_fractional_scale() { grep -qE 'bind\([0-9]+, "wp_fractional_scale_manager_v1"' "$out/protocol.log"; }
offered_fractional_scale() { grep -qE 'global\([0-9]+, "wp_fractional_scale_manager_v1"' "$out/protocol.log"; }
drawn_at() { [ "$(last_preferred_scale)" = "$1" ] && [ "$(last_buffer)" = "$2 $3" ]; }

# Measures the game on OUTPUT at SCALE against Qt's X11 drawing at SCALE, prints the figures,
# and fails unless it was drawn at that scale. Where the game's Qt does not speak the protocol
# it only prints them and leaves the rest to the caller (speaks=false).
speaks=true soft_figure=
measure() {
    local output=$1 scale=$2 name=$3 width height shown count pixels buffer
    local want_scale want_width want_height
    want_scale=$(in_120ths "$scale") want_width=$(scaled "$CLIENT_WIDTH" "$scale")
    want_height=$(scaled "$CLIENT_HEIGHT" "$scale")
    shoot() { sway_screenshot "$output" "$1"; }
    steady_client_area "$name" shoot >/dev/null
    speaks_fractional_scale || speaks=false
    if $speaks; then
        # The first frame is drawn before the scale is known: the one that counts follows it.
        wait_for 10 drawn_at "$want_scale" "$want_width" "$want_height" || true
    fi
    read -r width height < <(steady_client_area "$name" shoot)
    read -r count pixels < <(differing "$out/$name.png" "$out/x11-$scale.png")
    read -r reference_width reference_height < <(identify -format '%w %h\n' "$out/x11-$scale.png")
    buffer=$(last_buffer) shown=$(last_preferred_scale)
    echo "$name, on $output at $scale: preferred_scale(${shown:-none})," \
        "Qt's last buffer ${buffer/ /x}, buffer scale $(buffer_scale);" \
        "client area $width x $height (Qt on X11: $reference_width x $reference_height);" \
        "$count of $pixels pixels differ by more than $FUZZ ($(share "$count" "$pixels"))"
    soft_figure="$width x $height at a buffer scale of $(buffer_scale), $(share "$count" "$pixels") differ"
    $speaks || return 0
    [ "$shown" = "$want_scale" ] \
        || fail "$name: preferred_scale(${shown:-none}), expected preferred_scale($want_scale)"
    [ "$buffer" = "$want_width $want_height" ] \
        || fail "$name: Qt's buffer is ${buffer/ /x}, expected ${want_width}x$want_height"
    [ "$width x $height" = "$reference_width x $reference_height" ] \
        || fail "$name: the client area is $width x $height, Qt's own on X11 $reference_width x $reference_height"
    [ $((count * 10000)) -lt $((MOST_DIFFERING * pixels)) ] \
        || fail "$name: $(share "$count" "$pixels") of the client area differs from Qt's own drawing"
}

# Ends the game, then sway; nothing it started may outlive it.
end_sway() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    stop_compositor || fail "sway left processes behind"
}

skip_unless_spoken() {
    $speaks && return 0
    end_sway
    local offered=no
    offered_fractional_scale && offered=yes
    echo "SKIP: the game's Qt binds no wp_fractional_scale_manager_v1 (sway offers it: $offered):" \
        "it draws at a whole buffer scale, which sway scales to the output's ($soft_figure)"
    exit 77
}

start_xvfb
case $case in
    scale_*)
        scale=${case#scale_}
        step "Qt's own drawing at $scale on X11"
        draw_reference "$scale"
        step "the game on sway, one output at $scale"
        start_sway "$scale"
        start_sway_game "$game"
        place_game HEADLESS-1 "${ALIGNED[@]}"
        measure HEADLESS-1 "$scale" "sway-$scale"
        skip_unless_spoken ;;
    two_outputs)
        step "Qt's own drawing at 1 and at 1.5 on X11"
        draw_reference 1
        draw_reference 1.5
        step "the game opened on the output at 1.5, beside one at 1"
        start_sway 1 1.5
        sway_msg focus output HEADLESS-2 >/dev/null
        start_sway_game "$game"
        place_game HEADLESS-2 "${ALIGNED[@]}"
        measure HEADLESS-2 1.5 opened
        skip_unless_spoken
        step "moved to the output at 1"
        place_game HEADLESS-1 "${ALIGNED[@]}"
        measure HEADLESS-1 1 moved
        step "moved back to the output at 1.5"
        place_game HEADLESS-2 "${ALIGNED[@]}"
        measure HEADLESS-2 1.5 back ;;
    *) fail "no case $case" ;;
esac
end_sway
echo "$case: all steps passed"
