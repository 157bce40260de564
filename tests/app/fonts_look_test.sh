#!/usr/bin/env bash
# The window looks the same, to the pixel, whether drawn with the program's own font
# configuration or with the system's; its message box, in DejaVu Sans on every machine, looks
# as the system draws it where DejaVu is the only font, as on a machine without a desktop's
# fonts; and the own configuration is what was read.
set -euo pipefail
grab_look=$1 game=$2 private_file=$3 dejavu_only_file=$4 system_file=$5 out=$6
rm -rf "$out" && mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
unset FONTCONFIG_FILE FONTCONFIG_PATH FONTCONFIG_SYSROOT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Whether the run PREFIX read FILE among its configuration files.
read_file() { grep -qxF "$2" "$out/$1-files.txt"; }

"$grab_look" "$game" "$out/system"
FONTCONFIG_FILE=$dejavu_only_file "$grab_look" "$game" "$out/dejavu-only"
"$grab_look" "$game" "$out/private" --private

read_file system "$system_file" || fail "the system's run did not read $system_file"
read_file dejavu-only "$dejavu_only_file" && read_file dejavu-only "$system_file" \
    || fail "the DejaVu-only run did not read $dejavu_only_file and the system's configuration"
read_file private "$private_file" || fail "the private run did not read $private_file"
! read_file private "$system_file" || fail "the private run read the system's configuration as well"
echo "system: $(wc -l <"$out/system-files.txt") configuration files; private: $(wc -l <"$out/private-files.txt")"

# Each picture of the private run against the run that draws it as the game must.
differing() { "$grab_look" --compare "$out/$1-$2.png" "$out/private-$2.png"; }
for check in "window system" "box dejavu-only"; do
    read -r picture reference <<<"$check"
    count=$(differing "$reference" "$picture")
    [ "$count" = 0 ] || fail "$picture: $count pixels differ from the $reference run"
    echo "$picture: all pixels alike the $reference run"
done
# Where the system's default sans-serif is another face, its own box differs, as decided.
echo "box: $(differing system box) pixels differ from the system's default sans-serif"
