// The bot phase: every bot keeps its distance or paths round the freight, shoves its neighbours,
// fires its volleys and rams the courier; the Zedud Erada raises its shield and calls escorts.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/game.hpp"

// A zero vector stays zero, so two bots on the same spot get no shove rather than a NaN position.
static glm::vec2 unit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2{};
}

// Speaks up just on the step in which the shield runs out. It sets the toast directly instead of
// through say, so no Talk cue goes with it.
void Game::shield_timer(float dt) {
    const bool was_up = ward > 0.0f;
    ward = std::max(ward - dt, 0.0f);
    if (was_up && ward <= 0.0f && !boss_down) {
        message = 7;
        toast = TOAST_TIME;
    }
}

// The way round the block that stands between a bot and the courier: towards its cheapest corner.
static glm::vec2 detour(std::span<const Block> walls, const Bot &b, glm::vec2 p, glm::vec2 dir) {
    const BotKind &k = b.info();
    // A hair less than the radius given to slide, so that a bot resting against a block does not
    // count as inside it.
    const float g = k.radius - 0.01f;
    const Block *wall = nullptr;
    float first = 0.0f;
    for (const Block &w : walls) {
        const std::optional<float> e = entry(w, b.at, p, g);
        // Of all blocks across the line, the one entered first is the one to walk round.
        if (e && (!wall || *e < first)) {
            wall = &w;
            first = *e;
        }
    }
    if (!wall)
        return dir * k.speed;

    // The corners lie 0.06 beyond the bot's radius, clear of the grown block, so the bot can stand
    // on one.
    const float ox = wall->hx + k.radius + 0.06f;
    const float oz = wall->hz + k.radius + 0.06f;
    const std::array<glm::vec2, 4> corners{{
        {wall->x + ox, wall->z + oz},
        {wall->x + ox, wall->z - oz},
        {wall->x - ox, wall->z - oz},
        {wall->x - ox, wall->z + oz},
    }};
    const glm::vec2 *best = nullptr;
    float best_cost = 0.0f;
    for (const glm::vec2 &corner : corners) {
        const glm::vec2 leg = corner - b.at;
        // A corner within 0.05 counts as reached; skipping it makes the bot go on to the next one
        // instead of stopping there.
        if (glm::dot(leg, leg) < 0.0025f || blocked(walls, b.at, corner, g))
            continue;
        // The walk to the corner plus the straight line on to the courier, with 4 more if this
        // same block still bars that line. A clear corner at 3 + 5 = 8 beats a barred one at 2 + 4
        // + 4 = 10.
        float cost = glm::length(leg) + glm::distance(p, corner);
        if (entry(*wall, corner, p, g))
            cost += 4.0f;
        if (!best || cost < best_cost) {
            best = &corner;
            best_cost = cost;
        }
    }
    if (!best)
        return dir * k.speed;
    return unit(*best - b.at) * k.speed;
}

// Bots move one after another, so each reacts to the new places of those before it. Sight and
// distance are measured once, before the bot moves, and also decide its firing and contact damage.
void Game::bot_phase(float dt) {
    const glm::vec2 p = player;
    const size_t count = bots.size(); // escorts called in this phase move from the next step on
    for (size_t i = 0; i < count; ++i) {
        Bot &b = bots[i];
        const BotKind &k = b.info();
        const glm::vec2 to = p - b.at;
        const float dist = glm::length(to);
        const glm::vec2 dir = dist > 0.0f ? to / dist : glm::vec2{};
        const bool sees = visible(walls, p, b.at);

        b.phase += dt;

        glm::vec2 v{};
        if (sees) {
            // Positive closes in, negative backs off. Full speed starts about 1.18 units off the
            // kept distance; 0.6 units off gives 0.51 of it.
            const float approach = std::clamp((dist - k.keep) * 0.85f, -1.0f, 1.0f);
            const float sway = std::sin(1.32f * b.phase) * k.weave;
            const glm::vec2 perp{-dir.y, dir.x};
            v = (dir * approach + perp * sway) * k.speed;
            if (b.charging())
                v *= 0.24f;
        } else {
            v = detour(walls, b, p, dir);
        }

        for (size_t j = 0; j < bots.size(); ++j) {
            if (j == i)
                continue;
            const Bot &o = bots[j];
            const glm::vec2 apart = b.at - o.at;
            const float overlap = 0.78f * (o.size() + b.size()) - glm::length(apart);
            if (overlap > 0.0f)
                v += overlap * unit(apart) * 3.8f;
        }

        // This shove starts at radius + 1.39, well before the contact range of radius + 0.71
        // below.
        if (sees && dist < k.radius + 1.39f)
            v -= dir * 9.0f;

        b.at = slide(walls, b.at, (b.push + v) * dt, k.radius);

        if (sees) {
            b.volley -= dt;
            if (b.volley <= 0.0f) {
                // The fan has 2n + 1 orbs, 0.2 radians apart. A boss with spread 1 and two shield
                // phases behind it gets n = 3: seven orbs from -0.6 to +0.6.
                const int n = k.spread + (b.kind == BOSS ? static_cast<int>(wards) : 0);
                const float heading = angle(to);
                const float s = k.orb_speed + 0.34f * static_cast<float>(stage);
                // The same height as Bot::center, so keep the two formulas alike.
                const float y0 = k.height + k.bob * std::sin(3.0f * b.phase);
                // Climbs or sinks just enough to be at eye height after covering `dist` at speed
                // s. The floor of 1 keeps close shots from going steeply up or down.
                const float rise = s * (EYE - y0) / std::max(dist, 1.0f);
                for (int j = -n; j <= n; ++j) {
                    const float a = heading + 0.2f * static_cast<float>(j);
                    orbs.push_back({{b.at.x, y0, b.at.y}, {s * std::sin(a), rise, -s * std::cos(a)}, false});
                }
                // One Alert is enough, however many bots fire before the cues are drained.
                if (std::find(cues.begin(), cues.end(), Cue::Alert) == cues.end())
                    cues.push_back(Cue::Alert);
                // `wards` belongs to the game, not to the boss, so each raised shield also speeds
                // up the escorts.
                b.volley = k.reload - 0.24f * static_cast<float>(wards) - 0.09f * static_cast<float>(stage);
            }
            if (dist < k.radius + 0.71f && guard <= 0.0f)
                hurt_player(CONTACT_DAMAGE, b.at);
        } else {
            // The countdown stands still out of sight and is held at 0.58 or more, so a bot coming
            // round a corner cannot fire at once.
            b.volley = std::max(b.volley, 0.58f);
        }

        // The first shield comes below 600 hp, the second below 300. One step raises one at most,
        // so a drop from 650 to 250 brings the second on the next step.
        if (b.kind == BOSS && wards < 2 && b.hp < 600 - 300 * static_cast<int32_t>(wards)) {
            wards += 1;
            ward = WARD_TIME;
            energy = FULL_ENERGY;
            say(9);
            cues.push_back(Cue::Alert);
            b.volley = 0.85f;
            // The boss counts among the five, so the list holds at most six after the call.
            if (bots.size() < 5) {
                Bot left;
                left.kind = 1;
                left.at = {-10.0f, -8.0f};
                left.hp = BOT_KINDS[1].max_hp;
                left.phase = 1.53f;
                left.volley = 2.23f;
                Bot right;
                right.kind = 0;
                right.at = {10.0f, -8.0f};
                right.hp = BOT_KINDS[0].max_hp;
                right.phase = 3.06f;
                right.volley = 2.66f;
                bots.push_back(left);
                bots.push_back(right);
            }
        }

        Bot &w = bots[i]; // the escorts may have moved the list
        w.push *= std::exp(-10.0f * dt);
        w.flash = std::max(w.flash - dt, 0.0f);
        w.age += dt;
    }
}
