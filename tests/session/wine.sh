# Sourced by the tests that run the Windows program and its tests under Wine: a Wine prefix
# (a Windows installation of its own) made fresh for the test, never the user's ~/.wine, and
# ended with its wineserver when the test ends, on pass or failure.
#
#   start_wine_prefix DIR      makes a prefix in DIR (gone first) and exports WINEPREFIX
#   end_wine_prefix            ends the prefix's wineserver and every program in it, removes it
#   set_user_locale NAME SEP   the user's region settings: locale NAME, decimal separator SEP
#   set_dpi DPI                the screen's density, as Windows' display settings set it

# No debugging channels, and no hint about 32-bit Wine, which 64-bit programs never need.
export WINEDEBUG=-all
# Nothing downloaded (Mono, Gecko) and nothing written into the home: no menu entries or file
# associations for the desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

start_wine_prefix() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >"$WINEPREFIX.boot.log" 2>&1
    wineserver --wait
}

end_wine_prefix() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    rm -rf "$WINEPREFIX"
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
