#!/usr/bin/env bash
# Checks the AppStream metainfo with appstreamcli, pedantic checks included, and that it
# describes the version being built.
#   validate_metainfo.sh METAINFO_FILE PROJECT_VERSION
set -euo pipefail
metainfo="$1"
version="$2"

command -v appstreamcli >/dev/null ||
    { echo "appstreamcli is missing: run scripts/deps.sh test" >&2; exit 1; }

# --strict fails on every issue above the pedantic level (infos too: a missing content rating is
# one). Of the pedantic remarks one is accepted, that the id has capitals: it follows the
# desktop's reverse-DNS convention with a CamelCase last part, as org.gnome.Calculator does.
status=0
report="$(appstreamcli validate --no-net --strict --pedantic "$metainfo" 2>&1)" || status=$?
echo "$report"
if [ "$status" -ne 0 ]; then
    exit 1
fi
unexpected="$(printf '%s\n' "$report" | grep -E '^P: ' |
    grep -v -E '^P: [^ ]+:[0-9]+: cid-contains-uppercase-letter ' || true)"
if [ -n "$unexpected" ]; then
    echo "pedantic remarks beyond the known one:" >&2
    echo "$unexpected" >&2
    exit 1
fi

# Software centres show the newest release as the version; it must be the one being built.
newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)"
if [ "$newest" != "$version" ]; then
    echo "newest release in the metainfo is \"$newest\", the project is $version" >&2
    exit 1
fi
