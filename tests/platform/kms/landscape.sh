# A landscape head whose mode is not the smallest: the mode is kept and frames are page flips; a console's
# split controls (buttons node, axes-only stick node) play it; SIGTERM in play ends it like a Quit; a terminal
# on its standard input is given back; a display held by another program stops the start.
scene=landscape
. /share/kms/lib.sh
kms-info >"$out/info-before.txt" 2>&1

# the console's controls, driven through a FIFO line by line
mkfifo /tmp/pad
uinput-console --ready /tmp/pad-ready </tmp/pad >"$out/pad.txt" 2>&1 &
exec 3>/tmp/pad
while [ ! -f /tmp/pad-ready ]; do sleep 0.1; done
pad() { echo "$*" >&3; }

start_game
wait_presents 6 120 || { cat "$out/stderr"; exit 1; }
sleep 1
kms-info >"$out/info-during.txt" 2>&1
kms-grab "$out/home.ppm" >/dev/null 2>&1

# SELECT on Home switches the language, which the record keeps at once
pad tap BTN_SELECT
tries=100
while [ ! -s /tmp/save/record.sav ] && [ $tries -gt 0 ]; do sleep 0.2; tries=$((tries - 1)); done
cp /tmp/save/record.sav "$out/record-select.sav" 2>/dev/null

# START on Home starts a shift; then standing still, then the left stick pushed up walks forward
pad tap BTN_START
sleep 4
kms-grab "$out/play-0.ppm" >/dev/null 2>&1
sleep 3
kms-grab "$out/play-still.ppm" >/dev/null 2>&1
pad axis ABS_Y 15
sleep 3
kms-grab "$out/play-walked.ppm" >/dev/null 2>&1
pad axis ABS_Y 519
stop_game TERM
cp "$out/count" "$out/count-play"
cp "$out/stderr" "$out/stderr-play"
cp /tmp/save/record.sav "$out/record-final.sav" 2>/dev/null
ls -a /tmp/save >"$out/save-folder.txt"
exec 3>&-

# a terminal on standard input: raylib puts it into raw mode, and the teardown must give it back
if [ -c /dev/tty1 ]; then
    stty -g </dev/tty1 >"$out/tty-before.txt"
    rm -f "$out/count"
    LD_PRELOAD="$KMSVM_DRM_COUNT" DRM_COUNT_FILE="$out/count" "$game" </dev/tty1 >/dev/null 2>"$out/stderr-tty" &
    pid=$!
    if wait_presents 4 120; then
        stty -g </dev/tty1 >"$out/tty-during.txt"
        stop_game TERM
        cp "$out/status" "$out/status-tty"
    fi
    stty -g </dev/tty1 >"$out/tty-after.txt"
fi

# another program holds the display
kms-hold 120 >"$out/hold.txt" 2>&1 &
hold=$!
tries=100
while ! grep -q . "$out/hold.txt" 2>/dev/null && [ $tries -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
mv "$out/status" "$out/status-play"
start_game
wait_end 60 "$out/status-held"
cp "$out/stderr" "$out/stderr-held"
kill "$hold" 2>/dev/null
cat "$out"/*.txt "$out"/status-* 2>/dev/null
