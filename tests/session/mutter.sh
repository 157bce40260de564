# Sourced after tests/session/wayland.sh: runs mutter, GNOME's compositor, nested in a window
# of the X server, as a Wayland compositor alone (no Xwayland), with a session bus of its own.
#
#   start_mutter                   starts mutter and waits until it shows its output

# mutter's nested output is 800 x 600 whatever size is asked for; its bottom-right pixel is
# where no window is placed. mutter draws its cursor into the picture.
readonly OUTPUT_WIDTH=800 OUTPUT_HEIGHT=600
readonly PARK=($((OUTPUT_WIDTH - 1)) $((OUTPUT_HEIGHT - 1)))

start_mutter() {
    # Software GL: the X server offers none. The session bus is mutter's alone.
    start_compositor env LIBGL_ALWAYS_SOFTWARE=1 dbus-run-session -- \
        mutter --nested --wayland --no-x11 --wayland-display="$wayland_socket"
    wait_for_compositor
    end_compositor_not_its_bus mutter
    take_input $((OUTPUT_WIDTH / 2)) $((OUTPUT_HEIGHT / 2))
}
