#!/bin/sh
# corv-sim refuses what is not a pair of perk rows at once, with a usage line and status 2, instead of
# aborting or letting the autopilot stall on the Perk screen; the four valid choices still play.
set -u
sim=$1
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for arg in -1 abc 18446744073709551616 2 0x2 0x200000000 0x1ffffffff " -1" -0 "" "1 " 1x; do
    err=$(timeout 20 "$sim" "$arg" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" -eq 2 ] || fail "'$arg' ended with status $rc, not 2"
    case $err in usage:*) ;; *) fail "'$arg' printed '$err', not a usage line" ;; esac
done
timeout 20 "$sim" 0 1 >/dev/null 2>&1
rc=$?
[ "$rc" -eq 2 ] || fail "two arguments ended with status $rc, not 2"

# The same delivery however the choice is written, and each valid choice plays to the end.
for pair in "0 +0" "1 01" "0x100000000 4294967296" "0x100000001 0X100000001"; do
    set -- $pair
    a=$(timeout 60 "$sim" "$1" | head -n 1) || fail "'$1' did not play"
    b=$(timeout 60 "$sim" "$2" | head -n 1) || fail "'$2' did not play"
    case $a in "Full delivery in "*) ;; *) fail "'$1' printed '$a'" ;; esac
    [ "$a" = "$b" ] || fail "'$1' and '$2' disagree: '$a' / '$b'"
done
[ "$(timeout 60 "$sim" | head -n 1)" = "$(timeout 60 "$sim" 0 | head -n 1)" ] || fail "no argument is not choice 0"
exit $failed
