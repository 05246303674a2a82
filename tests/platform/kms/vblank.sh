# vkms, with its simulated 60 Hz vblank: the game presents with page flips there, then a bare
# clear-and-present loop is timed unpaced and paced at 60 fps.
scene=vkms
. /share/kms/lib.sh
kms-info >"$out/info.txt" 2>&1
start_game
wait_presents 10 120 || { cat "$out/stderr"; exit 1; }
sleep 2
stop_game TERM
bare=/share/game/bin/corv-bare-loop
if [ -x "$bare" ]; then
    {
        echo "unpaced: $(LD_PRELOAD="$KMSVM_DRM_COUNT" DRM_COUNT_FILE="$out/bare-count" "$bare" 300 </dev/null 2>/dev/null) $(cat "$out/bare-count")"
        echo "paced at 60: $(LD_PRELOAD="$KMSVM_DRM_COUNT" DRM_COUNT_FILE="$out/bare-count" "$bare" 300 60 </dev/null 2>/dev/null) $(cat "$out/bare-count")"
    } >"$out/bare.txt"
fi
cat "$out/stderr" "$out/count" "$out/bare.txt"
