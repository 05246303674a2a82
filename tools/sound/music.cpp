// The three music loops: home (a relaxed afternoon on the quay), run (an upbeat chase across the routes) and boss
// (tense and driving, for the Zedud Erada). Every note is mixed with wrap-round, so the tails that run past the
// end of the loop sound at its start and the loop has no seam.
#include "sounds.hpp"
#include "voices.hpp"

#include <array>
#include <cmath>

struct Chord {
    int root;                 // midi note of the bass root
    std::array<int, 4> tones; // intervals above the root
};

constexpr std::array<int, 4> MAJ7{0, 4, 7, 11};
constexpr std::array<int, 4> MIN7{0, 3, 7, 10};
constexpr std::array<int, 4> DOM7{0, 4, 7, 10};
constexpr std::array<int, 4> MAJ{0, 4, 7, 12};
constexpr std::array<int, 4> MIN{0, 3, 7, 12};

struct Song {
    double bpm = 120.0;
    int bars = 16;
    Buffer out;

    static Song create(double bpm, int bars) {
        Song song{bpm, bars, {}};
        song.out = stereo(song.seconds());
        return song;
    }
    double beat() const { return 60.0 / bpm; }
    double seconds() const { return bars * 4 * beat(); }
    double at(int bar, double beats) const { return (bar * 4 + beats) * beat(); }
    void add(const Buffer &note, int bar, double beats, double gain, double pan = 0.0) {
        mix(out, note, at(bar, beats), gain, pan, true);
    }
    // A note with two fading echoes, a dotted eighth apart, alternating sides.
    void add_echoed(const Buffer &note, int bar, double beats, double gain, double pan) {
        add(note, bar, beats, gain, pan);
        add(note, bar, beats + 0.75, gain * 0.35, -pan);
        add(note, bar, beats + 1.5, gain * 0.15, pan);
    }
};

static Buffer master(Song &song, double drive) {
    saturate(song.out, drive);
    normalise(song.out, 0.89);
    return std::move(song.out);
}

static Buffer home() {
    const Chord chords[8] = {{41, MAJ7}, {45, MIN7}, {46, MAJ7}, {48, {0, 5, 7, 14}},
                             {41, MAJ7}, {50, MIN7}, {43, MIN7}, {48, DOM7}};
    Song song = Song::create(84.0, 16);
    double beat = song.beat();
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord &c = chords[bar % 8];
        for (int tone : c.tones)
            song.add(pad(midi_hz(c.root + 24 + tone), 4 * beat, 1400.0), bar, 0.0, 0.11, tone % 2 ? 0.3 : -0.3);
        song.add(bass(midi_hz(c.root), 2.6 * beat, 500.0), bar, 0.0, 0.42);
        song.add(bass(midi_hz(c.root + 7), 0.9 * beat, 500.0), bar, 2.5, 0.3);
        song.add(bass(midi_hz(c.root + 12), 0.5 * beat, 500.0), bar, 3.5, 0.25);
        // A lazy up-and-down arpeggio on the mallets.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int step = 0; step < 8; ++step) {
            int note = c.root + 24 + c.tones[order[step]] + (step == 3 ? 12 : 0);
            double swing = step % 2 ? 0.08 : 0.0;
            song.add_echoed(pluck(midi_hz(note), 0.4 * beat), bar, step * 0.5 + swing, 0.16, step % 2 ? 0.45 : -0.45);
        }
        if (bar >= 4) {
            for (int step = 0; step < 8; ++step)
                song.add(hat(step % 2 ? 0.09 : 0.05, 0x1000u + bar * 8 + step), bar,
                         step * 0.5 + (step % 2 ? 0.08 : 0.0), step % 2 ? 0.07 : 0.04, 0.35);
            song.add(kick(0.5), bar, 0.0, 0.3);
            song.add(kick(0.5), bar, 2.5, 0.2);
        }
        // A slow mallet tune over the second half.
        if (bar >= 8) {
            const int top = c.root + 36 + c.tones[bar % 2 ? 2 : 3];
            song.add_echoed(pluck(midi_hz(top), 1.2 * beat), bar, 0.0, 0.2, 0.1);
            song.add_echoed(pluck(midi_hz(c.root + 36 + c.tones[1]), 0.8 * beat), bar, 1.5, 0.16, -0.1);
            song.add_echoed(pluck(midi_hz(c.root + 36 + c.tones[bar % 3 == 0 ? 0 : 2]), 1.0 * beat), bar, 3.0, 0.17,
                            0.1);
        }
        if (bar % 2 == 0)
            song.add(surf(8 * beat, 0x5EA0u + bar), bar, 0.0, 0.15, bar % 4 ? 0.5 : -0.5);
    }
    return master(song, 1.2);
}

// A chase tune in A minor: (beats from the start of a two-bar phrase, midi note, beats long).
struct Step {
    double at;
    int note;
    double length;
};

static Buffer run() {
    const Chord chords[8] = {{45, MIN}, {45, MIN}, {41, MAJ}, {41, MAJ}, {48, MAJ}, {48, MAJ}, {43, MAJ}, {43, MAJ}};
    const Step tune[4][6] = {
        {{0, 76, 0.75}, {0.75, 74, 0.75}, {1.5, 72, 0.5}, {2, 69, 1.5}, {4, 72, 1}, {5, 76, 2.5}},
        {{0, 77, 0.75}, {0.75, 76, 0.75}, {1.5, 72, 0.5}, {2, 69, 1.5}, {4, 72, 1}, {5, 74, 2.5}},
        {{0, 79, 0.75}, {0.75, 76, 0.75}, {1.5, 72, 0.5}, {2, 76, 1.5}, {4, 79, 1}, {5, 84, 2.5}},
        {{0, 83, 0.75}, {0.75, 81, 0.75}, {1.5, 79, 0.5}, {2, 74, 1.5}, {4, 79, 1}, {5, 71, 2.5}},
    };
    Song song = Song::create(140.0, 24);
    double beat = song.beat();
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord &c = chords[bar % 8];
        int section = bar / 8;
        // Drums: kick on one and three with a push before three, snare on two and four, driving hats.
        song.add(kick(1.0), bar, 0.0, 0.5);
        song.add(kick(1.0), bar, 1.75, 0.3);
        song.add(kick(1.0), bar, 2.0, 0.45);
        song.add(snare(0x2000u + bar * 2), bar, 1.0, 0.32, 0.05);
        song.add(snare(0x2001u + bar * 2), bar, 3.0, 0.32, 0.05);
        for (int step = 0; step < 8; ++step) {
            bool open = step == 7;
            song.add(hat(open ? 0.2 : 0.05, 0x3000u + bar * 8 + step), bar, step * 0.5,
                     open ? 0.09 : (step % 2 ? 0.08 : 0.05), -0.3);
        }
        if (bar % 8 == 7)
            for (int f = 0; f < 4; ++f)
                song.add(snare(0x2400u + f), bar, 3.0 + f * 0.25, 0.12 + 0.05 * f, 0.1);
        // Bass: running eighths with octave jumps.
        const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
        for (int step = 0; step < 8; ++step)
            song.add(bass(midi_hz(c.root - 12 + pattern[step]), 0.4 * beat, 900.0), bar, step * 0.5, 0.36);
        // Sixteenth arpeggio, quietly under everything.
        for (int step = 0; step < 16; ++step) {
            int note = c.root + 24 + c.tones[step % 4] + (step / 4 % 2 ? 12 : 0);
            song.add(stab(midi_hz(note), 0.18 * beat), bar, step * 0.25, 0.05, step % 2 ? 0.5 : -0.5);
        }
        if (section >= 1 && bar % 2 == 0) {
            const Step *phrase = tune[(bar % 8) / 2];
            for (int n = 0; n < 6; ++n) {
                int note = phrase[n].note + (section == 2 ? 12 : 0);
                double gain = section == 2 ? 0.1 : 0.13;
                song.add_echoed(lead(midi_hz(note), phrase[n].length * beat * 0.9, 3200.0), bar, phrase[n].at, gain,
                                0.15);
            }
        }
        if (section == 2)
            for (int tone : c.tones)
                song.add(pad(midi_hz(c.root + 12 + tone), 4 * beat, 1800.0), bar, 0.0, 0.07, tone % 2 ? 0.4 : -0.4);
    }
    return master(song, 1.4);
}

static Buffer boss() {
    // E minor with the dark half step above it: Em Em F Em | Em C B B.
    const Chord chords[8] = {{40, MIN}, {40, MIN}, {41, MAJ}, {40, MIN}, {40, MIN}, {36, MAJ}, {35, MAJ}, {35, MAJ}};
    Song song = Song::create(150.0, 24);
    double beat = song.beat();
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord &c = chords[bar % 8];
        int section = bar / 8;
        for (int b = 0; b < 4; ++b)
            song.add(kick(1.2), bar, b, 0.5);
        song.add(snare(0x4000u + bar), bar, 1.0, 0.3);
        song.add(snare(0x4100u + bar), bar, 3.0, 0.34);
        for (int step = 0; step < 16; ++step)
            song.add(hat(0.04, 0x5000u + bar * 16 + step), bar, step * 0.25, step % 4 == 2 ? 0.08 : 0.04, 0.3);
        if (bar % 4 == 3) {
            const double toms[6] = {98.0, 98.0, 82.0, 82.0, 65.0, 55.0};
            for (int t = 0; t < 6; ++t)
                song.add(tom(toms[t]), bar, 2.5 + t * 0.25, 0.3, t < 3 ? -0.4 : 0.4);
        }
        // Pulsing sixteenth bass that opens up in the last section.
        double bright = section == 2 ? 1400.0 : 700.0;
        for (int step = 0; step < 16; ++step) {
            int note = c.root - 12 + (step % 8 == 6 ? 12 : 0);
            song.add(bass(midi_hz(note), 0.2 * beat, bright), bar, step * 0.25, step % 4 == 0 ? 0.4 : 0.3);
        }
        // The ostinato: a worried half-step figure.
        const int figure[8] = {12, 13, 12, 7, 12, 13, 15, 13};
        for (int step = 0; step < 8; ++step)
            song.add(lead(midi_hz(c.root + 24 + figure[step]), 0.4 * beat, 2200.0), bar, step * 0.5, 0.07,
                     step % 2 ? 0.35 : -0.35);
        if (section >= 1) {
            // Offbeat chord stabs.
            for (double b : {0.5, 1.5, 2.5, 3.25})
                for (int tone : c.tones)
                    song.add(stab(midi_hz(c.root + 24 + tone), 0.22 * beat), bar, b, 0.05, tone % 2 ? 0.3 : -0.3);
        }
        if (section == 2) {
            // A high, long-held line over the top.
            int top = c.root + 36 + c.tones[bar % 2 ? 1 : 2];
            song.add_echoed(lead(midi_hz(top), 3.6 * beat, 3600.0), bar, 0.0, 0.09, 0.0);
        }
        for (int tone : {0, 7})
            song.add(pad(midi_hz(c.root + 12 + tone), 4 * beat, 900.0), bar, 0.0, 0.09, tone ? 0.4 : -0.4);
    }
    return master(song, 1.6);
}

std::vector<Clip> make_music() {
    std::vector<Clip> clips;
    clips.push_back({"home.wav", home()});
    clips.push_back({"run.wav", run()});
    clips.push_back({"boss.wav", boss()});
    return clips;
}
