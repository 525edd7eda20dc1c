#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks its dependencies and contents, unpacks it
# into a scratch root and starts the unpacked program on the offscreen platform.
#   debian_package.sh BUILD_DIR
set -euo pipefail
build="$1"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian timeout; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

# CPack stages and packs below -B; of its work only the install manifest lands in the build tree.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
packages=("$scratch"/cpack/gearmod_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one gearmod_*.deb"
package="${packages[0]}"
echo "package: $(basename "$package")"

dpkg-deb --info "$package"
[ "$(dpkg-deb --field "$package" Package)" = gearmod ] || fail "the package is not named gearmod"

# Exactly the program, its desktop entry, icons, metainfo, manual page, copyright file and
# changelog; nothing from the build or the tests.
contents="$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)"
expected="./usr/bin/gearmod
./usr/share/applications/gearmod.desktop
./usr/share/doc/gearmod/changelog.gz
./usr/share/doc/gearmod/copyright
./usr/share/icons/hicolor/128x128/apps/gearmod.png
./usr/share/icons/hicolor/16x16/apps/gearmod.png
./usr/share/icons/hicolor/22x22/apps/gearmod.png
./usr/share/icons/hicolor/256x256/apps/gearmod.png
./usr/share/icons/hicolor/32x32/apps/gearmod.png
./usr/share/icons/hicolor/48x48/apps/gearmod.png
./usr/share/icons/hicolor/64x64/apps/gearmod.png
./usr/share/icons/hicolor/scalable/apps/gearmod.svg
./usr/share/man/man1/gearmod.1.gz
./usr/share/metainfo/cz.gearmod.GearModuleEstimator.metainfo.xml"
if [ "$contents" != "$expected" ]; then
    printf 'package contents:\n%s\nexpected:\n%s\n' "$contents" "$expected" >&2
    exit 1
fi

# Debian's package checker: no error and no warning. What it still reports are two
# informational tags, accepted:
#   binary-has-unneeded-section  CPack strips the program with plain strip, which keeps the
#       .comment section (the compiler's version, a few dozen bytes).
#   hardening-no-bindnow  the program is linked without -z now: binding every symbol of the
#       Qt libraries at start would lengthen the start-up, which this program keeps short; the
#       relocations are read-only after loading all the same (relro).
# In a sanitizer build it also sees the sanitizers' run-times in the same way.
# lintian warns on its standard error when run as root, as CI does; that line is no finding.
lintian_status=0
lintian --fail-on error,warning --display-info --pedantic "$package" >"$scratch/lintian.txt" \
    2>"$scratch/lintian.err" || lintian_status=$?
grep -v -x 'running with root privileges is not recommended!' "$scratch/lintian.err" >&2 || true
cat "$scratch/lintian.txt"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings"
unexpected="$(grep -v -E '^[IPN]: ' "$scratch/lintian.txt" || true)"
[ -z "$unexpected" ] || fail "lintian: $unexpected"
echo "lintian: no errors or warnings"

root="$scratch/root"
dpkg -x "$package" "$root"
binary="$root/usr/bin/gearmod"

# The unpacked program must run on the system's Qt alone: no search path into the build tree.
if readelf --dynamic "$binary" | grep -E '\((RPATH|RUNPATH)\)'; then
    fail "the packaged program carries a library search path"
fi
missing="$(env -u LD_LIBRARY_PATH ldd "$binary" | grep 'not found' || true)"
[ -z "$missing" ] || fail "libraries not found: $missing"

# Every library the program loads must come from a package it depends on: the Qt libraries,
# libc6, libstdc++6 and, in a sanitizer build, the sanitizer run-times. Two needs are loaded at run time, unseen by the linker:
# the fonts the windows ask for, and libcups2, which the print button opens.
depends="$(dpkg-deb --field "$package" Depends)"
names=" $(printf '%s' "$depends" | sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' | tr -s ' ') "
sonames="$(readelf --dynamic "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
resolved="$(env -u LD_LIBRARY_PATH ldd "$binary")"
needed=(fonts-liberation libcups2)
for soname in $sonames; do
    library="$(printf '%s\n' "$resolved" | awk -v so="$soname" '$1 == so { print $3 }')"
    # ldd prints /lib paths; Debian 12 records most libraries under /usr/lib, libc6's under /lib.
    owner="$(dpkg -S "/usr$library" 2>/dev/null || dpkg -S "$library" 2>/dev/null)" ||
        fail "no package holds $soname ($library)"
    owner="$(printf '%s\n' "$owner" | head -n 1)"
    needed+=("${owner%%:*}")
done
for package_name in "${needed[@]}"; do
    case "$names" in
    *" $package_name "*) ;;
    *) fail "Depends lacks $package_name: $depends" ;;
    esac
done

# The program has no command line and runs until its window is closed: "still running after five
# seconds" (timeout's status 124) with nothing on standard error is a start that got as far as
# the main window. In a sanitizer build the leak check is off for this one process: Qt's plugins
# and caches keep memory to the end of the process by design. timeout's TERM ends the program
# before the leak check would run, so this only matters should the program ever end by itself.
runtime="$scratch/runtime"
mkdir -m 0700 "$runtime"
status=0
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 5 "$binary" >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
cat "$scratch/out.txt" "$scratch/err.txt"
[ "$status" -eq 124 ] || fail "the unpacked program ended with status $status before five seconds"
# The offscreen platform cannot pass a fixed window size on to a window system and says so once
# the main window, which has a fixed size, is created; on X11 the line does not appear.
unexpected="$(grep -v -x 'This plugin does not support propagateSizeHints()' "$scratch/err.txt" ||
    true)"
[ -z "$unexpected" ] || fail "the unpacked program wrote to standard error"
echo "the unpacked program ran for five seconds with no error on standard error"
