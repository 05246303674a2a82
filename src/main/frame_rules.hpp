// The shell's per-frame decisions that need no window: the later steps' controls and the music track.
#pragma once

#include "audio/track.hpp"
#include "game/game.hpp"

// A copy of the frame's controls for the second and later steps of a frame: the axes and held fire
// stay, the one-shot presses are spent by the first step.
inline Controls without_presses(Controls controls) {
    controls.step = 0;
    controls.confirm = controls.back = controls.repel = controls.face = controls.start = controls.select = false;
    return controls;
}

// Silence on the result screens, the boss theme through the last wave of Star Reef, the run theme in
// play, and the harbour theme on the menus.
inline Track track_for(const Game &game) {
    switch (game.screen) {
    case Screen::Lost:
    case Screen::Won:
        return Track::Silence;
    case Screen::Play:
    case Screen::Pause:
        return game.stage == 2 && game.wave == 2 ? Track::Boss : Track::Run;
    default:
        return Track::Home;
    }
}
