// The menu step of every screen but Play: the language switch, row movement and each screen's action.
#include "game/fatal.hpp"
#include "game/game.hpp"

// The row moves before the choice is read, so a step and a confirm in the same frame act on the
// new row.
void Game::menu_step(const Controls &c) {
    if (c.select) {
        prefs.chinese = !prefs.chinese;
        unsaved = true;
        cues.push_back(Cue::Talk);
    }
    const int32_t rows = MENU_ROWS[static_cast<size_t>(screen)];
    if (c.step != 0) {
        // The remainder of a negative number is negative in C++, hence the added `rows`: from row
        // 0 of 3, up gives -1, then 2, the last row.
        menu = ((menu + c.step) % rows + rows) % rows;
        cues.push_back(Cue::Tap);
    }

    const bool chosen = c.confirm || c.start;
    auto resume = [&] {
        screen = Screen::Play;
        cues.push_back(Cue::Tap);
    };
    switch (screen) {
    case Screen::Home:
        if (!chosen)
            break;
        if (menu == 0) {
            start_route(0);
        } else if (menu == 1) {
            screen = Screen::Guide;
            menu = 0; // the guide has no rows of its own
            cues.push_back(Cue::Talk);
        } else {
            quit = true;
        }
        break;
    case Screen::Guide:
        if (chosen)
            start_route(0);
        else if (c.back)
            back_to_port();
        break;
    case Screen::Pause:
        // B or START alone resumes whatever row is highlighted; the rows below the first need A.
        if (!c.confirm) {
            if (c.back || c.start)
                resume();
        } else if (c.back || c.start || menu == 0) {
            resume();
        } else {
            if (menu == 1)
                prefs.music = !prefs.music;
            else if (menu == 2)
                prefs.sound = !prefs.sound;
            else if (menu == 3)
                prefs.motion = !prefs.motion;
            else
                back_to_port();
            // Reached by each row below the first, so going back to port asks for a write of the
            // record too.
            unsaved = true;
            cues.push_back(Cue::Tap);
        }
        break;
    case Screen::Perk:
        if (chosen) {
            if (stage + 1 >= ROUTE_COUNT || menu < 0 || menu > 1)
                fatal("perk choice outside the offer");
            // Each route offers two neighbouring perks: route 0 gives 0 or 1, and route 1 with row
            // 1 gives 2 * 1 + 1 = 3. This must come before start_route, which reads the perks for
            // the starting health.
            perks[2 * stage + static_cast<uint32_t>(menu)] = true;
            start_route(stage + 1);
        }
        break;
    case Screen::Lost:
        if (chosen) {
            if (c.back || menu == 1) {
                back_to_port();
            } else {
                // Both go back before start_route, which takes its new snapshot from them; the
                // other way round, the failed try's points would stay.
                score = route_score;
                delivered = route_delivered;
                start_route(stage);
            }
        } else if (c.back) {
            back_to_port();
        }
        break;
    case Screen::Won:
        if (chosen || c.back)
            back_to_port();
        break;
    case Screen::Play:
        break;
    }
}
