#!/usr/bin/env bash
# The desktop port package as a player gets it: unpacked into an empty folder ("Corvane Relay.sh" beside
# corvane-relay/), its launcher started from another folder under Xvfb with CORV_CAPTURE (relative to the caller, as a player would type it) plays
# a complete capture, loads every font, picture and sound without a word of complaint, and its title
# screen is not the one the same executable draws with no assets beside it.
#
# Usage: package_check.sh [ARCHIVE]  (default: dist/corvane-relay-x86_64-gl33.tar.gz of the checkout)
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
archive=${1:-$root/dist/corvane-relay-x86_64-gl33.tar.gz}
fail() { echo "FAIL: $*"; exit 1; }
. "$root/tests/main/capture_files.sh"
[ -f "$archive" ] || fail "no $archive: run scripts/package desktop first"

if [ -z "${DISPLAY:-}" ]; then
    . "$root/scripts/lib/xvfb.sh"
    start_xvfb 1280x720 || exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" CORV_AUDIO=1
unset QUENDLE_APP_DIR QUENDLE_SAVE_DIR XDG_DATA_HOME CORV_BENCH
mkdir -p "$HOME" "$work/card" "$work/caller"
# A silent sound device that opens, so the sound bank loads its files too.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
start=$(date +%s)

tar -C "$work/card" -xzf "$archive" || fail "cannot unpack $archive"
game="$work/card/corvane-relay"
launcher="$work/card/Corvane Relay.sh"
[ -x "$launcher" ] || fail "the package has no launcher \"Corvane Relay.sh\" at its top"
for f in README.txt bin/corvane-relay assets/title.png assets/vuv.png \
    assets/fonts/QuendleSans-Bold.ttf assets/fonts/Montserrat-BlackItalic.ttf assets/sound/home.mp3; do
    [ -e "$game/$f" ] || fail "the package has no $f"
done
[ "$(ls "$work/card" | tr '\n' '|')" = "Corvane Relay.sh|corvane-relay|" ] ||
    fail "the package unpacks to $(ls "$work/card" | tr '\n' ' ')instead of the launcher beside corvane-relay/"
grep -qE 'glibc [0-9]+\.[0-9]+ or newer' "$game/README.txt" || fail "README.txt names no glibc"
if readelf -dW "$game/bin/corvane-relay" | grep -qE 'NEEDED.*lib(stdc\+\+|gcc_s)\.'; then
    fail "the packaged game needs the system's C++ runtime"
fi

(cd "$work/caller" && CORV_CAPTURE=shots "$launcher" >"$work/stdout" 2>"$work/stderr") ||
    fail "the launcher's capture failed: $(tail -n 5 "$work/stderr")"
out="$work/caller/shots"
[ -d "$out" ] || fail "the capture did not go to the caller's folder"
missing=$(grep -h 'Failed to\|WARNING' "$work/stdout" "$work/stderr")
[ -z "$missing" ] || fail "the packaged game complained: $missing"
check_capture_files "$out"
summary=$(grep -E '^Full delivery in ' "$work/stdout") || fail "no summary line: $(tail -n 3 "$work/stdout")"

# The same executable with nothing beside it draws raylib's own font and no cover art.
mkdir -p "$work/bare/bin"
cp "$game/bin/corvane-relay" "$work/bare/bin/"
(cd "$work/caller" && CORV_CAPTURE="$work/bare/shots" "$work/bare/bin/corvane-relay" >"$work/bare.out" 2>&1) &
pid=$!
for _ in $(seq 1 300); do
    [ -s "$work/bare/shots/guide.png" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q 'Failed to' "$work/bare.out" || fail "the bare executable found assets after all"
cmp -s "$out/title.png" "$work/bare/shots/title.png" && fail "the package's title screen is the one drawn without assets"

echo "package: $(ls "$out" | wc -l) screenshots, every asset loaded, $(($(date +%s) - start))s"
echo "$summary"
