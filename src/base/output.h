// The print-and-log sink. Every fragment goes to standard output (flushed at
// each line end) and, with logging on, is appended to the log file, which is
// opened and closed around each fragment. Log-only lines reach the log alone,
// and only with both log flags on. The game sets the flags from its settings
// at start-up; nothing below it reads the settings themselves.
#pragma once
#include <cstdint>

// 1: mirror the output into the log; 1: also log-only lines (with log_on).
extern int32_t log_on;
extern int32_t add_info_in_log;
constexpr int32_t DEFAULT_LOG_ON = 1;
constexpr int32_t DEFAULT_ADD_INFO_IN_LOG = 0;
// The base layer's globals at their start-up values: both log flags at
// their defaults. The platform's own state is platform::Start's.
void ResetBaseGlobals();

void Print(const char* text);
void Print(int32_t value);
void PrintUnsigned(uint64_t value);
void PrintLine();
// The formatted text, printed as fragments of one line each: every line end
// flushes standard output as PrintLine does, and the log receives the same
// bytes as from the fragments the text joins.
[[gnu::format(printf, 1, 2)]] void PrintFormatted(const char* format, ...);
// text and a line end, as those two fragments: standard output is flushed
// before the log is touched, so that a reply reaches the interface without
// waiting for the log's file operations.
void PrintWholeLine(const char* text);

// One log-only line: the parts are joined and a line end added.
void LogLine(const char* text);
void LogLine(const char* text, int32_t value);
void LogLine(const char* a, const char* b);

// The tablebase code's own channel: formatted, to standard output only,
// flushed at once, never mirrored into the log.
void PrintUnlogged(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Name of the log file, relative to the current directory.
extern const char* const LOG_FILE_NAME;
