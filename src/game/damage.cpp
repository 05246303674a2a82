// Damage both ways: a struck bot with its score, chain, energy, sparks and letter drop, and a hurt courier.
#include <algorithm>

#include <glm/geometric.hpp>

#include "game/game.hpp"

// When the bot is destroyed, the last bot takes its slot, so indices and references into `bots`
// taken before the call may no longer fit.
void Game::strike(size_t index, int32_t amount, bool crit) {
    Bot &b = bots[index];
    b.flash = 0.1f;
    b.hp -= amount;
    const glm::vec2 away = b.at - player;
    const float length = glm::length(away);
    // Replaces any earlier knock-back instead of adding to it; the boss gets about a tenth of the
    // usual push.
    b.push = length > 0.0f ? away / length * (b.kind == BOSS ? 0.23f : 2.35f) : glm::vec2{};

    const bool destroyed = b.hp < 1;
    critical = destroyed || crit;
    score += amount;
    hit = destroyed || crit ? 0.17f : 0.098f;
    energy = std::min(energy + (destroyed ? BREAK_ENERGY : HIT_ENERGY), FULL_ENERGY);

    const glm::vec3 center = b.center();
    pop.push_back({{b.at.x, center.y + b.size() * 0.5f, b.at.y}, amount, 0.41f, crit});
    if (crit)
        burst(center, 12, 7.0f, 0xffce2c);
    else
        burst(center, 6, 7.0f, 0x79ffff);

    if (!destroyed) {
        if (crit) {
            shake = 0.37f;
            slow = 0.028f;
            cues.push_back(Cue::Critical);
        } else {
            cues.push_back(Cue::Hit);
        }
        return;
    }

    // Copied now, since the next lines overwrite and drop the slot `b` refers to.
    const uint32_t kind = b.kind;
    const glm::vec2 at = b.at;
    bots[index] = bots.back();
    bots.pop_back();
    // Raised before scoring, so the first kill counts once. A kind 1 bot as third in the chain
    // gives (90 + 45) * 3 = 405.
    chain = std::min(chain + 1, MAX_CHAIN);
    chain_time = CHAIN_TIME;
    score += (90 + 45 * static_cast<int32_t>(kind)) * chain;
    delivered += 1;
    if (kind == BOSS) {
        ward = 0.0f;
        boss_down = true;
    }
    shake = 0.48f;
    slow = 0.041f;
    burst(center, 18, 10.0f, 0xff5b30);
    burst(center, 10, 9.0f, 0xffdf47);
    cues.push_back(Cue::Break);
    if (kind == 2 || delivered % 3 == 0)
        letters.push_back({at, LETTER_LIFE});
}

// Does not look at `guard` itself: bot_phase and orb_phase test it first. Health stops at 0, and
// play_step then ends the game.
void Game::hurt_player(int32_t amount, glm::vec2 from) {
    chain = 0;
    hp = std::max(hp - amount, 0);
    hurt = 0.45f;
    guard = HURT_GUARD;
    hurt_angle = angle(from - player);
    shake = 0.7f;
    cues.push_back(Cue::Hurt);
    if (hp < 35)
        say(6);
}
