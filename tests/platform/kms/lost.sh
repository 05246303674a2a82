# The display goes away in play (the graphics device is removed, as an unplugged display or a stopped driver
# takes it): the game ends through its teardown with the message and status 1, never a blank screen for ever.
scene=lost
. /share/kms/lib.sh
start_game
wait_presents 6 120 || { cat "$out/stderr"; exit 1; }
device=$(readlink -f /sys/class/drm/card0/device)
echo 1 >"$device/remove"
tries=150
while kill -0 "$pid" 2>/dev/null && [ $tries -gt 0 ]; do sleep 0.2; tries=$((tries - 1)); done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running 30 s after the display went away" >"$out/status"
    kill -KILL "$pid"
else
    wait "$pid"
    echo $? >"$out/status"
fi
cat "$out/stderr" "$out/status"
