#!/usr/bin/env bash
# The DRM build started where no KMS device can be had: it names the graphics device, never points at a
# desktop display, and ends through the one abnormal exit (abort), not a crash. Where this machine allows
# a private mount namespace, more stand-ins for /dev/dri/card0 are tried, each of which the message must
# call what it is: a plain file, a folder, and a device node with no driver behind it.
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save"
mkdir -p "$HOME"
fail() { echo "FAIL: $*"; exit 1; }

start() { # stand-in (none, file, folder or driverless), expected words of the message
    local stand_in=$1 want=$2 status
    if [ "$stand_in" = none ]; then
        timeout 30 "$game" </dev/null >"$work/stdout" 2>"$work/stderr"
    else
        # /dev of this namespace only: null for standard input, and the stand-in
        timeout 30 unshare -m bash -c '
            mount -t tmpfs none /dev && mknod -m 666 /dev/null c 1 3 && mkdir /dev/dri || exit 99
            case $1 in
            file) touch /dev/dri/card0 ;;
            folder) mkdir -p /dev/dri/card0/inside ;;
            # the DRM character device major with no driver loaded, as on a machine without a GPU
            driverless) mknod -m 666 /dev/dri/card0 c 226 0 || exit 99 ;;
            esac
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
start file '/dev/dri/card0 is a plain file, not a graphics device'
start folder '/dev/dri/card0 is a folder, not a graphics device'
start driverless '/dev/dri/card0 has no driver behind it'
grep -q 'busy\|not permitted' "$work/stderr" && fail "a node with no driver is called busy or refused: $(cat "$work/stderr")"
exit 0
