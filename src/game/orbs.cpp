// Orbs in flight: hostile ones hurt the courier, returned ones home on the nearest bot they can see.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/game.hpp"

// Runs from the back, so the orb swapped into a freed slot has already had its step.
void Game::orb_phase(float dt) {
    for (size_t i = orbs.size(); i-- > 0;) {
        Orb &o = orbs[i];
        const glm::vec2 from = flat(o.pos);
        if (o.returned) {
            std::optional<size_t> prey;
            float nearest = 0.0f;
            // The prey is chosen anew each step. With no bot in sight the orb keeps its last
            // direction.
            for (size_t j = 0; j < bots.size(); ++j) {
                const float d = glm::distance(bots[j].at, from);
                if ((!prey || d < nearest) && visible(walls, from, bots[j].at)) {
                    prey = j;
                    nearest = d;
                }
            }
            if (prey) {
                const glm::vec3 to = bots[*prey].center() - o.pos;
                const float length = glm::length(to);
                o.dir = length > 0.0f ? to * (RETURN_SPEED / length) : glm::vec3{};
            }
        }
        o.pos += o.dir * dt;
        const glm::vec2 now = flat(o.pos);

        // Tests the whole path of this step, not just its end, so a fast orb cannot jump through
        // freight.
        bool gone = std::max(std::fabs(o.pos.x), std::fabs(o.pos.z)) > 12.0f || blocked(walls, from, now, 0.0f);
        if (!gone && o.returned) {
            for (size_t j = 0; j < bots.size(); ++j) {
                if (glm::distance(bots[j].at, now) < bots[j].size() * 0.82f) {
                    strike(j, perks[HIGH_TIDE] ? RETURN_DAMAGE_HIGH : RETURN_DAMAGE, true);
                    gone = true;
                    // strike may have removed this bot and moved another into its place, so the
                    // search must stop here.
                    break;
                }
            }
        } else if (!gone && glm::distance(now, player) < 0.56f) {
            // The orb is spent even when the guard holds. Each route adds 2 damage, so the third
            // adds 4.
            gone = true;
            if (guard <= 0.0f)
                hurt_player(ORB_DAMAGE + 2 * static_cast<int32_t>(stage), from);
        }
        if (gone) {
            orbs[i] = orbs.back();
            orbs.pop_back();
        }
    }
}
