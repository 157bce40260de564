# Sourced by the tests that run the Windows program and its tests under Wine: a Wine prefix
# (a Windows installation of its own) made fresh for the test, never the user's ~/.wine, and
# ended with its wineserver when the test ends, on pass or failure.
#
#   start_wine_prefix DIR      makes a prefix in DIR (gone first) and exports WINEPREFIX
#   end_wine_prefix            ends the prefix's wineserver and every program in it, removes it
#   wine_locale=(NAME=value...) the C library's locale every Wine command runs under
#   set_user_locale NAME SEP   the user's region settings: locale NAME, decimal separator SEP
#   set_dpi DPI                the screen's density, as Windows' display settings set it

# No debugging channels, and no hint about 32-bit Wine, which 64-bit programs never need.
export WINEDEBUG=-all
# Nothing downloaded (Mono, Gecko) and nothing written into the home: no menu entries or file
# associations for the desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Debian 13's Wine (10.0) aborts wherever TMPDIR is set, even to /tmp.
unset TMPDIR

# Wine takes the user's locale from the C library's, and where that changes between two of its
# commands it resets the region settings to that locale's defaults: a test that plays under a
# locale runs every Wine command under it. Each within two minutes: a program that waits for an
# answer fails the test, which still ends its prefix, as it could not once ctest had killed it.
wine_locale=()
wine() { timeout 120 env "${wine_locale[@]}" wine "$@"; }
wineboot() { timeout 120 env "${wine_locale[@]}" wineboot "$@"; }

start_wine_prefix() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >"$WINEPREFIX.boot.log" 2>&1
    # Wherever there is a display, winedbg tells a crash in a dialog that waits for a click and
    # writes nothing of it. With the dialog off, its report goes to the crashed program's
    # stderr, where wine_attempts reads it, and the program ends at once.
    wine_reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        2>>"$WINEPREFIX.boot.log"
    wineserver --wait
}

# Debian's wineserver keeps its socket in a folder it never removes: server-DEV-INODE of the
# prefix in /run/user/UID/wine where the user has that runtime folder, else a new folder of /tmp
# that it names in the prefix. They go with the prefix.
end_wine_prefix() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    local folders=() device inode
    read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
    folders+=("/run/user/$(id -u)/wine/$(printf 'server-%x-%x' "$device" "$inode")")
    [[ $(cat "$WINEPREFIX/wineserver" 2>/dev/null) =~ ^wine-[[:alnum:]]+$ ]] \
        && folders+=("/tmp/${BASH_REMATCH[0]}")
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    rm -rf "$WINEPREFIX" "${folders[@]}"
}

wine_reg() { wine reg "$@" >/dev/null; }

set_user_locale() {
    local key='HKCU\Control Panel\International'
    wine_reg add "$key" /v LocaleName /d "$1" /f
    wine_reg add "$key" /v sDecimal /d "$2" /f
}

set_dpi() {
    wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
}
