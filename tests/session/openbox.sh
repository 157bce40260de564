# Sourced after tests/session/x11.sh and its start_xvfb: runs openbox, a real reparenting window
# manager, on that display with a fixed configuration of its own (a flat theme, the title font
# named in full, a fixed font resolution), and offers checks of what openbox shows.
#
#   start_openbox                      starts openbox and waits until it manages windows
#   expect_whole_title WINDOW TITLE    fails unless WINDOW's title bar shows TITLE whole
#   dismiss_box_as_player TITLE        Return to the box openbox focused, nothing more

# The title font, as openbox's config names it and as pango-view renders it for reference.
readonly OPENBOX_TITLE_FAMILY="DejaVu Sans" OPENBOX_TITLE_SIZE=10
# Openbox's fonts take their resolution from the Xft.dpi resource, or else from the screen's
# size in millimetres (Xvfb makes that 100 dpi for 1024x768); Qt 6 assumes 96 without it.
readonly OPENBOX_DPI=96
# The theme's title colours: the label (the title's own area) has a background of its own, so
# its pixels mark the label area; the text is the only light colour on it.
readonly OPENBOX_LABEL_BG="#183060" OPENBOX_TITLE_TEXT="#ffffff"
readonly OPENBOX_THEME=ReactionGameTest

openbox_dir="$out/openbox"
openbox_pid=

write_openbox_config() {
    local theme_dir="$openbox_dir/data/themes/$OPENBOX_THEME/openbox-3"
    mkdir -p "$openbox_dir"/{home,config,cache} "$theme_dir"
    cat >"$theme_dir/themerc" <<EOF
# Flat, solid colours, no text shadow: the title text is the only light colour in its label.
border.width: 1
padding.width: 4
padding.height: 3
window.handle.width: 0
window.client.padding.width: 0
window.client.padding.height: 0
window.label.text.justify: center
*.font: shadow=n
window.active.border.color: #000000
window.inactive.border.color: #404040
window.active.client.color: #000000
window.inactive.client.color: #404040
window.active.title.bg: Solid Flat
window.active.title.bg.color: #204080
window.inactive.title.bg: Solid Flat
window.inactive.title.bg.color: #606060
window.*.label.bg: Solid Flat
window.*.label.bg.color: $OPENBOX_LABEL_BG
window.*.label.text.color: $OPENBOX_TITLE_TEXT
window.*.handle.bg: Solid Flat
window.*.handle.bg.color: #606060
window.*.grip.bg: Solid Flat
window.*.grip.bg.color: #606060
window.*.button.*.bg: ParentRelative
window.active.button.*.image.color: #ffc000
window.inactive.button.*.image.color: #c0c000
window.*.button.disabled.image.color: #806000
menu.border.width: 1
menu.border.color: #000000
menu.title.bg: Solid Flat
menu.title.bg.color: #204080
menu.title.text.color: #ffffff
menu.items.bg: Solid Flat
menu.items.bg.color: #e0e0e0
menu.items.text.color: #000000
menu.items.active.bg: Solid Flat
menu.items.active.bg.color: #204080
menu.items.active.text.color: #ffffff
osd.bg: Solid Flat
osd.bg.color: #e0e0e0
osd.label.text.color: #000000
EOF
    cat >"$openbox_dir/menu.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_menu xmlns="http://openbox.org/3.4/menu"><menu id="root-menu" label="Openbox"/></openbox_menu>
EOF
    # Fonts: only DejaVu, rendered one way whatever /etc/fonts says, for openbox and pango-view.
    cat >"$openbox_dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$openbox_dir/cache/fontconfig</cachedir>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdnone</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
EOF
    local font
    font="<name>$OPENBOX_TITLE_FAMILY</name><size>$OPENBOX_TITLE_SIZE</size>"
    font+="<weight>bold</weight><slant>normal</slant>"
    # Openbox's stock focus, placement, title layout and mouse actions; no key bindings.
    cat >"$openbox_dir/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse><focusLast>yes</focusLast>
    <underMouse>no</underMouse></focus>
  <placement><policy>Smart</policy><center>yes</center><monitor>Primary</monitor></placement>
  <theme>
    <name>$OPENBOX_THEME</name>
    <titleLayout>NLIMC</titleLayout>
    <keepBorder>yes</keepBorder>
    <animateIconify>no</animateIconify>
    <font place="ActiveWindow">$font</font>
    <font place="InactiveWindow">$font</font>
    <font place="MenuHeader">$font</font>
    <font place="MenuItem">$font</font>
    <font place="ActiveOnScreenDisplay">$font</font>
    <font place="InactiveOnScreenDisplay">$font</font>
  </theme>
  <desktops><number>1</number><firstdesk>1</firstdesk><popupTime>0</popupTime></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard/>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Titlebar Top Right Bottom Left TLCorner TRCorner BRCorner BLCorner">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/><action name="Unshade"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Iconify">
      <mousebind button="Left" action="Click"><action name="Iconify"/></mousebind>
    </context>
    <context name="Maximize">
      <mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
  <menu><file>$openbox_dir/menu.xml</file></menu>
  <applications/>
</openbox_config>
EOF
}

root_property() { xprop -root "$1" 2>/dev/null; }

# Openbox has taken the screen (its check window names it), loaded our config and theme, and
# run its --startup command, which it does once it is set to manage windows.
openbox_is_ready() {
    kill -0 "$openbox_pid" 2>/dev/null || return 0  # ended: start_openbox reports it
    [ -e "$openbox_dir/started" ] || return 1
    local check
    check=$(root_property _NET_SUPPORTING_WM_CHECK | awk '/window id/ {print $NF}')
    [ -n "$check" ] || return 1
    xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$" \
        || return 1
    xprop -id "$check" _NET_WM_NAME 2>/dev/null \
        | grep -qxF '_NET_WM_NAME(UTF8_STRING) = "Openbox"' || return 1
    root_property _OB_THEME | grep -qxF "_OB_THEME(UTF8_STRING) = \"$OPENBOX_THEME\"" || return 1
    root_property _OB_CONFIG_FILE \
        | grep -qxF "_OB_CONFIG_FILE(UTF8_STRING) = \"$openbox_dir/rc.xml\""
}

start_openbox() {
    [ -n "${DISPLAY:-}" ] || fail "start_openbox: no DISPLAY; call start_xvfb first"
    write_openbox_config
    rm -f "$openbox_dir/started"
    # Before openbox connects: Xft reads its resources when a client opens the display. This
    # replaces the root's resources (Xvfb has none); Qt 6 reads Xft.dpi too, and 96 is what it
    # assumes without one, so the game is drawn as before.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$OPENBOX_DPI
"
    FONTCONFIG_FILE="$openbox_dir/fonts.conf" HOME="$openbox_dir/home" \
        XDG_CONFIG_HOME="$openbox_dir/config" XDG_CONFIG_DIRS="$openbox_dir/config" \
        XDG_CACHE_HOME="$openbox_dir/cache" XDG_DATA_HOME="$openbox_dir/data" \
        XDG_DATA_DIRS="$openbox_dir/data" \
        openbox --sm-disable --config-file "$openbox_dir/rc.xml" \
        --startup "touch '$openbox_dir/started'" >"$out/openbox.log" 2>&1 &
    openbox_pid=$!
    wait_for 10 openbox_is_ready || fail "openbox did not get ready (see $out/openbox.log)"
    kill -0 "$openbox_pid" 2>/dev/null || fail "openbox ended at start (see $out/openbox.log)"
}

stop_openbox() {
    [ -n "$openbox_pid" ] || return 0
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
    openbox_pid=
}
# x11.sh's trap ends the game and Xvfb; openbox goes first.
trap 'stop_openbox; end_session' EXIT

# The focused window's id in decimal, as xdotool gives ids. Bash reads xprop's hexadecimal id
# itself: awk's conversion of "0x400007" depends on the release (mawk gives 0 on Debian 13).
active_window() {
    local id
    id=$(root_property _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\)$/\1/p')
    [ -n "$id" ] && echo "$((id))"
}
window_is_active() { [ "$(active_window)" = "$(($1))" ]; }

# Waits for the box TITLE and for openbox to give it the focus, presses Return to whatever has
# the focus, as a player does, and waits for the box to close. Nothing gives the focus back.
dismiss_box_as_player() {
    wait_for "${BOX_SECONDS:-10}" window_titled "$1" >/dev/null || fail "no box titled \"$1\""
    local box
    box=$(window_titled "$1")
    wait_for 5 window_is_active "$box" || fail "openbox did not give the box \"$1\" the focus"
    xdotool key Return
    wait_for 5 window_is_gone "$box" || fail "the box \"$1\" did not close"
}

# The title bar of WINDOW's openbox frame on the screen, as WIDTHxHEIGHT+X+Y.
title_bar_geometry() {
    local extents left right top x y width height
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    IFS=, read -r left right top _ <<<"$extents"
    [ -n "$top" ] && [ "$top" -gt 0 ] || return 1
    read -r x y < <(window_origin "$1")
    IFS=x read -r width height < <(window_size "$1")
    echo "$((width + left + right))x$top+$((x - left))+$((y - top))"
}

# Thresholds IMAGE's light pixels and writes the ink's bounding box, cropped, to OUT; prints it.
ink_of() {
    local bbox
    convert "$1" -colorspace gray -threshold 50% "$2"
    bbox=$(convert "$2" -format %@ info:)
    case $bbox in 0x0*|'') return 1 ;; esac
    convert "$2" -crop "$bbox" +repage "$2"
    echo "$bbox"
}

# The title as openbox draws it, rendered with the same font, resolution and colours.
render_title() {
    FONTCONFIG_FILE="$openbox_dir/fonts.conf" pango-view --dpi="$OPENBOX_DPI" \
        --font="$OPENBOX_TITLE_FAMILY Bold $OPENBOX_TITLE_SIZE" \
        --foreground="$OPENBOX_TITLE_TEXT" --background="$OPENBOX_LABEL_BG" --margin=4 \
        --text="$1" -q -o "$2"
}

# Whether the ink in WINDOW's title label is the ink of TITLE rendered whole. Sets
# title_report to what was measured. An ellipsised title can come within 1 pixel of the
# whole title's width ("Время…еакции" is drawn 116 pixels wide, "Время реакции" 117),
# so the widths must be equal and the pixels must match, not just be close. The label area is
# the title bar's pixels of the label's colour, so the icon and the buttons are left out.
whole_title_shown() {
    local window=$1 title=$2 dir="$out/title" bar label shown reference differing ink allowed
    mkdir -p "$dir"
    title_report="no openbox frame on window $window"
    bar=$(title_bar_geometry "$window") || return 1
    import -window root "$dir/screen.png"
    convert "$dir/screen.png" -crop "$bar" +repage "$dir/bar.png"
    # The label: the title bar's pixels of the label's own background colour.
    label=$(convert "$dir/bar.png" -fill black +opaque "$OPENBOX_LABEL_BG" \
        -fill white -opaque "$OPENBOX_LABEL_BG" -format %@ info:)
    title_report="title bar $bar has no label area"
    case $label in 0x0*|'') return 1 ;; esac
    convert "$dir/bar.png" -crop "$label" +repage "$dir/label.png"
    render_title "$title" "$dir/reference-rendered.png"
    reference=$(ink_of "$dir/reference-rendered.png" "$dir/reference.png") \
        || fail "pango-view rendered no ink for \"$title\""
    title_report="title bar $bar, label ${label%%+*}: no title text in it"
    shown=$(ink_of "$dir/label.png" "$dir/shown.png") || return 1
    title_report="title bar $bar, label ${label%%+*}: text ${shown%%+*} wide,"
    title_report+=" whole title ${reference%%+*}"
    [ "${shown%%+*}" = "${reference%%+*}" ] || return 1
    differing=$(compare -metric AE "$dir/shown.png" "$dir/reference.png" null: 2>&1) || true
    # Openbox and pango-view drew the same pixels at 9 and 10 points, 2 of 368 apart at 8
    # (edges near the threshold). An ellipsis in place of a letter or two changes 130 to 340
    # of some 600 at 10 points even where the widths agree: allow 2% of the title's ink.
    ink=$(convert "$dir/reference.png" -format '%[fx:int(mean*w*h+0.5)]' info:)
    allowed=${TITLE_DIFF_PIXELS:-$((ink / 50))}
    title_report+=", $differing of $ink pixels differ (at most $allowed may)"
    [ "$differing" -le "$allowed" ] 2>/dev/null
}

# Fails unless openbox's title bar of WINDOW shows TITLE whole. The window's own title must be
# TITLE, so that a check of a different string cannot pass by accident.
expect_whole_title() {
    local window=$1 title=$2
    xprop -id "$window" _NET_WM_NAME 2>/dev/null \
        | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$title\"" \
        || fail "window $window is not titled \"$title\""
    wait_for "${TITLE_SECONDS:-3}" whole_title_shown "$window" "$title" \
        || fail "the title \"$title\" is not shown whole: $title_report (see $out/title)"
    echo "title \"$title\" shown whole: $title_report"
}
