#!/usr/bin/env bash
# Installs the Debian 12 packages that the project needs and that are missing.
#   scripts/deps.sh build   what building and running the calculator needs
#   scripts/deps.sh test    that, and what the tests need
# Safe to run again: it installs only what is missing.
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
       fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev libcups2-dev)
test=(locales-all cups cups-client cups-daemon poppler-utils desktop-file-utils appstream
      dpkg-dev file clang libclang-rt-14-dev valgrind xvfb xauth)

wanted=("${build[@]}")
if [ "${1:-build}" = test ]; then
    wanted+=("${test[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
