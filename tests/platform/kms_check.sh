#!/usr/bin/env bash
# The DRM build on a real kernel's KMS (scripts/kms-vm: a Debian kernel under QEMU, virtio-gpu or vkms, uinput):
#   - a landscape head whose mode is not the smallest keeps its mode, presents with page flips (no full mode
#     set per frame), plays from a console's split controls (Start starts a shift, the stick walks), ends on
#     SIGTERM in play like a Quit (record intact, status 143, a terminal given back), and a display held by
#     another program stops the start with the message and status 134 instead of hanging;
#   - a 320x480 panel with "Left Side Up" and a 480x640 panel without the property show Home the right way
#     round: their grabs, turned upright, match the same screen on 480x320 and 640x480 landscape panels;
#   - on vkms (a 60 Hz vblank) with the display off at start (no text console), the game takes the preferred
#     mode and presents with page flips too, and a bare clear-and-present loop is timed;
#   - a display that goes away in play ends the game with its message and status 1.
# Usage: kms_check.sh BUILD_DIR OUT_DIR (BUILD_DIR: the x86-64 DRM build, installed into OUT_DIR/share/game).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
here="$root/tests/platform"
status=0
fail() {
    echo "FAILED: $*"
    status=1
}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
share="$out/share"
mkdir -p "$share/out" "$share/kms"
cmake --install "$build" --prefix "$share/game" >/dev/null
cp "$build/tools/corv-bare-loop/corv-bare-loop" "$share/game/bin/" 2>/dev/null || true
cp "$here"/kms/*.sh "$share/kms/"

vm() { # name, kms-vm options..., scenario, arguments...
    local name=$1
    shift
    local started=$SECONDS
    if "$root/scripts/kms-vm" run --share "$share" --timeout 420 --log "$out/$name.log" "$@" >"$out/$name.out" 2>&1; then
        echo "$name: $((SECONDS - started)) s"
    else
        fail "$name: the test machine's run failed after $((SECONDS - started)) s"
        tail -n 40 "$out/$name.out"
    fi
}

vm landscape --display virtio:1280x800 "$share/kms/landscape.sh"
vm left-side-up --display virtio:320x480 --append video=Virtual-1:panel_orientation=left_side_up \
    "$share/kms/panel.sh" left-side-up
vm landscape-480x320 --display virtio:480x320 "$share/kms/panel.sh" landscape-480x320
vm portrait --display virtio:480x640 "$share/kms/panel.sh" portrait
vm landscape-640x480 --display virtio:640x480 "$share/kms/panel.sh" landscape-640x480
vm vkms --display vkms --no-fbdev "$share/kms/vblank.sh"
vm lost --display virtio:1280x800 "$share/kms/lost.sh"

r="$share/out"
line() { # scene: the game's start-up line
    grep -m 1 '^panel: ' "$r/$1/${2:-stderr}" 2>/dev/null || true
}
count() { # file, field
    sed -n "s/.*$2=\([0-9]*\).*/\1/p" "$1" 2>/dev/null | head -n 1
}

# the landscape head
l="$r/landscape"
mode_line=$(line landscape stderr-play)
echo "landscape: $mode_line"
[[ "$mode_line" =~ ^panel:\ Virtual-1\ on\ /dev/dri/card[0-9]+,\ 1280x800\ at\ [0-9.]+\ Hz,\ Normal ]] ||
    fail "the landscape head's start-up line: '$mode_line'"
grep -q '^connector Virtual-1 connected current 1280x800' "$l/info-before.txt" 2>/dev/null ||
    fail "the landscape head did not start at 1280x800: $(head -n 3 "$l/info-before.txt" 2>/dev/null)"
grep -q '^mode Virtual-1 640x480' "$l/info-before.txt" 2>/dev/null || fail "the landscape head lists no smaller mode"
grep -q '^connector Virtual-1 connected current 1280x800' "$l/info-during.txt" 2>/dev/null ||
    fail "the game changed the head's mode: $(grep '^connector' "$l/info-during.txt" 2>/dev/null)"
setcrtc=$(count "$l/count-play" setcrtc)
pageflip=$(count "$l/count-play" pageflip)
echo "landscape: presents in play: ${setcrtc:-?} mode sets, ${pageflip:-?} page flips"
[ -n "$setcrtc" ] && [ "$setcrtc" -le 2 ] && [ "${pageflip:-0}" -ge 20 ] ||
    fail "the game presents with a mode set per frame (${setcrtc:-?} mode sets, ${pageflip:-?} page flips)"
if grep -E 'SSH keyboard|drmModeSetCrtc|failed with result' "$l/stderr-play" >/dev/null 2>&1; then
    fail "the game warned: $(grep -E 'SSH keyboard|drmModeSetCrtc|failed with result' "$l/stderr-play" | head -n 2)"
fi
[ "$(cat "$l/status-play" 2>/dev/null)" = 143 ] ||
    fail "SIGTERM in play ended the game with status '$(cat "$l/status-play" 2>/dev/null)', not 143"
record=$(cat "$l/record-select.sav" 2>/dev/null || true)
echo "landscape: record after SELECT '$record', after SIGTERM '$(cat "$l/record-final.sav" 2>/dev/null)'"
[ -n "$record" ] || fail "SELECT on the buttons node did not switch the language (no record written)"
cmp -s "$l/record-select.sav" "$l/record-final.sav" || fail "the record changed or went with SIGTERM"
grep -q 'record.tmp' "$l/save-folder.txt" 2>/dev/null && fail "SIGTERM left a record.tmp: $(cat "$l/save-folder.txt")"
started=$("$here/panel_compare.py" changed "$l/home.ppm" "$l/play-0.ppm" 2>&1 || true)
still=$("$here/panel_compare.py" changed "$l/play-0.ppm" "$l/play-still.ppm" 2>&1 || true)
walked=$("$here/panel_compare.py" changed "$l/play-still.ppm" "$l/play-walked.ppm" 2>&1 || true)
echo "landscape: pixels changed by START ${started}%, standing 3 s ${still}%, walking 3 s ${walked}%"
awk -v s="$started" 'BEGIN { exit !(s + 0 > 30) }' || fail "START on the buttons node did not start a shift"
awk -v s="$still" -v w="$walked" 'BEGIN { exit !(w + 0 > 2 * (s + 0) + 5) }' ||
    fail "the stick node's push did not walk the courier"
if [ -f "$l/tty-before.txt" ]; then
    if [ "$(cat "$l/status-tty" 2>/dev/null)" = 143 ] && cmp -s "$l/tty-before.txt" "$l/tty-after.txt"; then
        cmp -s "$l/tty-before.txt" "$l/tty-during.txt" && echo "landscape: the terminal was not put into raw mode"
        echo "landscape: a terminal on standard input is given back after SIGTERM"
    else
        fail "a terminal on standard input was not given back (status '$(cat "$l/status-tty" 2>/dev/null)')"
    fi
fi
held=$(grep -m 1 '^could not start on the panel' "$l/stderr-held" 2>/dev/null || true)
echo "landscape: with the display held: status $(cat "$l/status-held" 2>/dev/null), '$held'"
[ "$(cat "$l/status-held" 2>/dev/null)" = 134 ] && [[ "$held" == *"is in use by another program"* ]] ||
    fail "a display held by another program did not stop the start with its message"

# the panels mounted rotated, against landscape panels of the upright size
for rotated in "left-side-up left_side_up landscape-480x320" "portrait left_side_up landscape-640x480"; do
    set -- $rotated
    echo "$1: $(line "$1")"
    "$here/panel_compare.py" "$r/$1/home.ppm" "$2" "$r/$3/home.ppm" || fail "$1: Home is not upright"
done
[[ "$(line left-side-up)" == *"Left Side Up from the connector's panel orientation, drawn upright at 480x320"* ]] ||
    fail "the 320x480 panel's start-up line"
[[ "$(line portrait)" == *"Left Side Up for a portrait mode without a panel orientation, drawn upright at 640x480"* ]] ||
    fail "the 480x640 panel's start-up line"
for scene in left-side-up portrait landscape-480x320 landscape-640x480; do
    [ "$(cat "$r/$scene/status" 2>/dev/null)" = 143 ] || fail "$scene: SIGTERM gave status '$(cat "$r/$scene/status" 2>/dev/null)'"
done

# vkms: page flips paced by a real vblank
v="$r/vkms"
echo "vkms: $(grep -m 1 '^connector' "$v/info.txt" 2>/dev/null); $(line vkms)"
grep -q '^connector Virtual-1 connected current off' "$v/info.txt" 2>/dev/null || fail "vkms's display was not off at start"
grep -q '^mode Virtual-1 1024x768@[0-9.]* preferred' "$v/info.txt" 2>/dev/null || fail "vkms's preferred mode is not 1024x768"
[[ "$(line vkms)" =~ ^panel:\ Virtual-1\ on\ /dev/dri/card[0-9]+,\ 1024x768\ at\ 60\.00\ Hz ]] ||
    fail "with the display off the game did not take the preferred mode: '$(line vkms)'"
setcrtc=$(count "$v/count" setcrtc)
pageflip=$(count "$v/count" pageflip)
echo "vkms: ${setcrtc:-?} mode sets, ${pageflip:-?} page flips; $(cat "$v/bare.txt" 2>/dev/null)"
[ -n "$setcrtc" ] && [ "$setcrtc" -le 2 ] && [ "${pageflip:-0}" -ge 10 ] ||
    fail "on vkms the game presents with a mode set per frame (${setcrtc:-?} mode sets, ${pageflip:-?} page flips)"
[ "$(cat "$v/status" 2>/dev/null)" = 143 ] || fail "vkms: SIGTERM gave status '$(cat "$v/status" 2>/dev/null)'"
# the display goes away in play
lost=$(grep -m 1 '^the panel stopped' "$r/lost/stderr" 2>/dev/null || true)
echo "lost: status $(cat "$r/lost/status" 2>/dev/null), '$lost'"
[ "$(cat "$r/lost/status" 2>/dev/null)" = 1 ] && [[ "$lost" == *"went away"* ]] ||
    fail "a display that went away in play did not end the game with its message and status 1"
exit $status
