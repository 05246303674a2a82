// Small hand-built states for the rule tests.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "game/game.hpp"

// A game on the Play screen of `route` with no bots, no walls and an empty cue queue.
inline Game empty_deck(uint32_t route = 0) {
    Game g = Game::create(Prefs{});
    g.start_route(route);
    g.bots.clear();
    g.walls.clear();
    g.cues.clear();
    g.toast = 0.0f;
    g.reload = 0.0f;
    return g;
}

inline Bot make_bot(uint32_t kind, glm::vec2 at) {
    Bot b;
    b.kind = kind;
    b.at = at;
    b.hp = BOT_KINDS[kind].max_hp;
    b.volley = 5.0f;
    return b;
}

inline int count_cue(const Game &g, Cue cue) { return static_cast<int>(std::count(g.cues.begin(), g.cues.end(), cue)); }

inline std::vector<Cue> cues_of(std::initializer_list<Cue> list) { return std::vector<Cue>(list); }
