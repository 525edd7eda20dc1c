#!/usr/bin/env bash
# Checks the desktop entry with the freedesktop.org validator and for the name and menu place
# that a user looks for.
#   validate_desktop_entry.sh DESKTOP_FILE
set -euo pipefail
entry="$1"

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
echo "desktop-file-validate: no errors, warnings or hints"
