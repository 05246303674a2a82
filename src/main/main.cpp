// Corvane Relay: start-up, one of the three modes, teardown.
#include "main/record.hpp"
#include "main/shell.hpp"
#include "main/window.hpp"

int main() {
    Shell shell;
    shell.env = read_environment();
    settle_working_directory();

    const bool interactive = !shell.env.unattended();
    open_window(interactive);
    // Unattended runs do not read the player's record.
    const Prefs prefs = interactive ? load_prefs() : default_prefs();

    shell.game = Game::create(prefs);
    shell.hub = InputHub::open();
    shell.painter = Painter::create();
    shell.ui = Ui::create();
    shell.audio = Audio::open(interactive || shell.env.audio);
    // Taken after the objects above are set up, so that their loading time does not count towards
    // the first frame.
    shell.previous = window_time();

    // Capture wins when both are set, and a bench count of 0 falls through to interactive play.
    if (shell.env.capture)
        run_capture(shell, *shell.env.capture);
    else if (shell.env.bench && *shell.env.bench != 0)
        run_bench(shell, *shell.env.bench);
    else
        run_interactive(shell);

    // All releases come before close_window, which destroys the OpenGL context.
    shell.game = Game{};
    shell.hub.release();
    shell.painter.release();
    shell.ui.release();
    shell.audio.release();
    close_window();
    return 0;
}
