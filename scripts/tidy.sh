#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's sources, with the compile
# commands of the dev build, and fails on any finding.
#   scripts/tidy.sh              every source file of the dev build (src, tests, bench, fuzz, tools)
#   scripts/tidy.sh FILE...      only these files; a header is checked as included by the
#                                sources given, or on its own when it is named
#   scripts/tidy.sh --except FILE...   every source file but these
# Findings in a header are shown once, however many sources include it.
# Environment: GEARMOD_TIDY_JOBS, how many clang-tidy processes run at once (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build=build/dev
jobs="${GEARMOD_TIDY_JOBS:-$(nproc)}"

command -v clang-tidy >/dev/null || { echo "clang-tidy is missing: run scripts/deps.sh test" >&2; exit 1; }
# The build generates the moc files that sources include; after scripts/test.sh it has nothing
# left to do.
cmake --preset dev >/dev/null
cmake --build --preset dev >/dev/null

except=no
if [ "${1:-}" = --except ]; then
    except=yes
    shift
fi
given=()
for file in "$@"; do
    [ -f "$file" ] || { echo "scripts/tidy.sh: no such file: $file" >&2; exit 2; }
    given+=("$(realpath "$file")")
done
if [ ${#given[@]} -gt 0 ] && [ "$except" = no ]; then
    files=("${given[@]}")
else
    mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
        grep -E "^$root/(src|tests|bench|fuzz|tools)/" | sort -u |
        grep -v -x -F -f <(printf '%s\n' "${given[@]}" /dev/null))
fi
[ ${#files[@]} -gt 0 ] || { echo "scripts/tidy.sh: no source files in $build" >&2; exit 2; }

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
export build logs
start=$SECONDS
# One clang-tidy process per file, each with a log of its own; the findings are read from the
# logs (clang-tidy's status says no more).
for i in "${!files[@]}"; do
    printf '%s %s\n' "$i" "${files[$i]}"
done | xargs -P "$jobs" -d '\n' -n 1 bash -c \
    'clang-tidy -p "$build" --quiet "${1#* }" >"$logs/${1%% *}.log" 2>&1 || true' tidy

findings="$(cat "$logs"/*.log |
    grep -E -e '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' -e '^Error while processing' |
    sed "s|^$root/||" | sort -t: -k1,1 -k2,2n -k3,3n -u || true)"
echo "clang-tidy: ${#files[@]} files in $((SECONDS - start)) s"
if [ -n "$findings" ]; then
    printf '%s\n' "$findings"
    echo "clang-tidy: $(printf '%s\n' "$findings" | wc -l) findings" >&2
    exit 1
fi
echo "clang-tidy: no findings"
