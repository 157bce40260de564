# Sourced after tests/session/wayland.sh: runs weston in a window of the X server (its x11
# back end, drawn by pixman so colours stay exact), with its desktop shell, below which the
# X screen leaves the pointer room to leave weston's window.
#
#   start_weston                   starts weston and waits until its shell is drawn

# The middle of the shell's top panel, which no window covers and where a click does nothing.
# weston draws its cursor into the picture.
PARK=()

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

start_weston() {
    start_compositor weston
    wait_for_compositor
    PARK=($((OUTPUT_WIDTH / 2)) 10)
    wait_for 20 panel_is_drawn || fail "weston's shell was never drawn"
    # weston's window was mapped under the pointer and has seen no pointer enter it yet.
    take_input "${PARK[0]}" $((OUTPUT_HEIGHT + 50))
}
