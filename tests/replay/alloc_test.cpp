// The play step runs every frame: once the lists have their room it must never touch the heap.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "game/game.hpp"
#include "replay/autopilot.hpp"

static bool counting = false;
static long allocations = 0;

// Replaces the global operator new for the whole program. A size of zero asks for one byte,
// because malloc(0) may return null.
void *operator new(std::size_t size) {
    if (counting)
        ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

TEST(Delivery, StepsNeverAllocate) {
    Game game = Game::create(Prefs{});
    uint16_t latch = 0;
    long steps = 0;
    // 10800 steps are 180 seconds of play; a run not won by then fails below.
    for (uint64_t k = 0; k < 10800 && game.screen != Screen::Won; ++k) {
        const Controls controls = read_controls(autopilot(game, k, 0), latch);
        // Counting covers update alone, so whatever the autopilot allocates for its input does not
        // matter.
        counting = true;
        game.update(controls, 1.0f / 60.0f);
        counting = false;
        game.cues.clear();
        ++steps;
    }
    EXPECT_EQ(game.screen, Screen::Won);
    EXPECT_EQ(allocations, 0) << "over " << steps << " steps";
}
