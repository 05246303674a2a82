// The Pause overlay: the scene dimmed, a card with the five rows and their switches.
#include <string>

#include "game/game.hpp"
#include "ui/toolkit.hpp"

// Draws the pause card from the game's state and changes none of it. A row's index selects both
// its text and its preference, so these cases must follow the order of PAUSE_ROWS; rows 0 and 4
// have no switch and give null.
static const bool *switch_of(const Prefs &prefs, int row) {
    switch (row) {
    case 1:
        return &prefs.music;
    case 2:
        return &prefs.sound;
    case 3:
        return &prefs.motion;
    default:
        return nullptr;
    }
}

void pause(const Ui &ui, const Game &game) {
    float mid = ui.height * 0.5f;
    float left = ui.width * 0.5f - 126.0f;
    panel(ui, 0.0f, 0.0f, ui.width, ui.height, INK, 184);
    stripe(ui, left - 36.0f, mid - 179.0f, 326.0f, 363.0f, INK, 239);
    big(ui, ui.pick(PAUSE_TITLE), left + 23.0f, mid - 138.0f, 37.0f, 220.0f, PAPER);
    for (int row = 0; row < static_cast<int>(PAUSE_ROWS.size()); ++row) {
        std::string text = ui.pick(PAUSE_ROWS[row]);
        if (const bool *on = switch_of(game.prefs, row))
            text += ui.pick(*on ? TOGGLE_ON : TOGGLE_OFF);
        // Each row steps 9 units left to follow the card's slant: row 4 starts 36 units left of
        // row 0.
        option(ui, text.c_str(), row == game.menu, left + 19.0f - row * 9.0f, mid - 82.0f + row * 45.0f, 249.0f);
    }
    label(ui, ui.prompt(PAUSE_FOOTER).c_str(), left - 4.0f, mid + 150.0f, 17.0f, 215.0f, AQUA);
}
