#!/usr/bin/env bash
# Entries of /dev/input that are named like event nodes but are no input devices (a pipe, a plain file,
# a folder, a device of another kind) do not keep the game from starting: the window smoke passes with
# all four present.
#
#   stray_event_node.sh GAME WINDOW_SMOKE     (as root, with DISPLAY set; 77 means skipped)
#
# The entries live in a private mount namespace with its own /dev/input, so the machine's devices are
# neither seen nor touched. A machine without /dev/input (a virtual machine, a container) gets a private
# /dev laid over its own for the run.
set -u
game=$1
smoke=$2
if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
    echo "needs root and mount namespaces: skipped"
    exit 77
fi
# Everything the namespace makes lives on a tmpfs of its own over $work, gone with the namespace; the
# machine keeps only the empty folder, removed at the end.
work=$(mktemp -d)
unshare -m bash -eu -c '
    work=$1
    mount --make-rprivate /
    mount -t tmpfs stray-work "$work"
    if [ ! -d /dev/input ]; then
        mkdir "$work/dev" "$work/upper" "$work/scratch"
        mount --rbind /dev "$work/dev"
        mount -t overlay -o "lowerdir=/dev,upperdir=$work/upper,workdir=$work/scratch" private-dev /dev
        for sub in shm pts; do
            if [ -d "$work/dev/$sub" ]; then mount --rbind "$work/dev/$sub" "/dev/$sub"; fi
        done
        mkdir /dev/input
    fi
    mount -t tmpfs stray-entries /dev/input
    mkfifo /dev/input/event97
    echo "not a device" >/dev/input/event98
    mkdir /dev/input/event99
    mknod /dev/input/event96 c 1 3
    "$2" "$3"
' stray "$work" "$smoke" "$game"
status=$?
rmdir "$work"
exit $status
