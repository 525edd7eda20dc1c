#!/usr/bin/env bash
# Builds the package a second time, from clean, from a copy of the sources in another folder, and
# checks that it is the same, byte for byte, as the package of the given build: neither the
# folder, nor the time, nor the order in which the build made its files may show in it. Both are
# packed with the time of the last commit (or SOURCE_DATE_EPOCH where the caller sets it), as the
# package is made for users.
#   rebuild.sh BUILD_DIR SOURCE_DIR [PRESET]
# BUILD_DIR is a finished build of SOURCE_DIR with the configure preset PRESET (release).
set -euo pipefail
build="$(realpath "$1")"
source="$(realpath "$2")"
preset="${3:-release}"

for tool in cmake cpack dpkg-deb git tar cmp; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The other folder has a name of another length than the first, below a folder of its own.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/elsewhere/gear-module-estimator"
mkdir -p "$copy"

# The time both packages carry: what cmake/PackageTime.cmake takes, fixed here for both, since the
# copy is no git checkout.
epoch="${SOURCE_DATE_EPOCH:-}"
if [ -z "$epoch" ]; then
    epoch="$(git -C "$source" log -1 --format=%ct 2>/dev/null)" ||
        fail "$source is no git checkout: set SOURCE_DATE_EPOCH"
fi

# The files of the tree as they stand (committed or not, but not ignored ones, so no build).
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null --files-from=- --ignore-failed-read --create --file=-) |
    tar --extract --file=- --directory="$copy"
(cd "$copy" && cmake --preset "$preset" >"$scratch/configure.log" 2>&1) ||
    { cat "$scratch/configure.log"; fail "the copy did not configure"; }
(cd "$copy" && cmake --build --preset "$preset" >"$scratch/build.log" 2>&1) ||
    { tail -n 40 "$scratch/build.log"; fail "the copy did not build"; }
# The presets build in build/<preset> below the sources.
second_build="$copy/build/$preset"
[ -f "$second_build/CPackConfig.cmake" ] || fail "no CPack configuration in $second_build"

# pack BUILD FOLDER: the package of a build tree, made under FOLDER; its path is printed.
pack() {
    SOURCE_DATE_EPOCH="$epoch" cpack --config "$1/CPackConfig.cmake" -B "$2" \
        >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack failed for $1"; }
    local packages=("$2"/gearmod_*.deb)
    [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one gearmod_*.deb from $1"
    echo "${packages[0]}"
}
first="$(pack "$build" "$scratch/first")"
second="$(pack "$second_build" "$scratch/second")"
first_sum="$(sha256sum <"$first" | cut -d ' ' -f 1)"
second_sum="$(sha256sum <"$second" | cut -d ' ' -f 1)"
if [ "$first_sum" != "$second_sum" ]; then
    # Which files differ, and by how many bytes, to show where the build let something in.
    dpkg-deb -R "$first" "$scratch/first/root"
    dpkg-deb -R "$second" "$scratch/second/root"
    (cd "$scratch/first/root" && find . -type f | sort) | while read -r file; do
        if ! cmp -s "$scratch/first/root/$file" "$scratch/second/root/$file"; then
            echo "differs: $file ($(cmp -l "$scratch/first/root/$file" "$scratch/second/root/$file" 2>/dev/null | wc -l) bytes)" >&2
        fi
    done
    fail "the package built again in $copy differs: $first_sum and $second_sum"
fi
echo "built again from clean in $copy: the same package, sha256 $first_sum"
