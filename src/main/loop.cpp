// The interactive mode: one frame after another, paced by raylib at 60 per second (by the panel's refresh
// where it presents with page flips), until the window closes, the player quits or a signal asks it to stop.
#include "main/frame_rules.hpp"
#include "main/record.hpp"
#include "main/shell.hpp"
#include "main/steps.hpp"
#include "main/stop_signals.hpp"
#include "main/window.hpp"

namespace {

void frame(Shell &shell) {
    const double now = window_time();
    const double raw = now - shell.previous;
    shell.previous = now;

    const InputFrame &input = shell.hub.poll(now);
    const Controls controls = read_controls(input, shell.latch);

    const StepPlan plan = plan_steps(raw);
    shell.game.update(controls, plan.length);
    // Further steps of the same frame run without presses, so that one press does not act again: a
    // 0.05 s frame gives ceil(3.0 - 0.045) = 3 steps, and only the first sees it.
    const Controls later = without_presses(controls);
    for (int step = 1; step < plan.count; ++step)
        shell.game.update(later, plan.length);

    sound_frame(shell, true);

    Game &game = shell.game;
    // The saver takes over the unsaved flag as its own pending state, so clearing the flag below
    // loses nothing when the folder is busy.
    keep_record(shell.saver, game.prefs, game.unsaved, now);
    game.unsaved = false;
    draw_frame(shell, std::nullopt);
}

} // namespace

void run_interactive(Shell &shell) {
    while (!window_should_close() && !shell.game.quit && stop_signal() == 0)
        frame(shell);
    finish_record(shell.saver, shell.game.prefs);
}
