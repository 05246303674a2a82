// Corvane Relay: start-up, one of the three modes, teardown.
#include <raylib.h>

#include "main/record.hpp"
#include "main/shell.hpp"

int main() {
    Shell shell;
    shell.env = read_environment();
    settle_working_directory();

    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(0);
    InitWindow(0, 0, "Corvane Relay");
    SetExitKey(KEY_NULL);

    Prefs prefs = default_prefs();
    if (!shell.env.unattended()) {
        SetTargetFPS(60);
        prefs = load_prefs();
    }
    shell.game = Game::create(prefs);
    shell.previous = GetTime();

    if (shell.env.capture)
        run_capture(shell, *shell.env.capture);
    else if (shell.env.bench && *shell.env.bench != 0)
        run_bench(shell, *shell.env.bench);
    else
        run_interactive(shell);

    shell.game = Game{};
    CloseWindow();
    return 0;
}
