// Letters on the deck: drawn in when the courier is near and in sight, picked up to heal.
#include <algorithm>

#include <glm/geometric.hpp>

#include "game/game.hpp"

void Game::letter_phase(float dt) {
    for (size_t i = letters.size(); i-- > 0;) {
        Letter &l = letters[i];
        l.life -= dt;
        bool gone = l.life <= 0.0f;
        if (!gone) {
            const glm::vec2 d = player - l.pos;
            const float dist = glm::length(d);
            // A letter behind freight neither flies nor can be picked up.
            if (dist < LETTER_PULL && !blocked(walls, player, l.pos, 0.0f)) {
                if (dist > 0.0f)
                    l.pos += d / dist * 8.0f * dt;
                if (dist < LETTER_REACH) {
                    hp = std::min(hp + LETTER_HEAL, max_hp);
                    score += LETTER_POINTS;
                    energy = std::min(energy + LETTER_ENERGY, FULL_ENERGY);
                    gone = true;
                    cues.push_back(Cue::Heal);
                    say(8);
                }
            }
        }
        if (gone) {
            letters[i] = letters.back();
            letters.pop_back();
        }
    }
}
