#!/usr/bin/env bash
# script/source_archive twice, by builders as far apart as umask 022 and 077, UTC and Tokyo,
# and git's defaults and settings that would change the archive (a tar.umask of 0077, line ends
# turned to CRLF): the two archives must be the same byte for byte, and carry the commit's time
# in source-date-epoch for a build without git. Skipped where the sources are no git checkout.
# Usage: source_archive_test.sh SOURCE-DIR OUTPUT-DIR VERSION
set -euo pipefail

source_dir=$1 out=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

git=(git -C "$source_dir" -c safe.directory="$source_dir")
if ! "${git[@]}" rev-parse 2>/dev/null; then
    echo "SKIP: $source_dir is no git checkout"
    exit 77
fi

rm -rf "$out" && mkdir -p "$out/one" "$out/two"
settings=$out/gitconfig
printf '[tar]\n\tumask = 0077\n[core]\n\tautocrlf = true\n' >"$settings"
archive=reaction-game-$version.tar.gz

step "the archive made twice"
(umask 022 && TZ=UTC GIT_CONFIG_GLOBAL=/dev/null "$source_dir/script/source_archive" "$version" "$out/one")
(umask 077 && TZ=Asia/Tokyo GIT_CONFIG_GLOBAL="$settings" "$source_dir/script/source_archive" "$version" "$out/two")
if ! cmp "$out/one/$archive" "$out/two/$archive"; then
    command -v diffoscope >/dev/null &&
        diffoscope --no-progress --text - "$out/one/$archive" "$out/two/$archive" | head -n 80
    fail "the source archive is not the same when made twice"
fi

step "it carries the commit's time"
carried=$(tar -xzOf "$out/one/$archive" "reaction-game-$version/source-date-epoch") \
    || fail "the archive has no reaction-game-$version/source-date-epoch"
commit_time=$("${git[@]}" log -1 --format=%ct)
[ "$carried" = "$commit_time" ] || fail "the archive carries \"$carried\", the commit's time is $commit_time"

echo "source archive: the same when made twice, dated by the commit"
