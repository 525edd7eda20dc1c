#!/usr/bin/env bash
# Builds the calculator (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target gearmod
# Outside a desktop session (under xvfb-run, say) the calculator is given what a session gives
# it: a runtime folder private to the user, and on an X display a session bus of its own that
# ends with it (else one would be launched for the display that outlives it).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime="${TMPDIR:-/tmp}/gearmod-runtime-$(id -u)"
    mkdir -m 0700 "$runtime" 2>/dev/null || true
    if [ ! -d "$runtime" ] || [ -L "$runtime" ] || [ ! -O "$runtime" ] ||
        [ "$(stat -c %a "$runtime")" != 700 ]; then
        runtime="$(mktemp -d)"
    fi
    export XDG_RUNTIME_DIR="$runtime"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "${DISPLAY:-}" ] && command -v dbus-daemon >/dev/null
then
    exec scripts/own-bus.sh build/release/gearmod "$@"
fi
exec build/release/gearmod "$@"
