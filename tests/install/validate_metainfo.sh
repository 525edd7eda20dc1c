#!/usr/bin/env bash
# Checks the AppStream metainfo with appstreamcli, pedantic checks included, that its id is
# its file's name and launches the desktop entry of the same id, and that it describes the version
# being built.
#   validate_metainfo.sh METAINFO_FILE PROJECT_VERSION
set -euo pipefail
metainfo="$1"
version="$2"

command -v appstreamcli >/dev/null ||
    { echo "appstreamcli is missing: run scripts/deps.sh test" >&2; exit 1; }

# --strict fails on every issue above the pedantic level (infos too: a missing content rating is
# one); the pedantic remarks fail as well.
status=0
report="$(appstreamcli validate --no-net --strict --pedantic "$metainfo" 2>&1)" || status=$?
echo "$report"
if [ "$status" -ne 0 ]; then
    exit 1
fi
if printf '%s\n' "$report" | grep -q -E '^P: '; then
    echo "appstreamcli has pedantic remarks" >&2
    exit 1
fi

id="$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] ||
    { echo "the metainfo file $(basename "$metainfo") is not named after its id $id" >&2; exit 1; }
launchable="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
[ "$launchable" = "$id.desktop" ] ||
    { echo "the metainfo launches \"$launchable\", not the entry of its id, $id.desktop" >&2; exit 1; }

# Software centres show the newest release as the version; it must be the one being built.
newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)"
if [ "$newest" != "$version" ]; then
    echo "newest release in the metainfo is \"$newest\", the project is $version" >&2
    exit 1
fi
