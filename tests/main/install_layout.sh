#!/usr/bin/env bash
# The installed game and the build tree's game, each started from a folder without assets, find their
# fonts, pictures and sounds: not one file fails to load, and their title screen is the very one the
# game draws when started in the checkout. A copy of the executable with no assets beside it draws
# another title (raylib's own font, no cover art), so the comparison can tell them apart. Without a
# display, only the checkout's game points at scripts/play; an installed one has none to offer.
set -u
game=$1 build=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save" CORV_AUDIO=1
unset QUENDLE_APP_DIR
mkdir -p "$HOME" "$work/elsewhere"
# A silent sound device that opens, so the sound bank loads its files too.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/opt" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
[ -x "$work/opt/bin/corvane-relay" ] || fail "no bin/corvane-relay in the install"
# The installed assets/ also carry the known consoles' table, which lives beside the input library's bindings.
diff -r -x ".*" -x input "$source/assets" "$work/opt/assets" >/dev/null || fail "the installed assets/ differ from the source's"
cmp -s "$source/input/spec/consoles.json" "$work/opt/assets/input/consoles.json" ||
    fail "the installed assets/input/consoles.json is not the input library's table"

# The first screens of a capture from folder $2 into $work/$1; the run stops once the third file is there.
title() { # name, working folder, executable
    local out="$work/$1" pid
    (cd "$2" && CORV_CAPTURE="$out" exec "$3" >"$work/$1.out" 2>"$work/$1.err") &
    pid=$!
    for _ in $(seq 1 300); do
        [ "$(ls "$out" 2>/dev/null | wc -l)" -ge 3 ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -s "$out/title.png" ] || fail "$1: no title.png: $(cat "$work/$1.err")"
}

title checkout "$source" "$game"
title installed "$work/elsewhere" "$work/opt/bin/corvane-relay"
title build-tree "$work/elsewhere" "$game"
mkdir -p "$work/bare/bin"
cp "$game" "$work/bare/bin/"
title bare "$work/elsewhere" "$work/bare/bin/corvane-relay"

grep -q 'Failed to' "$work/bare.out" "$work/bare.err" || fail "a game without assets reported nothing missing"
cmp -s "$work/checkout/title.png" "$work/bare/title.png" && fail "the title without assets looks like the real one"
for run in checkout installed build-tree; do
    missing=$(grep -h 'Failed to' "$work/$run.out" "$work/$run.err")
    [ -z "$missing" ] || fail "$run: $missing"
done
for run in installed build-tree; do
    cmp -s "$work/checkout/title.png" "$work/$run/title.png" || fail "$run: the title screen differs from the checkout's"
    cmp -s "$work/checkout/guide.png" "$work/$run/guide.png" || fail "$run: the guide screen differs from the checkout's"
done

no_display() { # name, working folder, executable
    (cd "$2" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$3" </dev/null >/dev/null 2>"$work/$1.nodisplay")
    [ $? -eq 134 ] || fail "$1 without a display: no abort: $(cat "$work/$1.nodisplay")"
    grep -q '^could not open the game window: no display is set' "$work/$1.nodisplay" ||
        fail "$1 without a display: $(cat "$work/$1.nodisplay")"
}
no_display checkout "$source" "$game"
grep -q 'scripts/play' "$work/checkout.nodisplay" || fail "the checkout's game does not point at scripts/play"
no_display installed "$work/elsewhere" "$work/opt/bin/corvane-relay"
grep -q 'scripts/play' "$work/installed.nodisplay" && fail "the installed game points at a scripts/play it has not"
grep '^could not open' "$work/installed.nodisplay"
echo "installed and build-tree games found every asset from $work/elsewhere"
