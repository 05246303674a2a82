// The title screen: art, a shade for legibility, the tag, the logo, the menu, the best line and the hints.
#include "game/game.hpp"
#include "ui/layout.hpp"
#include "ui/raylib_side.hpp"
#include "ui/toolkit.hpp"

static void cover_art(const Ui &ui) {
    // Without a loaded picture the art is skipped, which also keeps a zero texture size out of the
    // crop's divisions.
    if (ui.cover.id == 0)
        return;
    // The crop is in texture pixels, while the target rectangle is the whole canvas turned into
    // screen pixels.
    Crop crop =
        cover_crop(static_cast<float>(ui.cover.width), static_cast<float>(ui.cover.height), ui.width, ui.height);
    DrawTexturePro(texture_of(ui.cover), rect(crop.x, crop.y, crop.width, crop.height),
                   rect(0.0f, 0.0f, ui.width * ui.scale, ui.height * ui.scale), point(0.0f, 0.0f), 0.0f,
                   color(0xffffff, 255));
}

void home(const Ui &ui, const Game &game) {
    cover_art(ui);
    float left = ui.width * 0.057f;
    float mid = ui.height * 0.5f;
    // The shade fades to nothing 405 units right of the text column. raylib takes whole pixels
    // here, hence the scaling and the casts.
    DrawRectangleGradientH(0, 0, static_cast<int>((left + 405.0f) * ui.scale), static_cast<int>(ui.height * ui.scale),
                           color(0x041838, 210), color(0x06183a, 0));

    stripe(ui, left + 8.0f, mid - 195.0f, 184.0f, 23.0f, CORAL, 255);
    big(ui, HOME_TAG, left + 21.0f, mid - 184.0f, 16.0f, 156.0f, PAPER);

    // The logo's shadow first, five units lower, then the logo in place.
    for (float offset : {5.0f, 0.0f}) {
        bool shadow = offset > 0.0f;
        big(ui, LOGO_TOP, left, mid - 135.0f + offset, 70.0f, 318.0f, shadow ? 0x052744 : PAPER);
        big(ui, LOGO_BOTTOM, left, mid - 76.0f + offset, 84.0f, 251.0f, shadow ? 0x052744 : GOLD);
    }
    if (ui.chinese)
        label(ui, LOGO_CHINESE, left + 9.0f, mid - 25.0f, 27.0f, 225.0f, PAPER);

    // Rows are 46 units apart, so row 2 sits at mid + 122. The row whose index equals game.menu is
    // passed on as the selected one.
    for (int index = 0; index < static_cast<int>(HOME_MENU.size()); ++index)
        option(ui, ui.pick(HOME_MENU[index]), index == game.menu, left, mid + 30.0f + index * 46.0f, 202.0f);

    // A best of zero means there is nothing to show yet, and the line is left out.
    if (game.prefs.best > 0)
        big(ui, number_text(HOME_BEST_FORMAT, game.prefs.best).c_str(), left + 6.0f, mid + 162.0f, 18.0f, 200.0f,
            PAPER);

    // The stripe spans 39 to 13 units above the bottom edge, and the hint is set on its middle
    // line at 26.
    stripe(ui, left - 1.0f, ui.height - 39.0f, 245.0f, 26.0f, INK, 211);
    label(ui, ui.prompt(HOME_HINT).c_str(), left + 10.0f, ui.height - 26.0f, 16.0f, 222.0f, PAPER);
}
