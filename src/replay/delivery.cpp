/*
 * Steps a new game with the autopilot's input until the Won screen, carrying one latch through
 * every read_controls call.
 */
#include "replay/delivery.hpp"

#include "game/fatal.hpp"
#include "replay/autopilot.hpp"

Delivery play_delivery(uint64_t choices) {
    Delivery run;
    run.game = Game::create(Prefs{});
    Game &game = run.game;
    uint16_t latch = 0;
    for (uint64_t k = 0;; ++k) {
        // Frames 0 to 10799 are played, so a win on frame 10799 still counts.
        if (k == DELIVERY_FRAME_LIMIT)
            fatal("delivery stalled");
        const Controls controls = read_controls(autopilot(game, k, choices), latch);
        game.update(controls, 1.0f / 60.0f);
        if (!run.boss_frame && game.stage == BOSS_ROUTE && game.wave == BOSS_WAVE)
            run.boss_frame = k;
        game.cues.clear();
        if (game.screen == Screen::Won) {
            run.won_frame = k;
            return run;
        }
    }
}
