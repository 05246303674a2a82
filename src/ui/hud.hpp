// The two layers of the in-play HUD: markers tied to the world, then the fixed frame of panels.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/layout.hpp"
#include "ui/ui.hpp"

inline constexpr float PI_HALF = 1.57079633f;

// A world point on the canvas, or none behind the eye.
std::optional<glm::vec2> project(const Ui &ui, const Painter &scene, glm::vec3 point);
// The perpendicular of a canvas direction.
inline glm::vec2 perp(glm::vec2 v) { return {-v.y, v.x}; }

// Flash, shots, sparks, enemy marks, tracer, numbers, pulse ring, dash streaks and the crosshair.
void hud_marks(const Ui &ui, const Game &game, const Painter &scene);
// The gauges' labels are set at this size (in Chinese at least CHINESE_SIZE).
inline constexpr float GAUGE_TEXT = 18.0f;
// The action gauges as this frame lays them out: their labels measured in the frame's language and keys.
Gauges gauges_of(const Ui &ui);
// Route tag, score and chain, health, the action gauges and the tip toast.
void hud_frame(const Ui &ui, const Game &game);
