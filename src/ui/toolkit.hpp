// The drawing primitives of the interface. Every coordinate and size is in canvas units; text is fitted
// into its width and never wrapped. `left` is a text's left edge and `mid` its vertical middle.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "ui/layout.hpp"
#include "ui/palette.hpp"
#include "ui/ui.hpp"

void panel(const Ui &ui, float left, float top, float width, float height, uint32_t rgb, uint8_t alpha);
void dash(const Ui &ui, glm::vec2 start, glm::vec2 end, float size, uint32_t rgb, uint8_t alpha);
void disk(const Ui &ui, glm::vec2 pos, float size, uint32_t rgb, uint8_t alpha);
void stripe(const Ui &ui, float left, float top, float width, float height, uint32_t rgb, uint8_t alpha);
// The width in pixels of a text set `px` pixels high in the face `type_at` takes for it.
float text_length(const Ui &ui, const char *value, float px, bool hero);
// Where `type_at` puts a text and how large it draws it, in pixels.
TextPlacement place_text(const Ui &ui, const char *value, glm::vec2 at, glm::vec2 box, bool hero, float align);
// The same for `label`.
TextPlacement place_label(const Ui &ui, const char *value, float left, float mid, float size, float width);
// Text fitted into box = (size, width); align 0 starts at at.x, 0.5 centres on it.
void type_at(const Ui &ui, const char *value, glm::vec2 at, glm::vec2 box, uint32_t rgb, bool hero, float align);
// Length in canvas units of a label's text before fitting, at the size `label` sets it.
float label_length(const Ui &ui, const char *value, float size);
// Body text; in Chinese at least CHINESE_SIZE (see ui/layout.hpp).
void label(const Ui &ui, const char *value, float left, float mid, float size, float width, uint32_t rgb);
void big(const Ui &ui, const char *value, float left, float mid, float size, float width, uint32_t rgb);
void center(const Ui &ui, const char *value, float mid, float size, float width, uint32_t rgb);
// One menu row: a selected row is a gold band pushed 5 units right with a coral marker and an arrow.
void option(const Ui &ui, const char *text, bool selected, float left, float mid, float width);

// The field guide's key names and actions are set at these sizes (actions in Chinese at least CHINESE_SIZE).
inline constexpr float GUIDE_KEY_TEXT = 15.0f;
inline constexpr float GUIDE_ACTION_TEXT = 19.0f;
// The field guide's columns as this frame lays them out, for the keys that the hints name this frame.
GuideColumns guide_columns_of(const Ui &ui, const StoryFrame &card);

// The screen painters that `paint` hands each screen to.
void home(const Ui &ui, const Game &game);
void story(const Ui &ui, const Game &game);
void pause(const Ui &ui, const Game &game);
void hud(const Ui &ui, const Game &game, const Painter &scene);
