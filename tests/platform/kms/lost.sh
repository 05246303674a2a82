# The display goes away in play (the graphics device is removed, as an unplugged display or a stopped driver
# takes it): the game ends through its teardown with the message and status 1, never a blank screen for ever.
scene=lost
. /share/kms/lib.sh
start_game
wait_presents 6 120 || { cat "$out/stderr"; exit 1; }
device=$(readlink -f /sys/class/drm/card0/device)
echo 1 >"$device/remove"
wait_end 30 "$out/status"
cat "$out/stderr" "$out/status"
