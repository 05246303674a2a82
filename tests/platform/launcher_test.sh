#!/usr/bin/env bash
# The port package's launcher, with a stand-in for the game that reports what it was given: what the
# platform set is kept, the rest gets its default, standard input is /dev/null and the game's exit
# status comes back to the caller.
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

app="$work/card/ports/corvane relay"
mkdir -p "$app/bin" "$work/caller"
cp "$launcher" "$app/corvane-relay.sh"
cat >"$app/bin/corvane-relay" <<'EOF'
#!/bin/sh
for v in QUENDLE_APP_DIR QUENDLE_SAVE_DIR QUENDLE_LANG CORV_CAPTURE; do
    eval "printf '%s=%s\n' $v \"\${$v-(unset)}\""
done
[ "$(readlink /proc/self/fd/0)" = /dev/null ] && echo stdin=null || echo stdin=other
exit "${STUB_STATUS:-0}"
EOF
chmod +x "$app/bin/corvane-relay"

# Runs the launcher from the caller's folder with exactly the given environment and a pipe on standard
# input; the stand-in's report is checked for the wanted line.
check() { # description, expected line, environment...
    local what=$1 want=$2
    shift 2
    local got
    got=$(echo typed | (cd "$work/caller" && env -i PATH="$PATH" "$@" "$app/corvane-relay.sh"))
    echo "$got" | grep -qxF "$want" || fail "$what: wanted $want, got: $(echo $got)"
}

check "own folder" "QUENDLE_APP_DIR=$app"
check "platform's folder kept" "QUENDLE_APP_DIR=/opt/x" QUENDLE_APP_DIR=/opt/x
check "XDG data folder" "QUENDLE_SAVE_DIR=/d/corvane-relay" XDG_DATA_HOME=/d HOME=/h
check "home data folder" "QUENDLE_SAVE_DIR=/h/.local/share/corvane-relay" HOME=/h
check "empty XDG data folder" "QUENDLE_SAVE_DIR=/h/.local/share/corvane-relay" XDG_DATA_HOME= HOME=/h
check "platform's save folder kept" "QUENDLE_SAVE_DIR=/s" QUENDLE_SAVE_DIR=/s HOME=/h
check "no home, no save folder" "QUENDLE_SAVE_DIR=(unset)"
check "LC_ALL first" "QUENDLE_LANG=zh_CN.UTF-8" LC_ALL=zh_CN.UTF-8 LC_MESSAGES=en_GB.UTF-8 LANG=en_US.UTF-8
check "then LC_MESSAGES" "QUENDLE_LANG=zh_TW.UTF-8" LC_MESSAGES=zh_TW.UTF-8 LANG=en_US.UTF-8
check "then LANG" "QUENDLE_LANG=zh_CN.UTF-8" LANG=zh_CN.UTF-8
check "platform's language kept" "QUENDLE_LANG=en" QUENDLE_LANG=en LANG=zh_CN.UTF-8
check "relative capture folder" "CORV_CAPTURE=$work/caller/shots" CORV_CAPTURE=shots
check "absolute capture folder" "CORV_CAPTURE=/tmp/shots" CORV_CAPTURE=/tmp/shots
check "no capture" "CORV_CAPTURE=(unset)"
check "standard input" "stdin=null"

(cd "$work/caller" && STUB_STATUS=3 "$app/corvane-relay.sh" >/dev/null)
status=$?
[ $status -eq 3 ] || fail "exit status $status instead of the game's 3"
(cd / && sh "$app/corvane-relay.sh" >/dev/null) || fail "started through sh from another folder, it failed"
echo "launcher: defaults, kept settings, /dev/null input and exit status as they should be"
