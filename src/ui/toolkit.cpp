/*
 * Turns shapes and texts given in canvas units into raylib calls in window pixels, multiplying by
 * ui.scale on the way. Texts share one path: label, center and big choose size and face, type_at
 * asks place_text for the position and height, and place_text measures with text_length before
 * fit_text does the arithmetic. place_text and place_label draw nothing, so a caller can learn
 * where a text lands from the same calculation.
 */
#include "ui/toolkit.hpp"

#include "ui/layout.hpp"
#include "ui/raylib_side.hpp"

void panel(const Ui &ui, float left, float top, float width, float height, uint32_t rgb, uint8_t alpha) {
    float s = ui.scale;
    DrawRectangleRec(rect(left * s, top * s, width * s, height * s), color(rgb, alpha));
}

void dash(const Ui &ui, glm::vec2 start, glm::vec2 end, float size, uint32_t rgb, uint8_t alpha) {
    float s = ui.scale;
    DrawLineEx(point(start.x * s, start.y * s), point(end.x * s, end.y * s), size * s, color(rgb, alpha));
}

void disk(const Ui &ui, glm::vec2 pos, float size, uint32_t rgb, uint8_t alpha) {
    float s = ui.scale;
    DrawCircleSector(point(pos.x * s, pos.y * s), size * s, 0.0f, 360.0f, 12, color(rgb, alpha));
}

void stripe(const Ui &ui, float left, float top, float width, float height, uint32_t rgb, uint8_t alpha) {
    StripeCorners q = stripe_corners(left, top, width, height);
    float s = ui.scale;
    Vector2 a = point(q.a.x * s, q.a.y * s), b = point(q.b.x * s, q.b.y * s);
    Vector2 c = point(q.c.x * s, q.c.y * s), d = point(q.d.x * s, q.d.y * s);
    Color tint = color(rgb, alpha);
    // raylib culls triangles that are not counter-clockwise on screen. Both run that way and share
    // the diagonal from A to C, so together they fill the stripe.
    DrawTriangle(a, b, c, tint);
    DrawTriangle(a, c, d, tint);
}

// The face a text is set in. A face that did not load is raylib's built-in one, for measuring as well
// as drawing: raylib would draw with it but measure nothing.
static Font face_for(const Ui &ui, const char *value, bool hero) {
    Font face = font_of(wants_hero(value, hero) ? ui.hero : ui.regular);
    return face.texture.id != 0 ? face : GetFontDefault();
}

float text_length(const Ui &ui, const char *value, float px, bool hero) {
    return MeasureTextEx(face_for(ui, value, hero), value, px, 0.0f).x;
}

TextPlacement place_text(const Ui &ui, const char *value, glm::vec2 at, glm::vec2 box, bool hero, float align) {
    // The length is measured at the nominal size in pixels: size 20 at scale 1.5 is measured at
    // 30.
    return fit_text(text_length(ui, value, box.x * ui.scale, hero), at, box.x, box.y, align, ui.scale);
}

TextPlacement place_label(const Ui &ui, const char *value, float left, float mid, float size, float width) {
    // These arguments must stay the same as those label passes to type_at, or the reported place
    // differs from the drawn one.
    return place_text(ui, value, {left, mid}, {readable_size(value, size, ui.chinese), width}, false, 0.0f);
}

void type_at(const Ui &ui, const char *value, glm::vec2 at, glm::vec2 box, uint32_t rgb, bool hero, float align) {
    TextPlacement place = place_text(ui, value, at, box, hero, align);
    // Face and zero spacing repeat those of text_length, since the fit holds only for the text as
    // measured.
    DrawTextEx(face_for(ui, value, hero), value, point(place.origin.x, place.origin.y), place.px, 0.0f,
               color(rgb, 255));
}

float label_length(const Ui &ui, const char *value, float size) {
    return text_length(ui, value, readable_size(value, size, ui.chinese) * ui.scale, false) / ui.scale;
}

void label(const Ui &ui, const char *value, float left, float mid, float size, float width, uint32_t rgb) {
    type_at(ui, value, {left, mid}, {readable_size(value, size, ui.chinese), width}, rgb, false, 0.0f);
}

// Skips readable_size, so a Chinese title keeps the size it is given even though it falls back to
// the regular face.
void big(const Ui &ui, const char *value, float left, float mid, float size, float width, uint32_t rgb) {
    type_at(ui, value, {left, mid}, {size, width}, rgb, true, 0.0f);
}

void center(const Ui &ui, const char *value, float mid, float size, float width, uint32_t rgb) {
    type_at(ui, value, {ui.width * 0.5f, mid}, {readable_size(value, size, ui.chinese), width}, rgb, false, 0.5f);
}

void option(const Ui &ui, const char *text, bool selected, float left, float mid, float width) {
    float shift = selected ? 5.0f : 0.0f;
    stripe(ui, left + shift, mid - 19.0f, width, 38.0f, selected ? GOLD : 0x0a3449, 245);
    stripe(ui, left + shift + 4.0f, mid - 19.0f, 9.0f, 38.0f, selected ? CORAL : 0x18647b, 255);
    // In a selected row 249 wide the text runs from 30 to at most 223, just short of the arrow at
    // 224, which does not shift with the band.
    label(ui, text, left + 25.0f + shift, mid, 23.0f, width - 56.0f, selected ? INK : PAPER);
    if (selected)
        big(ui, ">", left + width - 25.0f, mid, 22.0f, 20.0f, INK);
}
