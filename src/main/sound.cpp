// The frame's music and sound cues, then the cue queue emptied.
#include "main/frame_rules.hpp"
#include "main/shell.hpp"

// The interactive mode plays the frame's sound and passes its rumble on to the controllers. The unattended
// modes throw the cues away unless CORV_AUDIO asked for sound; then the music and effects play as in a
// real run (so a capture can be listened to), but nothing rumbles.
void sound_frame(Shell &shell, bool interactive) {
    Game &game = shell.game;
    if (interactive || shell.env.audio) {
        shell.audio.update(track_for(game), game.screen == Screen::Pause, game.prefs.music, game.prefs.sound);
        const auto rumble = shell.audio.play_cues(game.cues, game.prefs.motion);
        if (rumble && interactive)
            shell.hub.rumble(rumble->duration_ms, rumble->strong, rumble->weak);
    }
    game.cues.clear();
}
