#!/usr/bin/env bash
# Builds the project and runs every test.
#   scripts/test.sh         the debug build (preset dev)
#   scripts/test.sh asan    the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
