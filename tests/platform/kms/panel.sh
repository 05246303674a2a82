# One panel: the game's start-up line, a grab of its Home screen as the panel scans it out, and SIGTERM.
scene=$1
. /share/kms/lib.sh
kms-info >"$out/info.txt" 2>&1
start_game
wait_presents 6 120 || { cat "$out/stderr"; exit 1; }
sleep 1
kms-grab "$out/home.ppm" >"$out/grab.txt" 2>&1
stop_game TERM
cat "$out/stderr" "$out/count" "$out/grab.txt"
