# Sourced by the other scripts: installs what is missing and configures and builds a preset.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD_PACKAGES=(g++ cmake ninja-build pkgconf libgtest-dev libgmock-dev qt6-base-dev qt6-qpa-plugins
                qt6-wayland libwayland-dev libfontconfig-dev fonts-dejavu-core)
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick libx11-dev weston openbox pango1.0-tools
               dbus-daemon dbus-bin dbus-x11 python3-pyatspi desktop-file-utils appstream lintian valgrind
               "${PACKAGE_PACKAGES[@]}")
FRESH_PACKAGES=(mmdebstrap slirp4netns)

# Installs those of the named Debian packages that are not installed yet.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: missing packages, install them as root: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one preset of CMakePresets.json.
build_preset() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}
