// What the shell reads from its environment at start-up, and where it settles its working directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Environment {
    std::optional<std::string> capture; // CORV_CAPTURE when not empty: the output folder of the capture mode
    std::optional<uint64_t> bench;      // CORV_BENCH: measured frames per route, when usable
    bool audio = false;                 // CORV_AUDIO is set: sound in the unattended modes

    bool unattended() const { return capture.has_value() || (bench && *bench != 0); }
};

// An unsigned 64-bit decimal with an optional leading "+"; anything else, a lone sign or an overflow
// gives nothing.
std::optional<uint64_t> parse_count(std::string_view text);

// The most measured frames per route whose frame times the benchmark keeps (512 MiB of them, about
// twelve days of frames at 60 per second).
constexpr uint64_t BENCH_LIMIT = uint64_t{1} << 26;

// Reads CORV_CAPTURE, CORV_BENCH and CORV_AUDIO. A benchmark that is to run with more than BENCH_LIMIT
// frames stops the program here, before the window opens.
Environment read_environment();

// The grandparent folder of an executable path ("/opt/app/bin/program" gives "/opt/app"), when the
// path has at least two ancestors.
std::optional<std::string> grandparent(std::string_view executable);

// Changes to QUENDLE_APP_DIR when set; then, when "assets" is not a folder here, to the grandparent of
// the running executable. Every failure leaves the working directory as it was.
void settle_working_directory();
