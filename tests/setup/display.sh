#!/usr/bin/env bash
# Starts the real program with a command line and with display settings, and checks:
#   - that --help and --version (-h, -v) answer on standard output with status 0, with no display;
#   - that an unknown option, an argument or an option without its value is named in one line,
#     followed by the usage, on standard error, with status 2;
#   - that where it cannot open a display it ends at once with status 2 and one line that says what
#     is wrong and how to start it under a virtual display: without any display setting, with a
#     DISPLAY that names no running X server, and with a platform or a display given on the
#     command line that cannot open one;
#   - that Qt's own options are Qt's: -platform and -display open the display they name;
#   - and that where a display opens, what Qt said on the way is still shown.
#   display.sh GEARMOD_BINARY VERSION
set -euo pipefail
binary="$(realpath "$1")"
version="$2"

scratch="$(mktemp -d)"
xvfb=""
held=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    [ -z "$held" ] || kill "$held" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 0700 "$scratch/runtime"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display number with neither a socket file nor a lock file, whose abstract socket this test
# holds without listening on it: no X server can answer there, and none that starts meanwhile can
# take the number (a server takes a number only with its abstract socket). A client is refused
# on the abstract socket and finds no socket file. The holder ends with the test, when its
# standard input closes.
seconds=20
exec 9> >(exec python3 -c '
import os, socket, sys
number = 249
while True:
    held = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    free = not (os.path.exists("/tmp/.X11-unix/X%d" % number) or
                os.path.exists("/tmp/.X%d-lock" % number))
    try:
        if free:
            held.bind("\0/tmp/.X11-unix/X%d" % number)
            break
    except OSError:
        pass
    held.close()
    number += 1
print(number, flush=True)
sys.stdin.read()
' >"$scratch/stale")
held=$!
for _ in $(seq 100); do
    [ -s "$scratch/stale" ] && break
    sleep 0.05
done
stale="$(tr -d '\n' <"$scratch/stale")"
[ -n "$stale" ] || fail "no display number could be held for a display without a server"

# start SETTING... [-- ARGUMENT...]: runs the program with only the given display settings
# (NAME=VALUE) and the arguments, and leaves its status and output in $status, $out and $err.
start() {
    local settings=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${settings[@]}" \
        timeout "$seconds" "$binary" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    out="$(cat "$scratch/out")"
    err="$(cat "$scratch/err")"
}

# The help and the version, without any display: status 0, standard output only.
usage="Usage: $binary [options]"
for option in --help -h; do
    start -- "$option"
    [ "$status" -eq 0 ] || fail "$option: status $status; standard error: $err"
    [ -z "$err" ] || fail "$option: wrote to standard error: $err"
    [ "$(printf '%s\n' "$out" | head -n 1)" = "$usage" ] || fail "$option: no usage line: $out"
    for line in "  -h, --help " "  -v, --version " "-platform NAME" "-display DISPLAY"; do
        case "$out" in *"$line"*) ;; *) fail "$option: the help does not name $line: $out" ;; esac
    done
done
for option in --version -v; do
    start -- "$option"
    [ "$status" -eq 0 ] || fail "$option: status $status; standard error: $err"
    [ -z "$err" ] || fail "$option: wrote to standard error: $err"
    [ "$out" = "gearmod $version" ] || fail "$option: \"$out\", not \"gearmod $version\""
done
echo "ok: --help, -h, --version and -v answer without a display"

# A wrong command line, with and without a display setting: what is wrong in one line, the
# usage, status 2, and no window.
# arguments | the first line on standard error
wrong=(
    "--bogus|gearmod: Unknown option 'bogus'."
    "-x|gearmod: Unknown option 'x'."
    "file.txt|gearmod: Unexpected argument 'file.txt'."
    "-platform offscreen file.txt|gearmod: Unexpected argument 'file.txt'."
    "-platform|gearmod: Missing value after '-platform'."
    "--platform=offscreen|gearmod: Option '-platform' takes its value after a blank, not after '='."
    "-qmljsdebugger port:1234|gearmod: Option '-qmljsdebugger' takes its value after '='."
)
for case in "${wrong[@]}"; do
    # shellcheck disable=SC2206 # the arguments are words on purpose
    arguments=(${case%%|*})
    expected="${case#*|}"
    for setting in DISPLAY=:$stale QT_QPA_PLATFORM=offscreen; do
        start "$setting" -- "${arguments[@]}"
        [ "$status" -eq 2 ] || fail "${arguments[*]} ($setting): status $status, not 2: $err"
        [ -z "$out" ] || fail "${arguments[*]} ($setting): wrote to standard output: $out"
        [ "$(printf '%s\n' "$err" | head -n 1)" = "$expected" ] ||
            fail "${arguments[*]} ($setting): standard error:"$'\n'"$err"$'\n'"expected first: $expected"
        [ "$(printf '%s\n' "$err" | sed -n 2p)" = "$usage" ] ||
            fail "${arguments[*]} ($setting): the usage does not follow: $err"
    done
    echo "ok: ${arguments[*]}: $expected"
done

hint="; start it on a desktop, or under a virtual one with: xvfb-run -a $binary"
stale_hint="; start it on a running desktop, or under a virtual display with: xvfb-run -a $binary"

# settings | arguments | the line expected on standard error
cases=(
    "||gearmod: no display found (DISPLAY is not set)$hint"
    "DISPLAY=:$stale||gearmod: cannot open the display (DISPLAY=:$stale)$stale_hint"
    "DISPLAY=:$stale WAYLAND_DISPLAY=gearmod-none||gearmod: cannot open the display (WAYLAND_DISPLAY=gearmod-none, DISPLAY=:$stale)$stale_hint"
    "QT_QPA_PLATFORM=xcb||gearmod: cannot open the display (QT_QPA_PLATFORM=xcb)$stale_hint"
    "|-platform xcb|gearmod: cannot open the display (-platform xcb)$stale_hint"
    "|-display :$stale|gearmod: cannot open the display (-display :$stale)$stale_hint"
    "QT_QPA_PLATFORM=offscreen|-platform xcb -display :$stale|gearmod: cannot open the display (-platform xcb, -display :$stale, QT_QPA_PLATFORM=offscreen)$stale_hint"
)
for case in "${cases[@]}"; do
    settings="${case%%|*}"
    rest="${case#*|}"
    arguments="${rest%%|*}"
    expected="${rest#*|}"
    what="${settings:-no display}${arguments:+ $arguments}"
    # shellcheck disable=SC2086 # the settings and arguments are words on purpose
    start $settings -- $arguments
    [ "$status" -eq 2 ] || fail "$what: status $status, not 2; standard error: $err"
    [ -z "$out" ] || fail "$what: wrote to standard output: $out"
    [ "$err" = "$expected" ] ||
        fail "$what: standard error:"$'\n'"$err"$'\n'"expected the one line:"$'\n'"$expected"
    echo "ok: $what: $err"
done

# A platform plugin that is not there, alone or in a list, whatever the display: the line names
# it (them) and the plugins there are, with offscreen and xcb among them. Where one of the list is
# there and cannot open its display, the display is at fault.
# settings | arguments | the missing plugins as the line names them
missing=(
    "|-platform nosuch|\"nosuch\" (-platform nosuch)"
    "DISPLAY=:$stale|-platform nosuch|\"nosuch\" (-platform nosuch, DISPLAY=:$stale)"
    "QT_QPA_PLATFORM=gearmod-a;gearmod-b||\"gearmod-a\" or \"gearmod-b\" (QT_QPA_PLATFORM=gearmod-a;gearmod-b)"
)
for case in "${missing[@]}"; do
    settings="${case%%|*}"
    rest="${case#*|}"
    arguments="${rest%%|*}"
    named="${rest#*|}"
    what="${settings:+$settings }$arguments"
    # shellcheck disable=SC2086 # the settings and arguments are words on purpose
    start $settings -- $arguments
    [ "$status" -eq 2 ] || fail "$what: status $status, not 2; standard error: $err"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$what: not one line: $err"
    case "$err" in
    "gearmod: there is no Qt platform plugin $named; the platform plugins there are: "*offscreen*) ;;
    *) fail "$what: standard error: $err" ;;
    esac
    case "$err" in *xcb*) ;; *) fail "$what: xcb is not named among the plugins: $err" ;; esac
    echo "ok: $what: $err"
done
start QT_QPA_PLATFORM="gearmod-none;xcb" DISPLAY=":$stale"
[ "$status" -eq 2 ] && [ "$err" = "gearmod: cannot open the display (QT_QPA_PLATFORM=gearmod-none;xcb, DISPLAY=:$stale)$stale_hint" ] ||
    fail "gearmod-none;xcb on a stale display: status $status; standard error: $err"
echo "ok: a missing plugin before one that cannot open its display: $err"

# A platform list whose first entry fails and whose second opens: the program runs (still
# running after three seconds) and Qt's word about the first is passed on. -platform on the
# command line opens its platform without any display setting, with Qt's other options beside.
seconds=3
start QT_QPA_PLATFORM="gearmod-none;offscreen"
[ "$status" -eq 124 ] || fail "gearmod-none;offscreen: status $status before three seconds: $err"
case "$err" in
*'Could not find the Qt platform plugin "gearmod-none"'*) ;;
*) fail "gearmod-none;offscreen: Qt's message about the missing plugin was not passed on: $err" ;;
esac
echo "ok: a display that opens after a failed platform: Qt's messages are passed on"
start -- -platform offscreen -style=Fusion -reverse --qwindowtitle Gears -widgetcount
[ "$status" -eq 124 ] || fail "-platform offscreen: status $status before three seconds: $err"
echo "ok: -platform offscreen with Qt's other options: the program runs"

# -display names a running X server (a private Xvfb) while DISPLAY is not set: the main window
# comes up there.
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null ||
    fail "Xvfb or xwininfo is missing: run scripts/deps.sh test"
# Xvfb picks a free display number and writes it to its descriptor 3 once it is ready;
# -noreset keeps it from resetting, and dropping the program as it connects, when the last of
# the probes below leaves.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
number="$(tr -d '\n' <"$scratch/display")"
[ -n "$number" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$binary" -display ":$number" >"$scratch/out" 2>"$scratch/err" &
program=$!
found=no
for _ in $(seq 100); do
    if xwininfo -display ":$number" -root -tree 2>/dev/null |
        grep -q '"Preliminary Estimation of the Module'; then
        found=yes
        break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
kill "$program" 2>/dev/null || fail "-display :$number: the program ended: $(cat "$scratch/err")"
wait "$program" || true
[ "$found" = yes ] || fail "-display :$number: no main window on that display: $(cat "$scratch/err")"
echo "ok: -display :$number: the main window is on that display"
