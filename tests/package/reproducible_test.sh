#!/usr/bin/env bash
# The release built twice by script/package, from two copies of this work tree, as two builders
# would build it: in other folders, minutes apart, from files dated a year apart, in other time
# zones and locales, under umask 022 and 002, on every core and on one, under other user and
# host names (as another user too, where the test runs as root), one given the release date in
# SOURCE_DATE_EPOCH and the other reading it from source-date-epoch, as a source archive carries
# it. Every release file must be the same byte for byte; where one is not, cmp says where and
# diffoscope shows the first that differs. lintian must be silent on the package built under
# umask 002.
# Usage: reproducible_test.sh SOURCE-DIR OUTPUT-DIR VERSION RELEASE-DATE
set -euo pipefail

source_dir=$1 out=$2 version=$3 release_date=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

# The work tree as `git add --all` would take it: tracked and new files, no build output; from
# sources that are no git checkout, all of them but the build tree.
copy_work_tree() {
    mkdir -p "$1"
    if git -C "$source_dir" -c safe.directory="$source_dir" rev-parse 2>/dev/null; then
        git -C "$source_dir" -c safe.directory="$source_dir" ls-files -z --cached --others --exclude-standard |
            (cd "$source_dir" && tar --null --ignore-failed-read -T - -cf -)
    else
        tar -C "$source_dir" --exclude=./build -cf - .
    fi | tar -xf - -C "$1"
}

# The host name a build is given, where a namespace of its own can be made for it: one for the
# host name alone, as root; otherwise one inside a namespace of users too, in which the build
# runs as that namespace's root.
with_host_name=()
if unshare --uts true 2>/dev/null; then
    with_host_name=(unshare --uts)
elif unshare --user --map-root-user --uts true 2>/dev/null; then
    with_host_name=(unshare --user --map-root-user --uts)
else
    echo "note: no namespace of the test's own; both builds have this machine's host name"
fi

# SOURCES HOST-NAME UMASK [COMMAND...]: script/package in the copy SOURCES, as the command given
# runs it, under that host name and umask; its output in SOURCES.log.
build_release() {
    local sources=$1 host=$2 mask=$3
    local script="umask $mask && exec \"\$@\""
    [ ${#with_host_name[@]} -eq 0 ] || script="hostname $host && $script"
    if ! "${with_host_name[@]}" sh -c "$script" sh "${@:4}" "$sources/script/package" \
        >"$sources.log" 2>&1; then
        tail -n 30 "$sources.log"
        fail "script/package failed in $sources (log: $sources.log)"
    fi
}

rm -rf "$out" && mkdir -p "$out"

step "first build: SOURCE_DATE_EPOCH given, umask 022, UTC, C locale, every core"
copy_work_tree "$out/first/src"
build_release "$out/first/src" first-builder 022 env SOURCE_DATE_EPOCH="$release_date" TZ=UTC LC_ALL=C.UTF-8 \
    USER=first-builder LOGNAME=first-builder CMAKE_BUILD_PARALLEL_LEVEL="$(nproc)"

step "second build: release date from source-date-epoch, umask 002, Tokyo, Russian locale, one core"
second=$out/second/in/a/deeper/folder
copy_work_tree "$second/src"
echo "$release_date" >"$second/src/source-date-epoch"
find "$second/src" -exec touch --no-dereference --date="@$((release_date - 365 * 86400))" {} +
mkdir -p "$out/second/home"
as_other_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$out/second"
    if setpriv --reuid=nobody --regid=nogroup --clear-groups test -w "$second/src"; then
        as_other_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
        echo "note: nobody cannot reach $second; the second build runs as root too"
    fi
fi
# The locale compiled into the build tree, where there is one (cmake/locales.cmake).
build_release "$second/src" another-host 002 "${as_other_user[@]}" env -u SOURCE_DATE_EPOCH \
    TZ=Asia/Tokyo LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 ${REACTION_LOCALE_DIR:+LOCPATH="$REACTION_LOCALE_DIR"} \
    USER=второй LOGNAME=второй HOME="$out/second/home" CMAKE_BUILD_PARALLEL_LEVEL=1

step "the two builds' release files are the same, byte for byte"
first_files=$out/first/src/build/release second_files=$second/src/build/release
# The program first, which the zip and the setup hold, so that the report is of the innermost.
release_files=(reaction-game.exe "reaction-game_${version}_$(dpkg --print-architecture).deb"
               "reaction-game-$version-windows-x86_64.zip" "reaction-game-$version-setup.exe"
               "reaction-game-$version.html" SHA256SUMS)
for files in "$first_files" "$second_files"; do
    [ "$(ls "$files" | sort)" = "$(printf '%s\n' "${release_files[@]}" | sort)" ] \
        || fail "$files holds $(ls "$files" | tr '\n' ' '), not ${release_files[*]}"
done
differing=()
for file in "${release_files[@]}"; do
    cmp "$first_files/$file" "$second_files/$file" || differing+=("$file")
done
if [ ${#differing[@]} -gt 0 ]; then
    if command -v diffoscope >/dev/null; then
        echo "diffoscope's report on ${differing[0]}:"
        diffoscope --no-progress --text - "$first_files/${differing[0]}" "$second_files/${differing[0]}" \
            | head -n 80 || true
    fi
    fail "not the same in the two builds: ${differing[*]}"
fi

step "lintian is silent on the package built under umask 002"
tags=$(lintian --fail-on error --tag-display-limit 0 "$second_files/${release_files[1]}" 2>/dev/null) \
    || fail "lintian failed: $tags"
# But for its check of the AppStream metadata, which lintian 2.122 (Debian 13) has and 2.116
# (Debian 12) does not know by name: the game has no homepage, which appstreamcli 1.0.2 and
# later warn of; metainfo_is_valid validates the metadata with each release's appstreamcli.
tags=$(grep -v ': appstream-metadata-validation-failed ' <<<"$tags" || true)
[ -z "$tags" ] || fail "lintian: $tags"

echo "reproducible: the release files of both builds are the same"
sed 's/^/  /' "$first_files/SHA256SUMS"
