#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it in a private copy of this
# machine that has an earlier copy of the game installed, starts the installed game there on a
# private X server and closes it, then removes the package again. That copy, and the machine's
# own packages, a reaction-game among them, stay as they were.
set -euo pipefail

source_dir=$1 app_id=$2 send_close_request=$3 out=$4
source "$source_dir/tests/session/x11.sh"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing the package needs root"; exit 77; }
    as_root=(sudo -n --preserve-env=DISPLAY,XDG_RUNTIME_DIR,HOME,LC_ALL)
fi

# Private copies of this machine, in a mount namespace that one process holds for as long as
# this test lives; each command enters it. A copy is a writable layer in memory over every file
# system mounted here (an overlay shows one file system alone: where /usr, /var or the build
# tree are file systems of their own, each gets a layer of its own), with /dev, /proc, /sys and
# /tmp the machine's own. Two copies, one over the other: the machine with a copy of the game
# installed, and over that the test's own, where the package is installed, run and removed.
# With the holder gone, the namespace and its mounts are gone: nothing to unmount, nothing left
# on disk, and the layers may lie on any file system. dpkg's database is in the layers as well:
# what is installed there, the machine's dpkg never sees.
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
    mount -t tmpfs tmpfs "$1"
    echo $$ >"$2"
    exec tail --pid="$3" -f /dev/null' sh "$root" "$holder_file" $$ &
holder_started() { [ -s "$holder_file" ]; }
wait_for 10 holder_started || fail "the private copy of the machine could not be made"
holder=$(cat "$holder_file")
# --root: the holder's own root, which in a chroot is the chroot, not the namespace's.
in_namespace=("${as_root[@]}" nsenter --target "$holder" --mount --root)

# The mounted file systems a copy layers over, parents first, as this namespace sees them (a
# chroot's own alone, inside one). /dev, /proc, /sys and /tmp are bound as they are, and /run
# is left as the root file system has it: none of them is the install's.
layered_mounts() {
    "${in_namespace[@]}" awk '{ print $5 }' /proc/self/mountinfo | while read -r target; do
        target=$(printf '%b' "$target")
        case $target in /dev | /dev/* | /proc | /proc/* | /sys | /sys/* | /tmp | /tmp/* | /run | /run/*) continue ;; esac
        case $target in "$root" | "$root"/*) continue ;; esac
        [ -d "$target" ] && echo "$target"
    done
}
mapfile -t mounts < <(layered_mounts)

# Makes the copy NAME over the file systems above, or over those of the copy UNDER: a layer of
# each in memory, seen at $root/NAME/merged. Skips the test, saying why, where one of them
# cannot be layered over.
make_copy() {
    local name=$1 under=${2:-}
    "${in_namespace[@]}" sh -ec '
        root=$1 name=$2 under=$3; shift 3
        n=0
        mkdir -p "$root/$name/merged"
        for target; do
            n=$((n + 1))
            mkdir -p "$root/$name/upper/$n" "$root/$name/work/$n"
            lower=$target
            [ -z "$under" ] || lower="$root/$under/upper/$n:$target"
            mount -t overlay overlay \
                -o "lowerdir=$lower,upperdir=$root/$name/upper/$n,workdir=$root/$name/work/$n" \
                "$root/$name/merged${target%/}" 2>"$root/$name/error" || {
                echo "$target ($(findmnt -no FSTYPE --target "$target")): $(cat "$root/$name/error")"
                exit 77
            }
        done
        for dir in dev proc sys tmp; do mount --rbind "/$dir" "$root/$name/merged/$dir"; done
    ' sh "$root" "$name" "$under" "${mounts[@]}" >"$out/layers.log" 2>&1 || {
        local status=$?
        [ "$status" -eq 77 ] || { cat "$out/layers.log"; fail "the private copy $name could not be made"; }
        echo "SKIP: a private copy of this machine needs a layer over $(cat "$out/layers.log")"
        exit 77
    }
}

as_root_in() { local copy=$1; shift; "${in_namespace[@]}" chroot --userspec=0:0 "$root/$copy/merged" "$@"; }
# What a copy has of the game: its state and version, and what dpkg finds changed in its files.
game_state_in() {
    as_root_in "$1" sh -c 'dpkg-query -W -f="\${db:Status-Abbrev} \${Version}\n" reaction-game 2>/dev/null || true
                           dpkg --verify reaction-game 2>&1 || true'
}

make_copy machine

step "the copy shows every file system mounted here"
for target in "${mounts[@]}"; do
    [ "$("${in_namespace[@]}" ls -A "$target")" = "$(as_root_in machine ls -A "$target")" ] \
        || fail "the copy's $target is not the machine's"
done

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
