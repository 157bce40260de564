#!/usr/bin/env bash
# The Windows program as a file: it needs no DLL but Windows' own, opens no console, and
# carries the manifest, the icon and the version Windows reads from it.
# Usage: program_file_test.sh PROGRAM.exe   (OBJDUMP and EXPECTED_VERSION from the environment)
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Windows' own libraries alone; a MinGW runtime (libstdc++, libgcc, libwinpthread) would have
# to travel beside the program.
readonly SYSTEM_DLLS="comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll"
"$OBJDUMP" -p "$program" >"$out/headers"
imports=$(sed -n 's/^\s*DLL Name: //p' "$out/headers" | tr '[:upper:]' '[:lower:]' | sort)
[ -n "$imports" ] || fail "no import table read from $program"
for dll in $imports; do
    grep -qw "$dll" <<<"$SYSTEM_DLLS" || fail "imports $dll, which is not Windows' own"
done
grep -q 'Subsystem.*(Windows GUI)' "$out/headers" || fail "not a Windows GUI program"

wrestool --extract --raw --type=24 "$program" >"$out/manifest"
for part in '<dpiAwareness[^>]*>PerMonitorV2<' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
            'level="asInvoker"' '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'; do
    grep -q "$part" "$out/manifest" || fail "the manifest lacks $part"
done

# The version resource's strings are UTF-16.
wrestool --extract --raw --type=16 "$program" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' >"$out/version" || true
for field in ProductVersion FileVersion; do
    grep -q "$field$EXPECTED_VERSION" "$out/version" || fail "the version resource lacks $field $EXPECTED_VERSION"
done
grep -q 'ProductNameВремя реакции' "$out/version" || fail "the version resource lacks the product's name"

wrestool --extract --type=14 "$program" >"$out/icon.ico"
sizes=$(icotool --list "$out/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 128 256 " ] || fail "the icon's sizes are $sizes"
echo "imports: $(tr '\n' ' ' <<<"$imports"); icon sizes: $sizes"
