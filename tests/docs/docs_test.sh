#!/usr/bin/env bash
# The README and the documents in docs/ name the project as it is: every project path they write
# in backticks exists, every relative link reaches its target (and the heading it names), and
# every document in docs/ is linked from the README. A file renamed, a folder moved or a document
# added then fails here instead of leaving the text quietly stale.
#
# A project path is a span of inline code (`...`) outside fenced blocks, which hold commands
# whose words are arguments, that
# - has no space and contains a '/' (`win32/system_timekeeping`, `.ci/run`, `app/startup/`), or
#   names a file by an extension that the project's own files have (`wayland.sh`,
#   `CMakePresets.json`; not `comctl32.dll`, `reaction-game.exe`, `.deb`);
# - and is none of: a path outside the project, written absolute or from a home, a variable or a
#   placeholder (`/usr/games`, `~/.local`, `$XDG_RUNTIME_DIR/wine`, `%LOCALAPPDATA%\...`,
#   `<prefix>/bin/`); an option (`--fresh`, `/S`); a setting (`NAME=value`); a pattern or an
#   elision (`*`, `…`); a Windows path ('\'); a URL (':'); what the build or a run writes, which
#   .gitignore names (`build/...`, `bench/results.json`).
# It exists if, from the project's root or from a folder named in backticks in the same paragraph
# (a table is one paragraph), it is a folder or a file, with or without its extension
# (`reaction/system_clock` stands for its .cpp and .h). A bare name with neither '/' nor an
# extension (`main_window`, `GameSurface`) is code's name, not checked.
set -euo pipefail
root=${1:?usage: docs_test.sh PROJECT_ROOT}
cd "$root"

documents=(README.md docs/*.md)
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# What the build and the runs write, as .gitignore names it: '/build/' becomes 'build'.
outputs=()
while IFS= read -r line; do
    line=${line#/}; line=${line%/}
    [[ -z $line || $line == \#* ]] || outputs+=("$line")
done < .gitignore

is_output() {
    local output
    for output in "${outputs[@]}"; do
        [[ $1 == "$output" || $1 == "$output"/* ]] && return 0
    done
    return 1
}

# The extensions of the project's own files, outputs and git's own folder left out.
prune=(-path ./.git)
for output in "${outputs[@]}"; do prune+=(-o -path "./$output"); done
mapfile -t extensions < <(find . \( "${prune[@]}" \) -prune -o -type f -name '?*.*' -print \
    | sed 's/.*\.//' | sort -u)

has_project_extension() {
    local extension
    [[ $1 =~ ^[[:alnum:]][^/]*\.([[:alnum:]]+)$ ]] || return 1
    for extension in "${extensions[@]}"; do
        [[ ${BASH_REMATCH[1]} == "$extension" ]] && return 0
    done
    return 1
}

is_project_path() {
    local span=$1
    [[ $span =~ [[:space:]=*…\\:\<\>] ]] && return 1
    [[ $span == [/~\$%-]* ]] && return 1
    is_output "${span%/}" && return 1
    [[ $span == */* ]] || has_project_extension "$span"
}

# A file or a folder, or a file of that name with an extension.
exists_from() {
    local path=${1%/}/${2%/}
    [ -e "$path" ] || compgen -G "$path.*" >/dev/null
}

# The paragraphs outside fenced blocks, each on one line as "LINE<TAB>TEXT", its lines joined
# by spaces so that a span broken over two lines reads as one.
paragraphs() {
    awk '
        function flush() { if (text != "") print start "\t" text; text = "" }
        /^```/ { flush(); fenced = !fenced; next }
        fenced { next }
        /^[[:space:]]*$/ { flush(); next }
        { if (text == "") { start = NR; text = $0 } else text = text " " $0 }
        END { flush() }
    ' "$1"
}

# The line of the paragraph starting at $2 that holds $3 (or the paragraph's first line, where
# the text is broken over two lines).
line_of() {
    awk -v start="$2" -v text="$3" 'NR >= start && index($0, text) { found = NR; exit }
        END { print found ? found : start }' "$1"
}

# GitHub's anchor of each heading: lower case, punctuation dropped, spaces as hyphens.
anchors() {
    sed -n 's/^#\{1,6\} \(.*\)/\1/p' "$1" | tr '[:upper:]' '[:lower:]' \
        | sed 's/[^[:alnum:] _-]//g; s/ /-/g'
}

check_paths() {
    local document=$1 line text span spans bases base found
    while IFS=$'\t' read -r line text; do
        mapfile -t spans < <(grep -o '`[^`]*`' <<<"$text" | sed 's/^`//; s/`$//')
        [ ${#spans[@]} -gt 0 ] || continue
        bases=(.)
        for span in "${spans[@]}"; do
            if is_project_path "$span" && [ -d "${span%/}" ]; then bases+=("${span%/}"); fi
        done
        for span in "${spans[@]}"; do
            is_project_path "$span" || continue
            found=no
            for base in "${bases[@]}"; do
                if exists_from "$base" "$span"; then found=yes; break; fi
            done
            [ $found = yes ] || fail "$document:$(line_of "$document" "$line" "\`$span\`"):" \
                "\`$span\` names no file or folder of the project"
        done
    done < <(paragraphs "$document")
}

check_links() {
    local document=$1 line text link written target anchor at
    while IFS=$'\t' read -r line text; do
        while IFS= read -r link; do
            written=${link#*](}; written=${written%)}
            [[ $written =~ ^[a-z]+: ]] && continue
            target=$written
            at=$(line_of "$document" "$line" "$link")
            anchor=; [[ $target == *'#'* ]] && anchor=${target#*#}
            target=${target%%#*}
            target=$(dirname "$document")/${target:-$(basename "$document")}
            if [ ! -e "$target" ]; then
                fail "$document:$at: the link to $written reaches nothing"
            elif [ -n "$anchor" ] && ! anchors "$target" | grep -qxF "$anchor"; then
                fail "$document:$at: ${target#./} has no heading #$anchor"
            fi
        done < <(grep -o '\]([^)]*)' <<<"$text" || true)
    done < <(paragraphs "$document")
}

for document in "${documents[@]}"; do
    check_paths "$document"
    check_links "$document"
done

for document in docs/*.md; do
    grep -qE "\]\($document(#[^)]*)?\)" README.md || fail "$document is not linked from README.md"
done

if [ $failures -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "ok: the paths and links of ${documents[*]}"
