#!/usr/bin/env bash
# The port package's launcher, laid out in a ports folder as the archive unpacks it ("Corvane Relay.sh"
# beside corvane-relay/), with a stand-in for the game that reports what it was given: what the platform
# set is kept, the rest gets its default, folders given relative to the caller are made absolute, standard
# input is /dev/null, core dumps are off unless asked for, the game's exit status comes back to the caller,
# and a start through symbolic links from any folder finds the game. Each case runs under every shell at
# hand of /bin/sh and busybox's, with only that shell's tools where it has its own.
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($shell): $*"; exit 1; }

ports="$work/card/ports"
game="$ports/corvane-relay"
script="$ports/Corvane Relay.sh"
mkdir -p "$game/bin" "$work/caller" "$work/menu/links"
cp "$launcher" "$script"
chmod +x "$script"
cat >"$game/bin/corvane-relay" <<'EOF'
#!/bin/sh
for v in QUENDLE_APP_DIR QUENDLE_SAVE_DIR QUENDLE_LANG CORV_CAPTURE XDG_DATA_HOME HOME; do
    eval "printf '%s=%s\n' $v \"\${$v-(unset)}\""
done
echo "core=$(ulimit -c)"
[ "$(readlink /proc/self/fd/0)" = /dev/null ] && echo stdin=null || echo stdin=other
exit "${STUB_STATUS:-0}"
EOF
chmod +x "$game/bin/corvane-relay"
# A menu's links: one absolute, one relative, and a relative link to that link from another folder.
ln -s "$script" "$work/menu/absolute.sh"
ln -s "../card/ports/Corvane Relay.sh" "$work/menu/relative.sh"
ln -s ../relative.sh "$work/menu/links/chained.sh"

shells=(/bin/sh)
# busybox alone: its sh finds only its own applets (readlink, dirname) on the way.
if command -v busybox >/dev/null; then
    mkdir -p "$work/busybox"
    for applet in sh readlink dirname printf cat; do ln -s "$(command -v busybox)" "$work/busybox/$applet"; done
    shells+=("$work/busybox/sh")
fi

# Runs the launcher (or a link to it) from the caller's folder with exactly the given environment and a
# pipe on standard input; the stand-in's report is checked for the wanted line.
check() { # description, expected line, environment...
    local what=$1 want=$2
    shift 2
    local got
    got=$(echo typed | (cd "$work/caller" && env -i PATH="$path" "$@" "$shell" "${start:-$script}"))
    echo "$got" | grep -qxF "$want" || fail "$what: wanted $want, got: $(echo $got)"
}

for shell in "${shells[@]}"; do
    path=$PATH
    case $shell in "$work/busybox/"*) path="$work/busybox:$game/bin" ;; esac
    start=
    check "game's folder" "QUENDLE_APP_DIR=$game"
    check "platform's folder kept" "QUENDLE_APP_DIR=/opt/x" QUENDLE_APP_DIR=/opt/x
    check "XDG data folder" "QUENDLE_SAVE_DIR=/d/corvane-relay" XDG_DATA_HOME=/d HOME=/h
    check "home data folder" "QUENDLE_SAVE_DIR=/h/.local/share/corvane-relay" HOME=/h
    check "empty XDG data folder" "QUENDLE_SAVE_DIR=/h/.local/share/corvane-relay" XDG_DATA_HOME= HOME=/h
    check "platform's save folder kept" "QUENDLE_SAVE_DIR=/s" QUENDLE_SAVE_DIR=/s HOME=/h
    check "no home: beside the game's folder" "QUENDLE_SAVE_DIR=$ports/corvane-relay-record"
    check "empty home: beside the game's folder" "QUENDLE_SAVE_DIR=$ports/corvane-relay-record" HOME=
    check "relative save folder" "QUENDLE_SAVE_DIR=$work/caller/saves" QUENDLE_SAVE_DIR=saves HOME=/h
    check "relative XDG data folder" "QUENDLE_SAVE_DIR=$work/caller/d/corvane-relay" XDG_DATA_HOME=d
    check "relative XDG data folder passed on" "XDG_DATA_HOME=$work/caller/d" XDG_DATA_HOME=d
    check "relative home" "QUENDLE_SAVE_DIR=$work/caller/h/.local/share/corvane-relay" HOME=h
    check "relative home passed on" "HOME=$work/caller/h" HOME=h
    check "LC_ALL first" "QUENDLE_LANG=zh_CN.UTF-8" LC_ALL=zh_CN.UTF-8 LC_MESSAGES=en_GB.UTF-8 LANG=en_US.UTF-8
    check "then LC_MESSAGES" "QUENDLE_LANG=zh_TW.UTF-8" LC_MESSAGES=zh_TW.UTF-8 LANG=en_US.UTF-8
    check "then LANG" "QUENDLE_LANG=zh_CN.UTF-8" LANG=zh_CN.UTF-8
    check "platform's language kept" "QUENDLE_LANG=en" QUENDLE_LANG=en LANG=zh_CN.UTF-8
    check "relative capture folder" "CORV_CAPTURE=$work/caller/shots" CORV_CAPTURE=shots
    check "absolute capture folder" "CORV_CAPTURE=/tmp/shots" CORV_CAPTURE=/tmp/shots
    check "no capture" "CORV_CAPTURE=(unset)"
    check "standard input" "stdin=null"
    if [ "$(ulimit -Hc)" != 0 ]; then
        ulimit -Sc unlimited
        check "core dumps off" "core=0"
        check "core dumps asked for" "core=unlimited" CORV_CORE_DUMPS=1
        ulimit -Sc 0
    fi
    for start in "$work/menu/absolute.sh" "$work/menu/relative.sh" "$work/menu/links/chained.sh"; do
        check "started through ${start#"$work/"}" "QUENDLE_APP_DIR=$game"
        check "record beside the game through ${start#"$work/"}" "QUENDLE_SAVE_DIR=$ports/corvane-relay-record"
    done
    start=

    (cd "$work/caller" && STUB_STATUS=3 PATH=$path "$shell" "$script" >/dev/null)
    status=$?
    [ $status -eq 3 ] || fail "exit status $status instead of the game's 3"
    (cd "$work/menu/links" && PATH=$path "$shell" chained.sh >/dev/null) || fail "started as chained.sh from its own folder, it failed"
done
"$work/menu/links/chained.sh" >/dev/null || fail "started directly through a chain of links, it failed"
echo "launcher: defaults, kept settings, absolute folders, links, /dev/null input, core dumps and exit status as they should be (${#shells[@]} shells)"
