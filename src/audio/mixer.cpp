/*
 * Turns a frame's screen, switches and cues into steps for the device, with all lasting state in
 * the Mixer. step_music must run before step_cues in a frame: it clears the played bits, without
 * which a cue heard once would stay blocked. A duck set by step_cues is heard at the next
 * step_music, which hands out the level and then raises it.
 */
#include "audio/mixer.hpp"

#include "game/fatal.hpp"

#include <algorithm>
#include <bit>

static bool is_loaded(const Mixer &mixer, Track track) {
    int i = static_cast<int>(track);
    return i < TRACK_COUNT && mixer.loaded[i];
}

// With two effects already played, a base of 0.48 becomes 0.48 / 1.46, about 0.33.
float crowded_volume(float base, int others) { return base / (1.0f + CROWD_STEP * static_cast<float>(others)); }

MusicStep step_music(Mixer &mixer, Track track, bool pause_screen, bool music_on, bool sfx_on, bool requested_playing,
                     float frame_time) {
    MusicStep step;
    if (!mixer.on)
        return step;
    if (static_cast<int>(track) > TRACK_COUNT)
        fatal("audio: no such music track");
    mixer.played = 0;

    if (mixer.sfx && !sfx_on) {
        step.stop_effects = true;
        mixer.level = MUSIC_LEVEL;
    }
    mixer.sfx = sfx_on;

    bool changed = track != mixer.current;
    if (changed) {
        if (is_loaded(mixer, mixer.current))
            step.stop = mixer.current;
        mixer.paused = false;
        // With the selection cleared, a screen change made while the music is off still counts as
        // a change once it is back on, so the new track restarts rather than resumes.
        mixer.current = Track::Silence;
        mixer.level = MUSIC_LEVEL;
    }

    if (!music_on || pause_screen) {
        if (!mixer.paused && is_loaded(mixer, mixer.current)) {
            step.pause = mixer.current;
            mixer.paused = true;
        }
        return step;
    }

    mixer.current = track;
    if (!is_loaded(mixer, track))
        return step;

    step.feed = track;
    step.volume = mixer.level;
    if (!changed && mixer.paused)
        step.start = MusicStart::Resume;
    else if (!changed && requested_playing)
        step.start = MusicStart::Continue;
    else
        step.start = MusicStart::Restart;
    mixer.paused = false;
    // After a duck to 0.46, the climb back to 0.67 takes 0.21 / 0.42 = 0.5 seconds.
    mixer.level = std::min(mixer.level + frame_time * MUSIC_CLIMB, MUSIC_LEVEL);
    return step;
}

void drop_track(Mixer &mixer, Track track) {
    int i = static_cast<int>(track);
    if (i >= TRACK_COUNT)
        return;
    mixer.loaded[i] = false;
    if (mixer.current == track)
        mixer.paused = false;
}

CueStep step_cues(Mixer &mixer, std::span<const Cue> cues, bool motion_on, bool alert_sounding) {
    CueStep step;
    std::optional<RumbleRequest> rumble;
    for (Cue cue : cues) {
        int c = static_cast<int>(cue);
        if (c >= CUE_COUNT)
            fatal("audio: a sound cue outside the bank");
        const EffectSpec &spec = BANK[c];

        // Chosen before the effect checks, so switching effects off keeps the rumble. The longest
        // one wins, and a tie keeps the earlier cue's.
        if (spec.rumble.duration_ms > (rumble ? rumble->duration_ms : 0))
            rumble = spec.rumble;

        if (!mixer.sfx || (mixer.played >> c & 1u) || mixer.voices[c] == 0)
            continue;
        // An alert is never restarted while it still sounds.
        if (cue == Cue::Alert && alert_sounding)
            continue;

        int others = std::popcount(mixer.played);
        step.plays[step.count++] = {cue, mixer.next[c], crowded_volume(spec.volume, others)};
        mixer.played |= static_cast<uint16_t>(1u << c);
        mixer.next[c] = static_cast<uint8_t>((mixer.next[c] + 1) % mixer.voices[c]);
        mixer.level = std::min(mixer.level, spec.duck);
    }
    if (motion_on)
        step.rumble = rumble;
    return step;
}
