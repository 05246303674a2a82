// The story card over the live scene: the field guide, the perk choice and the two result screens.
#include <algorithm>

#include "game/fatal.hpp"
#include "game/game.hpp"
#include "ui/layout.hpp"
#include "ui/toolkit.hpp"

// Draws the story card: a frame, header and title common to its screens, then the body that the
// current screen selects. story works out the StoryFrame once and hands it down with the canvas's
// middle, and the bodies place their lines from those two. The guide's columns depend on its
// texts, so this function first measures the widest key prompt, dividing the scale out again to
// get canvas units, and the widest action, then leaves the split of the area to guide_columns.
GuideColumns guide_columns_of(const Ui &ui, const StoryFrame &f) {
    float key = 0.0f, action = 0.0f;
    for (const GuideRow &row : GUIDE_ROWS) {
        key = std::max(key, text_length(ui, ui.prompt(row.key).c_str(), GUIDE_KEY_TEXT * ui.scale, true) / ui.scale);
        action = std::max(action, label_length(ui, ui.pick(row.action), GUIDE_ACTION_TEXT));
    }
    return guide_columns(f.area, key, action);
}

static void guide_body(const Ui &ui, const StoryFrame &f, float middle) {
    GuideColumns c = guide_columns_of(ui, f);
    for (int row = 0; row < static_cast<int>(GUIDE_ROWS.size()); ++row) {
        // Seven rows 26 units apart run from middle - 82 to middle + 74, 31 units above the
        // look-key line.
        float y = middle - 82.0f + row * 26.0f;
        stripe(ui, f.left, y - 10.0f, c.chip, 20.0f, 0x10516a, 246);
        // Size and face must match what guide_columns_of measures, or the chips are sized for a
        // different text.
        type_at(ui, ui.prompt(GUIDE_ROWS[row].key).c_str(), {f.left + c.chip * 0.5f, y}, {GUIDE_KEY_TEXT, c.key_box},
                AQUA, true, 0.5f);
        label(ui, ui.pick(GUIDE_ROWS[row].action), f.left + c.action_left, y, GUIDE_ACTION_TEXT, c.action_width, PAPER);
    }
    label(ui, ui.prompt(ui.prompts.keyboard ? GUIDE_LOOK_KEYS : GUIDE_STICKS).c_str(), f.left, middle + 105.0f, 17.0f,
          f.area, AQUA);
    label(ui, ui.pick(GUIDE_LETTERS), f.left, middle + 127.0f, 17.0f, f.area, AQUA);
    panel(ui, f.left, middle + 147.0f, f.area, 1.0f, AQUA, 88);
    label(ui, ui.prompt(GUIDE_FOOTER).c_str(), f.left, middle + 171.0f, 19.0f, f.area, GOLD);
}

static void perk_body(const Ui &ui, const Game &game, const StoryFrame &f, float middle) {
    // The flow enters Perk only after the first two routes.
    uint32_t stage = game.stage;
    // Stages 0 and 1 have a prompt and two gifts each; stage 2 would read PERK_PROMPTS[2] and
    // GIFTS[4], both past the end.
    if (stage >= PERK_PROMPTS.size())
        fatal("perk screen after the last route");
    label(ui, ui.pick(PERK_PROMPTS[stage]), f.left, middle - 76.0f, 21.0f, f.area, PAPER);
    for (int choice = 0; choice < 2; ++choice) {
        const Gift &gift = GIFTS[stage * 2 + choice];
        // The options sit at middle - 22 and middle + 65, their effects 37 units lower at + 15 and
        // + 102, above the rule at + 140.
        float m = -22.0f + choice * 87.0f;
        option(ui, ui.pick(gift.name), game.menu == choice, f.left, middle + m, f.area - 5.0f);
        label(ui, ui.pick(gift.effect), f.left + 6.0f, middle + m + 37.0f, 18.0f, f.area - 6.0f, PAPER);
    }
    panel(ui, f.left, middle + 140.0f, f.area, 1.0f, AQUA, 88);
    label(ui, ui.prompt(PERK_FOOTER).c_str(), f.left, middle + 166.0f, 19.0f, f.area, GOLD);
}

// Any screen but Won is drawn as a loss. A win has one option, selected whatever game.menu holds;
// a loss lets game.menu choose between retry (0) and port (1).
static void result_body(const Ui &ui, const Game &game, const StoryFrame &f, float middle) {
    bool won = game.screen == Screen::Won;
    label(ui, ui.pick(won ? RESULT_WON : RESULT_LOST), f.left, middle - 77.0f, 20.0f, f.area, PAPER);
    // The format pads but never cuts: 1234 reads 001234, and a seven-digit score keeps all its
    // digits.
    big(ui, number_text("%06d", game.score).c_str(), f.left, middle - 27.0f, 49.0f, f.area, PAPER);
    label(ui, summary_text(game.delivered, ui.pick(LETTERS_WORD), game.elapsed).c_str(), f.left, middle + 13.0f, 19.0f,
          f.area, AQUA);
    panel(ui, f.left, middle + 47.0f, f.area, 1.0f, AQUA, 88);
    if (won) {
        big(ui, number_text(RESULT_BEST_FORMAT, game.prefs.best).c_str(), f.left, middle + 82.0f, 22.0f, f.area, GOLD);
        option(ui, ui.pick(BACK_TO_PORT), true, f.left, middle + 143.0f, f.area - 5.0f);
    } else {
        option(ui, ui.pick(RETRY_ROUTE), game.menu == 0, f.left, middle + 93.0f, f.area - 5.0f);
        option(ui, ui.pick(BACK_TO_PORT), game.menu == 1, f.left, middle + 143.0f, f.area - 5.0f);
    }
}

static const Text &story_title(Screen screen) {
    switch (screen) {
    case Screen::Guide:
        return TITLE_GUIDE;
    case Screen::Perk:
        return TITLE_PERK;
    case Screen::Won:
        return TITLE_WON;
    default:
        return TITLE_LOST;
    }
}

void story(const Ui &ui, const Game &game) {
    float middle = ui.height * 0.5f;
    StoryFrame f = story_frame(ui.width);
    stripe(ui, f.outer, middle - 204.0f, f.width, 408.0f, INK, 243);
    // The slant puts the card's top left corner skew units right of outer, so the accents start
    // there; the gold one follows the 67-unit aqua one after a gap of 4.
    stripe(ui, f.outer + f.skew, middle - 204.0f, 67.0f, 5.0f, AQUA, 255);
    stripe(ui, f.outer + f.skew + 71.0f, middle - 204.0f, 21.0f, 5.0f, GOLD, 255);
    big(ui, CARD_HEADER, f.left, middle - 169.0f, 16.0f, f.area, AQUA);
    big(ui, ui.pick(story_title(game.screen)), f.left, middle - 133.0f, 38.0f, f.area, GOLD);
    panel(ui, f.left, middle - 105.0f, f.area, 1.0f, AQUA, 88);

    switch (game.screen) {
    case Screen::Guide:
        guide_body(ui, f, middle);
        break;
    case Screen::Perk:
        perk_body(ui, game, f, middle);
        break;
    default:
        result_body(ui, game, f, middle);
        break;
    }
}
