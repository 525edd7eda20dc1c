#!/usr/bin/env bash
# Formats the C++ sources with the pinned style (.clang-format, clang-format 14 of Debian 12).
#   scripts/format.sh            reformats every source file in place
#   scripts/format.sh --check    changes nothing; lists each difference and fails on any
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null ||
    { echo "clang-format is missing: run scripts/deps.sh test" >&2; exit 1; }
# Other versions of clang-format format the same style differently.
version="$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')"
if [ "$version" != 14 ]; then
    echo "scripts/format.sh: the style is pinned to clang-format 14, this is version ${version:-unknown}" >&2
    exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort)
fi

if [ "${1:-}" = --check ]; then
    clang-format --dry-run -Werror "${files[@]}"
    echo "clang-format: ${#files[@]} files as the pinned style has them"
else
    clang-format -i "${files[@]}"
fi
