/*
 * Start-up settings come from environment variables, and the working directory is chosen so that
 * the relative path "assets" can be found. read_environment relies on parse_count for the frame
 * count and stops through fatal if it is too large. settle_working_directory relies on grandparent
 * and ignores its own failures, so it must run before relative paths are opened.
 */
#include "main/environment.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "game/fatal.hpp"

std::optional<uint64_t> parse_count(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Checking before the multiplication prevents wrapping. After 1844674407370955161 a digit
        // 5 still fits, giving UINT64_MAX, while a 6 is refused.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

Environment read_environment() {
    Environment env;
    // an empty CORV_CAPTURE names no folder, so it counts as unset
    if (const char *capture = std::getenv("CORV_CAPTURE"); capture && *capture)
        env.capture = capture;
    // Unusable text leaves bench empty, just as if the variable were unset.
    if (const char *bench = std::getenv("CORV_BENCH"))
        env.bench = parse_count(bench);
    env.audio = std::getenv("CORV_AUDIO") != nullptr;
    // The limit is not applied when a capture folder is given.
    if (!env.capture && env.bench && *env.bench > BENCH_LIMIT) {
        char message[160];
        std::snprintf(message, sizeof message, "CORV_BENCH=%llu: the benchmark keeps the times of at most %llu frames",
                      static_cast<unsigned long long>(*env.bench), static_cast<unsigned long long>(BENCH_LIMIT));
        fatal(message);
    }
    return env;
}

std::optional<std::string> grandparent(std::string_view executable) {
    const std::filesystem::path path(executable);
    const std::filesystem::path parent = path.parent_path();
    // "/program" stops here because its parent is the root; "bin/program" stops at the next check
    // because "bin" has no parent.
    if (parent.empty() || parent == path.root_path())
        return std::nullopt;
    const std::filesystem::path up = parent.parent_path();
    if (up.empty())
        return std::nullopt;
    return up.string();
}

void settle_working_directory() {
    if (const char *app_dir = std::getenv("QUENDLE_APP_DIR"))
        (void)chdir(app_dir);
    std::error_code error;
    // This test is relative, so it must follow the chdir above. The error argument makes a failed
    // query return false instead of throwing, and the search goes on.
    if (std::filesystem::is_directory("assets", error))
        return;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return;
    if (const auto target = grandparent(executable.string()))
        (void)chdir(target->c_str());
}
