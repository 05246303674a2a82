// The objects the shell owns for the whole run, and the calls its three modes share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/audio.hpp"
#include "draw/painter.hpp"
#include "game/game.hpp"
#include "lib/hub.hpp"
#include "main/environment.hpp"
#include "main/record.hpp"
#include "ui/ui.hpp"

struct Shell {
    Environment env;
    Game game;
    InputHub hub;
    Painter painter;
    Ui ui;
    Audio audio;
    RecordSaver saver;     // the interactive mode's record saves
    uint16_t latch = 0;    // held buttons of the previous frame
    double previous = 0.0; // GetTime of the previous frame
};

// Every update of the unattended modes advances the game by one sixtieth of a second.
constexpr float UNATTENDED_STEP = 1.0f / 60.0f;

// A route started afresh with one wave of it on the deck: the unattended modes' set pieces.
inline void stage_fight(Game &game, uint32_t route, uint32_t wave) {
    game.start_route(route);
    game.bots.clear();
    game.wave = wave;
    game.spawn_wave();
}

// Draws one frame of the current state; with a path, also saves it as a screenshot (fatal on failure).
void draw_frame(Shell &shell, const std::optional<std::string> &shot);

// Plays the frame's music and cues where the mode wants sound, then empties the cue queue.
void sound_frame(Shell &shell, bool interactive);

void run_interactive(Shell &shell);
void run_capture(Shell &shell, const std::string &dir);
void run_bench(Shell &shell, uint64_t count);
