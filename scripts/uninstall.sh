#!/usr/bin/env bash
# Removes what `cmake --install` put in place, as the build's install manifest lists it, and then
# the folders that held it where they are empty now, up to the prefix; the prefix's own folders
# (bin, share, share/man and the others that Debian makes below /usr/local) stay, empty or not.
#   scripts/uninstall.sh [BUILD_DIR [PREFIX]]
# BUILD_DIR is the build that was installed (build/release), PREFIX where it went (the build's
# CMAKE_INSTALL_PREFIX, /usr/local unless configured otherwise, as `cmake --install BUILD_DIR`
# puts it). Run it as root (sudo) for a prefix that root owns.
# The manifest is the build's last one: making the Debian package writes one as well, of the
# package's files under /usr. Nothing is removed unless every file it lists lies below PREFIX,
# and none that a Debian package owns.
set -euo pipefail
build="${1:-build/release}"
manifest="$build/install_manifest.txt"
fail() {
    echo "scripts/uninstall.sh: $*" >&2
    exit 1
}
[ -f "$manifest" ] || fail "$manifest does not exist: nothing was installed from $build"
prefix="${2:-$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)}"
[ -n "$prefix" ] || fail "$build has no CMAKE_INSTALL_PREFIX: name the prefix"
prefix="${prefix%/}"

files=()
while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    [[ "$file" == "$prefix"/* ]] ||
        fail "$manifest lists $file, outside $prefix: it is not the manifest of an installation" \
            "there (the package's build writes one of its own); install again with" \
            "cmake --install $build, or name the prefix it went to"
    if [ -e "$file" ] && command -v dpkg-query >/dev/null &&
        dpkg-query --search "$file" >/dev/null 2>&1; then
        fail "$file belongs to a Debian package (dpkg-query --search): remove that with apt-get"
    fi
    files+=("$file")
done <"$manifest"

# The folders of a prefix that are there before anything is installed (Debian's base-files makes
# them below /usr/local, hier(7) names them).
kept=" bin etc games include lib man sbin share share/man src "
for file in "${files[@]}"; do
    rm -f -- "$file"
    folder="$(dirname -- "$file")"
    while [[ "$folder" == "$prefix"/* ]] && [[ "$kept" != *" ${folder#"$prefix"/} "* ]]; do
        rmdir --ignore-fail-on-non-empty -- "$folder" 2>/dev/null || true
        [ ! -d "$folder" ] || break
        folder="$(dirname -- "$folder")"
    done
done
