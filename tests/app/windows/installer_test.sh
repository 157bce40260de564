#!/usr/bin/env bash
# The setup program and the zip as Windows users get them, under Wine with openbox: the
# setup's pages are Russian; a silent install puts the program, its uninstaller and a Start-menu
# shortcut in place and nothing else, and registers them in Windows' list of installed programs
# for the user alone; an upgrade from an earlier release takes its place and its folder, and a
# new folder leaves no trace of the old one; the shortcut opens the installed game; the
# uninstall, by either command the entry registers, run as written, returns once it is done with
# its status, and leaves the machine as it was. While the game is open from the installed folder,
# or a file there cannot be replaced, neither the setup nor the uninstaller changes anything:
# silent, it fails; asked, it asks in Russian to close the game, and Retry then completes it.
# Usage: installer_test.sh SETUP EARLIER_SETUP ZIP PROGRAM LICENSE PROBE HOLDER RUN_COMMAND OUT
# (PROJECT_NAME, VERSION, EARLIER_VERSION, PRODUCT_NAME, DEVELOPER_NAME, APP_ID, CMAKE and
# OBJDUMP from the environment)
set -euo pipefail

setup=$1 earlier_setup=$2 zip=$3 program=$4 license=$5 probe=$6 holder=$7 run_command=$8 out=$9
here=$(dirname "$0")
# The message boxes read as the game's tests read them (probe_game box, box_title, box_prompt).
source "$here/../../win32/wine_session.sh"
# A Russian user's Windows.
wine_locale=("${player_locale[@]}")

readonly PROGRAM_NAME="$PROJECT_NAME.exe"
readonly UNINSTALLER_NAME=uninstall.exe
readonly UNINSTALL_KEY="HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
readonly ENTRY="$UNINSTALL_KEY\\$APP_ID"
# A folder of the user's own choosing, named in Russian.
readonly CHOSEN_FOLDER='C:\Игры'

step "the zip holds the licence and the program"
# A zip's first local file header, not another kind of archive that CMake reads as well.
[ "$(head -c 4 "$zip" | od -An -tx1 | tr -d ' ')" = 504b0304 ] || fail "$zip is no zip"
entries=$("$CMAKE" -E tar tf "$zip")
[ "$entries" = "$(printf 'LICENSE\n%s' "$PROGRAM_NAME")" ] || fail "the zip holds: $(tr '\n' ' ' <<<"$entries")"
rm -rf "$out/unzipped" && mkdir -p "$out/unzipped"
(cd "$out/unzipped" && "$CMAKE" -E tar xf "$zip")
cmp -s "$out/unzipped/$PROGRAM_NAME" "$program" || fail "the zip's program is not the one built"

# The strings of a program's version resource, in UTF-8.
version_strings() { wrestool --extract --raw --type=16 "$1" | iconv -f UTF-16LE -t UTF-8 | tr -d '\0'; }

step "the setup program: 64-bit, asks for no administrator, carries its release"
"$OBJDUMP" -f "$setup" | grep -q 'architecture: i386:x86-64' || fail "the setup program is not x86-64"
wrestool --extract --raw --type=24 "$setup" | grep -q 'requestedExecutionLevel level="asInvoker"' \
    || fail "the setup program's manifest asks for more than the user's rights"
version_strings "$setup" >"$out/setup.version"
for field in "ProductVersion$VERSION" "FileVersion$VERSION" "ProductName$PRODUCT_NAME" \
             "CompanyName$DEVELOPER_NAME"; do
    grep -qF "$field" "$out/setup.version" || fail "the setup's version resource lacks $field"
done

# Wine's desktop takes the display its wineserver started with: the display comes first.
start_xvfb
start_openbox
start_wine_prefix "$out/prefix"
drive_c="$WINEPREFIX/dosdevices/c:"

# The user's folders as Windows names them: %LOCALAPPDATA%, %APPDATA%.
{ read -r local_appdata; read -r appdata; } < <(
    wine cmd /c 'echo %LOCALAPPDATA%&echo %APPDATA%' | tr -d '\r')
[[ $appdata == C:\\* ]] || fail "Wine named no user's folders (%APPDATA% is \"$appdata\")"
readonly DEFAULT_FOLDER="$local_appdata\\Programs\\$PROJECT_NAME"
readonly SHORTCUT="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\$PRODUCT_NAME.lnk"

# A Windows path as a path under drive C:, as the listings give it.
on_drive_c() { local path=${1#C:\\}; echo "${path//\\//}"; }
unix_path() { echo "$drive_c/$(on_drive_c "$1")"; }

# Everything on drive C:, the user's Temp too, where no copy of the uninstaller may stay.
drive_listing() { (cd "$drive_c" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort); }
drive_listing >"$out/drive.before"
new_paths() { LC_ALL=C comm -13 "$out/drive.before" <(drive_listing); }

# The registry under KEY, which must be there, as UTF-8 text.
registry() {
    wine reg export "$1" "$out/export.reg" /y >/dev/null 2>>"$out/reg.log" || fail "no registry key $1"
    iconv -f UTF-16 -t UTF-8 "$out/export.reg" | tr -d '\r'
}
has_entry() { registry HKEY_CURRENT_USER | grep -qxF "[$ENTRY]"; }

# Windows' list of installed programs as it is now, for entry_value.
read_list() { registry "$UNINSTALL_KEY" >"$out/installed_programs"; }

# Value NAME of the program's entry in the list read last, unescaped: text, or a DWORD in decimal.
entry_value() {
    local value
    value=$(awk -v section="[$ENTRY]" -v name="\"$1\"=" '
        /^\[/ { inside = ($0 == section); next }
        inside && index($0, name) == 1 { print substr($0, length(name) + 1); exit }' \
        "$out/installed_programs")
    case $value in
        dword:*) echo $((16#${value#dword:})) ;;
        \"*\") value=${value#\"}; sed 's/\\\(.\)/\1/g' <<<"${value%\"}" ;;
        *) echo "$value" ;;
    esac
}

expect_value() {
    local actual
    actual=$(entry_value "$1")
    [ "$actual" = "$2" ] || fail "the Uninstall entry's $1 is \"$actual\", expected \"$2\""
}

# The strings of a shortcut (MS-SHLLINK 2.4), one NAME=text a line, after its header, its list
# of the target's identifiers and its link information, which each flag announces.
shortcut_strings() {
    local file=$1 flags offset=76 count name bit=4
    u16() { od -An -tu2 -j"$1" -N2 "$file" | tr -d ' '; }
    u32() { od -An -tu4 -j"$1" -N4 "$file" | tr -d ' '; }
    flags=$(u32 20)
    (( flags & 0x80 )) || fail "the shortcut's strings are not Unicode"
    (( flags & 0x1 )) && offset=$((offset + 2 + $(u16 $offset)))
    (( flags & 0x2 )) && offset=$((offset + $(u32 $offset)))
    for name in name relative_path working_dir arguments icon_location; do
        if (( flags & bit )); then
            count=$(u16 $offset)
            # Wine counts a terminating null, which Windows does not write.
            echo "$name=$(tail -c +$((offset + 3)) "$file" | head -c $((count * 2)) \
                | iconv -f UTF-16LE -t UTF-8 | tr -d '\0')"
            offset=$((offset + 2 + count * 2))
        fi
        bit=$((bit << 1))
    done
    echo "icon_index=$(u32 56)"
}

# Fails unless release VERSION is installed in FOLDER and nothing else is: the program and
# its uninstaller, the shortcut, one entry in the list of installed programs, for this user.
expect_installed() {
    local folder=$1 version=$2 uninstaller expected size_kb actual_kb
    read_list
    expect_value DisplayVersion "$version"
    [ "$(grep -cxF "\"DisplayName\"=\"$PRODUCT_NAME\"" "$out/installed_programs")" = 1 ] \
        || fail "the list of installed programs does not hold the game once"
    expect_value DisplayName "$PRODUCT_NAME"
    expect_value Publisher "$DEVELOPER_NAME"
    expect_value InstallLocation "$folder"
    expect_value DisplayIcon "$folder\\$PROGRAM_NAME"
    # The program, then what it is run with; silent, /S first.
    [[ $(entry_value UninstallString) =~ ^\"([^\"]+)\"(.*)$ ]] || fail "UninstallString is $(entry_value UninstallString)"
    uninstaller=${BASH_REMATCH[1]}
    [ "$uninstaller" = "$folder\\$UNINSTALLER_NAME" ] || fail "the uninstaller \"$uninstaller\" is not in $folder"
    expect_value QuietUninstallString "\"$uninstaller\" /S${BASH_REMATCH[2]}"
    expect_value NoModify 1
    expect_value NoRepair 1

    # Drive C: gained the folder (with those of its parents it lacked), its three files and the
    # shortcut, nothing else: no file of an earlier release, none set aside, no second folder or
    # shortcut.
    expected=$(
        path=
        IFS=/ read -ra parts <<<"$(on_drive_c "$folder")"
        for part in "${parts[@]}"; do
            path=${path:+$path/}$part
            grep -qxF "$path" "$out/drive.before" || echo "$path"
        done
        on_drive_c "$folder\\$PROGRAM_NAME"
        on_drive_c "$folder\\LICENSE"
        on_drive_c "$uninstaller"
        on_drive_c "$SHORTCUT"
    )
    new_paths >"$out/drive.new"
    diff <(LC_ALL=C sort <<<"$expected") "$out/drive.new" >"$out/drive.diff" \
        || fail "drive C: did not gain just the installation in $folder: $(tr '\n' ' ' <"$out/drive.diff")"

    cmp -s "$(unix_path "$folder\\$PROGRAM_NAME")" "$program" || fail "the installed program is not the one built"
    cmp -s "$(unix_path "$folder\\LICENSE")" "$license" || fail "the installed LICENSE is not the project's"
    version_strings "$(unix_path "$uninstaller")" | grep -qF "ProductVersion$version" \
        || fail "the uninstaller is not release $version's"
    size_kb=$(( ($(stat -c %s "$(unix_path "$folder\\$PROGRAM_NAME")") \
                 + $(stat -c %s "$(unix_path "$folder\\LICENSE")") \
                 + $(stat -c %s "$(unix_path "$uninstaller")")) / 1024 ))
    actual_kb=$(entry_value EstimatedSize)
    (( actual_kb >= size_kb - 1 && actual_kb <= size_kb + 1 )) \
        || fail "EstimatedSize is $actual_kb KB, the files take $size_kb KB"

    shortcut_strings "$(unix_path "$SHORTCUT")" >"$out/shortcut"
    for field in "icon_location=$folder\\$PROGRAM_NAME" icon_index=0 "working_dir=$folder"; do
        grep -qxF "$field" "$out/shortcut" || fail "the shortcut lacks $field: $(cat "$out/shortcut")"
    done
    ! registry 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion' | grep -qF "$APP_ID" \
        || fail "the game is in the machine's list of installed programs, not the user's alone"
}

# What drive C: and the list of installed programs hold now, into $out/NAME: every path, the
# contents of every file the test's installations made, and the list.
snapshot() {
    local state="$out/$1"
    rm -rf "$state" && mkdir -p "$state"
    drive_listing >"$state/listing"
    (cd "$drive_c" && new_paths | while read -r path; do
        [ ! -f "$path" ] || sha256sum "$path"
    done) >"$state/contents"
    registry "$UNINSTALL_KEY" >"$state/list"
}

# Fails unless drive C: and the list are as snapshot NAME found them, after WHAT.
expect_as_in() {
    local state="$out/$1" what=$2
    diff "$state/listing" <(drive_listing) >"$out/drive.diff" \
        || fail "$what changed drive C: $(tr '\n' ' ' <"$out/drive.diff")"
    (cd "$drive_c" && sha256sum --quiet -c "$state/contents") >"$out/contents.diff" 2>&1 \
        || fail "$what changed files: $(tr '\n' ' ' <"$out/contents.diff")"
    diff "$state/list" <(registry "$UNINSTALL_KEY") >"$out/list.diff" \
        || fail "$what changed the list of installed programs: $(tr '\n' ' ' <"$out/list.diff")"
}

# The game installed in FOLDER, as a user opens it: game_process and main_window.
open_installed_game() {
    env "${wine_locale[@]}" wine "$1\\$PROGRAM_NAME" >>"$out/game.log" 2>&1 &
    game_process=$!
    wait_for "${WINDOW_SECONDS:-20}" window_titled Form1 >/dev/null || fail "the game's window did not appear"
    main_window=$(window_titled Form1)
}

game_ended() { ! kill -0 "$game_process" 2>/dev/null; }

# Alt+F4, as a user closes it.
close_game() {
    # Openbox does not focus a tool window as Windows does: it is asked to, as a pager would.
    xdotool windowactivate --sync "$main_window" 2>>"$out/xdotool.log" || fail "openbox did not focus the game"
    xdotool key alt+F4
    wait_for 10 game_ended || fail "the game did not end"
}

# COMMAND... must fail and change nothing since snapshot NAME; WHY says what it was.
expect_refused() {
    local name=$1 why=$2 status=0
    shift 2
    "$@" >>"$out/refused.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "$why: ended with status 0"
    expect_as_in "$name" "$why (status $status)"
}

# The entry's command NAME (UninstallString, QuietUninstallString) as Windows' list of installed
# programs and package managers run it: the line as written, waited for, its status theirs.
# registered NAME puts it into command.
registered() {
    read_list
    command=("$run_command" "$(entry_value "$1")")
    [ -n "${command[1]}" ] || fail "the entry has no $1"
}
run_registered() { registered "$1"; wine "${command[@]}"; }

# PROGRAM ARGUMENTS... run as a user runs it, its window titled CAPTION, through PAGES pages by
# their default buttons (Next, Install, Uninstall), to the box titled BOX that asks to close the
# game: asked_pid, asked_window.
run_to_the_box() {
    local caption=$1 box=$2 pages=$3 page
    shift 3
    env "${wine_locale[@]}" wine "$@" >>"$out/asked.log" 2>&1 &
    asked_pid=$!
    wait_for 20 window_titled "$caption" >/dev/null || fail "no window titled \"$caption\""
    asked_window=$(window_titled "$caption")
    wait_for 5 window_is_active "$asked_window" || fail "openbox did not focus \"$caption\""
    for ((page = 0; page < pages; page++)); do
        xdotool key Return
        sleep 0.5
    done
    wait_for 20 box_is_titled "$box" || fail "no box titled \"$box\""
}
box_is_titled() { probe_game box && [ "$(box_title)" = "$1" ]; }

# Clicks the button of the open box that Windows numbers ID (IDRETRY, IDCANCEL).
click_box_button() {
    local left top width height text
    read -r left top width height text < <(sed -n "s/^box_control Button $1 //p" "$out/facts") \
        || fail "the box has no button $1: $(tr '\n' ' ' <"$out/facts")"
    xdotool mousemove $((left + width / 2)) $((top + height / 2)) click 1
}
readonly IDCANCEL=2 IDRETRY=4

step "the setup's pages speak Russian; cancelled, it installs nothing"
wine "$setup" &
setup_pid=$!
readonly SETUP_CAPTION="Установка «$PRODUCT_NAME»"
wait_for 20 window_titled "$SETUP_CAPTION" >/dev/null || fail "no setup window titled \"$SETUP_CAPTION\""
note_window_shown
wait_for 5 window_is_active "$(window_titled "$SETUP_CAPTION")" || fail "openbox did not focus the setup"
xdotool key Escape
status=0
wait "$setup_pid" || status=$?
# NSIS: 1, cancelled by the user.
[ "$status" -eq 1 ] || fail "the cancelled setup ended with status $status"
[ -z "$(new_paths)" ] || fail "the cancelled setup left: $(new_paths | tr '\n' ' ')"
! has_entry || fail "the cancelled setup left an Uninstall entry"

step "release $EARLIER_VERSION, silently, into a folder of the user's choosing"
wine "$earlier_setup" /S "/D=$CHOSEN_FOLDER" || fail "the earlier setup failed"
expect_installed "$CHOSEN_FOLDER" "$EARLIER_VERSION"

step "while the game is open from it, neither the setup of $VERSION nor the uninstaller changes anything"
open_installed_game "$CHOSEN_FOLDER"
snapshot earlier
expect_refused earlier "the silent setup" wine "$setup" /S
expect_refused earlier "the silent uninstall" run_registered QuietUninstallString

# Each: who asks, the titles of its window (NSIS's Russian one for the uninstaller ends in a
# space) and of its box, the pages before the files, what cannot be done while the game is open.
readonly UNINSTALL_CAPTION="Удаление «$PRODUCT_NAME» "
asking=(
    "the setup|$SETUP_CAPTION|$SETUP_CAPTION|2|установить"
    "the uninstaller|$UNINSTALL_CAPTION|Удаление «$PRODUCT_NAME»|1|удалить"
)
for row in "${asking[@]}"; do
    IFS='|' read -r who caption box pages deed <<<"$row"
    step "$who, not silent, asks in Russian to close the game; Cancel changes nothing"
    command=("$setup")
    [ "$who" = "the setup" ] || registered UninstallString
    run_to_the_box "$caption" "$box" "$pages" "${command[@]}"
    prompt="Закройте игру «$PRODUCT_NAME»: пока она открыта, её нельзя $deed."
    [ "$(box_prompt | head -n 1 | tr -d '\r')" = "$prompt" ] \
        || fail "the box says \"$(box_prompt)\", expected \"$prompt\""
    grep -qF "файл «$CHOSEN_FOLDER\\$PROGRAM_NAME»" "$out/facts" || fail "the box names no file: $(cat "$out/facts")"
    click_box_button $IDCANCEL
    status=0
    wait "$asked_pid" || status=$?
    [ "$status" -eq 1 ] || fail "$who, cancelled at the box, ended with status $status"
    expect_as_in earlier "$who, cancelled at the box"
done

step "the setup asked again: with the game closed meanwhile, Retry installs release $VERSION in its place"
run_to_the_box "$SETUP_CAPTION" "$SETUP_CAPTION" 2 "$setup"
close_game
click_box_button $IDRETRY
# The pages go on to the last one, whose Finish opens the game, as its box is ticked.
setup_ended() { ! kill -0 "$asked_pid" 2>/dev/null; }
finish() { sleep 0.5; xdotool windowactivate --sync "$asked_window" key Return 2>>"$out/xdotool.log"; setup_ended; }
wait_for 30 finish || fail "the setup did not finish"
wait "$asked_pid" || fail "the setup failed after Retry"
expect_installed "$CHOSEN_FOLDER" "$VERSION"
wait_for "${WINDOW_SECONDS:-20}" window_titled Form1 >/dev/null || fail "Finish did not open the game"
main_window=$(window_titled Form1)
game_process=$(xprop -id "$main_window" _NET_WM_PID | sed -n 's/.* = //p')
close_game

# Each: why it matters, then the commands that make a file in the folder unreplaceable or the
# setup's way unwritable, and undo that.
make_read_only() { chmod a-w "$(unix_path "$CHOSEN_FOLDER\\$PROGRAM_NAME")"; }
make_writable() { chmod u+w "$(unix_path "$CHOSEN_FOLDER\\$PROGRAM_NAME")"; }
hold_licence() {
    env "${wine_locale[@]}" wine "$holder" "$CHOSEN_FOLDER\\LICENSE" >"$out/holder.out" 2>>"$out/holder.log" &
    holder_pid=$!
    wait_for 10 grep -qx held "$out/holder.out" || fail "the other program did not open LICENSE"
}
release_licence() { kill "$holder_pid"; wait "$holder_pid" || true; }
# A folder that cannot be made: under a link to a folder that is gone, as a disconnected drive
# is. (A file of the folder's name NSIS refuses itself, and installs where the entry says.)
readonly GONE='C:\Отключено'
lose_folder() { ln -s "$out/gone/folder" "$(unix_path "$GONE")"; }
forget_folder() { rm "$(unix_path "$GONE")"; }
unreplaceable=(
    "the program read-only, which only its owner may change|make_read_only|make_writable|setup"
    "LICENSE open in another program that shares it with readers alone|hold_licence|release_licence|setup"
    "the same, for the uninstaller|hold_licence|release_licence|uninstall"
    "a new folder that cannot be made, found only once the earlier release is set aside|lose_folder|forget_folder|move"
)
for row in "${unreplaceable[@]}"; do
    IFS='|' read -r why make undo run <<<"$row"
    step "$why: nothing changes"
    "$make"
    snapshot unreplaceable
    case $run in
        setup) expect_refused unreplaceable "the silent setup" wine "$setup" /S ;;
        uninstall) expect_refused unreplaceable "the silent uninstall" run_registered QuietUninstallString ;;
        move) expect_refused unreplaceable "the silent setup into $GONE" wine "$setup" /S "/D=$GONE\\Игра" ;;
    esac
    "$undo"
done
expect_installed "$CHOSEN_FOLDER" "$VERSION"

step "release $VERSION over itself, silently: into the same folder, in its place"
wine "$setup" /S || fail "the setup failed"
expect_installed "$CHOSEN_FOLDER" "$VERSION"

step "again, into the default folder: the chosen one is gone"
wine "$setup" /S "/D=$DEFAULT_FOLDER" || fail "the setup into $DEFAULT_FOLDER failed"
expect_installed "$DEFAULT_FOLDER" "$VERSION"

step "the shortcut opens the installed game; Alt+F4 closes it"
wine start /unix "$(unix_path "$SHORTCUT")" 2>>"$out/game.log"
wait_for "${WINDOW_SECONDS:-20}" window_titled Form1 >/dev/null || fail "the game's window did not appear"
main_window=$(window_titled Form1)
game_process=$(xprop -id "$main_window" _NET_WM_PID | sed -n 's/.* = //p')
[ -n "$game_process" ] || fail "the game's window names no process"
# Wine names a process by its Windows path.
tr '\0' '\n' <"/proc/$game_process/cmdline" | head -n 1 | grep -qxF "$DEFAULT_FOLDER\\$PROGRAM_NAME" \
    || fail "the window belongs to $(tr '\0' ' ' <"/proc/$game_process/cmdline"), not the installed game"
close_game

# The uninstaller's window, from its first page on, by its default buttons (Uninstall, then
# Close) until it ends.
through_the_pages() {
    env "${wine_locale[@]}" wine "$@" >>"$out/asked.log" 2>&1 &
    asked_pid=$!
    wait_for 20 window_titled "$UNINSTALL_CAPTION" >/dev/null || fail "no window titled \"$UNINSTALL_CAPTION\""
    asked_window=$(window_titled "$UNINSTALL_CAPTION")
    wait_for 30 finish || fail "the uninstaller did not finish"
    wait "$asked_pid"
}

# Each: the entry's command, and how it is run.
removing=(
    "QuietUninstallString|wine"
    "UninstallString|through_the_pages"
)
for row in "${removing[@]}"; do
    IFS='|' read -r name how <<<"$row"
    step "$name, run as written, returns once the release is gone, with status 0; nothing stays"
    has_entry || wine "$setup" /S || fail "the setup failed"
    expect_installed "$DEFAULT_FOLDER" "$VERSION"
    registered "$name"
    "$how" "${command[@]}" || fail "$name ended with status $?"
    ! has_entry || fail "$name returned before the entry was gone"
    # But the uninstaller's own file, and so its folder, which Windows lets go of once it ends,
    # and the plugins folder in %TEMP% of the run that waits for it to end to remove them.
    left=$(new_paths | grep -vxF -e "$(on_drive_c "$local_appdata\\Programs")" \
        -e "$(on_drive_c "$DEFAULT_FOLDER")" -e "$(on_drive_c "$DEFAULT_FOLDER\\$UNINSTALLER_NAME")" \
        | grep -vE '^users/[^/]+/Temp/ns[^/]*\.tmp(/|$)' || true)
    [ -z "$left" ] || fail "$name returned, leaving: $(tr '\n' ' ' <<<"$left")"
    # Everything in the prefix has ended when its wineserver has.
    timeout 60 wineserver --wait || fail "the uninstaller did not end"
    # The entry's key first: its name is the app id.
    for key in HKEY_CURRENT_USER HKEY_LOCAL_MACHINE; do
        registry "$key" >"$out/registry"
        for word in "$APP_ID" "$PRODUCT_NAME" "$PROJECT_NAME"; do
            ! grep -F "$word" "$out/registry" >"$out/registry.left" \
                || fail "$key still names $word: $(head -n 3 "$out/registry.left")"
        done
    done
    # Windows' folder of each user's programs, which other programs share, stays if the setup
    # made it: whatever it held would be listed on its own.
    left=$(new_paths | grep -vxF "$(on_drive_c "$local_appdata\\Programs")" || true)
    [ -z "$left" ] || fail "the uninstall left: $(tr '\n' ' ' <<<"$left")"
done
echo "installed, upgraded, opened and removed: $PRODUCT_NAME $EARLIER_VERSION, then $VERSION"
