#!/usr/bin/env bash
# The capture mode under Xvfb: every file it must write, its route lines, and a summary that agrees
# with the headless corv-sim playing the same delivery. A folder that cannot be made stops it.
set -u
game=$1 sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save"
mkdir -p "$HOME"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "${BASH_SOURCE[0]}")/capture_files.sh"

touch "$work/file"
CORV_CAPTURE="$work/file/shots" "$game" >"$work/bad.out" 2>"$work/bad.err" && fail "a capture folder under a file did not stop the program"
grep -q "could not create the capture folder $work/file/shots" "$work/bad.err" || fail "no message for the capture folder: $(cat "$work/bad.err")"

out="$work/shots"
CORV_CAPTURE="$out" CORV_BENCH=5 "$game" >"$work/stdout" 2>"$work/stderr" || fail "capture failed: $(tail -n 5 "$work/stderr")"
[ -s "$work/stderr" ] && fail "the capture wrote to standard error: $(head -n 5 "$work/stderr")"

check_capture_files "$out"
[ "$(ls "$out" | grep -c '^end')" -eq 1 ] || fail "not exactly one end screenshot"
[ "$(ls "$out" | grep -c '^offer-')" -eq 2 ] || fail "not exactly one offer screenshot per Perk screen"

lines=$(grep -cE '^(quay|sunset|reef)-(30|81|86|96|111|138|166|204) tris=[0-9]+ draws=[0-9]+$' "$work/stdout")
[ "$lines" -eq 24 ] || fail "$lines route lines instead of 24"
summary=$(grep -E '^Full delivery in ' "$work/stdout")
echo "$summary" | grep -qE '^Full delivery in [0-9]+\.[0-9]s, boss [0-9]+\.[0-9]s, [0-9]+ letters, -?[0-9]+ pts, -?[0-9]+ HP\. Render peak [0-9]+ tris, [0-9]+ 3D draws, [0-9]+ orbs\. p95 [0-9]+\.[0-9]{2}ms over [0-9]+ frames without exports$' ||
    fail "summary line malformed: $summary"
# raylib's own warnings (a missing asset, no sound device) may come between the lines
[ "$(grep -vc '^WARNING: ' "$work/stdout")" -eq 25 ] || fail "unexpected lines on standard output: $(cat "$work/stdout")"
grep -q '^Route ' "$work/stdout" && fail "the benchmark ran beside the capture"

expected=$("$sim" | head -n 1)
case "$summary" in
"$expected"*) ;;
*) fail "capture summary '$summary' disagrees with corv-sim '$expected'" ;;
esac
echo "$summary"
