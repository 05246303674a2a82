#!/usr/bin/env bash
# The DRM build started where no KMS device can be had: it names the graphics device, never points at a
# desktop display, and ends through the one abnormal exit (abort), not a crash. Where this machine allows
# a private mount namespace, two more stand-ins for /dev/dri/card0 are tried: a plain file (opens, but no
# display comes of it) and a folder (cannot be opened).
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save"
mkdir -p "$HOME"
fail() { echo "FAIL: $*"; exit 1; }

start() { # stand-in (none, file or folder), expected words of the message
    local stand_in=$1 want=$2 status
    if [ "$stand_in" = none ]; then
        timeout 30 "$game" </dev/null >"$work/stdout" 2>"$work/stderr"
    else
        # /dev of this namespace only: null for standard input, and the stand-in
        timeout 30 unshare -m bash -c '
            mount -t tmpfs none /dev && mknod -m 666 /dev/null c 1 3 && mkdir /dev/dri || exit 99
            if [ "$1" = file ]; then touch /dev/dri/card0; else mkdir /dev/dri/card0; fi
            exec "$2" </dev/null' - "$stand_in" "$game" >"$work/stdout" 2>"$work/stderr"
    fi
    status=$?
    [ $status -eq 124 ] && { echo "the game started on a real panel here; nothing to check"; exit 0; }
    [ $status -eq 134 ] || fail "$stand_in: exit status $status instead of an abort (134): $(tail -n 5 "$work/stderr")"
    grep -qE "^could not start on the panel: .*$want" "$work/stderr" ||
        fail "$stand_in: the message does not say '$want': $(cat "$work/stderr")"
    grep -qi 'xvfb\|display with' "$work/stderr" && fail "the DRM build speaks of a desktop display: $(cat "$work/stderr")"
    [ -s "$work/stdout" ] && fail "standard output is not empty: $(head -n 5 "$work/stdout")"
    grep '^could not start' "$work/stderr"
}

if [ -d /dev/dri ]; then
    start none '/dev/dri/' # a machine with a graphics device, likely held by its desktop
    exit 0
fi
start none '/dev/dri/card0 is missing'
unshare -m true 2>/dev/null || exit 0
start file '/dev/dri/card0 opens but gives no usable display'
start folder '/dev/dri/card0 is busy or not permitted'
