# Sourced after tests/session/x11.sh, by the tests that install the package: private copies of
# this machine to install into, which the machine never sees. Needs root, or sudo without a
# password; skips the test (77) otherwise. Expects $out.
#
#   make_copy NAME [UNDER]            a copy of the machine, or of the copy UNDER
#   as_root_in NAME COMMAND...        runs COMMAND as root in the copy NAME
#   in_namespace                      the command prefix that enters the copies' namespace
#   expect_copy_shows_every_mount NAME

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing the package needs root"; exit 77; }
    as_root=(sudo -n --preserve-env=DISPLAY,XDG_RUNTIME_DIR,HOME,LC_ALL,LOCPATH,WAYLAND_DISPLAY,WAYLAND_DEBUG)
fi

# Private copies of this machine, in a mount namespace that one process holds for as long as
# this test lives; each command enters it. A copy is a writable layer in memory over the root
# and every file system mounted under it (an overlay shows one file system alone: where /usr,
# /var or the build tree are file systems of their own, each gets a layer of its own), with
# /dev, /proc, /sys and /tmp the machine's own; a copy may stand over another. With the holder
# gone, the namespace and its mounts are gone: nothing to unmount, nothing left on disk, and
# the layers may lie on any file system. dpkg's database is in the layers as well: what is
# installed there, the machine's dpkg never sees.
root="$out/root" holder_file="$out/holder"
holder=
end_test() {
    [ -z "$holder" ] || "${as_root[@]}" kill "$holder" 2>/dev/null || true
    end_session
}
trap end_test EXIT
mkdir -p "$root"
rm -f "$holder_file"
# No namespace of the test's own can be made in a chroot whose mounts are peers of the
# machine's (mounts made for the copies would be the machine's too), nor where the test may
# make no mounts at all.
options=$(private_mount_options "${as_root[@]}") || {
    echo "SKIP: no mount namespace of the test's own, whose mounts the machine never sees, can be made here"
    exit 77
}
read -ra options <<<"$options"
"${as_root[@]}" unshare "${options[@]}" true 2>"$out/namespace.log" || {
    echo "SKIP: no mount namespace can be made here: $(cat "$out/namespace.log")"
    exit 77
}
"${as_root[@]}" unshare "${options[@]}" sh -ec '
    mount -t tmpfs tmpfs "$1"
    echo $$ >"$2"
    exec tail --pid="$3" -f /dev/null' sh "$root" "$holder_file" $$ &
holder_started() { [ -s "$holder_file" ]; }
wait_for 10 holder_started || fail "the private copy of the machine could not be made"
holder=$(cat "$holder_file")
# --root: the holder's own root, which in a chroot is the chroot, not the namespace's. --wdns:
# entering the namespace leaves a command in the namespace's own root, which from inside a
# chroot no path leads to (sh: getcwd() failed).
in_namespace=("${as_root[@]}" nsenter --target "$holder" --mount --root --wdns=/)

# The file systems a copy layers over, parents first, as this namespace sees them (a chroot's
# own alone, inside one): the root, whether or not it is a mount point (a chroot of a plain
# folder has no entry of its own in the mount table), and every mount under it. /dev, /proc,
# /sys and /tmp are bound as they are, and /run is left as the root file system has it: none
# of them is the install's.
layered_mounts() {
    echo /
    "${in_namespace[@]}" awk '{ print $5 }' /proc/self/mountinfo | while read -r target; do
        target=$(printf '%b' "$target")
        case $target in / | /dev | /dev/* | /proc | /proc/* | /sys | /sys/* | /tmp | /tmp/* | /run | /run/*) continue ;; esac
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
                # findmnt finds no mount for the root of a chroot of a plain folder; stat, its type.
                echo "$target ($(findmnt -no FSTYPE --target "$target" || stat -f -c %T "$target")): $(cat "$root/$name/error")"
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

# Fails unless the copy NAME shows what the machine shows at each of its mount points.
expect_copy_shows_every_mount() {
    local target
    for target in "${mounts[@]}"; do
        [ "$("${in_namespace[@]}" ls -A "$target")" = "$(as_root_in "$1" ls -A "$target")" ] \
            || fail "the copy's $target is not the machine's"
    done
}
