#!/usr/bin/env bash
# The private copy of the machine, made from inside a chroot whose root is a plain folder, no
# mount point, as sbuild- and pbuilder-style chroots and many CI jobs are: there the mount
# table has no entry for the root, and the copy must layer it all the same. The chroot holds
# only what making a copy runs, with /proc, /sys, /dev and /dev/pts bound into it, in a mount
# namespace of the test's own. Its mounts private, the copy is made and shows the chroot's root
# and the machine's /dev; its mounts shared with the machine's, as a chroot set up outside any
# namespace of its own has them, no copy can be kept from the machine, and the test that asks
# for one is skipped with the reason. Neither is ever a failure.
# Usage: private_copy_in_chroot_test.sh SOURCE-DIR OUTPUT-DIR
set -euo pipefail

source_dir=$1 out=$2

# Inside the chroot: what a package test does there, and what it must find.
if [ "${3:-}" = --inside ]; then
    source "$source_dir/tests/session/x11.sh"
    source "$source_dir/tests/package/private_copy.sh"
    make_copy plain

    step "the copy's root is the chroot's, in a layer of its own"
    [ "$(as_root_in plain cat /chroot-root)" = "$(cat /chroot-root)" ] \
        || fail "the copy's root is not the chroot's: $(as_root_in plain ls -A /)"
    as_root_in plain sh -c 'echo changed >/chroot-root'
    [ "$(cat /chroot-root)" != changed ] || fail "a write in the copy reached the chroot"

    step "the copy has the machine's /dev, /proc and /sys"
    as_root_in plain sh -c 'test -c /dev/null' || fail "the copy has no /dev"
    as_root_in plain sh -c 'test -r /proc/self/mountinfo' || fail "the copy has no /proc"
    [ "$(as_root_in plain ls /sys)" = "$(ls /sys)" ] || fail "the copy's /sys is not the machine's"
    expect_copy_shows_every_mount plain

    step "a step in the copies' namespace runs from a folder it can see"
    "${in_namespace[@]}" pwd -P >/dev/null || fail "a step in the copies' namespace has no working folder"
    echo "private copy made in a chroot of a plain folder"
    exit 0
fi

source "$source_dir/tests/session/x11.sh"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: a chroot needs root"; exit 77; }
    as_root=(sudo -n)
fi
chroot_dir="$out/chroot"
end_test() {
    "${as_root[@]}" rm -rf --one-file-system "$chroot_dir"
    end_session
}
trap end_test EXIT
options=$(private_mount_options "${as_root[@]}") \
    || { echo "SKIP: no mount namespace of the test's own can be made here"; exit 77; }
read -ra options <<<"$options"
"${as_root[@]}" unshare "${options[@]}" true 2>"$out/namespace.log" \
    || { echo "SKIP: no mount namespace can be made here: $(cat "$out/namespace.log")"; exit 77; }

# A root of a few megabytes: the commands the copy's making and the checks above run, where this
# machine's PATH finds them, with their libraries, and the scripts they source.
"${as_root[@]}" rm -rf --one-file-system "$chroot_dir"
mkdir -p "$chroot_dir"/{dev,proc,sys,out}
install -d -m 1777 "$chroot_dir/tmp"
with_libraries() {
    echo "$1"
    ldd "$1" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }'
}
for command in bash sh env id true mkdir rm mktemp cat tail sleep ls pwd stat chroot grep awk \
    unshare nsenter mount findmnt; do
    path=$(type -P "$command") || fail "no $command here"
    mapfile -t files < <(with_libraries "$path")
    cp -L --parents "${files[@]}" "$chroot_dir"
done
# x11.sh runs the tools under C.UTF-8, whose files lie beside libc, not in it.
[ ! -d /usr/lib/locale/C.utf8 ] || cp -r --parents /usr/lib/locale/C.utf8 "$chroot_dir"
for script in tests/session/x11.sh tests/package/private_copy.sh tests/package/private_copy_in_chroot_test.sh; do
    mkdir -p "$chroot_dir$source_dir/$(dirname "$script")"
    cp "$source_dir/$script" "$chroot_dir$source_dir/$script"
done
echo "the chroot's own, in no mount" >"$chroot_dir/chroot-root"

# Runs the part above in the chroot, entered as a plain `chroot` is, its /proc, /sys and /dev
# bound in with what is mounted in them: /dev/pts, and in a fresh root the device nodes too,
# each a mount of its own. With "shared", those mounts are peers of others, as the machine's
# are where systemd runs it. The chroot's mounts live in a namespace of their own and go with it.
run_in_chroot() {
    "${as_root[@]}" unshare "${options[@]}" sh -ec '
        chroot_dir=$1 propagation=$2; shift 2
        for dir in proc sys dev; do
            mount --rbind "/$dir" "$chroot_dir/$dir"
            [ "$propagation" != shared ] || mount --make-rshared "$chroot_dir/$dir"
        done
        exec chroot "$chroot_dir" "$@"
    ' sh "$chroot_dir" "$1" "$(type -P env)" -i PATH="$PATH" REACTION_LOCALE_DIR="$REACTION_LOCALE_DIR" \
        bash "$source_dir/tests/package/private_copy_in_chroot_test.sh" "$source_dir" /out --inside
}

step "a copy made in a chroot of a plain folder, its mounts private"
status=0
run_in_chroot private >"$out/private.log" 2>&1 || status=$?
cat "$out/private.log"
case $status in
    0) ;;
    77) echo "SKIP: no copy in a chroot here: $(sed -n 's/^SKIP: //p' "$out/private.log")"; exit 77 ;;
    *) fail "the copy could not be made in a chroot of a plain folder" ;;
esac

step "a copy asked for in a chroot of a plain folder, its mounts shared: skipped, saying why"
status=0
run_in_chroot shared >"$out/shared.log" 2>&1 || status=$?
cat "$out/shared.log"
[ "$status" -eq 77 ] || fail "the test that asks for the copy ended with $status, not 77"
grep -q '^SKIP: .' "$out/shared.log" || fail "the skip gave no reason"

echo "private copies in a chroot of a plain folder: made where its mounts are private, skipped where they are shared"
