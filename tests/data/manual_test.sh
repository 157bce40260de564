#!/usr/bin/env bash
# The manual as man finds and shows it once installed, in each locale a reader may have: the
# Russian page for a Russian reader, the English one otherwise, each in whole sentences and
# without a troff warning, the English page by its glosses alone where the terminal has no
# Cyrillic.
set -euo pipefail
build_dir=$1
export LOCPATH=$REACTION_LOCALE_DIR MANWIDTH=200
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
chmod 755 "$prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
# As the installed system's manual path would name it; man looks in its ru/ for a Russian locale.
export MANPATH=$prefix/share/man

# why it matters | locale | a sentence the reader must see whole
cases=(
    "a terminal with no Cyrillic|C|Press Start and the window holds for three seconds"
    "a UTF-8 terminal|en_US.UTF-8|Press Старт (Start) and the window holds"
    "a Russian reader's own page|ru_RU.UTF-8|Нажмите «Старт», и окно замрёт на три секунды"
)

status=0
for row in "${cases[@]}"; do
    IFS='|' read -r why locale sentence <<<"$row"
    # Joined into one line with single spaces: a word the device cannot show leaves a gap. The
    # reader's locale for col too, which writes what it takes for unprintable as escapes.
    shown=$(export LC_ALL=$locale
            man --warnings 6 reaction-game 2>"$prefix/warnings" | col -bx | tr -s ' \n' '  ')
    if [ -s "$prefix/warnings" ]; then
        echo "FAIL ($why): man warned:"; cat "$prefix/warnings"; status=1
    elif [[ $shown != *"$sentence"* ]]; then
        echo "FAIL ($why): \"$sentence\" not in:"; echo "$shown"; status=1
    else
        echo "ok ($why)"
    fi
done
exit $status
