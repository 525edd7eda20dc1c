#!/usr/bin/env bash
# Installs the Debian 12 packages that the project needs and that are missing.
#   scripts/deps.sh build   what building and running the calculator needs (the release preset)
#   scripts/deps.sh test    that, and what the tests, benchmarks, the fuzzer and CI need
# Safe to run again: it installs only what is missing. As root it runs apt-get itself, as
# another user through sudo; without sudo, when sudo refuses the user, or when sudo wants a
# password and there is no terminal to type it on, it names the missing packages and the
# command to run as root, and fails.
set -euo pipefail

# xvfb and xauth give xvfb-run, the virtual display to start the calculator on a machine
# without one (xvfb-run -a scripts/run.sh); dpkg-dev gives the release build Debian's hardening
# flags and, with file, lets CPack make the Debian package.
build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
       fonts-liberation fonts-dejavu-core libcups2-dev xvfb xauth dpkg-dev file)
# The texts in other languages: Qt's lupdate and lrelease (qt6-l10n-tools) with their CMake
# functions (qt6-tools-dev), and Qt's own translations of its dialogs and buttons.
build+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# lintian checks the Debian package; clang-format and clang-tidy are CI's checks of the
# sources; x11-utils, libx11-dev, libxdamage-dev and python3 serve the start-up comparison
# against a bare Qt program under Xvfb; dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0,
# python3-pyatspi and xdotool the tests through a real accessibility bus (tests/desktop).
test=(libgtest-dev libgmock-dev libbenchmark-dev locales-all cups cups-client cups-daemon
      poppler-utils desktop-file-utils appstream lintian clang clang-format
      clang-tidy libclang-rt-14-dev valgrind x11-utils libx11-dev libxdamage-dev python3
      dbus at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi xdotool)
# The program on a Wayland compositor: weston (headless), Qt's Wayland plugin, and the session
# bus's daemon for the accessibility bus that presses the window's buttons there.
test+=(weston qt6-wayland dbus-daemon)
# The windows under a dark desktop theme: Debian's GTK platform theme for Qt, with GTK's own
# Adwaita and its dark variant (GTK_THEME=Adwaita:dark).
test+=(qt6-gtk-platformtheme)
# What the screen reader speaks: Orca, speech-dispatcher (its generic output module writes the
# texts down) and a window manager, openbox (tests/desktop/orca_speech.py).
test+=(orca speech-dispatcher openbox)
# The report pasted from the real clipboard under Xvfb (tests/desktop/clipboard.py).
test+=(xclip)

case "${1:-build}" in
build) wanted=("${build[@]}") ;;
test) wanted=("${build[@]}" "${test[@]}") ;;
*)
    echo "usage: scripts/deps.sh [build|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# ask_root REASON...: names what is missing and the command that root must run, and fails.
ask_root() {
    echo "scripts/deps.sh: missing Debian packages: ${missing[*]}; $*, so run as root:" \
        "apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
}
# Whether the program has a terminal to ask for a password on, as sudo asks: its controlling
# terminal, whatever its standard input is.
has_terminal() {
    { : </dev/tty; } 2>/dev/null
}
# Before anything is installed: whether sudo lets this user run apt-get. First without asking
# anything (-n), in sudo's own words of the C locale: it answers at once for a user who may run
# it without a password, or whom it refuses, and says that a password is required otherwise; it
# is then asked for on the terminal, where there is one. A user whom sudo refuses hears sudo's
# own reason, then this.
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif ! command -v sudo >/dev/null; then
    ask_root "there is no sudo"
elif answer="$(LC_ALL=C sudo -n -l apt-get 2>&1 >/dev/null)"; then
    sudo=(sudo)
elif [[ "$answer" == *"password is required"* ]]; then
    if ! has_terminal; then
        ask_root "sudo needs $(id -un)'s password and there is no terminal to ask for it on" \
            "(run this from a terminal to type it)"
    elif sudo -l apt-get >/dev/null; then
        sudo=(sudo)
    else
        ask_root "sudo does not let $(id -un) run apt-get"
    fi
else
    printf '%s\n' "$answer" >&2
    ask_root "sudo does not let $(id -un) run apt-get"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
