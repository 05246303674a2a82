// Corvane Relay: start-up, one of the three modes, teardown.
#include <cstdio>
#include <optional>
#include <string>

#include "main/record.hpp"
#include "main/shell.hpp"
#include "main/stop_signals.hpp"
#include "main/warm_up.hpp"
#include "main/window.hpp"

int main() {
    Shell shell;
    shell.env = read_environment();
    settle_working_directory();

    const bool interactive = !shell.env.unattended();
    // A firmware's hotkey may end the game at any time from here on, start-up included.
    if (interactive)
        catch_stop_signals();
    open_window(interactive);
    const Prefs prefs = interactive ? load_prefs() : default_prefs();

    shell.game = Game::create(prefs);
    shell.hub = InputHub::open();
    shell.painter = Painter::create();
    shell.ui = Ui::create();
    shell.audio = Audio::open(interactive || shell.env.audio);
    warm_up(shell.game, shell.painter, shell.ui, window_width(), window_height(), window_turned());
    shell.previous = window_time();

    if (shell.env.capture)
        run_capture(shell, *shell.env.capture);
    else if (shell.env.bench && *shell.env.bench != 0)
        run_bench(shell, *shell.env.bench);
    else
        run_interactive(shell);

    // A panel that went away ends the game like a Quit, record saved, and then says why.
    const std::optional<std::string> fault = window_fault();
    shell.game = Game{};
    shell.hub.release();
    shell.painter.release();
    shell.ui.release();
    shell.audio.release();
    close_window();
    if (fault) {
        std::fprintf(stderr, "the panel stopped: %s\n", fault->c_str());
        return 1;
    }
    end_by_stop_signal();
    return stop_signal() != 0 ? 128 + stop_signal() : 0;
}
