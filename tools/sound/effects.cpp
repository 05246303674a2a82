// The fifteen effects, one short mono sound per cue.
#include "sounds.hpp"

#include <cmath>

// A bell-like tone: a few partials that die away, the higher ones sooner.
static double bell(double t, double hz, double decay) {
    if (t < 0.0)
        return 0.0;
    double a = std::min(t / 0.003, 1.0);
    return a * (std::sin(2 * PI * hz * t) * std::exp(-t / decay) +
                0.35 * std::sin(2 * PI * 2.0 * hz * t) * std::exp(-t / (decay * 0.5)) +
                0.12 * std::sin(2 * PI * 3.01 * hz * t) * std::exp(-t / (decay * 0.3)));
}

// A soft menu tap: a short rounded wooden knock.
static Buffer tap() {
    Noise noise;
    OnePole lp;
    Buffer b = render(0.09, [&](double t) {
        double knock = std::sin(2 * PI * (880.0 * t - 2500.0 * t * t)) * ad(t, 0.002, 0.018);
        double click = lp.step(noise.next(), 2500.0) * ad(t, 0.0005, 0.004);
        return 0.8 * knock + 0.6 * click;
    });
    normalise(b, 0.8);
    return b;
}

// The route start: a bright rising arpeggio with a held top note.
static Buffer start() {
    const double notes[] = {72, 76, 79, 84};
    Buffer b = render(0.75, [&](double t) {
        double s = 0.0;
        for (int n = 0; n < 4; ++n) {
            double on = n * 0.075;
            double u = t - on;
            if (u < 0)
                continue;
            double hz = midi_hz(notes[n]);
            double decay = n == 3 ? 0.28 : 0.09;
            s += (0.55 * square(hz * u, 0.25) + 0.45 * tri(hz * u)) * ad(u, 0.004, decay) * 0.5;
            s += 0.3 * bell(u, hz * 2.0, decay * 0.8);
        }
        return s * fade(t, 0.75, 0.0, 0.05);
    });
    normalise(b, 0.85);
    return b;
}

// The launcher shot: a punchy falling tone over a short burst of air.
static Buffer fire() {
    Noise noise;
    Svf bp;
    double phase = 0.0;
    Buffer b = render(0.24, [&](double t) {
        double hz = 140.0 + 760.0 * std::exp(-t / 0.025);
        phase += hz / RATE;
        double body = (0.7 * sine(phase) + 0.3 * square(phase, 0.3)) * ad(t, 0.001, 0.06);
        double air = bp.step(noise.next(), 1800.0 + 3000.0 * std::exp(-t / 0.03), 1.2) * ad(t, 0.0005, 0.035);
        return body + 1.2 * air;
    });
    saturate(b, 1.8);
    normalise(b, 0.85);
    return b;
}

// A shot landing on a bot: a dull knock with a crack on top.
static Buffer hit() {
    Noise noise;
    Svf bp;
    double phase = 0.0;
    Buffer b = render(0.16, [&](double t) {
        double hz = 110.0 + 220.0 * std::exp(-t / 0.02);
        phase += hz / RATE;
        double thump = sine(phase) * ad(t, 0.001, 0.045);
        double crack = bp.step(noise.next(), 2400.0, 2.0) * ad(t, 0.0005, 0.018);
        return thump + 1.4 * crack;
    });
    saturate(b, 2.0);
    normalise(b, 0.85);
    return b;
}

// A critical hit: the knock, heavier, with a metallic ring that hangs on.
static Buffer critical() {
    Noise noise;
    Svf bp;
    double phase = 0.0;
    const double partials[] = {1240.0, 1795.0, 2530.0, 3310.0};
    Buffer b = render(0.42, [&](double t) {
        double hz = 90.0 + 300.0 * std::exp(-t / 0.025);
        phase += hz / RATE;
        double thump = sine(phase) * ad(t, 0.001, 0.07);
        double crack = bp.step(noise.next(), 3200.0, 1.5) * ad(t, 0.0005, 0.025);
        double ring = 0.0;
        for (int p = 0; p < 4; ++p)
            ring += std::sin(2 * PI * partials[p] * t) * std::exp(-t / (0.16 - 0.03 * p)) / (1 + p);
        return thump + 1.2 * crack + 0.45 * ring * std::min(t / 0.002, 1.0);
    });
    saturate(b, 1.6);
    normalise(b, 0.88);
    return b;
}

// A bot breaking apart: a burst, then a scatter of crackling debris over a falling groan.
static Buffer break_apart() {
    Noise noise;
    Noise scatter{0x9E3779B9u};
    Svf bp;
    OnePole lp;
    double phase = 0.0;
    double grain = 0.0;
    // The debris has thinned out to nothing by 0.42 s; the sound ends there.
    Buffer b = render(0.42, [&](double t) {
        double hz = 60.0 + 180.0 * std::exp(-t / 0.12);
        phase += hz / RATE;
        double groan = (0.6 * saw(phase) + 0.4 * sine(phase)) * ad(t, 0.002, 0.16);
        double burst = lp.step(noise.next(), 4000.0) * ad(t, 0.0008, 0.05);
        // Debris: random short clicks that thin out.
        if (scatter.next() > 1.0 - 0.0025 * std::exp(-t / 0.2) * 2.0)
            grain = 1.0;
        grain *= 0.985;
        double debris = bp.step(noise.next() * grain, 2600.0, 3.0) * std::exp(-t / 0.25);
        // A coarse step in the level gives the crunch its grit.
        double crunch = std::round((groan + burst) * 6.0) / 6.0;
        return 0.7 * crunch + 0.5 * burst + 1.6 * debris;
    });
    saturate(b, 1.5);
    normalise(b, 0.88);
    return b;
}

// The dash: air rushing past, a resonant sweep up and back down.
static Buffer dash() {
    Noise noise;
    Svf bp;
    Buffer b = render(0.36, [&](double t) {
        double sweep = std::sin(PI * std::min(t / 0.36, 1.0));
        double cutoff = 500.0 + 2600.0 * sweep;
        double air = bp.step(noise.next(), cutoff, 2.5);
        return air * fade(t, 0.36, 0.05, 0.16) * (0.6 + 0.4 * sweep);
    });
    normalise(b, 0.8);
    return b;
}

// The tide pulse: a swell that rises in pitch and strength, then lets go in a wash.
static Buffer pulse() {
    Noise noise;
    OnePole lp;
    double p1 = 0.0, p2 = 0.0, p3 = 0.0;
    const double length = 0.72;
    Buffer b = render(length, [&](double t) {
        double rise = std::min(t / 0.5, 1.0);
        double hz = 180.0 * std::pow(4.0, rise);
        p1 += hz / RATE;
        p2 += hz * 1.007 / RATE;
        p3 += hz * 1.5 / RATE;
        double tone = (0.5 * saw(p1) + 0.5 * saw(p2)) * 0.6 + 0.3 * sine(p3);
        double wash = noise.next() * std::max(0.0, (t - 0.42) / 0.3);
        double env = t < 0.5 ? 0.2 + 0.8 * rise * rise : std::exp(-(t - 0.5) / 0.08);
        // The saws start at the bottom of their swing: a short fade in keeps that step from clicking.
        return lp.step(tone + 0.5 * wash, 900.0 + 4000.0 * rise) * env * fade(t, length, 0.006, 0.04);
    });
    normalise(b, 0.85);
    return b;
}

// Vuv is hurt: a low body thud with a sour buzz on top.
static Buffer hurt() {
    Noise noise;
    OnePole lp;
    double phase = 0.0;
    Buffer b = render(0.38, [&](double t) {
        double hz = 48.0 + 70.0 * std::exp(-t / 0.05);
        phase += hz / RATE;
        double thud = sine(phase) * ad(t, 0.002, 0.12);
        double buzz = (square(233.0 * t, 0.4) + square(247.0 * t, 0.4)) * 0.5 * ad(t, 0.004, 0.07);
        double knock = lp.step(noise.next(), 900.0) * ad(t, 0.001, 0.03);
        return 1.2 * thud + 0.3 * buzz + 1.5 * knock;
    });
    saturate(b, 2.2);
    normalise(b, 0.88);
    return b;
}

// A letter picked up: a warm rising chime.
static Buffer heal() {
    const double notes[] = {76, 80, 83, 88};
    Buffer b = render(0.9, [&](double t) {
        double s = 0.0;
        for (int n = 0; n < 4; ++n)
            s += bell(t - n * 0.06, midi_hz(notes[n]), 0.3) * (n == 3 ? 0.7 : 1.0);
        return s * fade(t, 0.9, 0.0, 0.1);
    });
    normalise(b, 0.8);
    return b;
}

// Vuv talking: two quick chirps that bend upwards.
static Buffer talk() {
    double phase = 0.0;
    const double length = 0.14;
    Buffer b = render(length, [&](double t) {
        bool second = t >= 0.065;
        double u = second ? t - 0.065 : t;
        double hz = (second ? 720.0 : 560.0) * (1.0 + 0.5 * std::min(u / 0.05, 1.0));
        double vibrato = 1.0 + 0.03 * std::sin(2 * PI * 38.0 * t);
        phase += hz * vibrato / RATE;
        double voice = 0.6 * square(phase, 0.35) + 0.4 * tri(phase * 2.0);
        double env = std::sin(PI * std::min(u / 0.06, 1.0));
        return voice * env * env;
    });
    OnePole lp;
    for (double &s : b.samples)
        s = lp.step(s, 3500.0);
    normalise(b, 0.75);
    return b;
}

// The alert ping: a clear high ping with a quick echo.
static Buffer alert() {
    // It lasts as long as the echo rings and no longer: the game does not restart an alert that still sounds.
    const double length = 0.3;
    Buffer b = render(length, [&](double t) {
        double ping = std::sin(2 * PI * 1568.0 * t) + 0.4 * std::sin(2 * PI * 2352.0 * t) * std::exp(-t / 0.03);
        double first = ping * ad(t, 0.002, 0.07);
        double echo = 0.35 * std::sin(2 * PI * 1568.0 * (t - 0.11)) * ad(t - 0.11, 0.002, 0.07);
        return (first + echo) * fade(t, length, 0.0, 0.05);
    });
    normalise(b, 0.8);
    return b;
}

// A short fanfare: notes as (midi note, start, length) over a plucked-square voice and a bell.
struct Note {
    double note, at, length;
};

template <size_t N> static Buffer fanfare(const Note (&notes)[N], double seconds, double brightness) {
    OnePole lp1, lp2;
    Buffer b = render(seconds, [&](double t) {
        double s = 0.0;
        for (const Note &n : notes) {
            double u = t - n.at;
            if (u < 0.0 || u > n.length + 0.5)
                continue;
            double hz = midi_hz(n.note);
            double held = u < n.length ? 1.0 : std::exp(-(u - n.length) / 0.08);
            double env = std::min(u / 0.006, 1.0) * (0.55 + 0.45 * std::exp(-u / 0.12)) * held;
            double vib = 1.0 + 0.004 * std::sin(2 * PI * 5.5 * u) * std::min(u / 0.2, 1.0);
            s += (0.5 * square(hz * vib * u, 0.3) + 0.5 * saw(hz * vib * u * 1.003)) * env * 0.35;
            s += 0.25 * bell(u, hz * 2.0, 0.25);
        }
        return lp2.step(lp1.step(s, brightness), brightness) * fade(t, seconds, 0.0, 0.12);
    });
    normalise(b, 0.85);
    return b;
}

static Buffer clear() {
    const Note notes[] = {{67, 0.0, 0.1},  {72, 0.1, 0.1},  {76, 0.2, 0.1},
                          {79, 0.3, 0.45}, {60, 0.3, 0.45}, {64, 0.3, 0.45}};
    return fanfare(notes, 1.0, 5200.0);
}

static Buffer win() {
    const Note notes[] = {{72, 0.0, 0.12},  {72, 0.14, 0.12}, {72, 0.28, 0.12}, {76, 0.42, 0.3},
                          {74, 0.74, 0.14}, {77, 0.9, 0.14},  {79, 1.06, 0.8},  {60, 1.06, 0.8},
                          {64, 1.06, 0.8},  {67, 1.06, 0.8},  {84, 1.06, 0.8}};
    return fanfare(notes, 2.1, 6000.0);
}

static Buffer lose() {
    const Note notes[] = {{67, 0.0, 0.22}, {66, 0.26, 0.22}, {65, 0.52, 0.22},
                          {64, 0.78, 0.6}, {55, 0.78, 0.6},  {58, 0.78, 0.6}};
    return fanfare(notes, 1.7, 2200.0);
}

std::vector<Clip> make_effects() {
    std::vector<Clip> clips{
        {"tap.wav", tap()},           {"start.wav", start()},       {"fire.wav", fire()}, {"hit.wav", hit()},
        {"critical.wav", critical()}, {"break.wav", break_apart()}, {"dash.wav", dash()}, {"pulse.wav", pulse()},
        {"hurt.wav", hurt()},         {"heal.wav", heal()},         {"talk.wav", talk()}, {"alert.wav", alert()},
        {"clear.wav", clear()},       {"win.wav", win()},           {"lose.wav", lose()},
    };
    // Every effect comes to rest at its end, so a voice that runs out never clicks.
    for (Clip &clip : clips) {
        size_t frames = clip.buffer.samples.size();
        double length = static_cast<double>(frames) / RATE;
        for (size_t i = 0; i < frames; ++i)
            clip.buffer.samples[i] *= fade(static_cast<double>(i) / RATE, length, 0.0, 0.012);
    }
    return clips;
}
