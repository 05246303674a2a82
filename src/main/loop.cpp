// The interactive mode: one frame after another, paced by raylib at 60 per second.
#include <raylib.h>

#include "main/record.hpp"
#include "main/shell.hpp"
#include "main/steps.hpp"

namespace {

void frame(Shell& shell) {
    const double now = GetTime();
    const double raw = now - shell.previous;
    shell.previous = now;

    const InputFrame input{};
    const Controls controls = read_controls(input, shell.latch);

    const StepPlan plan = plan_steps(raw);
    shell.game.update(controls, plan.length);
    const Controls later = without_presses(controls);
    for (int step = 1; step < plan.count; ++step)
        shell.game.update(later, plan.length);

    shell.game.cues.clear();
    if (shell.game.unsaved) {
        shell.game.unsaved = false;
        save_prefs(shell.game.prefs);
    }
    draw_frame(shell, std::nullopt);
}

} // namespace

void run_interactive(Shell& shell) {
    while (!WindowShouldClose() && !shell.game.quit)
        frame(shell);
}
