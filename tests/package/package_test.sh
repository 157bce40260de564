#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it in a private copy of this
# machine that has an earlier copy of the game installed, starts the installed game there on a
# private X server and closes it, then removes the package again. That copy, and the machine's
# own packages, a reaction-game among them, stay as they were.
set -euo pipefail

source_dir=$1 app_id=$2 send_close_request=$3 out=$4
source "$source_dir/tests/session/x11.sh"

# Two copies of the machine, one over the other: the machine with a copy of the game installed,
# and over that the test's own, where the package is installed, run and removed.
source "$source_dir/tests/package/private_copy.sh"

# What a copy has of the game: its state and version, and what dpkg finds changed in its files.
game_state_in() {
    as_root_in "$1" sh -c 'dpkg-query -W -f="\${db:Status-Abbrev} \${Version}\n" reaction-game 2>/dev/null || true
                           dpkg --verify reaction-game 2>&1 || true'
}

make_copy machine
step "the copy shows every file system mounted here"
expect_copy_shows_every_mount machine

# What the machine has of the game before the test, to be found unchanged after it.
machine_state() { dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' reaction-game 2>/dev/null || true; }
state_before=$(machine_state)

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

# The machine's own copy, installed as a user's would be: the same package, an earlier version,
# which the test's install then upgrades.
step "a copy of the game installed in the machine's copy"
version=$(dpkg-deb -f "$deb" Version)
earlier="$out/earlier"
rm -rf "$earlier" && mkdir "$earlier"
dpkg-deb --raw-extract "$deb" "$earlier/tree"
sed -i "s/^Version: .*/Version: $version~earlier/" "$earlier/tree/DEBIAN/control"
dpkg-deb --root-owner-group --build "$earlier/tree" "$earlier/reaction-game.deb" >/dev/null
as_root_in machine env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$earlier/reaction-game.deb" \
    >"$out/install-earlier.log"
copy_before=$(game_state_in machine)
grep -qx "ii  $version~earlier" <<<"$copy_before" \
    || fail "the machine's copy of the game is not installed: $copy_before"
make_copy test machine
as_root_there() { as_root_in test "$@"; }
# A command, not a function, for start_game: its process becomes the game's.
as_player_there=("${in_namespace[@]}" chroot --userspec="$(id -u):$(id -g)" "$root/test/merged")

step "install"
as_root_there env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/install.log"
as_root_there dpkg-query -W -f='${Status} ${Version}' reaction-game | grep -qx "install ok installed $version" \
    || fail "the package is not installed"
installed_files=$(as_root_there dpkg-query -L reaction-game)

step "the installed game opens under its desktop entry's window class, and closes"
desktop_entry=/usr/share/applications/$app_id.desktop
as_root_there test -f "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "no icon installed"
as_root_there test -f /usr/share/reaction-game/fonts.conf \
    || fail "no font configuration of its own installed"
wm_class=$(as_root_there sed -n 's/^StartupWMClass=//p' "$desktop_entry")
command=$(as_root_there sed -n 's/^Exec=//p' "$desktop_entry")
start_xvfb
start_game "${as_player_there[@]}" env PATH="/usr/games:/usr/bin" "$command"
xprop -id "$main_window" WM_CLASS | grep -qF ", \"$wm_class\"" \
    || fail "window class $(xprop -id "$main_window" WM_CLASS) does not match $wm_class"
"$send_close_request" "$main_window"
expect_game_ends_cleanly

step "remove"
as_root_there env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq reaction-game >"$out/remove.log"
! as_root_there dpkg-query -W -f='${Status}' reaction-game 2>/dev/null | grep -q 'install ok installed' \
    || fail "the package is still installed"
left=$(as_root_there sh -c 'while read -r path; do [ -d "$path" ] || [ ! -e "$path" ] || echo "$path"; done' \
    <<<"$installed_files")
[ -z "$left" ] || fail "left after removal: $left"

step "the copy of the game the test was installed over is as it was"
[ "$(game_state_in machine)" = "$copy_before" ] \
    || fail "the copy was \"$copy_before\", is \"$(game_state_in machine)\""

step "the machine's own reaction-game is as it was"
[ "$(machine_state)" = "$state_before" ] \
    || fail "the machine's reaction-game was \"$state_before\", is \"$(machine_state)\""
if [ -n "$state_before" ]; then
    dpkg --verify reaction-game || fail "the machine's reaction-game lost or changed files"
fi

echo "debian package: built, lint-free, installed over a copy, run, removed; the copy and the machine untouched"
