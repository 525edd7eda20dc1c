#!/usr/bin/env bash
# Checks the desktop entry with the freedesktop.org validator, for the name and menu place that
# a user looks for, and that the entry and its icon carry the program's id.
#   validate_desktop_entry.sh DESKTOP_FILE APP_ID
set -euo pipefail
entry="$1"
app_id="$2"

command -v desktop-file-validate >/dev/null ||
    { echo "desktop-file-validate is missing: run scripts/deps.sh test" >&2; exit 1; }

# The validator exits with 0 after hints and warnings, which would still leave the entry in a
# catch-all menu or ignored by some desktops; any word from it is a failure.
report="$(desktop-file-validate "$entry" 2>&1)" || { echo "$report"; exit 1; }
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi

name="$(sed -n 's/^Name=//p' "$entry")"
if [ "$name" != "Gear Module Estimator" ]; then
    echo "Name is \"$name\", not \"Gear Module Estimator\"" >&2
    exit 1
fi
categories=";$(sed -n 's/^Categories=//p' "$entry")"
for category in Education Engineering; do
    case "$categories" in
    *";$category;"*) ;;
    *) echo "Categories lacks $category: $categories" >&2; exit 1 ;;
    esac
done
# The desktop's conventions: the entry is named by the program's reverse-DNS id (lower-case
# letters, digits and underscores in at least three parts), and its icon by the same id.
[[ "$app_id" =~ ^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*){2,}$ ]] ||
    { echo "the id $app_id is no lower-case reverse-DNS name" >&2; exit 1; }
[ "$(basename "$entry")" = "$app_id.desktop" ] ||
    { echo "the entry $(basename "$entry") is not named $app_id.desktop" >&2; exit 1; }
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ "$icon" = "$app_id" ] || { echo "Icon is \"$icon\", not the id $app_id" >&2; exit 1; }
echo "desktop-file-validate: no errors, warnings or hints; the entry and its icon are $app_id"
