# The console archive on the aarch64 test machine, started the way a firmware's ports menu starts a
# port: its launcher "Corvane Relay.sh" through its path in the ports folder, as root, HOME set and
# nothing else of the game's, standard input from /dev/null. Its presents are counted (drm-count.so, which
# the launcher's exec hands on to the game); once it has presented a few frames the panel is grabbed from
# inside (kms-grab) and from the host (QEMU's screendump), then SIGTERM ends it, as a firmware's hotkey
# does. Results in /share/out/$scene: info.txt, stderr, stdout, count, home.ppm, screendump.ppm, status,
# record.txt (the save folder afterwards) and times (seconds from the start: first present, the grab,
# the end after SIGTERM).
# Usage: console.sh SCENE PORTS (PORTS: the ports folder inside the shared folder)
scene=$1
. /share/kms/lib.sh
game="/share/$2/Corvane Relay.sh"
# The launcher chooses the record's folder itself, from HOME, as it does on a console.
unset QUENDLE_SAVE_DIR
uptime() { cut -d' ' -f1 /proc/uptime; }
since() { awk -v a="$started" -v b="$(uptime)" 'BEGIN { printf "%.1f", b - a }'; }

kms-info >"$out/info.txt" 2>&1
[ -x "$game" ] || { echo "no launcher at $game"; exit 1; }
started=$(uptime)
start_game
first=
# The first present, then a few more: the title screen is up and drawn again by then.
while [ "$(presents)" -lt 1 ] && kill -0 "$pid" 2>/dev/null && [ "$(since | cut -d. -f1)" -lt 240 ]; do
    sleep 0.2
done
[ "$(presents)" -ge 1 ] && first=$(since)
echo "first present after ${first:-none} s"
wait_presents 6 120 || { cat "$out/stderr"; exit 1; }
sleep 1
kms-grab "$out/home.ppm" >"$out/grab.txt" 2>&1
grabbed=$(since)
kms-screendump "out/$scene/screendump.ppm" || echo "no screendump"
before=$(since)
stop_game TERM
ended=$(since)
printf 'first %s\ngrab %s\nsigterm %s\nend %s\n' "$first" "$grabbed" "$before" "$ended" >"$out/times"
ls -la /root/.local/share/corvane-relay >"$out/record.txt" 2>&1
echo "status $(cat "$out/status"), $(cat "$out/count"), grab: $(cat "$out/grab.txt")"
echo "== its standard error"
cat "$out/stderr"
