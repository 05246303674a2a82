// The font guard. raylib's TrueType reader trusts every offset in a face, so a cut-short or damaged file
// can crash it. No byte of a face is parsed in the game's own process: a short-lived reader process (a
// fork) loads the faces with raylib's own loader and hands back only the glyph records and the atlas
// picture, which the game checks before it uploads them. A face that makes the reader die, hang or fail
// is simply not used.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

enum class FaceVerdict {
    Usable,      // read whole, with a glyph for every code point asked for
    Unsafe,      // reading it crashed, hung or failed: the face is not used
    LacksGlyphs, // read whole, but some code points asked for have no glyph in it
};

// One glyph as raylib keeps it: its code point, placement in pixels and its box in the atlas.
struct FaceGlyph {
    int value = 0;
    int offset_x = 0;
    int offset_y = 0;
    int advance_x = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// A face read at some pixel height: raylib's glyph records and their atlas, two bytes (grey, alpha) a
// pixel, as raylib's own loader would build them.
struct FaceAtlas {
    FaceVerdict verdict = FaceVerdict::Unsafe;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::vector<FaceGlyph> glyphs;
};

// A face to read: its bytes, the code points wanted and the pixel height. The bytes and code points must
// stay in place until the reading has ended.
struct FaceJob {
    std::span<const unsigned char> bytes;
    std::span<const int> codepoints;
    int pixels = 50;
};

// Faces being read, one after another, in a reader process. Collect them in order with `next_face`.
struct FaceReading {
    std::vector<FaceJob> jobs;
    double time_limit = 0;    // seconds each face may take
    size_t next = 0;          // the job `next_face` collects next
    int reader = -1;          // the reader's process id, -1 when none runs
    size_t first = 0;         // the job the running reader began with
    double began = 0;         // monotonic seconds when it began
    int done = -1;            // pipe on which the reader sends a byte for each face it has finished
    size_t reported = 0;      // bytes received on it
    std::vector<int> replies; // one memory file per job of the running reader
};

// raylib's padding around each glyph of a TrueType atlas, in pixels.
inline constexpr int FACE_GLYPH_PADDING = 4;

// Seconds a face may take to read before the reader counts as hung.
inline constexpr double FACE_TIME_LIMIT = 2.5;

// Starts a reader for these faces; it works while the caller goes on.
FaceReading start_reading(std::vector<FaceJob> jobs, double time_limit = FACE_TIME_LIMIT);
// Waits for the next face in order and returns it. A face that crashed or hung the reader is Unsafe;
// the reader is then stopped and a new one starts with the face after it.
FaceAtlas next_face(FaceReading &reading);
// Stops the reader (killing it if it still works) and reaps it; faces not collected are dropped.
void end_reading(FaceReading &reading);

// Judges a face held in memory as raylib would load it. Safe on any bytes: the caller's process never
// parses them. A small face takes a few milliseconds.
FaceVerdict check_face(std::span<const unsigned char> bytes, std::span<const int> codepoints, int pixels = 50);

// Checks a reader's reply as untrusted bytes: a glyph outside the code points asked for, a size that
// does not add up or an atlas too large for a texture makes it Unsafe; glyph boxes are kept inside the
// atlas.
FaceAtlas decode_reply(std::span<const unsigned char> reply, std::span<const int> codepoints);
