// Texts that belong to the rules of play: the names the game's own messages use.
#pragma once

#include <array>
#include <string_view>

#include "game/game.hpp"

// Screen names by Screen value, as the autopilot's stop message gives them.
constexpr std::array<std::string_view, 7> SCREEN_NAMES{"Home", "Guide", "Play", "Pause", "Perk", "Lost", "Won"};
constexpr std::array<std::string_view, ROUTE_COUNT> ROUTE_NAMES{"Sunlit Quay", "Mango Port", "Star Reef"};
constexpr std::array<std::string_view, PERK_COUNT> PERK_NAMES{"Rapid tide", "Shell vest", "High tide", "Jet fins"};

// Toast messages by Game::message (English; the interface holds the bilingual lines).
constexpr uint32_t TIP_COUNT = 10;
constexpr std::array<std::string_view, TIP_COUNT> TIP_TEXTS{
    "Hold A to fire. Y finds your mark!",
    "Hit a charging core for a critical!",
    "Press X to send their shots back!",
    "Mail secured! Catch your breath.",
    "The Zedud Erada! Save your pulse.",
    "Special delivery!",
    "Grab a letter to heal!",
    "Watch the flanks!",
    "Letter recovered! HP +18",
    "Shield up! X returns its volley.",
};
