// The autopilot stands near the middle of the deck, holds fire, lets the aim assist and Face a threat
// find the bots, and sends volleys back when the pulse pays.
#include "replay/autopilot.hpp"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "game/fatal.hpp"
#include "game/texts.hpp"

static void play(const Game &game, uint64_t frame, ControlState &c) {
    c.held[index_of(LogicalButton::A)] = true;

    glm::vec2 g = glm::vec2{0.0f, 3.0f} - game.player;
    const float length = glm::length(g);
    if (length > 1.0f)
        g /= length;
    // The stick that read_controls turns back into exactly g on the deck.
    const float c_yaw = std::cos(game.yaw);
    const float s_yaw = std::sin(game.yaw);
    c.left[0] = g.x * c_yaw + g.y * s_yaw;
    c.left[1] = -(g.x * s_yaw - g.y * c_yaw);

    if (!game.focus && frame % 15 == 0)
        c.held[index_of(LogicalButton::Y)] = true;

    if (game.energy >= FULL_ENERGY) {
        bool hostile = false;
        for (const Orb &orb : game.orbs)
            hostile = hostile || !orb.returned;
        int near = 0;
        for (const Bot &bot : game.bots)
            if (glm::distance(bot.at, game.player) < PULSE_REACH && visible(game.walls, game.player, bot.at))
                ++near;
        if (hostile || near >= 2)
            c.held[index_of(LogicalButton::X)] = true;
    }
}

InputFrame autopilot(const Game &game, uint64_t frame, uint64_t choices) {
    InputFrame out;
    ControlState &c = out.merged;
    switch (game.screen) {
    case Screen::Home:
        c.held[index_of(LogicalButton::A)] = true;
        break;
    case Screen::Play:
        play(game, frame, c);
        break;
    case Screen::Perk: {
        const uint32_t half = game.stage == 0 ? static_cast<uint32_t>(choices) : static_cast<uint32_t>(choices >> 32);
        const int32_t wanted = static_cast<int32_t>(half);
        c.held[index_of(game.menu == wanted ? LogicalButton::Start : LogicalButton::Down)] = true;
        break;
    }
    default: {
        char text[96];
        std::snprintf(text, sizeof text, "unexpected %s on route %u wave %u",
                      SCREEN_NAMES[static_cast<size_t>(game.screen)].data(), game.stage, game.wave);
        fatal(text);
    }
    }
    return out;
}
