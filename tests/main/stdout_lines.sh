#!/usr/bin/env bash
# A capture with a picture missing from assets/ still writes nothing but the route lines and the summary on
# standard output; raylib's warning about the missing file goes to standard error.
set -u
game=$1 assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save"
mkdir -p "$HOME" "$work/app/assets"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
fail() { echo "FAIL: $*"; exit 1; }

for f in "$assets"/*; do
    [ "${f##*/}" = title.png ] || ln -s "$f" "$work/app/assets/${f##*/}"
done
QUENDLE_APP_DIR="$work/app" CORV_CAPTURE="$work/shots" "$game" >"$work/stdout" 2>"$work/stderr" ||
    fail "capture failed: $(tail -n 5 "$work/stderr")"
grep -q 'title.png' "$work/stderr" || fail "no warning about the missing title.png on standard error: $(head -n 5 "$work/stderr")"
others=$(grep -vE '^((quay|sunset|reef)-[0-9]+ tris=[0-9]+ draws=[0-9]+|Full delivery in .*)$' "$work/stdout")
[ -z "$others" ] || fail "other lines on standard output: $(echo "$others" | head -n 5)"
grep -q '^Full delivery in ' "$work/stdout" || fail "no summary line"
echo "$(wc -l <"$work/stdout") lines on standard output; standard error: $(grep -m 1 title.png "$work/stderr")"
