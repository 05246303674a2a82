#!/usr/bin/env bash
# The OpenGL ES 3.0 build draws what the OpenGL 3.3 build draws. Both run under Xvfb on Mesa's software
# renderer (OpenGL 3.3 through GLX, OpenGL ES 3.0 through EGL):
#
#   the 3D scene: every route's scene alone (corv-scene-shots) must be the same, pixel for pixel;
#   the capture: the same screenshots with the same summary, and in each screenshot at most
#                ES_BEYOND_PERMILLE per mille of the pixels may differ by more than ES_TOLERANCE in a
#                channel (defaults 4 and 1: a shifted glyph edge or panel corner, never a missing
#                or misplaced element).
#
# Usage: es_compare.sh GL33_GAME GLES3_GAME OUT; each game's build folder must hold (or be able to build)
# the tools: corv-scene-shots in both, corv-pixel-diff in the OpenGL 3.3 one. OUT receives both sets of
# screenshots and, for every screenshot beyond the tolerance, a picture of where.
set -u
gl=$1 es=$2 out=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tolerance=${ES_TOLERANCE:-4} permille=${ES_BEYOND_PERMILLE:-1}
fail() { echo "FAIL: $*"; exit 1; }

# A tool of the build that made the given game, built when it is not there yet.
tool() { # game, target, path below the build folder
    local build
    build=$(cd "$(dirname "$1")/.." && pwd)
    if [ ! -x "$build/$3" ]; then
        cmake --build "$build" --target "$2" >/dev/null 2>&1 ||
            { echo "FAIL: $build cannot build $2 (a build with the window tests is needed)" >&2; exit 1; }
    fi
    echo "$build/$3"
}
frames_gl=$(tool "$gl" corv-scene-shots tools/corv-scene-shots/corv-scene-shots) || exit 1
frames_es=$(tool "$es" corv-scene-shots tools/corv-scene-shots/corv-scene-shots) || exit 1
diff_tool=$(tool "$gl" corv-pixel-diff tests/platform/corv-pixel-diff) || exit 1

if [ -z "${DISPLAY:-}" ]; then
    . "$here/../../scripts/lib/xvfb.sh"
    start_xvfb 1280x720 || exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" QUENDLE_SAVE_DIR="$work/save"
unset CORV_AUDIO CORV_BENCH QUENDLE_APP_DIR QUENDLE_LANG
mkdir -p "$HOME"
rm -rf "$out/gl33" "$out/gles3" "$out/beyond"
mkdir -p "$out/gl33/scene" "$out/gles3/scene" "$out/beyond" || fail "cannot make $out"
out=$(cd "$out" && pwd)

start=$(date +%s)
for flavour in gl33 gles3; do
    [ $flavour = gl33 ] && frames=$frames_gl || frames=$frames_es
    "$frames" "$out/$flavour/scene" >"$work/$flavour-scene.log" 2>&1 ||
        fail "$flavour scene frames: $(tail -n 5 "$work/$flavour-scene.log")"
done
# The two captures run side by side: the software renderer waits on the CPU, not on the display.
CORV_CAPTURE="$out/gl33/capture" "$gl" >"$work/gl33.out" 2>"$work/gl33.err" &
gl_pid=$!
CORV_CAPTURE="$out/gles3/capture" "$es" >"$work/gles3.out" 2>"$work/gles3.err" &
es_pid=$!
wait $gl_pid || fail "the OpenGL 3.3 capture failed: $(tail -n 5 "$work/gl33.err")"
wait $es_pid || fail "the OpenGL ES capture failed: $(tail -n 5 "$work/gles3.err")"
seconds=$(($(date +%s) - start))

# Everything but the frame times must agree.
summary() { grep -E '^(Full delivery|quay|sunset|reef)' "$1" | sed 's/ p95 .*//'; }
[ -n "$(summary "$work/gl33.out")" ] || fail "the OpenGL 3.3 capture printed no summary"
[ "$(summary "$work/gl33.out")" = "$(summary "$work/gles3.out")" ] ||
    fail "the summaries differ: $(diff <(summary "$work/gl33.out") <(summary "$work/gles3.out") | head -n 6)"
[ "$(ls "$out/gl33/capture")" = "$(ls "$out/gles3/capture")" ] || fail "the captures wrote different files"

# Compares the screenshots of one folder; leaves one line per screenshot in $work/<folder>.figures
# ("name differing beyond max") and the totals in the variables below.
compare() { # folder below gl33/ and gles3/, tolerance
    local f name figures pixels_ differ beyond max
    count=0 differing=0 over=0 worst=0 worst_name=- largest=0 pixels=0
    for f in "$out/gl33/$1"/*.png; do
        name=$(basename "$f")
        figures=$("$diff_tool" "$f" "$out/gles3/$1/$name" "$2" "$out/beyond/$1-$name" 2>&1) ||
            fail "$1/$name: cannot compare: $figures"
        read -r pixels_ differ beyond max <<<"$(echo "$figures" | sed 's/[a-z]*=//g')"
        pixels=$pixels_ count=$((count + 1))
        [ "$differ" -gt 0 ] && differing=$((differing + 1))
        [ "$beyond" -gt 0 ] && over=$((over + 1))
        [ "$beyond" -gt "$worst" ] && worst=$beyond worst_name=$name
        [ "$max" -gt "$largest" ] && largest=$max
        echo "$name $differ $beyond $max" >>"$work/$1.figures"
    done
    [ "$count" -gt 0 ] || fail "no screenshots in $out/gl33/$1"
}

compare scene 0
echo "3D scene: $count frames, $differing differ (largest channel difference $largest)"
scene_differing=$differing
compare capture "$tolerance"
echo "capture: $count screenshots, $differing differ at all, $over beyond $tolerance;" \
    "worst ${worst_name} with $worst of $pixels pixels beyond; largest channel difference $largest; ${seconds}s"

[ "$scene_differing" -eq 0 ] ||
    fail "the 3D scene differs between OpenGL 3.3 and ES 3.0: $(sort -k2 -n "$work/scene.figures" | tail -n 3 | tr '\n' ' ')"
[ $((worst * 1000)) -le $((pixels * permille)) ] ||
    fail "$worst_name: $worst pixels beyond $tolerance, more than $permille per mille (see $out/beyond/)"
echo "OpenGL ES 3.0 matches OpenGL 3.3"
