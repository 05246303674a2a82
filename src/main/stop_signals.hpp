// Firmwares end a port from a hotkey with SIGTERM, a session's end sends SIGHUP, a terminal SIGINT: each ends
// the game the way Quit does, through its teardown (the record saved, the controllers' LEDs and rumble given
// back, the panel and the terminal restored), and then the process ends by that signal, as its caller expects.
#pragma once

// From here on SIGTERM, SIGINT and SIGHUP only ask the game to stop; a second one while it stops ends the
// process at once.
void catch_stop_signals();

// The signal that asked the game to stop, 0 while none has.
int stop_signal();

// Ends the process by the signal that stopped the game, now that its teardown is done; returns only when no
// signal did.
void end_by_stop_signal();
