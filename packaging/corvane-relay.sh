#!/bin/sh
# Starts Corvane Relay, whose files are in the corvane-relay folder beside this script (a ports menu lists
# the scripts in its ports folder, with each game's files in a folder of its own). The menu may start it
# through a symbolic link or from any folder. What the console's frontend has already set is kept; the
# rest gets a default: the record lives outside the game's folder, so an update that replaces the folder
# keeps the best score, and the language follows the system's locale.

# This script's own folder, through any chain of symbolic links; plain readlink, because a firmware's
# busybox may have no readlink -f.
self=$0
while [ -L "$self" ]; do
    target=$(readlink "$self") || break
    case $target in
    /*) self=$target ;;
    *) self=$(dirname "$self")/$target ;;
    esac
done
here=$(CDPATH= cd -- "$(dirname -- "$self")" && pwd) || exit 1
game="$here/corvane-relay"

# The game changes to its own folder, so folders given relative to the caller are made absolute: they mean
# what the player meant where they typed them.
absolute() { # path
    case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$PWD/$1" ;;
    esac
}
[ -n "${CORV_CAPTURE:-}" ] && CORV_CAPTURE=$(absolute "$CORV_CAPTURE")
[ -n "${QUENDLE_SAVE_DIR:-}" ] && QUENDLE_SAVE_DIR=$(absolute "$QUENDLE_SAVE_DIR")
[ -n "${XDG_DATA_HOME:-}" ] && XDG_DATA_HOME=$(absolute "$XDG_DATA_HOME") && export XDG_DATA_HOME
[ -n "${HOME:-}" ] && HOME=$(absolute "$HOME") && export HOME

: "${QUENDLE_APP_DIR:=$game}"
if [ -z "${QUENDLE_SAVE_DIR:-}" ]; then
    if [ -n "${XDG_DATA_HOME:-}" ]; then
        QUENDLE_SAVE_DIR="$XDG_DATA_HOME/corvane-relay"
    elif [ -n "${HOME:-}" ]; then
        QUENDLE_SAVE_DIR="$HOME/.local/share/corvane-relay"
    else
        # No home at all: beside the game's folder on the card, which an update does not replace.
        QUENDLE_SAVE_DIR="$here/corvane-relay-record"
    fi
fi
if [ -z "${QUENDLE_LANG:-}" ]; then
    QUENDLE_LANG=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
fi
export QUENDLE_APP_DIR QUENDLE_SAVE_DIR QUENDLE_LANG
[ -n "${CORV_CAPTURE:-}" ] && export CORV_CAPTURE

# A failed start must not leave a core file of the game's whole memory on the card, unless asked for.
[ -n "${CORV_CORE_DUMPS:-}" ] || ulimit -c 0 2>/dev/null

# raylib's DRM platform puts the terminal on standard input into raw mode; the game reads its buttons
# from the input devices, so it gets no terminal at all. exec hands the game's exit status to the caller.
exec "$game/bin/corvane-relay" </dev/null
