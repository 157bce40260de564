# Sourced after tests/session/wayland.sh: runs KWin, KDE's compositor, in a window of the X
# server, with its own frames (the Breeze decoration) and a session bus of its own. On Xvfb
# KWin finds no way to composite with GL and carries on drawing in software.
#
#   start_kwin FONTS.CONF          starts KWin, its titles in KWIN_TITLE_FONT from FONTS.CONF

# The bottom-right pixel, where no window is placed.
PARK=()
# The title bars' font, as the compositor's start names it to KWin.
KWIN_TITLE_FONT=

start_kwin() {
    start_compositor kwin FONTCONFIG_FILE="$1"
    wait_for_compositor
    end_compositor_not_its_bus kwin_wayland
    KWIN_TITLE_FONT=$(sed -n 's/^activeFont=//p' "$compositor_home/config/kdeglobals")
    PARK=($((OUTPUT_WIDTH - 1)) $((OUTPUT_HEIGHT - 1)))
    take_input $((OUTPUT_WIDTH / 2)) $((OUTPUT_HEIGHT / 2))
}
