// Drawing one frame: the scene into its small image, then the interface over the window.
#include "main/shell.hpp"
#include "main/window.hpp"

void draw_frame(Shell &shell, const std::optional<std::string> &shot) {
    const float w = window_width();
    const float h = window_height();
    if (shell.game.screen != Screen::Home)
        shell.painter.render(shell.game, w, h);
    begin_frame();
    shell.ui.paint(shell.game, shell.painter, w, h);
    if (shot)
        save_screenshot(*shot);
    end_frame();
}
