#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it on this machine, starts the
# installed game on a private X server and closes it, then removes the package again.
set -euo pipefail

source_dir=$1 app_id=$2 send_close_request=$3 out=$4
source "$source_dir/tests/session/x11.sh"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing the package needs root"; exit 77; }
    as_root=(sudo -n)
fi

step "build the package"
"$source_dir/script/package" >"$out/package.log" 2>&1 || { cat "$out/package.log"; fail "script/package failed"; }
deb=$(ls "$source_dir"/build/package/reaction-game_*.deb)

step "the package brings both platform plugins"
depends=$(dpkg-deb -f "$deb" Depends)
for plugin in qt6-qpa-plugins qt6-wayland; do
    grep -qw "$plugin" <<<"$depends" || fail "the package does not depend on $plugin: $depends"
done

step "lintian finds no error"
lintian --fail-on error --tag-display-limit 0 "$deb"

step "install"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/install.log"
dpkg-query -W -f='${Status}' reaction-game | grep -q 'install ok installed' \
    || fail "the package is not installed"
installed_files=$(dpkg-query -L reaction-game)

step "the installed game opens under its desktop entry's window class, and closes"
desktop_entry=/usr/share/applications/$app_id.desktop
[ -f "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no icon installed"
[ -f /usr/share/reaction-game/fonts.conf ] || fail "no font configuration of its own installed"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
command=$(sed -n 's/^Exec=//p' "$desktop_entry")
start_xvfb
start_game env PATH="/usr/games:/usr/bin" "$command"
xprop -id "$main_window" WM_CLASS | grep -qF ", \"$wm_class\"" \
    || fail "window class $(xprop -id "$main_window" WM_CLASS) does not match $wm_class"
"$send_close_request" "$main_window"
expect_game_ends_cleanly

step "remove"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq reaction-game >"$out/remove.log"
! dpkg-query -W -f='${Status}' reaction-game 2>/dev/null | grep -q 'install ok installed' \
    || fail "the package is still installed"
while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after removal"
done <<<"$installed_files"

echo "debian package: built, lint-free, installed, run, removed"
