/*
 * Draws one frame from a copy of the game, so starting route 0 leaves the caller's state alone.
 */
#include "main/warm_up.hpp"

#include "raylib.h"
#include "rlgl.h"

#include "draw/painter.hpp"
#include "game/game.hpp"
#include "ui/ui.hpp"

void warm_up(const Game &home, Painter &painter, Ui &ui, float width, float height, bool turned) {
    Game game = home;
    game.start_route(0);
    painter.render(game, width, height);
    if (!turned) {
        ui.paint(game, painter, width, height);
        // raylib batches its shapes; this flush submits them now, as EndTextureMode does on the
        // turned path.
        rlDrawRenderBatchActive();
        return;
    }
    const RenderTexture frame = LoadRenderTexture(int(width), int(height));
    BeginTextureMode(frame);
    ui.paint(game, painter, width, height);
    EndTextureMode();
    UnloadRenderTexture(frame);
}
