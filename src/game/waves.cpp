// Waves: placing a wave's bots on the spawn points, and what follows when the deck is clear.
#include <glm/geometric.hpp>

#include "game/fatal.hpp"
#include "game/game.hpp"

// Each call to wave_logic returns at once while bots remain; after that it runs the lull down,
// then either advances wave and calls spawn_wave, offers a perk, or ends in win. Both stage and
// wave must be set before spawn_wave, which appends to bots without clearing it.
void Game::spawn_wave() {
    if (stage >= ROUTE_COUNT || wave >= ROUTES[stage].count)
        fatal("spawn_wave: no such wave");
    const WavePlan &w = ROUTES[stage].waves[wave];
    for (uint32_t j = 0; j < w.count; ++j) {
        const uint32_t kind = w.kinds[j];
        // Later waves start three points further along the list, so wave 1 tries index 3 first.
        const uint32_t base = kind == BOSS ? 0 : 3 * wave;
        // This point is used unchecked if all eleven candidates are too near the player or another
        // bot.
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
        // Phase and first volley are staggered by spawn order: the volleys start at 1.8, 2.23,
        // 2.66 and so on.
        bot.phase = 1.53f * static_cast<float>(j);
        bot.volley = 1.8f + 0.43f * static_cast<float>(j);
        bots.push_back(bot);
    }
    cues.push_back(Cue::Alert);
}

void Game::wave_logic(float dt) {
    if (!bots.empty())
        return;
    // Exactly zero means the lull has not begun, so this block runs once per cleared wave. The
    // plain assignment of zero below makes the comparison exact.
    if (lull == 0.0f) {
        orbs.clear();
        lull = LULL_TIME;
        cues.push_back(Cue::Clear);
        say(3);
    }
    lull -= dt;
    if (lull > 0.0f)
        return;
    lull = 0.0f;
    if (wave + 1 < ROUTES[stage].count) {
        wave += 1;
        spawn_wave();
        if (stage == BOSS_ROUTE && wave == BOSS_WAVE)
            say(4);
        return;
    }
    // The health bonus must be added before win compares the score with the best; 80 HP adds 560.
    score += hp * 7;
    if (stage == BOSS_ROUTE) {
        win();
        return;
    }
    screen = Screen::Perk;
    menu = 0;
    cues.push_back(Cue::Talk);
}

void Game::win() {
    menu = 0;
    screen = Screen::Won;
    cues.push_back(Cue::Win);
    if (score > prefs.best) {
        prefs.best = score;
        unsaved = true;
    }
}
