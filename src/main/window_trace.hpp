// raylib's trace output, limited to warnings, on standard error: a missing asset or a missing audio device
// is told there, so that standard output carries only a program's own lines.
#pragma once

#include <raylib.h>

#include <cstdarg>
#include <cstdio>

inline void trace_to_stderr(int level, const char *text, va_list args) {
    const char *tag = level >= LOG_FATAL     ? "FATAL"
                      : level >= LOG_ERROR   ? "ERROR"
                      : level >= LOG_WARNING ? "WARNING"
                                             : "INFO";
    std::fprintf(stderr, "%s: ", tag);
    std::vfprintf(stderr, text, args);
    std::fputc('\n', stderr);
}

// Before InitWindow, so that its own warnings go the same way.
inline void send_trace_to_stderr() {
    SetTraceLogCallback(trace_to_stderr);
    SetTraceLogLevel(LOG_WARNING);
}
