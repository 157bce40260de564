#!/usr/bin/env bash
# A plain `cmake --install` lays the program and its desktop files out as a desktop expects.
set -euo pipefail
build_dir=$1 app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
status=0
for path in bin/reaction-game \
            "share/applications/$app_id.desktop" \
            "share/icons/hicolor/scalable/apps/$app_id.svg" \
            "share/metainfo/$app_id.metainfo.xml" \
            share/man/man6/reaction-game.6.gz \
            share/man/ru/man6/reaction-game.6.gz \
            share/reaction-game/fonts.conf \
            share/doc/reaction-game/copyright; do
    if [ -e "$prefix/$path" ]; then echo "installed: $path"; else echo "MISSING: $path"; status=1; fi
done
[ -x "$prefix/bin/reaction-game" ] || { echo "bin/reaction-game is not executable"; status=1; }
exit $status
