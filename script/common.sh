# Sourced by the other scripts: installs what is missing and configures and builds a preset.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# What building and running the game needs, with Ninja for the presets and Make for a plain
# build; the release, package and bench presets and a plain build build no tests.
BUILD_PACKAGES=(g++ cmake ninja-build make pkgconf qt6-base-dev qt6-base-private-dev qt6-qpa-plugins
                qt6-wayland qt6-wayland-dev libwayland-dev libfontconfig-dev fonts-dejavu-core)
PACKAGE_PACKAGES=(dpkg-dev file)
# The Windows program, cross-built: MinGW-w64, GoogleTest's sources to build for it, the icon's
# renderer and packer, the installer's builder and the zip's.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix googletest librsvg2-bin icoutils nsis zip)
# The web page: Debian's Emscripten, and fontTools (with Brotli, for WOFF2) to subset the font
# the page carries.
WEB_BUILD_PACKAGES=(emscripten fonttools python3-brotli)
# Wine, 64-bit alone, with its own fonts (those its dialogs name), to run it and its tests.
WINDOWS_TEST_PACKAGES=(wine wine64 fonts-wine)
# The sources of the locales the tests and benchmarks compile for the game (cmake/locales.cmake).
LOCALE_PACKAGES=(locales)
# The browsers the bench measures the page in: Chromium (chromium-l10n gives navigator.language
# the language asked for) and Firefox ESR.
BROWSER_PACKAGES=(chromium chromium-l10n firefox-esr)
# What tests/web/browsers.py drives the page with: those browsers, Firefox over WebDriver BiDi
# through websocket-client, WebKitGTK's MiniBrowser through its WebDriver and Selenium on an
# Xvfb with a session bus of its own; PIL reads the screenshots back.
WEB_TEST_PACKAGES=("${BROWSER_PACKAGES[@]}" python3-websocket webkit2gtk-driver
                   python3-selenium xvfb dbus-daemon python3-pil "${LOCALE_PACKAGES[@]}")
# fonts-noto-core: a desktop's fonts, whose Noto Sans is then the system's default sans-serif;
# the font tests show the machine without them by a configuration of their own.
TEST_PACKAGES=(libgtest-dev libgmock-dev
               xvfb xauth xdotool x11-utils imagemagick libx11-dev weston openbox pango1.0-tools
               mutter libglib2.0-bin kwin-wayland kwin-style-breeze sway grim
               dbus-daemon dbus-bin dbus-x11 python3-pyatspi desktop-file-utils appstream lintian man-db valgrind
               diffoscope-minimal
               fonts-noto-core "${LOCALE_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
               "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
               "${WEB_BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}")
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
    # apt's own summary of what that brings along: how many packages, and how many megabytes.
    "${as_root[@]}" env LC_ALL=C apt-get install --print-uris --no-install-recommends "${missing[@]}" \
        | grep -E '^[0-9]+ upgraded|^Need to get|^After this operation' || true
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    if printf '%s\n' "${missing[@]}" | grep -qx openbox; then
        withdraw_openbox_alternatives "${as_root[@]}"
    fi
}

# openbox's package also names itself the X session's window manager and session manager
# (the x-window-manager and x-session-manager alternatives, at priorities 90 and 40, ahead of
# most desktops' own). The tests start openbox by its own path, so where the set-up brought it,
# the session's choices go back to what they were without it.
withdraw_openbox_alternatives() {
    "$@" update-alternatives --quiet --remove x-window-manager /usr/bin/openbox
    "$@" update-alternatives --quiet --remove x-session-manager /usr/bin/openbox-session
}

# Configures and builds one preset of CMakePresets.json.
build_preset() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}
