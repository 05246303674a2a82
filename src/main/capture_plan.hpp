// Which frames of the autopilot's delivery the capture mode saves, and under what name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "game/game.hpp"

struct RunShots {
    uint64_t next = 0; // the first frame at which another run screenshot may be taken

    // "end" on Won, "offer-{stage}" on Perk, and on Play a "run-{stage}-{frame:04}" for a moment of
    // action (a muzzle flash, a tide pulse or the boss's shield) no sooner than 68 frames after the last
    // one, or 22 in the boss wave.
    std::optional<std::string> name(const Game &game, uint64_t k) {
        char text[48];
        switch (game.screen) {
        case Screen::Won:
            return "end";
        case Screen::Perk:
            std::snprintf(text, sizeof text, "offer-%u", game.stage);
            return text;
        case Screen::Play:
            if (k >= next && game.lull <= 0.0f && (game.muzzle > 0.063f || game.pulse > 0.32f || game.ward > 0.0f)) {
                std::snprintf(text, sizeof text, "run-%u-%04llu", game.stage, static_cast<unsigned long long>(k));
                next = k + (game.stage == 2 && game.wave == 2 ? 22 : 68);
                return text;
            }
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }
};
