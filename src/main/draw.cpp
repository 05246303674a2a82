// Drawing one frame: the scene into its small image, then the interface over the window.
#include "lib/key_names.hpp"
#include "main/shell.hpp"
#include "main/window.hpp"

// While the keyboard feeds the game, hints name the keys of the loaded bindings instead of pad buttons.
static Prompts prompts_of(const InputHub &hub) {
    Prompts prompts;
    prompts.keyboard = hub.frame.keyboard_active;
    if (prompts.keyboard)
        for (size_t slot = 0; slot < prompts.keys.size(); ++slot)
            prompts.keys[slot] = binding_label(hub.config, slot);
    return prompts;
}

void draw_frame(Shell &shell, const std::optional<std::string> &shot) {
    const float w = window_width();
    const float h = window_height();
    if (shell.game.screen != Screen::Home)
        shell.painter.render(shell.game, w, h);
    begin_frame();
    shell.ui.paint(shell.game, shell.painter, w, h, prompts_of(shell.hub));
    if (shot)
        save_screenshot(*shot);
    end_frame();
}
