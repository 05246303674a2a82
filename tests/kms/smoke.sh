#!/bin/sh
# The KMS machine end to end with the DRM game:
#   scripts/kms-vm run --share . [--display ...] tests/kms/smoke.sh build-drm/bin/corvane-relay build-drm/kms-smoke
# GAME (the DRM build's executable) and OUT (a folder for the results) are relative to the shared folder;
# sharing the checkout lets the build folder's link to its assets resolve.
#
# It lists the display (kms-info), gives the machine a handheld's split controls (uinput-console),
# starts the game with drm-count.so preloaded, waits until it has presented a few frames, grabs the
# scanout (kms-grab; on virtio-gpu QEMU's own screendump as well), counts the presents over two
# seconds, ends the game with SIGTERM and prints what it said. Fails when the game does not present,
# exits before the signal, shows a screen of one colour, or outlives the signal by 10 s. OUT gets:
# kms-info.txt, grab.ppm (and screendump.ppm), stdout.txt, stderr.txt, drm-count.txt, status.
set -u
game=/share/${1:?usage: smoke.sh GAME OUT (both inside the shared folder)}
out=/share/${2:?usage: smoke.sh GAME OUT}
rm -rf "$out"
mkdir -p "$out/save"
fail=0
failed() {
    echo "smoke: FAILED: $*"
    fail=1
}
counts() { cat /tmp/drm-count 2>/dev/null; }
# setcrtc + pageflip + atomic: every way of putting a frame on the screen.
presents() {
    n=$(counts | awk -F'[= ]' '{ print $2 + $4 + $6 }')
    echo "${n:-0}"
}

echo "== kms-info"
kms-info | tee "$out/kms-info.txt" | grep -v '^mode '
echo "modes: $(grep -c '^mode ' "$out/kms-info.txt")"

echo "== controls"
mkfifo /tmp/uinput
uinput-console --ready /tmp/uinput.ready /tmp/uinput &
uinput=$!
exec 7>/tmp/uinput
while [ ! -e /tmp/uinput.ready ] && kill -0 $uinput 2>/dev/null; do sleep 0.05; done

echo "== the game: $game"
[ -x "$game" ] || { echo "smoke: no DRM game at $game"; exit 1; }
started=$(cut -d' ' -f1 /proc/uptime)
HOME=/root QUENDLE_SAVE_DIR="$out/save" LD_PRELOAD="$KMSVM_DRM_COUNT" DRM_COUNT_FILE=/tmp/drm-count \
    "$game" </dev/null >"$out/stdout.txt" 2>"$out/stderr.txt" 7>&- &
pid=$!
# A few presents: the first frames may still be the loading screen.
waited=0
first=
while [ "$(presents)" -lt 5 ]; do
    [ -z "$first" ] && [ "$(presents)" -gt 0 ] && first=$(cut -d' ' -f1 /proc/uptime)
    kill -0 $pid 2>/dev/null || break
    [ $waited -ge 900 ] && break
    sleep 0.1
    waited=$((waited + 1))
done
now=$(cut -d' ' -f1 /proc/uptime)
if ! kill -0 $pid 2>/dev/null; then
    wait $pid
    failed "the game ended by itself (status $?) before it presented 5 frames"
elif [ "$(presents)" -lt 5 ]; then
    failed "the game presented $(presents) frames in 90 s"
else
    echo "first present $(awk -v a="$started" -v b="${first:-$now}" 'BEGIN { printf "%.1f", b - a }') s after its start," \
        "5 presents after $(awk -v a="$started" -v b="$now" 'BEGIN { printf "%.1f", b - a }') s: $(counts)"
    sleep 2
    grab=$(kms-grab "$out/grab.ppm") || failed "kms-grab"
    echo "kms-grab: $grab"
    case "$grab" in *", 1 colours") failed "the screen shows one colour" ;; esac
    if [ "$KMSVM_DISPLAY" = virtio ]; then
        kms-screendump "${2}/screendump.ppm" && echo "screendump: $2/screendump.ppm"
    fi
    a=$(presents)
    sleep 2
    b=$(presents)
    echo "presents over 2 s: $((b - a)) ($(counts))"
fi
counts >"$out/drm-count.txt"

echo "== SIGTERM"
if kill -0 $pid 2>/dev/null; then
    kill -TERM $pid
    i=0
    while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    if kill -0 $pid 2>/dev/null; then
        failed "the game outlived SIGTERM by 10 s"
        kill -KILL $pid
    fi
    wait $pid
    status=$?
    echo "game status after SIGTERM: $status"
    echo "$status" >"$out/status"
fi
exec 7>&-
wait $uinput

echo "== the game's standard error"
cat "$out/stderr.txt"
echo "== its standard output"
cat "$out/stdout.txt"
echo "== after it"
kms-info | grep '^connector'
exit $fail
