#!/usr/bin/env bash
# corv-scene-shots run from a folder without the game's assets: raylib's warnings about the missing
# pictures go to standard error, and standard output holds only the tool's list of shots.
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && exec "$tool" "$work") >"$work/stdout" 2>"$work/stderr" || fail "the tool failed: $(tail -n 5 "$work/stderr")"
grep -q '^WARNING: .*assets/' "$work/stderr" || fail "no warning about the missing assets on standard error"
others=$(grep -vE '^/.*/route[0-2]-(play|behind|display)\.png: [0-9]+ triangles in [0-9]+ draws$' "$work/stdout")
[ -z "$others" ] || fail "other lines on standard output: $(echo "$others" | head -n 5)"
[ "$(wc -l <"$work/stdout")" -eq 9 ] || fail "not nine shots: $(cat "$work/stdout")"
echo "9 shot lines on standard output; standard error: $(grep -m 1 WARNING "$work/stderr")"
