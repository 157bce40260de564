#!/usr/bin/env bash
# The window and its message box look the same, to the pixel, whether drawn with the program's
# own font configuration or with the system's; and the own one is what was read.
set -euo pipefail
grab_look=$1 game=$2 private_file=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
unset FONTCONFIG_FILE FONTCONFIG_PATH FONTCONFIG_SYSROOT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$grab_look" "$game" "$out/system"
"$grab_look" "$game" "$out/private" --private

grep -qxF /etc/fonts/fonts.conf "$out/system-files.txt" \
    || fail "the system's run did not read /etc/fonts/fonts.conf"
grep -qxF "$private_file" "$out/private-files.txt" \
    || fail "the private run did not read $private_file"
! grep -qxF /etc/fonts/fonts.conf "$out/private-files.txt" \
    || fail "the private run read the system's configuration as well"
echo "system: $(wc -l <"$out/system-files.txt") configuration files; private: $(wc -l <"$out/private-files.txt")"

for picture in window box; do
    differing=$("$grab_look" --compare "$out/system-$picture.png" "$out/private-$picture.png")
    [ "$differing" = 0 ] || fail "$picture: $differing pixels differ"
    echo "$picture: all pixels alike"
done
