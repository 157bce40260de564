#!/usr/bin/env bash
# `script/test --fresh debian-12|debian-13 [--with-package DEB]`: runs script/plain_build and
# then script/test as root in a fresh minbase root of that release, as a new user of it would,
# so that the set-up itself is tested too, and a plain build on a machine with only what
# building needs. With a package built on another release, the suite also installs and plays that
# one there, as a machine upgraded from that release keeps it.
# The root is made by mmdebstrap from the archive this machine's apt already uses and cached
# for a week; the downloaded packages are kept beside it, but are installed anew every run.
# Each run unpacks the root into a folder of its own under /var/tmp, some 2.4 GB by its end.
# It gets its own network, mount and pid namespaces: its X servers, buses and sockets (the
# abstract ones live per network namespace) never meet the host's, slirp4netns alone gives it
# the archive, and the kernel takes every process and mount with it whatever way a run ends.
source "$(dirname "$0")/common.sh"

declare -A SUITES=([debian-12]=bookworm [debian-13]=trixie)
CACHE=/var/cache/reaction-game
CACHE_DAYS=7
# Each run's folder, named so that a later run knows what an earlier one left.
WORK_PREFIX=/var/tmp/reaction-game-fresh.
# Where the checkout lands in the root: root's home, as if cloned there.
INNER_CHECKOUT=/root/reaction-game
# Where a package of another release is put in the root.
INNER_PACKAGE=/root/other-release/reaction-game.deb
NAMESERVER=10.0.2.3 # slirp4netns's built-in DNS

# The suites this machine takes from its archives (main, -updates, -security), renamed for
# the release asked for, as lines of sources.list.
mirrors_for() {
    local host_suite uri suite component
    host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
        sort -u | while read -r uri suite component; do
            case $suite in
                "$host_suite" | "$host_suite"-*) echo "deb $uri $1${suite#"$host_suite"} $component" ;;
            esac
        done
}

make_root_tarball() {
    local mirrors
    mapfile -t mirrors < <(mirrors_for "$1")
    if [ ${#mirrors[@]} -eq 0 ]; then
        echo "error: this machine's apt sources name no Debian archive to take $1 from" >&2
        exit 1
    fi
    mmdebstrap --variant=minbase --format=tar "$1" "$2.new" "${mirrors[@]}"
    mv "$2.new" "$2"
}

# Runs as pid 1 of the new namespaces, before the chroot: mounts what the root needs, waits
# for its network, runs the suite, then ends every process left and undoes the mounts.
enter_root() {
    root=$1
    local network_up=$2 debs=$3 node
    [ $$ -eq 1 ] || { echo "error: enter_root runs only as pid 1 of its own namespace" >&2; exit 1; }
    trap leave_root EXIT
    trap 'exit 143' TERM

    # The root bound onto itself, so that one recursive umount takes everything down.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmp "$root/tmp"
    # A /dev of its own: the few nodes a build and a test need, its own ptys and shared memory.
    mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
    for node in null zero full random urandom tty; do
        touch "$root/dev/$node"
        mount --bind "/dev/$node" "$root/dev/$node"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    ln -s pts/ptmx "$root/dev/ptmx"
    ln -s /proc/self/fd "$root/dev/fd"
    # Packages downloaded by an earlier run need not come over the network again.
    mount --bind "$debs" "$root/var/cache/apt/archives"

    [ "$(head -c1 "$network_up")" = 1 ] || { echo "error: the root got no network" >&2; exit 1; }
    # A login's environment, none of this one's; in the background, so that a TERM reaches the
    # trap at once, not after the suite. The plain build comes first, while the root has only
    # what building needs; the suite's set-up then installs the rest.
    local status=0
    local package=()
    [ ! -f "$root$INNER_PACKAGE" ] || package=(REACTION_OTHER_RELEASE_PACKAGE="$INNER_PACKAGE")
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" ${CI:+CI="$CI"} "${package[@]}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd $INNER_CHECKOUT && { script/plain_build; built=\$?; script/test && exit \$built; }" &
    wait $! || status=$?
    # Of the packages kept for the next run, those the archive has since replaced go.
    chroot "$root" apt-get autoclean -qq >/dev/null 2>&1 || true
    return "$status"
}

# The suite's status stays the root's, whatever the clean-up gives.
leave_root() {
    local status=$?
    set +e
    kill -KILL -1 2>/dev/null # as pid 1: every other process of this pid namespace
    wait
    umount --recursive "$root"
    exit "$status"
}

# Whether a process has FOLDER, or anything in it, as its root, its working folder or an open
# file: a run holds its own folder open from the moment it makes it.
held_by_a_process() {
    [ -n "$(find /proc/[0-9]*/root /proc/[0-9]*/cwd /proc/[0-9]*/fd -maxdepth 1 \
        \( -lname "$1" -o -lname "$1/*" \) -print -quit 2>/dev/null)" ]
}

# The folders of earlier runs that were killed before they could remove their own; a run that
# is still going holds its folder, and keeps it.
remove_abandoned_work() {
    local folder
    for folder in "$WORK_PREFIX"*; do
        [ -d "$folder" ] && ! held_by_a_process "$folder" || continue
        echo "Removing $folder, which an earlier run left"
        rm -rf --one-file-system "$folder"
    done
}

if [ "${1:-}" = --enter ]; then
    enter_root "${@:2}"
    exit
fi

release=${1:-} other_release_package=
suite=${SUITES[$release]:-}
if [ $# -eq 3 ] && [ "$2" = --with-package ]; then
    other_release_package=$(realpath "$3")
fi
if [ -z "$suite" ] || { [ $# -ne 1 ] && [ -z "$other_release_package" ]; }; then
    echo "usage: script/test --fresh ${!SUITES[*]} [--with-package DEB]" >&2
    exit 2
fi
# Namespaces, mounts and chroot need root: a user runs all of it through sudo, root's cache too.
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$PWD/script/fresh_root.sh" "$@"
fi
ensure_packages "${FRESH_PACKAGES[@]}"

mkdir -p "$CACHE/$release-debs/partial"
# One run per release at a time: they would share the tarball and apt's download lock.
exec {lock}>"$CACHE/$release.lock"
flock "$lock"
tarball=$CACHE/$release.tar
# The newest root of the release alone: one that a killed run was still making goes.
rm -f "$tarball.new"
if [ -z "$(find "$tarball" -mtime -"$CACHE_DAYS" 2>/dev/null)" ]; then
    make_root_tarball "$suite" "$tarball"
    # The packages kept so far are a week old too.
    rm -f "$CACHE/$release-debs"/*.deb
fi

remove_abandoned_work
work=$(mktemp -d "${WORK_PREFIX}XXXXXX")
exec {hold}<"$work"
inner='' slirp=''
stop() {
    set +e # the clean-up goes to its end whatever one step gives
    # TERM to the root's pid 1 (unshare does not pass it on), whose trap undoes its mounts.
    [ -n "$inner" ] && kill -TERM $(cat "/proc/$inner/task/$inner/children" 2>/dev/null) 2>/dev/null
    [ -n "$slirp" ] && kill "$slirp" 2>/dev/null
    wait
    # Nothing was ever mounted under $work in this namespace, so nothing is deleted through it.
    rm -rf --one-file-system "$work"
}
trap 'stop' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

root=$work/root
mkdir "$root"
tar -xf "$tarball" -C "$root"
echo "nameserver $NAMESERVER" >"$root/etc/resolv.conf"
# An installed system has a machine id from its first boot; a root that never booted has none,
# and libdbus, without one, autolaunches no session bus. Made for each run, as a boot would.
[ -s "$root/etc/machine-id" ] || tr -d - </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
# The work tree as `git add --all` would take it: tracked and new files, no build output.
mkdir "$root$INNER_CHECKOUT"
if [ -n "$other_release_package" ]; then
    mkdir -p "$(dirname "$root$INNER_PACKAGE")"
    cp "$other_release_package" "$root$INNER_PACKAGE"
fi
git -c safe.directory="$PWD" ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read --owner=0 --group=0 -T - -cf - | tar -xf - -C "$root$INNER_CHECKOUT"

mkfifo "$work/network-up"
unshare --net --mount --pid --fork --kill-child \
    "$PWD/script/fresh_root.sh" --enter "$root" "$work/network-up" "$CACHE/$release-debs" &
inner=$!
# slirp4netns must join the new network namespace, not this one: wait until unshare made it.
while [ "$(readlink "/proc/$inner/ns/net")" = "$(readlink /proc/self/ns/net)" ]; do sleep 0.1; done
if kill -0 "$inner" 2>/dev/null; then
    slirp4netns --configure --mtu=65520 --disable-host-loopback --ready-fd=3 "$inner" tap0 \
        3>"$work/network-up" >"$work/slirp4netns.log" 2>&1 &
    slirp=$!
fi

status=0
wait "$inner" || status=$?
inner=''
exit "$status"
