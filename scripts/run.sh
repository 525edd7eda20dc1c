#!/usr/bin/env bash
# Builds the calculator (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target gearmod
exec build/release/gearmod "$@"
