#!/bin/sh
# The KMS machine's own tools checked against each other on a real kernel, before anything relies on
# them: scripts/kms-vm run --no-fbdev --timeout 120 [--display virtio:640x480|vkms] tests/kms/tools.sh
#
#   kms-info    says "off" on a display nobody has set (no fbdev console), a mode and a framebuffer once
#               someone has
#   kms-hold    takes the display: its colour is what kms-grab reads at a known pixel (so the grab's
#               channel order is right), and another presenter is refused with "Permission denied"
#   kms-egl     presents one frame through GBM and EGL on llvmpipe; drm-count.so counts its one modeset
#               (a guest without kms-egl, the aarch64 one, skips these, and a second kms-hold is the
#               refused presenter)
#   uinput-console  makes the three nodes with the names and capabilities of a handheld's split
#               controls, and its commands reach their event devices as key and axis events
# Prints one line per check and fails when any fails.
set -u
failures=0
check() { # description, then a command that must succeed
    what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
connector() { kms-info | grep '^connector '; }

# The colour of pixel (X, Y) of a PPM written by kms-grab, as six hex digits.
pixel() { # file, x, y
    size=$(head -c 32 "$1" | sed -n 2p)
    header=$(printf 'P6\n%s\n255\n' "$size" | wc -c)
    width=${size% *}
    dd if="$1" bs=1 skip=$((header + ($3 * width + $2) * 3)) count=3 2>/dev/null | od -An -tx1 | tr -d ' \n'
}

check "kms-info: no current mode before anyone sets one" sh -c 'kms-info | grep -q "^connector .* connected current off"'
check "kms-grab fails on a display with no mode" sh -c '! kms-grab /tmp/none.ppm 2>/dev/null'

kms-hold 0 ff8000 >/tmp/hold.out &
hold=$!
for _ in $(seq 100); do grep -q holding /tmp/hold.out && break; sleep 0.05; done
check "kms-hold holds: $(cat /tmp/hold.out)" grep -q '^kms-hold: holding ' /tmp/hold.out
check "kms-info: a mode and a framebuffer while held" sh -c 'kms-info | grep -Eq "^connector .* current [0-9]+x[0-9]+@[0-9.]+ fb [1-9]"'
grab=$(kms-grab /tmp/held.ppm)
check "kms-grab reads the held colour: $grab, pixel $(pixel /tmp/held.ppm 10 20)" \
    sh -c "[ '$(pixel /tmp/held.ppm 10 20)' = ff8000 ] && echo '$grab' | grep -q ', 1 colours\$'"
if command -v kms-egl >/dev/null 2>&1; then
    check "another presenter is refused while held" sh -c 'kms-egl 2>&1 | grep -q "Permission denied"'
else
    check "another presenter is refused while held" sh -c 'kms-hold 1 2>&1 | grep -q "another program holds it"'
fi
kill $hold
wait $hold
check "kms-info: the held mode goes when kms-hold ends" sh -c 'kms-info | grep -Eq "^connector .* current (off|[0-9x@.]+ fb 0)"'

if command -v kms-egl >/dev/null 2>&1; then
    LD_PRELOAD=$KMSVM_DRM_COUNT DRM_COUNT_FILE=/tmp/count kms-egl 3 >/tmp/egl.out 2>/tmp/egl.err &
    egl=$!
    for _ in $(seq 200); do grep -q presented /tmp/egl.out && break; sleep 0.05; done
    check "kms-egl presents on llvmpipe: $(grep -h 'GL ' /tmp/egl.out)" grep -q 'GL llvmpipe' /tmp/egl.out
    check "kms-grab reads kms-egl's frame: pixel $(kms-grab /tmp/egl.ppm >/dev/null && pixel /tmp/egl.ppm 0 0)" \
        sh -c "case '$(pixel /tmp/egl.ppm 0 0)' in 00bfbf | 00c0c0) ;; *) exit 1 ;; esac"
    wait $egl
    check "drm-count.so counts one modeset: $(cat /tmp/count)" grep -qx 'setcrtc=1 pageflip=0 atomic=0' /tmp/count
else
    echo "skipped: kms-egl's frame and drm-count.so's count (this guest has no kms-egl)"
fi

# An input_event is 24 bytes: the time, then type, code and value, read here as 16-bit words.
mkfifo /tmp/commands
uinput-console --ready /tmp/ready /tmp/commands >/tmp/uinput.out 2>/tmp/uinput.err &
uinput=$!
exec 7>/tmp/commands
for _ in $(seq 100); do [ -e /tmp/ready ] && break; sleep 0.05; done
buttons=$(sed -n 's/^uinput-console: gpio-keys-control //p' /tmp/uinput.out)
stick=$(sed -n 's/^uinput-console: adc-joystick //p' /tmp/uinput.out)
cat /proc/bus/input/devices >/tmp/devices
# Without the command pipe's write end, or uinput-console would never see its commands end.
cat "$buttons" >/tmp/buttons.raw 7>&- 2>/dev/null &
cat_buttons=$!
cat "$stick" >/tmp/stick.raw 7>&- 2>/dev/null &
cat_stick=$!
sleep 0.3
printf 'tap BTN_SOUTH\naxis ABS_RY 1000\npress 0x220\nbogus line\n' >&7
exec 7>&-
wait $uinput
uinput_status=$?
kill $cat_buttons $cat_stick 2>/dev/null
od -An -tx2 -w24 -v /tmp/buttons.raw >/tmp/buttons.ev
od -An -tx2 -w24 -v /tmp/stick.raw >/tmp/stick.ev
check "uinput-console made its three nodes: $(grep -c '^uinput-console: ' /tmp/uinput.out)" \
    [ "$(grep -c '^uinput-console: .* /dev/input/event[0-9]*$' /tmp/uinput.out)" = 3 ]
check "tap BTN_SOUTH: a press and a release" \
    sh -c 'grep -q " 0001 0130 0001 0000$" /tmp/buttons.ev && grep -q " 0001 0130 0000 0000$" /tmp/buttons.ev'
check "press 0x220 (BTN_DPAD_UP by number)" grep -q ' 0001 0220 0001 0000$' /tmp/buttons.ev
check "axis ABS_RY 1000 on the stick node" grep -q ' 0003 0004 03e8 0000$' /tmp/stick.ev
check "a bad command is named and makes status 2 ($uinput_status)" \
    sh -c "[ $uinput_status = 2 ] && grep -q \"line 4: cannot play 'bogus line'\" /tmp/uinput.err"
check "the nodes are gone when the commands end" sh -c '! grep -q "gpio-keys-control" /proc/bus/input/devices'
# The node's capabilities as the kernel reports them: the stick node has axes 0, 1, 3, 4 and no keys.
check "adc-joystick: ABS_X ABS_Y ABS_RX ABS_RY and no key codes" \
    sh -c 'sed -n "/N: Name=\"adc-joystick\"/,/^\$/p" /tmp/devices | grep -q "^B: ABS=1b\$" &&
        ! sed -n "/N: Name=\"adc-joystick\"/,/^\$/p" /tmp/devices | grep -q "^B: KEY="'
check "gpio-keys-vol: KEY_VOLUMEDOWN and KEY_VOLUMEUP only" \
    sh -c 'sed -n "/N: Name=\"gpio-keys-vol\"/,/^\$/p" /tmp/devices | grep -q "^B: KEY=c000000000000 0\$"'

echo "tools: $failures failed"
[ $failures -eq 0 ]
