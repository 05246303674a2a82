// The objects the shell owns for the whole run, and the calls its three modes share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game.hpp"
#include "main/environment.hpp"

struct Shell {
    Environment env;
    Game game;
    uint16_t latch = 0;    // held buttons of the previous frame
    double previous = 0.0; // GetTime of the previous frame
};

// A copy of the frame's controls for the second and later steps of a frame: the axes and held fire
// stay, the one-shot presses are spent by the first step.
inline Controls without_presses(Controls controls) {
    controls.step = 0;
    controls.confirm = controls.back = controls.repel = controls.face = controls.start = controls.select = false;
    return controls;
}

// Draws one frame of the current state; with a path, also saves it as a screenshot (fatal on failure).
void draw_frame(Shell& shell, const std::optional<std::string>& shot);

void run_interactive(Shell& shell);
void run_capture(Shell& shell, const std::string& dir);
void run_bench(Shell& shell, uint64_t count);
