#!/usr/bin/env bash
# Removes what `cmake --install` put in place, as the build's install manifest lists it, and then
# the folders that held it where they are empty now, up to the prefix; the prefix's own folders
# (bin, share, share/man and the others that Debian makes below /usr/local) stay, empty or not.
#   scripts/uninstall.sh [BUILD_DIR]    the build that was installed (build/release); as root
#                                       (sudo) for a prefix that root owns, such as /usr/local
set -euo pipefail
build="${1:-build/release}"
manifest="$build/install_manifest.txt"
if [ ! -f "$manifest" ]; then
    echo "scripts/uninstall.sh: $manifest does not exist: nothing was installed from $build" >&2
    exit 1
fi

# The prefix the manifest's files went to: the folder above the installed program's.
bindir="$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)"
program="$(grep -m 1 -E "/${bindir:-bin}/gearmod$" "$manifest" || true)"
prefix="${program%/"${bindir:-bin}"/gearmod}"

# The folders of a prefix that are there before anything is installed (Debian's base-files makes
# them below /usr/local, hier(7) names them).
kept=" bin etc games include lib man sbin share share/man src "

while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    rm -f -- "$file"
    [ -n "$prefix" ] || continue
    folder="$(dirname -- "$file")"
    while [[ "$folder" == "$prefix"/* ]] && [[ "$kept" != *" ${folder#"$prefix"/} "* ]]; do
        rmdir --ignore-fail-on-non-empty -- "$folder" 2>/dev/null || true
        [ ! -d "$folder" ] || break
        folder="$(dirname -- "$folder")"
    done
done <"$manifest"
