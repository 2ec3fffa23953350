// The print-and-log helpers. Every fragment goes to standard output (flushed
// at each line end) and, with logging on, is appended to the log file, which
// is opened and closed around each fragment. Log-only lines reach the log
// alone, and only with both log settings on.
#pragma once
#include <cstdint>

void Print(const char* text);
void Print(int32_t value);
void PrintUnsigned(uint32_t value);
void PrintLine();

// One log-only line: the parts are joined and a line end added.
void LogLine(const char* text);
void LogLine(const char* text, int32_t value);
void LogLine(const char* a, const char* b);

// Name of the log file, relative to the current directory.
extern const char* const kLogFileName;
