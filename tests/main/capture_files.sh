# Sourced by the capture checks: every screenshot a complete capture writes into the folder $1, each
# missing one a failure through the caller's fail().
check_capture_files() { # folder
    local f scene k
    for f in title guide pause vuv retry end offer-0 offer-1; do
        [ -s "$1/$f.png" ] || fail "$f.png is missing"
    done
    for scene in quay sunset reef; do
        for k in 30 81 86 96 111 138 166 204; do
            [ -s "$1/$scene-$k.png" ] || fail "$scene-$k.png is missing"
        done
    done
    ls "$1" | grep -qE '^run-[0-2]-[0-9]{4,}\.png$' || fail "no run screenshots"
}
