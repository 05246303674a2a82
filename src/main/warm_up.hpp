// The first frame of a shift, drawn once at start-up, so that the real one draws at once.
#pragma once

struct Game;
struct Painter;
struct Ui;

// Draws, out of sight, the first frame of play on Sunlit Quay for a copy of `home`: the scene image is made,
// and the graphics driver meets every drawing state the game uses (the 2D shapes drawn into the scene image,
// the coast lighting, the image stretched over the frame, the HUD and its pictures over that). A software
// driver compiles its shader variants on the first draw that needs them, which would otherwise stall the
// first frame of a shift for a fifth of a second, and for seconds on a slow console. The other screens draw
// with the same states. The interface is drawn where the shell draws it: onto the window, or with `turned` (a
// panel mounted rotated) into an image, as the upright frame is drawn before it is turned. `width` and `height`
// are the sizes the shell draws its frames for. Nothing of it is shown: the next frame clears the back buffer.
void warm_up(const Game &home, Painter &painter, Ui &ui, float width, float height, bool turned);
