#!/usr/bin/env bash
# Runs scripts/deps.sh against stand-ins for id, sudo, dpkg-query and apt-get, so that the
# real system is neither asked nor changed: as root, as a user with sudo, as a user whose sudo
# wants a password (on a terminal and without one), as a user whom sudo refuses, as a user
# without sudo, and with nothing missing. Any user can run it: it writes only below its own
# scratch folder. The script runs without a controlling terminal (setsid), or on a terminal of
# its own (script), whatever terminal the test itself has.
#   deps.sh SOURCE_DIR
set -euo pipefail
deps="$1/scripts/deps.sh"
bash="$(command -v bash)"
grep="$(command -v grep)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# $scratch/tools holds the only programs the script finds on its PATH: grep and the stand-ins.
# Each stand-in writes its command line to $scratch/calls. dpkg-query reports every package
# installed but those in $MISSING.
tools="$scratch/tools"
mkdir "$tools"
ln -s "$grep" "$tools/grep"
cat >"$tools/id" <<SH
#!$bash
case "\$1" in
-u) echo "\$FAKE_UID" ;;
-un) echo tester ;;
esac
SH
cat >"$tools/dpkg-query" <<SH
#!$bash
package="\${@: -1}"
for name in \$MISSING; do
    if [ "\$name" = "\$package" ]; then
        echo "dpkg-query: no packages found matching \$package" >&2
        exit 1
    fi
done
printf 'install ok installed'
SH
cat >"$tools/apt-get" <<SH
#!$bash
echo "apt-get \$*" >>"$scratch/calls"
SH
# sudo as it answers a user it lets run apt-get without a password: "sudo -n -l apt-get" names
# the program.
cat >"$scratch/sudo" <<SH
#!$bash
echo "sudo \$*" >>"$scratch/calls"
[ "\$1" != -n ] || shift
if [ "\$1" = -l ]; then echo /usr/bin/apt-get; exit 0; fi
exec "\$@"
SH
# sudo as it answers a user it lets run apt-get once the user has typed the password: without
# asking (-n) it says that a password is required; asking, it needs a terminal to read it from.
cat >"$scratch/sudo-password" <<SH
#!$bash
echo "sudo \$*" >>"$scratch/calls"
if [ "\$1" = -n ]; then echo "sudo: a password is required" >&2; exit 1; fi
if ! { : </dev/tty; } 2>/dev/null; then
    echo "sudo: a terminal is required to read the password; either use the -S option to read from standard input or configure an askpass helper" >&2
    exit 1
fi
if [ "\$1" = -l ]; then echo /usr/bin/apt-get; exit 0; fi
exec "\$@"
SH
# sudo as it answers a user who is not among the sudoers, whatever is asked.
cat >"$scratch/sudo-refusing" <<SH
#!$bash
echo "sudo \$*" >>"$scratch/calls"
echo "Sorry, user tester may not run sudo on this host." >&2
exit 1
SH
# The stand-ins by name: grep is a link to the system's own, which is not ours to change.
chmod +x "$tools/id" "$tools/dpkg-query" "$tools/apt-get" "$scratch/sudo" "$scratch/sudo-password" \
    "$scratch/sudo-refusing"

for tool in setsid script; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages util-linux, bsdutils)"
done

# run UID SUDO(yes|password|refusing|no) MISSING...: runs the script without a terminal and
# leaves its status, output and calls in $status, $out, $err and $calls. With TERMINAL=yes it
# runs on a terminal of its own, which takes both of its outputs; $err is then empty.
run() {
    local uid="$1" with_sudo="$2"
    shift 2
    rm -f "$tools/sudo" "$scratch/calls"
    touch "$scratch/calls"
    case "$with_sudo" in
    yes) ln -s "$scratch/sudo" "$tools/sudo" ;;
    password) ln -s "$scratch/sudo-password" "$tools/sudo" ;;
    refusing) ln -s "$scratch/sudo-refusing" "$tools/sudo" ;;
    esac
    local command=(env -i PATH="$tools" FAKE_UID="$uid" MISSING="$*" "$bash" "$deps" build)
    status=0
    if [ "${TERMINAL:-no}" = yes ]; then
        printf -v line '%q ' "${command[@]}"
        script --quiet --return --command "$line" /dev/null </dev/null >"$scratch/out" 2>&1 ||
            status=$?
        : >"$scratch/err"
    else
        setsid --wait "${command[@]}" </dev/null >"$scratch/out" 2>"$scratch/err" || status=$?
    fi
    out="$(cat "$scratch/out")"
    err="$(cat "$scratch/err")"
    calls="$(cat "$scratch/calls")"
}

expect_calls() {
    local expected="$1" case="$2"
    [ "$calls" = "$expected" ] ||
        fail "$case: commands run:"$'\n'"$calls"$'\n'"expected:"$'\n'"$expected"
}

install="install -y -q --no-install-recommends"

# A user without sudo: one line naming what is missing and the command for root; nothing run.
run 1000 no cmake xvfb
[ "$status" -ne 0 ] || fail "without sudo: status 0"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "without sudo: not one line: $err"
case "$err" in
*"missing Debian packages: cmake xvfb;"*"run as root: apt-get update && apt-get install --no-install-recommends cmake xvfb") ;;
*) fail "without sudo: the message does not name the packages and the command: $err" ;;
esac
case "$err" in *"command not found"*) fail "without sudo: $err" ;; esac
expect_calls "" "without sudo"
echo "ok: a user without sudo is told what to run as root"

# A user whom sudo refuses: sudo's reason, then the same line as without sudo; nothing is
# installed and nothing claims to be.
run 1000 refusing cmake xvfb
[ "$status" -ne 0 ] || fail "refused by sudo: status 0"
[ -z "$out" ] || fail "refused by sudo: wrote to standard output: $out"
[ "$(printf '%s\n' "$err" | head -n 1)" = "Sorry, user tester may not run sudo on this host." ] ||
    fail "refused by sudo: sudo's reason is not the first line: $err"
case "$(printf '%s\n' "$err" | tail -n +2)" in
"scripts/deps.sh: missing Debian packages: cmake xvfb; sudo does not let tester run apt-get, so"*"run as root: apt-get update && apt-get install --no-install-recommends cmake xvfb") ;;
*) fail "refused by sudo: the message does not name the packages and the command: $err" ;;
esac
expect_calls "sudo -n -l apt-get" "refused by sudo"
echo "ok: a user whom sudo refuses is told what to run as root"

# A user whose sudo wants a password, without a terminal to type it on: one line that says so,
# naming what is missing and the command for root; sudo is asked nothing that would need one.
run 1000 password cmake xvfb
[ "$status" -ne 0 ] || fail "sudo wanting a password, no terminal: status 0"
[ -z "$out" ] || fail "sudo wanting a password, no terminal: wrote to standard output: $out"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] ||
    fail "sudo wanting a password, no terminal: not one line: $err"
case "$err" in
"scripts/deps.sh: missing Debian packages: cmake xvfb; sudo needs tester's password and there is no terminal to ask for it on"*"run as root: apt-get update && apt-get install --no-install-recommends cmake xvfb") ;;
*) fail "sudo wanting a password, no terminal: the message does not say so: $err" ;;
esac
expect_calls "sudo -n -l apt-get" "sudo wanting a password, no terminal"
echo "ok: a user whose sudo wants a password is told that there is no terminal to type it on"

# The same user on a terminal: sudo asks there, and then installs.
TERMINAL=yes run 1000 password qt6-svg-dev
[ "$status" -eq 0 ] || fail "sudo wanting a password, on a terminal: status $status: $out"
expect_calls "sudo -n -l apt-get
sudo -l apt-get
sudo apt-get update -q
apt-get update -q
sudo apt-get $install qt6-svg-dev
apt-get $install qt6-svg-dev" "sudo wanting a password, on a terminal"
echo "ok: a user whose sudo wants a password types it on the terminal and installs"

# A user with sudo: apt-get through sudo, once sudo has said it may.
run 1000 yes qt6-svg-dev
[ "$status" -eq 0 ] || fail "with sudo: status $status: $err"
expect_calls "sudo -n -l apt-get
sudo apt-get update -q
apt-get update -q
sudo apt-get $install qt6-svg-dev
apt-get $install qt6-svg-dev" "with sudo"
echo "ok: a user with sudo installs through sudo"

# Root: apt-get itself, even where sudo exists.
run 0 yes cmake g++
[ "$status" -eq 0 ] || fail "as root: status $status: $err"
expect_calls "apt-get update -q
apt-get $install cmake g++" "as root"
echo "ok: root runs apt-get itself"

# Nothing missing: nothing is run and nothing is said, with or without sudo.
for with_sudo in yes password refusing no; do
    run 1000 "$with_sudo"
    [ "$status" -eq 0 ] && [ -z "$out$err" ] || fail "nothing missing (sudo: $with_sudo): $status $out $err"
    expect_calls "" "nothing missing"
done
echo "ok: with nothing missing nothing is run"

# A failing installation is the script's failure.
cat >"$tools/apt-get" <<SH
#!$bash
echo "apt-get \$*" >>"$scratch/calls"
[ "\$1" = update ]
SH
run 0 no cmake
[ "$status" -ne 0 ] || fail "a failing apt-get install left status 0"
echo "ok: a failing apt-get fails the script"
