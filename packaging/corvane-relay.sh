#!/bin/sh
# Starts Corvane Relay from this folder. What the console's frontend has already set is kept; the rest
# gets a default: the game's folder is this one, the record lives outside it (so an update that replaces
# the folder keeps the best score), and the language follows the system's locale.
here=$(cd "$(dirname "$0")" && pwd) || exit 1

# The game changes to its own folder, so a capture folder given relative to the caller is made absolute.
case ${CORV_CAPTURE:-/} in
/*) ;;
*) CORV_CAPTURE="$PWD/$CORV_CAPTURE" ;;
esac

: "${QUENDLE_APP_DIR:=$here}"
if [ -z "${QUENDLE_SAVE_DIR:-}" ]; then
    if [ -n "${XDG_DATA_HOME:-}" ]; then
        QUENDLE_SAVE_DIR="$XDG_DATA_HOME/corvane-relay"
    elif [ -n "${HOME:-}" ]; then
        QUENDLE_SAVE_DIR="$HOME/.local/share/corvane-relay"
    fi
fi
if [ -z "${QUENDLE_LANG:-}" ]; then
    QUENDLE_LANG=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
fi
export QUENDLE_APP_DIR QUENDLE_LANG
[ -n "${QUENDLE_SAVE_DIR:-}" ] && export QUENDLE_SAVE_DIR

# raylib's DRM platform puts the terminal on standard input into raw mode; the game reads its buttons
# from the input devices, so it gets no terminal at all. exec hands the game's exit status to the caller.
exec "$here/bin/corvane-relay" </dev/null
