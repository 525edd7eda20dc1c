#!/usr/bin/env bash
# Installs the Debian 12 packages that the project needs and that are missing.
#   scripts/deps.sh build   what building and running the calculator needs (the release preset)
#   scripts/deps.sh test    that, and what the tests, benchmarks, the fuzzer and CI need
# Safe to run again: it installs only what is missing. As root it runs apt-get itself, as
# another user through sudo; without sudo it names the missing packages and the command to run
# as root, and fails.
set -euo pipefail

# xvfb and xauth give xvfb-run, the virtual display to start the calculator on a machine
# without one (xvfb-run scripts/run.sh).
build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
       fonts-liberation fonts-dejavu-core libcups2-dev xvfb xauth)
# lintian checks the Debian package; clang-format and clang-tidy are CI's checks of the
# sources; x11-utils, libx11-dev, libxdamage-dev and python3 serve the start-up comparison
# against a bare Qt program under Xvfb; xdotool types into the real program there.
test=(libgtest-dev libgmock-dev libbenchmark-dev locales-all cups cups-client cups-daemon
      poppler-utils desktop-file-utils appstream dpkg-dev file lintian clang clang-format
      clang-tidy libclang-rt-14-dev valgrind x11-utils libx11-dev libxdamage-dev python3
      xdotool)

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

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "scripts/deps.sh: missing Debian packages: ${missing[*]}; there is no sudo, so run as" \
        "root: apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
