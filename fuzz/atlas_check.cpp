/*
 * Holds an atlas against the code points it was asked for and stops the run through fault at the
 * first rule it breaks; an Unsafe verdict returns before any other field is read.
 */
#include "atlas_check.hpp"

#include <algorithm>
#include <cstddef>

#include "byte_kernel.hpp"

void check_atlas(const FaceAtlas &atlas, const std::vector<int> &asked) {
    if (atlas.verdict == FaceVerdict::Unsafe)
        return;
    // The sign test comes first, since a negative side would turn huge as size_t. Two bytes per
    // pixel: 4 by 3 needs 24.
    if (atlas.width < 1 || atlas.height < 1 ||
        atlas.pixels.size() != static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 2)
        fault("an atlas whose picture does not have the size it claims");
    if (atlas.glyphs.empty() || atlas.glyphs.size() > asked.size())
        fault("an atlas with no glyphs or more glyphs than asked for");
    for (const FaceGlyph &glyph : atlas.glyphs) {
        if (std::find(asked.begin(), asked.end(), glyph.value) == asked.end())
            fault("a glyph that was not asked for");
        if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 || glyph.x + glyph.width > atlas.width ||
            glyph.y + glyph.height > atlas.height)
            fault("a glyph box outside the atlas");
    }
    // Other verdicts may lack glyphs.
    if (atlas.verdict == FaceVerdict::Usable)
        for (int code : asked)
            if (std::none_of(atlas.glyphs.begin(), atlas.glyphs.end(),
                             [&](const FaceGlyph &glyph) { return glyph.value == code; }))
                fault("a face called usable that lacks a glyph asked for");
}
