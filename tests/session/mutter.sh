# Sourced after tests/session/wayland.sh: runs mutter, GNOME's compositor, nested in a window
# of the X server, as a Wayland compositor alone (no Xwayland), with a session bus of its own.
#
#   start_mutter                   starts mutter, with MUTTER_ENVIRONMENT (NAME=VALUE words)
#                                  added to its environment, and waits until it shows its output

# The bottom-right pixel of mutter's output is where no window is placed. mutter draws its
# cursor into the picture.
PARK=()

MUTTER_ENVIRONMENT=()

start_mutter() {
    start_compositor mutter "${MUTTER_ENVIRONMENT[@]}"
    wait_for_compositor
    end_compositor_not_its_bus mutter
    PARK=($((OUTPUT_WIDTH - 1)) $((OUTPUT_HEIGHT - 1)))
    take_input $((OUTPUT_WIDTH / 2)) $((OUTPUT_HEIGHT / 2))
}
