#!/usr/bin/env bash
# The AppStream metadata as appstreamcli validates it, with one check lowered to a note: the
# game has no homepage, and appstreamcli 1.0.2 and later (Debian 13) warn of every component
# without one. Earlier releases (Debian 12 has 0.16) make no such check, and refuse to
# override a check they do not know.
set -euo pipefail
metainfo=$1

overrides=()
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
[ -n "$version" ] || { echo "FAIL: appstreamcli gave no version" >&2; exit 1; }
if dpkg --compare-versions "$version" ge 1.0.2; then
    overrides+=(--override=url-homepage-missing=info)
fi
appstreamcli validate --no-net "${overrides[@]}" "$metainfo"
