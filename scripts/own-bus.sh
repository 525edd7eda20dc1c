#!/usr/bin/env bash
# Runs a command on a D-Bus session bus of its own, which ends with it, and passes on its status:
# the program started on a display without a session bus would otherwise have one launched for
# the display, which outlives it.
#   scripts/own-bus.sh COMMAND...
# The bus's own messages go to a file, shown only when the bus does not start: run as root where
# it may not raise its limit of open files, dbus-daemon says so at every start, which tells
# nothing of the command.
set -euo pipefail
command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing: run scripts/deps.sh test" >&2; exit 1; }
folder="$(mktemp -d)"
bus=""
cleanup() {
    if [ -n "$bus" ]; then
        kill "$bus" 2>/dev/null || true
        wait "$bus" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 143' TERM

dbus-daemon --session --nofork --print-address=3 3>"$folder/address" 2>"$folder/log" &
bus=$!
for _ in $(seq 200); do
    [ -s "$folder/address" ] && break
    kill -0 "$bus" 2>/dev/null || break
    sleep 0.05
done
[ -s "$folder/address" ] || { echo "dbus-daemon gave no bus: $(cat "$folder/log")" >&2; exit 1; }
status=0
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$folder/address")" "$@" || status=$?
exit "$status"
