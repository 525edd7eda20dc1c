#!/usr/bin/env bash
# Builds the Debian package from a build tree, twice, and checks that both are the same, byte
# for byte, with the last commit's time on every file; checks its dependencies and contents, and
# in a hardened build (GEARMOD_HARDENING, the release preset) the program's hardening; unpacks it
# into a scratch root and starts the unpacked program on the offscreen platform.
#   debian_package.sh BUILD_DIR SOURCE_DIR [hardened]
# With "hardened" the build must be a hardened one (CI's check of the release build).
set -euo pipefail
build="$1"
source="$2"
must_be_hardened="${3:-}"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian timeout objdump readelf; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

# pack FOLDER [SETTING...]: the package of the build tree, made under FOLDER with the given
# environment; its path in $package. CPack stages and packs below -B; of its work only the
# install manifest lands in the build tree.
pack() {
    local folder="$1"
    shift
    env "$@" cpack --config "$build/CPackConfig.cmake" -B "$folder" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log"; fail "cpack failed"; }
    local packages=("$folder"/gearmod_*.deb)
    [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one gearmod_*.deb"
    package="${packages[0]}"
}

# The same tree packed twice, a second apart, gives the same package: its times are not the
# clock's. Without SOURCE_DATE_EPOCH they are the last commit's; the second run is given that time
# and must agree.
pack "$scratch/again" -u SOURCE_DATE_EPOCH
first="$(sha256sum <"$package")"
if ! epoch="$(git -C "$source" log -1 --format=%ct 2>/dev/null)"; then
    epoch=""
fi
sleep 1
pack "$scratch/cpack" ${epoch:+SOURCE_DATE_EPOCH=$epoch}
echo "package: $(basename "$package")"
[ "$(sha256sum <"$package")" = "$first" ] ||
    fail "two packages of the same tree differ: ${first%% *} and $(sha256sum <"$package" | cut -d ' ' -f 1)"
echo "the same tree packed twice: sha256 ${first%% *} both times"
if [ -n "$epoch" ]; then
    stamp="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')"
    times="$(dpkg-deb --fsys-tarfile "$package" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | sort -u)"
    [ "$times" = "$stamp" ] || fail "the files' times are not the last commit's ($stamp): $times"
    echo "every file carries the last commit's time, $stamp UTC"
fi

dpkg-deb --info "$package"
[ "$(dpkg-deb --field "$package" Package)" = gearmod ] || fail "the package is not named gearmod"
# Qt's Wayland plugin, for a native window on a Wayland desktop, and Qt's own translations,
# for its dialogs and buttons in the desktop's language.
for recommended in qt6-wayland qt6-translations-l10n; do
    case ", $(dpkg-deb --field "$package" Recommends), " in
    *", $recommended, "*) ;;
    *) fail "the package does not recommend $recommended" ;;
    esac
done

# Exactly the program, its desktop entry, icons, metainfo, manual page, copyright file and
# changelog; nothing from the build or the tests.
contents="$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)"
expected="./usr/bin/gearmod
./usr/share/applications/cz.gearmod.gearmod.desktop
./usr/share/doc/gearmod/changelog.gz
./usr/share/doc/gearmod/copyright
./usr/share/icons/hicolor/128x128/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/16x16/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/22x22/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/256x256/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/32x32/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/48x48/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/64x64/apps/cz.gearmod.gearmod.png
./usr/share/icons/hicolor/scalable/apps/cz.gearmod.gearmod.svg
./usr/share/man/man1/gearmod.1.gz
./usr/share/metainfo/cz.gearmod.gearmod.metainfo.xml"
if [ "$contents" != "$expected" ]; then
    printf 'package contents:\n%s\nexpected:\n%s\n' "$contents" "$expected" >&2
    exit 1
fi

# Debian's package checker: no error and no warning, and of its informational and pedantic
# notes only these:
#   binary-has-unneeded-section  CPack strips the program with plain strip, which keeps the
#       .comment section (the compiler's version, a few dozen bytes);
#   hardening-no-bindnow, hardening-no-fortify-functions  only in a build without the
#       hardening (the debug and sanitizer builds), which links without -z now and calls the
#       C library's formatting functions without their checked forms.
# lintian warns on its standard error when run as root, as CI does; that line is no finding.
hardened=no
grep -q -x 'GEARMOD_HARDENING:BOOL=ON' "$build/CMakeCache.txt" && hardened=yes
[ "$must_be_hardened" != hardened ] || [ "$hardened" = yes ] || fail "the build is not hardened"
accepted="binary-has-unneeded-section"
[ "$hardened" = yes ] || accepted="$accepted|hardening-no-bindnow|hardening-no-fortify-functions"
lintian_status=0
lintian --fail-on error,warning --display-info --pedantic "$package" >"$scratch/lintian.txt" \
    2>"$scratch/lintian.err" || lintian_status=$?
grep -v -x 'running with root privileges is not recommended!' "$scratch/lintian.err" >&2 || true
cat "$scratch/lintian.txt"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings"
unexpected="$(grep -v -E "^[IPN]: gearmod: ($accepted)( |$)" "$scratch/lintian.txt" || true)"
[ -z "$unexpected" ] || fail "lintian: $unexpected"
echo "lintian: no errors or warnings, and no notes beyond the known ones"

root="$scratch/root"
dpkg -x "$package" "$root"
binary="$root/usr/bin/gearmod"

# The unpacked program must run on the system's Qt alone: no search path into the build tree.
if readelf --dynamic "$binary" | grep -E '\((RPATH|RUNPATH)\)'; then
    fail "the packaged program carries a library search path"
fi
missing="$(env -u LD_LIBRARY_PATH ldd "$binary" | grep 'not found' || true)"
[ -z "$missing" ] || fail "libraries not found: $missing"

# The hardening of a hardened build, as the packaged (stripped) program shows it: a position
# independent executable, the stack protector's failure handler among its imports, read-only
# relocations bound at start (RELRO and BIND_NOW), functions that begin with the control-flow
# marker endbr64 (an unprotected build has a handful, from the C run-time), and every source
# compiled with _FORTIFY_SOURCE. (Fortified *_chk calls appear only where the size of a buffer is
# known when compiling; the program has none such.)
if [ "$hardened" = yes ]; then
    # Read whole, so that grep -q does not cut readelf short.
    elf="$(readelf --file-header --program-headers --dynamic --dyn-syms --wide "$binary")"
    grep -q -E 'Type: +DYN' <<<"$elf" || fail "the program is not position independent"
    grep -q -w '__stack_chk_fail' <<<"$elf" || fail "the program has no stack protector"
    grep -q -w GNU_RELRO <<<"$elf" || fail "the program has no RELRO"
    grep -q -E '\(FLAGS\) +BIND_NOW' <<<"$elf" || fail "the program is not bound at start"
    markers="$(objdump -d --no-show-raw-insn "$binary" | grep -c -w endbr64 || true)"
    [ "$markers" -gt 100 ] || fail "only $markers endbr64 markers: no control-flow protection"
    unfortified="$(grep '"command":' "$build/compile_commands.json" | grep -v -c -e '-D_FORTIFY_SOURCE=2' || true)"
    [ "$unfortified" -eq 0 ] || fail "$unfortified sources compiled without _FORTIFY_SOURCE"
    echo "hardening: PIE, stack protector, RELRO, BIND_NOW, $markers endbr64 markers, _FORTIFY_SOURCE=2"
fi

# Every library the program loads must come from a package it depends on: the Qt libraries,
# libc6, libstdc++6 and, in a sanitizer build, the sanitizer run-times. Two needs are loaded at
# run time, unseen by the linker:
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
