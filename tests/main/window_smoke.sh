#!/usr/bin/env bash
# The game starts in a window, runs for a few seconds without a word on standard error, and Escape does
# not close it.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save"
mkdir -p "$HOME"
# With no sound card (as on this machine) the game runs silent: no word from ALSA either.
printf 'pcm.!default { type hw card 7 }\nctl.!default { type hw card 7 }\n' >"$HOME/.asoundrc"
"$game" 2>"$work/stderr" &
pid=$!
sleep 4
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended by itself"; cat "$work/stderr"; exit 1
fi
window=$(xdotool search --name "Corvane Relay" | head -n 1)
[ -n "$window" ] || { echo "no window named Corvane Relay"; kill "$pid"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
xdotool key Escape
sleep 1.5
if ! kill -0 "$pid" 2>/dev/null; then
    echo "Escape closed the game"; exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null
# raylib's own warning that there is no sound card is expected; ALSA must say nothing.
if grep -qv '^WARNING: AUDIO: ' "$work/stderr"; then
    echo "the game wrote to standard error:"; cat "$work/stderr"; exit 1
fi
echo "ran 5.5 s, silent, Escape ignored"
