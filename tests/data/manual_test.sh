#!/usr/bin/env bash
# The manuals as man shows them: whole sentences and no troff warnings in each locale a reader
# may have, the English page by its glosses alone where the terminal has no Cyrillic.
set -euo pipefail
data_dir=$1
export LOCPATH=$REACTION_LOCALE_DIR MANWIDTH=200

# why it matters | page | locale | a sentence the reader must see whole
cases=(
    "a terminal with no Cyrillic|reaction-game.6.gz|C|Press Start and the window holds for three seconds"
    "a UTF-8 terminal|reaction-game.6.gz|en_US.UTF-8|Press Старт (Start) and the window holds"
    "a Russian reader's own page|reaction-game.ru.6.gz|ru_RU.UTF-8|Нажмите «Старт», и окно замрёт на три секунды"
)

status=0
for row in "${cases[@]}"; do
    IFS='|' read -r why page locale sentence <<<"$row"
    warnings=$(mktemp)
    # Joined into one line with single spaces: a word the device cannot show leaves a gap. The
    # reader's locale for col too, which writes what it takes for unprintable as escapes.
    shown=$(export LC_ALL=$locale
            man --warnings -l "$data_dir/$page" 2>"$warnings" | col -bx | tr -s ' \n' '  ')
    if [ -s "$warnings" ]; then
        echo "FAIL ($why): man warned:"; cat "$warnings"; status=1
    elif [[ $shown != *"$sentence"* ]]; then
        echo "FAIL ($why): \"$sentence\" not in:"; echo "$shown"; status=1
    else
        echo "ok ($why)"
    fi
    rm -f "$warnings"
done
exit $status
