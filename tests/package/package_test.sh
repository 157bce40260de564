#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it in a private copy of this
# machine, starts the installed game there on a private X server and closes it, then removes
# the package again. The machine's own packages, a reaction-game among them, stay as they were.
set -euo pipefail

source_dir=$1 app_id=$2 send_close_request=$3 out=$4
source "$source_dir/tests/session/x11.sh"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing the package needs root"; exit 77; }
    as_root=(sudo -n --preserve-env=DISPLAY,XDG_RUNTIME_DIR,HOME,LC_ALL)
fi

# The private copy: the root file system under a writable layer in memory, seen through an
# overlay, in a mount namespace that one process holds for as long as this test lives. Each
# command enters it; with that process gone, the namespace and its mounts are gone: nothing to
# unmount, nothing left on disk, and the layer may lie on any file system, an overlay's too.
# dpkg's database is in the layer as well: what is installed there, the machine's dpkg never sees.
root="$out/root" holder_file="$out/holder"
holder=
end_test() {
    [ -z "$holder" ] || "${as_root[@]}" kill "$holder" 2>/dev/null || true
    end_session
}
trap end_test EXIT
mkdir -p "$root"
rm -f "$holder_file"
options=$(private_mount_options "${as_root[@]}") || fail "no mount namespace of the test's own can be made here"
read -ra options <<<"$options"
"${as_root[@]}" unshare "${options[@]}" sh -ec '
    root=$1 holder_file=$2 test_pid=$3
    mount -t tmpfs tmpfs "$root"
    mkdir "$root/layer" "$root/work" "$root/merged"
    mount -t overlay overlay -o "lowerdir=/,upperdir=$root/layer,workdir=$root/work" "$root/merged"
    for dir in dev proc sys tmp; do mount --rbind "/$dir" "$root/merged/$dir"; done
    echo $$ >"$holder_file"
    exec tail --pid="$test_pid" -f /dev/null' sh "$root" "$holder_file" $$ &
holder_started() { [ -s "$holder_file" ]; }
wait_for 10 holder_started || fail "the private copy of the machine could not be made"
holder=$(cat "$holder_file")
# --root: the holder's own root, which in a chroot is the chroot, not the namespace's.
enter_private_root=("${as_root[@]}" nsenter --target "$holder" --mount --root chroot)
as_root_there() { "${enter_private_root[@]}" --userspec=0:0 "$root/merged" "$@"; }
# A command, not a function, for start_game: its process becomes the game's.
as_player_there=("${enter_private_root[@]}" --userspec="$(id -u):$(id -g)" "$root/merged")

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

step "install"
as_root_there env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/install.log"
as_root_there dpkg-query -W -f='${Status}' reaction-game | grep -q 'install ok installed' \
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

step "the machine's own reaction-game is as it was"
[ "$(machine_state)" = "$state_before" ] \
    || fail "the machine's reaction-game was \"$state_before\", is \"$(machine_state)\""
if [ -n "$state_before" ]; then
    dpkg --verify reaction-game || fail "the machine's reaction-game lost or changed files"
fi

echo "debian package: built, lint-free, installed, run, removed; the machine's own untouched"
