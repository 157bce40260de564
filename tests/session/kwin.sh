# Sourced after tests/session/wayland.sh: runs KWin, KDE's compositor, in a window of the X
# server, with its own frames (the Breeze decoration) and a session bus of its own. On Xvfb
# KWin finds no way to composite with GL and carries on drawing in software.
#
#   start_kwin FONTS.CONF          starts KWin, its titles in KWIN_TITLE_FONT from FONTS.CONF

readonly OUTPUT_WIDTH=1024 OUTPUT_HEIGHT=768
# The bottom-right pixel, where no window is placed.
readonly PARK=($((OUTPUT_WIDTH - 1)) $((OUTPUT_HEIGHT - 1)))
# The title bars' font, found in the font configuration start_kwin is given. KWin takes it
# from its Qt platform theme: Qt's generic one (Sans Serif, 9 points) unless KDE's is
# installed, which reads it from kdeglobals; so kdeglobals names the same.
readonly KWIN_TITLE_FONT="Sans Serif,9,-1,5,50,0,0,0,0,0"

start_kwin() {
    local fonts=$1 kwin_dir="$out/kwin"
    mkdir -p "$kwin_dir" "$compositor_home/config"
    cat >"$compositor_home/config/kdeglobals" <<EOF2
[WM]
activeFont=$KWIN_TITLE_FONT
inactiveFont=$KWIN_TITLE_FONT
EOF2
    cat >"$compositor_home/config/kwinrc" <<EOF2
[org.kde.kdecoration2]
library=org.kde.breeze
EOF2
    # The installed binary carries a file capability, which a start without the privilege to
    # grant it refuses ("Operation not permitted"); a plain copy starts as any program does.
    cp "$(command -v kwin_wayland)" "$kwin_dir/kwin_wayland"
    start_compositor env LIBGL_ALWAYS_SOFTWARE=1 FONTCONFIG_FILE="$fonts" dbus-run-session -- \
        "$kwin_dir/kwin_wayland" --x11-display "$DISPLAY" --socket "$wayland_socket" \
        --width $OUTPUT_WIDTH --height $OUTPUT_HEIGHT \
        --no-lockscreen --no-global-shortcuts --no-kactivities
    wait_for_compositor
    end_compositor_not_its_bus kwin_wayland
    take_input $((OUTPUT_WIDTH / 2)) $((OUTPUT_HEIGHT / 2))
}
