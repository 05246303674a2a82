# Sourced by the guest scenarios of kms_check.sh (busybox sh on the test machine's kernel): the game in
# /share/game, results in /share/out/$scene.
game=/share/game/bin/corvane-relay
out=/share/out/$scene
mkdir -p "$out" /tmp/save
export HOME=/root QUENDLE_SAVE_DIR=/tmp/save

# start_game [VAR=VALUE...]: the game in the background, as a ports menu starts it (standard input from
# /dev/null), its presents counted in $out/count and its standard error in $out/stderr; $pid is the game.
start_game() {
    rm -f "$out/count"
    env "$@" LD_PRELOAD="$KMSVM_DRM_COUNT" DRM_COUNT_FILE="$out/count" "$game" </dev/null >"$out/stdout" 2>"$out/stderr" &
    pid=$!
}

# presents: the frames the game has handed to the display so far (page flips and mode sets).
presents() {
    [ -f "$out/count" ] || { echo 0; return; }
    set -- $(tr '=' ' ' <"$out/count")
    echo $(($2 + $4 + $6))
}

# wait_presents N SECONDS: until the game has presented N frames; fails when it ended or the time ran out.
wait_presents() {
    local tries=$(($2 * 5))
    while [ "$(presents)" -lt "$1" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "the game ended before presenting $1 frames"; return 1; }
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { echo "the game presented $(presents) frames in $2 s, not $1"; return 1; }
        sleep 0.2
    done
}

# wait_end SECONDS FILE: until the game ends, at most SECONDS; its status, or "still running", goes to FILE.
wait_end() {
    local tries=$(($1 * 5))
    while kill -0 "$pid" 2>/dev/null && [ $tries -gt 0 ]; do
        sleep 0.2
        tries=$((tries - 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "still running after $1 s" | tee "$2"
        kill -KILL "$pid"
        return 1
    fi
    wait "$pid"
    echo $? >"$2"
}

# stop_game SIGNAL: sends it and waits for the end, at most 30 s; the status goes to $out/status.
stop_game() {
    kill -"$1" "$pid" 2>/dev/null
    wait_end 30 "$out/status"
}
