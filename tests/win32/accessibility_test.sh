#!/usr/bin/env bash
# The Windows window at DPI dots per inch as a screen reader reads it under Wine, from another
# process of the same prefix through Active Accessibility: each lamp a graphic with its name,
# its colour and its place, the label and the buttons by their texts, and the change of a
# lamp's colour heard as an event after a real click on Reset and on Start.
# Usage: accessibility_test.sh DPI PROGRAM.exe window_probe.exe accessibility_probe.exe OUTPUT-DIR
set -euo pipefail

dpi=$1 game=$2 probe=$3 reader=$4 out=$5
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/form_places.sh"
form_places "$dpi"

# What the reader must find, in order: ROLE|NAME|DESCRIPTION. Windows' objects for the child
# windows are Wine's to give a role; their names are the controls' texts.
expected_children() {
    echo "graphic|Сигнальная лампа|Цвет: $1"
    echo "graphic|Лампа ответа|Цвет: $2"
    local text
    for text in Зорвина? Старт Стоп Выход Сброс; do
        echo "*|$text|"
    done
}

read_tree() { wine "$reader" >"$out/tree" 2>>"$out/reader.log"; }

expect_tree() {
    read_tree || fail "the reader could not read the window's object (status $?)"
    local -a shown wanted
    mapfile -t shown < <(sed -n 's/^child //p' "$out/tree")
    mapfile -t wanted < <(expected_children "$@")
    [ "${#shown[@]}" = "${#wanted[@]}" ] \
        || fail "the reader found ${#shown[@]} children, expected ${#wanted[@]}: ${shown[*]}"
    local index
    for index in "${!wanted[@]}"; do
        # shellcheck disable=SC2053  # the expected row may leave the role open
        [[ ${shown[index]} == ${wanted[index]} ]] \
            || fail "child $((index + 1)) reads \"${shown[index]}\", expected \"${wanted[index]}\""
    done
}

# Each lamp where the form puts it, and found where the pointer rests on it.
expect_lamp_place() {
    local name=$1 place=$2
    grep -qxF "place $name $place" "$out/tree" \
        || fail "$name says it is at $(sed -n "s/^place $name //p" "$out/tree"), expected $place"
    grep -qxF "hit $(middle "$place") $name" "$out/tree" \
        || fail "at the middle of $name the object finds: $(grep '^hit' "$out/tree" || echo nothing)"
}

# Starts a reader that waits for COUNT changes, and returns once its hook is in place.
listen_for() {
    wine "$reader" listen "$1" 15 >"$out/events" 2>>"$out/reader.log" &
    listener=$!
    wait_for 20 grep -qx listening "$out/events" || fail "the reader could not hook the game's events"
}

# In any order: the window tells of the lamps changed since its last paint, and a reader reads
# each change back from the game while the next one arrives; COM's wait for that answer hands it
# the next event first.
expect_heard() {
    local status=0 heard
    wait "$listener" || status=$?
    heard=$(sed -n 's/^event //p' "$out/events" | sort)
    [ "$heard" = "$(printf '%s\n' "$@" | sort)" ] \
        || fail "the reader heard (status $status): $(paste -sd';' <<<"${heard:-nothing}"); expected: $*"
    echo "heard: $(paste -sd';' <<<"$heard")"
}

start_windows_session ru_RU.UTF-8 ru-RU , "$dpi"
open_game "$game"

step "read from another process: two lamps, the label and four buttons"
expect_tree голубой тёмно-пурпурный
read -r _ reader_pid _ game_pid_seen < <(grep '^reader ' "$out/tree")
[ "$reader_pid" != "$game_pid_seen" ] || fail "the reader ran in the game's own process"
echo "read by process $reader_pid from the game's process $game_pid_seen"
grep -qx "client client 7" "$out/tree" || fail "the client area reads: $(grep '^client' "$out/tree")"
expect_lamp_place "Сигнальная лампа" "$signal_place"
expect_lamp_place "Лампа ответа" "$response_place"
for row in "${controls[@]}"; do
    read -r text place <<<"$row"
    grep -qxF "place $text $place" "$out/tree" || fail "$text says it is elsewhere than $place"
done

step "walked one by one: the lamps first, then the label, the buttons to Reset"
navigation=(
    "first Сигнальная лампа"
    "next_of_1 Лампа ответа"
    "next_of_2 Зорвина?"        # from the last lamp on to the first child window
    "previous_of_1 none"        # nothing before the first child
    "previous_of_3 Лампа ответа"
    "last Сброс"
)
for row in "${navigation[@]}"; do
    grep -qxF "navigate $row" "$out/tree" \
        || fail "navigating ${row%% *} finds $(sed -n "s/^navigate ${row%% *} //p" "$out/tree"), expected ${row#* }"
done

step "a click on Reset: both lamps' changes heard"
listen_for 2
click_button Сброс
expect_heard "Лампа ответа|Цвет: пурпурный" "Сигнальная лампа|Цвет: небесно-голубой"

step "a click on Start: the signal lamp's red heard after the wait"
listen_for 1
click_button Старт
expect_heard "Сигнальная лампа|Цвет: красный"

step "what the lamps say follows their colours"
expect_tree красный пурпурный

step "Exit ends the program with status 0"
click_button Выход
expect_game_ends_cleanly 10

echo "accessibility: all steps passed"
