#!/usr/bin/env bash
# Starts the real program where it cannot open a display and checks that it ends at once with
# status 2 and one line that says what is wrong and how to start it under a virtual display:
# without any display setting, with a DISPLAY that names no running X server, and with a
# platform that cannot open one. And that where a display opens, what Qt said on the way is
# still shown.
#   display.sh GEARMOD_BINARY
set -euo pipefail
binary="$(realpath "$1")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/runtime"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display number with neither a socket nor a lock file: no X server can answer there.
seconds=20
stale=249
while [ -e "/tmp/.X11-unix/X$stale" ] || [ -e "/tmp/.X$stale-lock" ]; do
    stale=$((stale + 1))
done

# start SETTING...: runs the program with only the given display settings (NAME=VALUE) and
# leaves its status and output in $status, $out and $err.
start() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" \
        timeout "$seconds" "$binary" >"$scratch/out" 2>"$scratch/err" || status=$?
    out="$(cat "$scratch/out")"
    err="$(cat "$scratch/err")"
}

hint="; start it on a desktop, or under a virtual one with: xvfb-run $binary"
stale_hint="; start it on a running desktop, or under a virtual display with: xvfb-run $binary"

# setting | the line expected on standard error
cases=(
    "|gearmod: no display found (DISPLAY is not set)$hint"
    "DISPLAY=:$stale|gearmod: cannot open the display (DISPLAY=:$stale)$stale_hint"
    "DISPLAY=:$stale WAYLAND_DISPLAY=gearmod-none|gearmod: cannot open the display (WAYLAND_DISPLAY=gearmod-none, DISPLAY=:$stale)$stale_hint"
    "QT_QPA_PLATFORM=xcb|gearmod: cannot open the display (QT_QPA_PLATFORM=xcb)$stale_hint"
)
for case in "${cases[@]}"; do
    setting="${case%%|*}"
    expected="${case#*|}"
    # shellcheck disable=SC2086 # the settings are words on purpose
    start $setting
    [ "$status" -eq 2 ] || fail "${setting:-no display}: status $status, not 2; standard error: $err"
    [ -z "$out" ] || fail "${setting:-no display}: wrote to standard output: $out"
    [ "$err" = "$expected" ] ||
        fail "${setting:-no display}: standard error:"$'\n'"$err"$'\n'"expected the one line:"$'\n'"$expected"
    echo "ok: ${setting:-no display}: $err"
done

# A platform list whose first entry fails and whose second opens: the program runs (still
# running after three seconds) and Qt's word about the first is passed on.
seconds=3
start QT_QPA_PLATFORM="gearmod-none;offscreen"
[ "$status" -eq 124 ] || fail "gearmod-none;offscreen: status $status before three seconds: $err"
case "$err" in
*'Could not find the Qt platform plugin "gearmod-none"'*) ;;
*) fail "gearmod-none;offscreen: Qt's message about the missing plugin was not passed on: $err" ;;
esac
echo "ok: a display that opens after a failed platform: Qt's messages are passed on"
