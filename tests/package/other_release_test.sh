#!/usr/bin/env bash
# The package built on another release (Debian 12's, handed to a fresh Debian 13 root by
# `script/test --fresh debian-13 --with-package DEB`), installed here as a machine upgraded
# from that release keeps it, and played on this release's GNOME compositor: three rounds, each
# box over the main window, told modal by this Qt itself, and never by the game, which calls
# no private interface of a Qt it was not built against. Skipped where no such package is given.
# Usage: other_release_test.sh SOURCE-DIR OUTPUT-DIR   (the package in REACTION_OTHER_RELEASE_PACKAGE)
set -euo pipefail

source_dir=$1 out=$2
deb=${REACTION_OTHER_RELEASE_PACKAGE:-}
if [ -z "$deb" ]; then
    echo "SKIP: no package of another release given (script/test --fresh RELEASE --with-package DEB)"
    exit 77
fi
source "$source_dir/tests/session/x11.sh"
source "$source_dir/tests/package/private_copy.sh"

step "install $(basename "$deb") in a copy of this machine"
make_copy upgraded
as_root_in upgraded env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/install.log"
as_root_in upgraded dpkg-query -W -f='${Status}' reaction-game | grep -q 'install ok installed' \
    || fail "the package is not installed"

# The installed game, started in the copy as the player; the compositor and the X server run
# outside it, and their sockets are in /tmp, which the copy shares.
installed_game="$out/installed-game"
cat >"$installed_game" <<EOF2
#!/bin/sh
exec ${in_namespace[*]} chroot --userspec=$(id -u):$(id -g) "$root/upgraded/merged" /usr/games/reaction-game "\$@"
EOF2
chmod +x "$installed_game"

boxes="$out/boxes"
# Told modal by Qt alone: the box's surface was never asked of Qt's private interface.
bash "$source_dir/tests/app/wayland_box_test.sh" several-boxes "$installed_game" "$boxes" qt
echo "package from another release: installed, played, told modal by Qt alone"
