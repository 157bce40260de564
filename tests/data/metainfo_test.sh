#!/usr/bin/env bash
# The AppStream metadata as appstreamcli validates it, pedantic notes included, with one check
# lowered to a note: the game has no homepage, and appstreamcli 1.0.2 and later (Debian 13)
# warn of every component without one. Earlier releases (Debian 12 has 0.16) make no such
# check, and refuse to override a check they do not know.
#
# The developer is named twice, for the two AppStream releases: 0.16 reads developer_name
# alone and notes the developer block as a tag it does not know; 1.0 reads the block and notes
# developer_name as deprecated. Each may say that one thing of the developer, and nothing else,
# and each must read the developer's name.
set -euo pipefail
metainfo=$1 out=$2

overrides=()
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
[ -n "$version" ] || { echo "FAIL: appstreamcli gave no version" >&2; exit 1; }
if dpkg --compare-versions "$version" ge 1.0.2; then
    overrides+=(--override=url-homepage-missing=info)
fi
if dpkg --compare-versions "$version" ge 1.0; then
    unread_tag_note='developer-name-tag-deprecated'
else
    unread_tag_note='unknown-tag developer'
fi

report=$(appstreamcli validate --pedantic --no-net "${overrides[@]}" "$metainfo") || {
    echo "$report"
    echo "FAIL: appstreamcli $version does not validate the metadata" >&2
    exit 1
}
echo "$report"
developer_notes=$(grep -i developer <<<"$report" || true)
expected=$(grep -E "^I: [^ ]+ $unread_tag_note\$" <<<"$developer_notes" || true)
if [ -z "$expected" ] || [ "$developer_notes" != "$expected" ]; then
    echo "FAIL: appstreamcli $version should note only \"$unread_tag_note\" of the developer:" >&2
    echo "${developer_notes:-nothing}" >&2
    exit 1
fi

developer=$(sed -n 's|.*<developer_name>\(.*\)</developer_name>.*|\1|p' "$metainfo")
[ -n "$developer" ] || { echo "FAIL: the metadata has no developer_name" >&2; exit 1; }
mkdir -p "$out"
appstreamcli convert --format=yaml "$metainfo" "$out/metainfo.yml" >/dev/null
grep -A3 -E '^Developer(Name)?:' "$out/metainfo.yml" | sed 's/^ *//' | grep -qxF "C: $developer" || {
    echo "FAIL: appstreamcli $version reads no developer named \"$developer\":" >&2
    cat "$out/metainfo.yml" >&2
    exit 1
}
