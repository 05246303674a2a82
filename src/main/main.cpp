#include <raylib.h>
int main() {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(0, 0, "Corvane Relay");
    SetExitKey(KEY_NULL);
    SetTargetFPS(60);
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(Color{6, 35, 58, 255});
        EndDrawing();
    }
    CloseWindow();
}
