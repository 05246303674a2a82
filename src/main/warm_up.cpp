#include "main/warm_up.hpp"

#include "raylib.h"

#include "draw/painter.hpp"
#include "game/game.hpp"
#include "ui/ui.hpp"

void warm_up(const Game &home, Painter &painter, Ui &ui, float width, float height) {
    Game game = home;
    game.start_route(0);
    painter.render(game, width, height);
    ui.paint(game, painter, width, height);

    const RenderTexture frame = LoadRenderTexture(int(width), int(height));
    BeginTextureMode(frame); // also sends the window's interface batch to the back buffer
    ui.paint(game, painter, width, height);
    EndTextureMode();
    UnloadRenderTexture(frame);
}
