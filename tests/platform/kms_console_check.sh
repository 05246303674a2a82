#!/usr/bin/env bash
# The console archive on a real kernel's KMS: scripts/kms-vm's aarch64 guest (qemu-system-aarch64 under TCG, a
# Debian 12 arm64 kernel) running a Debian 11 arm64 userland, with a 640x480 landscape panel (virtio-gpu). The
# archive is unpacked into a ports folder and its launcher started the way a ports menu starts it
# (tests/platform/kms/console.sh). It must say what it drives on its start-up line, without the SSH keyboard
# warning, show its title screen on the panel (the grab has many colours and the title's gold and paper, as
# QEMU's own view of the display has), and end with status 143 on SIGTERM.
#
# Usage: kms_console_check.sh ARCHIVE OUT_DIR [REFERENCE.ppm]
#   ARCHIVE    dist/corvane-relay-aarch64-drm.tar.gz (scripts/package console)
#   OUT_DIR    made anew: the share the guest sees (share/roms/ports holds the unpacked archive) and the
#              results in share/out/console
#   REFERENCE  a 640x480 grab of the same screen to compare with, such as the x86-64 DRM build's Home on a
#              640x480 panel (kms_check.sh's share/out/landscape-640x480/home.ppm); at most 5% of the pixels
#              may differ
# KMSVM_SMP sets the guest's processors (default 2, the quickest on two host cores). Prints each check and
# the times; exits 1 when a check fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ $# -ge 2 ] && [ $# -le 3 ] || { sed -n '/^# Usage/,/^# KMSVM_SMP/p' "${BASH_SOURCE[0]}" >&2; exit 2; }
archive=$(realpath "$1")
out=$2
reference=${3:-}
here="$root/tests/platform"
smp=${KMSVM_SMP:-2}
status=0
ok() { echo "ok: $*"; }
fail() {
    echo "FAILED: $*"
    status=1
}

[ -f "$archive" ] || { echo "FAILED: no console archive $archive"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
share="$out/share"
ports="$share/roms/ports"
mkdir -p "$ports" "$share/kms" "$share/out"
tar -xzf "$archive" -C "$ports"
[ -f "$ports/Corvane Relay.sh" ] && [ -x "$ports/corvane-relay/bin/corvane-relay" ] ||
    { echo "FAILED: the archive does not unpack to \"Corvane Relay.sh\" beside corvane-relay/bin/corvane-relay"; exit 1; }
cp "$here"/kms/*.sh "$share/kms/"

started=$SECONDS
"$root/scripts/kms-vm" prepare --arch aarch64 >"$out/prepare.out" 2>&1 ||
    { cat "$out/prepare.out"; echo "FAILED: the aarch64 test machine could not be made"; exit 1; }
prepared=$((SECONDS - started))

# Measured on two host cores: the game presents its title about 3 s after its start and the whole run takes
# under 30 s, so the time-out only ends a machine that hangs.
started=$SECONDS
if "$root/scripts/kms-vm" run --arch aarch64 --display virtio:640x480 --smp "$smp" --timeout 420 --share "$share" \
    --log "$out/console.log" "$share/kms/console.sh" console roms/ports >"$out/console.out" 2>&1; then
    ran=$((SECONDS - started))
else
    ran=$((SECONDS - started))
    fail "the test machine's run failed after $ran s"
    tail -n 40 "$out/console.out"
fi

r="$share/out/console"
game_status=$(cat "$r/status" 2>/dev/null || true)
if [ "$game_status" = 143 ]; then
    ok "SIGTERM ended the game with status 143"
else
    fail "SIGTERM ended the game with status '$game_status', not 143"
fi

line=$(grep -m 1 '^panel: ' "$r/stderr" 2>/dev/null || true)
if [[ "$line" =~ ^panel:\ Virtual-1\ on\ /dev/dri/card[0-9]+,\ 640x480\ at\ [0-9.]+\ Hz,\ Normal\ without\ a\ panel\ orientation$ ]]; then
    ok "the start-up line: $line"
else
    fail "the start-up line: '$line'"
fi
if grep -E 'SSH keyboard|drmModeSetCrtc|failed with result' "$r/stderr" >/dev/null 2>&1; then
    fail "the game warned: $(grep -E 'SSH keyboard|drmModeSetCrtc|failed with result' "$r/stderr" | head -n 2)"
elif [ -f "$r/stderr" ]; then
    ok "no SSH keyboard or mode set warning"
fi
echo "its standard error:"
sed 's/^/    /' "$r/stderr" 2>/dev/null || true

# The title: CORVANE in paper (fff7dc) and RELAY in gold (ffdc58), thousands of pixels each on a 640x480
# panel, over a scene of many colours. A blank, one-coloured or text-console frame has none of that.
for grab in home screendump; do
    if [ -f "$r/$grab.ppm" ] && read -r size colours gold paper < <("$here/panel_compare.py" colours "$r/$grab.ppm" ffdc58 fff7dc); then
        what="$grab.ppm: $size, $colours colours, $gold gold and $paper paper pixels"
        if [ "$size" = 640x480 ] && [ "$colours" -ge 1000 ] && [ "$gold" -ge 2000 ] && [ "$paper" -ge 2000 ]; then
            ok "the title screen on the panel, $what"
        else
            fail "no title screen on the panel: $what"
        fi
    else
        fail "no grab $grab.ppm"
    fi
done
if [ -f "$r/home.ppm" ] && [ -f "$r/screendump.ppm" ]; then
    echo "the guest's grab and QEMU's screendump differ in $("$here/panel_compare.py" changed "$r/home.ppm" "$r/screendump.ppm" 2>&1)% of the pixels"
fi
if [ -n "$reference" ]; then
    changed=$("$here/panel_compare.py" changed "$r/home.ppm" "$reference" 2>&1 || true)
    if awk -v c="$changed" 'BEGIN { exit !(c ~ /^[0-9.]+$/ && c + 0 <= 5) }'; then
        ok "the grab matches $reference but for $changed% of the pixels"
    else
        fail "the grab against $reference: $changed"
    fi
fi

read -r _ first < <(grep '^first ' "$r/times" 2>/dev/null || echo "first ?")
read -r _ sigterm < <(grep '^sigterm ' "$r/times" 2>/dev/null || echo "sigterm ?")
read -r _ end < <(grep '^end ' "$r/times" 2>/dev/null || echo "end ?")
echo "times: prepare $prepared s, run $ran s (--smp $smp); in the guest the first present ${first:-?} s after the" \
    "launcher's start, the end ${end:-?} s (SIGTERM at ${sigterm:-?} s)"
exit $status
