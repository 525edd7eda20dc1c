#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop finds the program there:
# the desktop entry starts the installed binary and names an installed icon, and the AppStream
# component launches that entry; the entry, the component and every size of the icon carry the
# program's id.
#   install_tree.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
app_id="$2"

for tool in appstreamcli file; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
mkdir "$prefix"
# The folders that Debian makes below /usr/local, there before the installation and after its
# removal.
kept="bin
share
share/man"
(cd "$prefix" && printf '%s\n' "$kept" | xargs mkdir -p)
cmake --install "$build" --prefix "$prefix" >/dev/null
# What the installation's removal reads: the manifest, as cmake --install left it.
mkdir "$scratch/build"
cp "$build/install_manifest.txt" "$scratch/build/"

fail() {
    echo "$*" >&2
    exit 1
}

entry="$prefix/share/applications/$app_id.desktop"
[ -f "$entry" ] || fail "no desktop entry at share/applications/$app_id.desktop"

exec_name="$(sed -n 's/^Exec=//p' "$entry" | cut -d ' ' -f 1)"
binary="$prefix/bin/$exec_name"
[ -x "$binary" ] || fail "Exec=$exec_name is not an installed program under bin/"
file --brief "$binary" | grep -q '^ELF .* executable' || fail "bin/$exec_name is not a program"

icon_name="$(sed -n 's/^Icon=//p' "$entry")"
[ "$icon_name" = "$app_id" ] || fail "Icon=$icon_name, not the id $app_id"
icon="$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg"
[ -f "$icon" ] || fail "Icon=$icon_name has no share/icons/hicolor/scalable/apps/$icon_name.svg"
[ "$(file --brief --mime-type "$icon")" = image/svg+xml ] || fail "the icon is not an SVG picture"
# Every size of the icon theme's icon, under the same name.
icons="$(cd "$prefix/share/icons/hicolor" && find . -type f | sort)"
[ "$(printf '%s\n' "$icons" | grep -c -v -x -E "\./[0-9x]+/apps/$icon_name\.png|\./scalable/apps/$icon_name\.svg")" -eq 0 ] ||
    fail "icons of another name than $icon_name: $icons"
[ "$(printf '%s\n' "$icons" | grep -c '\.png$')" -eq 7 ] || fail "not the icon's seven sizes: $icons"

metainfo_files=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#metainfo_files[@]} -eq 1 ] && [ -f "${metainfo_files[0]}" ] ||
    fail "expected one metainfo file under share/metainfo"
metainfo="${metainfo_files[0]}"
id="$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")"
[ "$id" = "$app_id" ] || fail "the metainfo's id is $id, not $app_id"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] ||
    fail "the metainfo file $(basename "$metainfo") is not named after its id $id"
launchable="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
[ -f "$prefix/share/applications/$launchable" ] ||
    fail "the metainfo launches $launchable, which is not installed"

# The installed tree as a software centre reads it: metainfo, desktop entry and their links.
appstreamcli validate-tree --no-net --strict "$prefix"

# scripts/uninstall.sh removes it again, with the folders it made, and leaves the prefix's own;
# but nothing at all from a manifest that lists a file elsewhere, as the package's build writes
# one of the package's files under /usr.
uninstall="$(dirname "$0")/../../scripts/uninstall.sh"
installed="$(cd "$prefix" && find . | sort)"
cp "$scratch/build/install_manifest.txt" "$scratch/installed.txt"
printf '\n%s\n' /usr/bin/gearmod >>"$scratch/build/install_manifest.txt"
if bash "$uninstall" "$scratch/build" "$prefix" 2>"$scratch/refusal"; then
    fail "scripts/uninstall.sh took a manifest with /usr/bin/gearmod for one of $prefix"
fi
grep -q "lists /usr/bin/gearmod, outside $prefix" "$scratch/refusal" ||
    fail "scripts/uninstall.sh refused without naming the file: $(cat "$scratch/refusal")"
[ "$(cd "$prefix" && find . | sort)" = "$installed" ] ||
    fail "scripts/uninstall.sh removed files while refusing"
cp "$scratch/installed.txt" "$scratch/build/install_manifest.txt"
bash "$uninstall" "$scratch/build" "$prefix"
left="$(cd "$prefix" && find . -mindepth 1 | sed 's|^\./||' | sort)"
[ "$left" = "$kept" ] || fail "after scripts/uninstall.sh the prefix holds:"$'\n'"$left"
echo "scripts/uninstall.sh removed the installation and its folders, and left $(echo $kept)"
