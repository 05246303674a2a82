/*
 * Loads the tracks and effects, then plays what the mixer's steps ask for. open() fills an
 * AudioDevice and records in the mixer which tracks and how many voices loaded; update(), once a
 * frame, and play_cues() pass that mixer to step_music and step_cues and carry out the returned
 * step through raylib. A null device means no sound: update() and release() then do nothing, while
 * play_cues() still runs step_cues for its rumble request.
 */
#include "audio/audio.hpp"
#include "audio/alsa_quiet.hpp"

#include "asset/asset_loads.hpp"
#include "audio/bank.hpp"

#include <raylib.h>

#include <climits>
#include <vector>

struct Effect {
    std::vector<Sound> voices; // voice 0 owns the samples; the others are aliases of it
};

struct LoadedTrack {
    std::vector<unsigned char> bytes; // read by the stream for as long as it lives
    Music music{};
};

// The bank is indexed by Cue and the tracks by Track, so an effect or track that failed to load
// keeps its empty place.
struct AudioDevice {
    std::vector<Effect> bank;
    std::array<std::optional<LoadedTrack>, TRACK_COUNT> tracks;
};

Audio::Audio() = default;
Audio::Audio(Audio &&) noexcept = default;
Audio &Audio::operator=(Audio &&) noexcept = default;
// Unloads nothing from raylib; release() does that and has to run first.
Audio::~Audio() = default;

static std::optional<LoadedTrack> load_track(const char *path) {
    std::optional<std::vector<unsigned char>> bytes = load_asset(path);
    if (!bytes || bytes->size() > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    LoadedTrack track;
    // The stream keeps a pointer into these bytes. Later moves of the track hand over the same
    // heap buffer, so that pointer stays good; a copy's would not.
    track.bytes = std::move(*bytes);
    track.music = LoadMusicStreamFromMemory(".mp3", track.bytes.data(), static_cast<int>(track.bytes.size()));
    if (!IsMusicValid(track.music) || !IsAudioStreamValid(track.music.stream)) {
        UnloadMusicStream(track.music);
        return std::nullopt;
    }
    track.music.looping = true;
    return track;
}

static Effect load_effect(const char *path, std::span<const float> pitches) {
    Effect effect;
    Wave wave = read_effect(path);
    Sound sound = LoadSoundFromWave(wave);
    // The sound holds its own copy of the samples, so the wave can go at once.
    UnloadWave(wave);
    if (!IsSoundValid(sound)) {
        UnloadSound(sound);
        return effect;
    }
    // Needs at least one pitch, the one for voice 0.
    SetSoundPitch(sound, pitches[0]);
    effect.voices.push_back(sound);
    for (float pitch : pitches.subspan(1)) {
        Sound alias = LoadSoundAlias(sound);
        // A failed alias leaves no gap: with three pitches, if the first alias fails, voices holds
        // two sounds and index 1 has the third pitch.
        if (!IsSoundValid(alias))
            continue;
        SetSoundPitch(alias, pitch);
        effect.voices.push_back(alias);
    }
    return effect;
}

Audio Audio::open(bool wanted) {
    Audio audio;
    if (!wanted)
        return audio;
    // The effects come through read_effect, the tracks through load_track: both read by the asset reader.
    route_asset_reads();
    if (!IsAudioDeviceReady()) {
        quiet_alsa();
        InitAudioDevice();
        if (!IsAudioDeviceReady())
            return audio;
        // The larger stream buffer keeps the music fed through a slow frame; effects keep raylib's default.
        SetAudioStreamBufferSizeDefault(4096);
        audio.owns_device = true;
    }
    audio.device = std::make_unique<AudioDevice>();
    AudioDevice &device = *audio.device;
    // A stream takes its buffer size when it is loaded, so the tracks load before the default goes
    // back to 0, which lets raylib choose.
    for (int t = 0; t < TRACK_COUNT; ++t)
        device.tracks[t] = load_track(TRACK_FILES[t]);
    if (audio.owns_device)
        SetAudioStreamBufferSizeDefault(0);
    for (const EffectSpec &spec : BANK)
        device.bank.push_back(load_effect(spec.path, std::span(spec.pitches).first(spec.voices)));

    Mixer &mixer = audio.mixer;
    mixer = Mixer{};
    mixer.on = true;
    mixer.sfx = true;
    for (int t = 0; t < TRACK_COUNT; ++t)
        mixer.loaded[t] = device.tracks[t].has_value();
    for (int c = 0; c < CUE_COUNT; ++c)
        mixer.voices[c] = static_cast<uint8_t>(device.bank[c].voices.size());
    return audio;
}

void Audio::update(Track track, bool pause_screen, bool music_on, bool sfx_on) {
    if (!device)
        return;
    std::optional<LoadedTrack> *wanted =
        static_cast<int>(track) < TRACK_COUNT ? &device->tracks[static_cast<int>(track)] : nullptr;
    bool requested_playing = wanted && *wanted && IsMusicStreamPlaying((*wanted)->music);
    MusicStep step = step_music(mixer, track, pause_screen, music_on, sfx_on, requested_playing, GetFrameTime());

    if (step.stop_effects)
        for (Effect &effect : device->bank)
            for (Sound &voice : effect.voices)
                StopSound(voice);
    // A step must name loaded tracks only, as these optionals are read without a check.
    if (step.stop)
        StopMusicStream(device->tracks[static_cast<int>(*step.stop)]->music);
    if (step.pause)
        PauseMusicStream(device->tracks[static_cast<int>(*step.pause)]->music);
    if (step.start == MusicStart::None)
        return;
    Music &music = device->tracks[static_cast<int>(step.feed)]->music;
    SetMusicVolume(music, step.volume);
    if (step.start == MusicStart::Resume)
        ResumeMusicStream(music);
    else if (step.start == MusicStart::Restart)
        PlayMusicStream(music);
    // raylib refills the stream's buffers in this call, so a playing track needs it every frame,
    // also when it was neither resumed nor restarted.
    UpdateMusicStream(music);
    // A looping track stops by itself only when its data cannot be decoded (a file cut short): from now on
    // it is silence, and it is never started again.
    if (!IsMusicStreamPlaying(music))
        drop_track(mixer, step.feed);
}

std::optional<RumbleRequest> Audio::play_cues(std::span<const Cue> cues, bool motion_on) {
    bool alert_sounding = false;
    if (device) {
        const Effect &alert = device->bank[static_cast<int>(Cue::Alert)];
        // Only the Alert voice at mixer.next is asked, so an alert on another voice does not
        // count. An Alert effect without voices reads as not sounding.
        if (!alert.voices.empty())
            alert_sounding = IsSoundPlaying(alert.voices[mixer.next[static_cast<int>(Cue::Alert)]]);
    }
    CueStep step = step_cues(mixer, cues, motion_on, alert_sounding);
    for (int i = 0; i < step.count; ++i) {
        const VoicePlay &play = step.plays[i];
        Sound &voice = device->bank[static_cast<int>(play.cue)].voices[play.voice];
        SetSoundVolume(voice, play.volume);
        PlaySound(voice);
    }
    return step.rumble;
}

void Audio::release() {
    if (!device)
        return;
    for (Effect &effect : device->bank) {
        if (effect.voices.empty())
            continue;
        // The aliases share voice 0's samples, so they go before it.
        for (size_t v = 1; v < effect.voices.size(); ++v)
            UnloadSoundAlias(effect.voices[v]);
        UnloadSound(effect.voices[0]);
        effect.voices.clear();
    }
    for (std::optional<LoadedTrack> &track : device->tracks)
        if (track)
            UnloadMusicStream(track->music);
    // A device that was already running before open() stays open.
    if (owns_device)
        CloseAudioDevice();
    owns_device = false;
    // The file bytes go only now, once no stream reads them.
    device.reset();
    mixer = Mixer{};
}
