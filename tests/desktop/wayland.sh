#!/usr/bin/env bash
# Starts the real program on a Wayland compositor, weston with its headless backend, and checks
# what the desktop sees of it: weston's own scene graph holds the program's main window as a
# top-level window with the program's title and the app id of its desktop entry, and the
# program ends, with status 0, when its "End" button is pressed through the desktop's
# accessibility bus (AT-SPI), the one way into the window that the headless compositor leaves:
# it has no seat, so no keyboard to press Alt+E on and no pointer.
# The program runs as a copy under another file name, so that only its own word can give the
# window the entry's id.
#   wayland.sh GEARMOD_BINARY DESKTOP_ENTRY
set -euo pipefail
binary="$(realpath "$1")"
entry_id="$(basename "$2" .desktop)"
# pyatspi belongs to the system's Python, whatever python3 comes first on the PATH.
python=/usr/bin/python3

for tool in weston weston-debug dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "pyatspi is missing: run scripts/deps.sh test" >&2; exit 1; }

# Everything runs on a session bus of its own, which ends with the test.
if [ -z "${GEARMOD_TEST_SESSION:-}" ]; then
    exec dbus-run-session -- env GEARMOD_TEST_SESSION=1 bash "$0" "$@"
fi

scratch="$(mktemp -d)"
weston_pid=""
program=""
cleanup() {
    for pid in $program $weston_pid; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$scratch/program.err" ] || { echo "the program said:"; cat "$scratch/program.err"; } >&2
    exit 1
}

export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=gearmod-test
unset DISPLAY QT_QPA_PLATFORM
# The session bus starts the accessibility bus's launcher when the bus is first asked for; with
# the test's runtime folder its socket is the test's own, not the one in the home folder's cache
# that every other session of the same user without a runtime folder shares.
dbus-update-activation-environment XDG_RUNTIME_DIR ||
    fail "the session bus did not take the runtime folder"

# --debug lets weston-debug read the compositor's scene graph.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config \
    --debug >"$scratch/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(cat "$scratch/weston.log")"
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston opened no socket: $(cat "$scratch/weston.log")"

# The accessibility bus is up before the program starts, as on a desktop with a screen reader;
# Qt looks for it once, at start.
"$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' ||
    fail "the accessibility bus did not start"

cp "$binary" "$scratch/calculator"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$scratch/calculator" -platform wayland >"$scratch/program.out" 2>"$scratch/program.err" &
program=$!

# The program's window in weston's scene graph: "View N (role xdg_toplevel, PID <pid>, surface
# ID N, top-level window '<title>' of <app id>, 0x...):".
view=""
for _ in $(seq 200); do
    view="$(weston-debug scene-graph 2>/dev/null |
        grep -F "role xdg_toplevel, PID $program," | head -n 1 || true)"
    [ -n "$view" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended before its window came up"
    sleep 0.1
done
[ -n "$view" ] || fail "no top-level window of the program in weston's scene graph"
label="$(printf '%s\n' "$view" | sed -n "s/.*top-level window '\(.*\)' of \([^,]*\), 0x.*/\1|\2/p")"
title="${label%|*}"
app_id="${label#*|}"
case "$title" in
"Preliminary Estimation of the Module"*) ;;
*) fail "the window's title is \"$title\": $view" ;;
esac
[ "$app_id" = "$entry_id" ] || fail "the window's app id is \"$app_id\", not the desktop entry's \"$entry_id\""
echo "ok: weston shows the main window \"$title\" of $app_id"

# "End", pressed as a screen reader's user presses it: the button's own action.
"$python" - "$program" <<'PY' || fail "the End button could not be pressed"
import sys
import time

import pyatspi

pid = int(sys.argv[1])


# The button's accessible name is its caption, perhaps followed by what it does ("End: ...").
def find_button(node, caption):
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.split(":")[0] == caption:
        return node
    for child in node:
        if child is not None:
            found = find_button(child, caption)
            if found is not None:
                return found
    return None


deadline = time.monotonic() + 20
while time.monotonic() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            button = find_button(app, "End")
            if button is not None:
                action = button.queryAction()
                names = [action.getName(i) for i in range(action.nActions)]
                if "Press" not in names:
                    sys.exit("the End button has no Press action: %s" % names)
                action.doAction(names.index("Press"))
                sys.exit(0)
    time.sleep(0.1)
sys.exit("no End button of the program on the accessibility bus")
PY

status=""
for _ in $(seq 100); do
    if ! kill -0 "$program" 2>/dev/null; then
        status=0
        wait "$program" || status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program still runs ten seconds after End"
program=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after End"
[ ! -s "$scratch/program.err" ] || fail "the program wrote to standard error"
echo "ok: End ends the program, status 0, with nothing on standard error"
