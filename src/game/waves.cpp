// Waves: placing a wave's bots on the spawn points, and what follows when the deck is clear.
#include <glm/geometric.hpp>

#include "game/game.hpp"

void Game::spawn_wave() {
    const Wave &w = ROUTES[stage].waves[wave];
    for (uint32_t j = 0; j < w.count; ++j) {
        const uint32_t kind = w.kinds[j];
        const uint32_t base = kind == BOSS ? 0 : 3 * wave;
        glm::vec2 at = SPAWN_POINTS[j % SPAWN_POINTS.size()];
        for (uint32_t t = 0; t <= 10; ++t) {
            const glm::vec2 candidate = SPAWN_POINTS[(base + j + t) % SPAWN_POINTS.size()];
            if (glm::distance(candidate, player) <= 5.0f)
                continue;
            bool apart = true;
            for (const Bot &other : bots)
                if (glm::distance(candidate, other.at) <= other.size() + 0.8f)
                    apart = false;
            if (apart) {
                at = candidate;
                break;
            }
        }
        Bot bot;
        bot.kind = kind;
        bot.at = at;
        bot.hp = BOT_KINDS[kind].max_hp;
        bot.phase = 1.53f * static_cast<float>(j);
        bot.volley = 1.8f + 0.43f * static_cast<float>(j);
        bots.push_back(bot);
    }
    cues.push_back(Cue::Alert);
}
