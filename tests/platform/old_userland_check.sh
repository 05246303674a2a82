#!/usr/bin/env bash
# A port package as a player with an older system gets it: unpacked into an empty ports folder, it holds
# the launcher "Corvane Relay.sh" beside the corvane-relay folder, its game asks for no newer glibc than
# the package's limit (2.30 for the console, 2.31 for the desktop) and README.txt names that floor, and the
# game starts with a Debian 11 userland's own loader and libraries (under qemu-aarch64-static for the
# console) as far as the message that names what is missing: the graphics device for the console, the
# display for the desktop. The console's game is also started through a symbolic link to its launcher
# from another folder, with core dumps allowed by the caller, and must leave no core file behind.
#
# Usage: old_userland_check.sh ARCHIVE USERLAND
#   USERLAND  a folder of Debian 11's runtime packages of the archive's architecture (scripts/test makes
#             .deps/userland-<arch>-bullseye)
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
archive=$1 userland=$(cd "$2" && pwd) || exit 1
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$archive" ] || fail "no $archive"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ports="$work/ports" home="$work/home" elsewhere="$work/elsewhere"
mkdir -p "$ports" "$home" "$elsewhere" "$work/menu"

tar -C "$ports" -xzf "$archive" || fail "cannot unpack $archive"
[ "$(ls "$ports" | tr '\n' '|')" = "Corvane Relay.sh|corvane-relay|" ] ||
    fail "the archive unpacks to $(ls "$ports" | tr '\n' ' ')instead of the launcher beside corvane-relay/"
[ -x "$ports/Corvane Relay.sh" ] || fail "the launcher is not executable"
game="$ports/corvane-relay/bin/corvane-relay"
for f in bin/corvane-relay README.txt assets/title.png; do
    [ -e "$ports/corvane-relay/$f" ] || fail "the package has no corvane-relay/$f"
done

case "$(readelf -hW "$game" | sed -n 's/^ *Machine: *//p')" in
AArch64)
    limit=2.30 triple=aarch64-linux-gnu loader="$userland/lib/ld-linux-aarch64.so.1"
    run=(qemu-aarch64-static "$loader")
    wanted='^could not start on the panel: no graphics device'
    ;;
"Advanced Micro Devices X86-64")
    limit=2.31 triple=x86_64-linux-gnu loader="$userland/lib64/ld-linux-x86-64.so.2"
    run=("$loader")
    wanted='^could not open the game window: no display is set'
    ;;
*) fail "the game is built for $(readelf -hW "$game" | sed -n 's/^ *Machine: *//p')" ;;
esac
[ -e "$loader" ] || fail "no loader $loader in the userland"
libraries="$userland/lib/$triple:$userland/usr/lib/$triple"
run+=(--library-path "$libraries")

floor=$(readelf -VW "$game" | grep -o 'Name: GLIBC_[0-9][0-9.]*' | sed 's/.*GLIBC_//' | sort -uV | tail -n 1)
[ -n "$floor" ] || fail "the game names no glibc version"
[ "$(printf '%s\n' "$floor" "$limit" | sort -V | tail -n 1)" = "$limit" ] ||
    fail "the game needs glibc $floor, above $limit"
grep -q "glibc $floor or newer" "$ports/corvane-relay/README.txt" || fail "README.txt does not name glibc $floor"
if readelf -dW "$game" | grep -qE 'NEEDED.*lib(stdc\+\+|gcc_s|atomic)\.'; then
    fail "the game needs a library the firmware may lack: $(readelf -dW "$game" | grep -oE 'lib(stdc\+\+|gcc_s|atomic)[^]]*')"
fi

# Every library the loader picks is the userland's own.
listed=$(env -i "${run[@]}" --list "$game" 2>&1) || fail "the userland's loader refuses the game: $listed"
outside=$(grep '=>' <<<"$listed" | grep -v "=> $userland/" || true)
[ -z "$outside" ] || fail "libraries from outside the userland: $outside"

# Runs a start and checks it ends the way a missing device does: the message, then an abort (134); a
# time-out (124) or any other ending is a failure.
expect_abort() { # what, status, error output
    [ "$2" -ne 124 ] || fail "$1: timed out"
    [ "$2" -eq 134 ] && grep -q "$wanted" <<<"$3" ||
        fail "$1: status $2 instead of 134 with '$wanted': $(tail -n 3 <<<"$3")"
    echo "$1: $(grep -m 1 "$wanted" <<<"$3")"
}

rc=0
err=$(cd "$elsewhere" && env -i HOME="$home" timeout 120 "${run[@]}" "$game" </dev/null 2>&1 >/dev/null) || rc=$?
expect_abort "glibc $floor game in Debian 11's userland" $rc "$err"

if [ "$triple" = aarch64-linux-gnu ]; then
    # The kernel of this machine may have no binfmt entry for aarch64, so the launcher's exec goes through
    # qemu and the userland's loader by a preloaded stand-in for it.
    cc -shared -fPIC -o "$work/foreign_exec.so" "$root/tests/platform/foreign_exec.c" -ldl ||
        fail "cannot build foreign_exec.so"
    ln -s "$ports/Corvane Relay.sh" "$work/menu/Corvane Relay.sh"
    rc=0
    err=$(cd "$elsewhere" && ulimit -c unlimited 2>/dev/null
        env -i PATH=/usr/bin:/bin HOME="$home" CORV_USERLAND="$userland" CORV_QEMU="$(command -v qemu-aarch64-static)" \
            LD_PRELOAD="$work/foreign_exec.so" timeout 120 "$work/menu/Corvane Relay.sh" 2>&1 >/dev/null) || rc=$?
    expect_abort "started through a link to its launcher from another folder" $rc "$err"
    cores=$(find "$work" -name '*core*' ! -name foreign_exec.so)
    [ -z "$cores" ] || fail "the failed start left core files: $cores"
fi
echo "package: $(basename "$archive"), glibc $floor (limit $limit), every library from the Debian 11 userland"
