/*
 * Sends each printed fragment to standard output and, while log_on is 1, appends it to the log
 * file. The log is opened and closed around every write. PrintFormatted formats the text and
 * passes it to EmitLines, which flushes at each line end. LogLine writes to the log alone, and
 * PrintUnlogged writes to standard output alone.
 */
#include "base/output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

const char* const LOG_FILE_NAME = "vellora.log";

int32_t log_on = DEFAULT_LOG_ON;
int32_t add_info_in_log = DEFAULT_ADD_INFO_IN_LOG;

// Start-up and the tests set the globals above back through this: a new
// global's start-up value goes here as well as in its definition.
void ResetBaseGlobals() {
  log_on = DEFAULT_LOG_ON;
  add_info_in_log = DEFAULT_ADD_INFO_IN_LOG;
}

namespace {

void AppendToLog(const char* text) {
  if (std::FILE* f = std::fopen(LOG_FILE_NAME, "a")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

void Emit(const char* text) {
  std::fputs(text, stdout);
  // Only the exact value 1 mirrors output into the log. If the log cannot be opened, the fragment
  // is left out of the log without any report.
  if (log_on == 1) AppendToLog(text);
}

// Room for most formatted texts without a heap block.
constexpr int FORMATTED_ROOM = 256;

// Emits the text one line at a time, each line end flushed.
void EmitLines(char* text) {
  while (*text) {
    char* end = std::strchr(text, '\n');
    if (!end) {
      Emit(text);
      return;
    }
    // The byte after the line end is replaced by a zero so the line can be emitted in place, then
    // put back, so text must be writable.
    const char after = end[1];
    end[1] = 0;
    Emit(text);
    std::fflush(stdout);
    end[1] = after;
    text = end + 1;
  }
}

}  // namespace

void Print(const char* text) { Emit(text); }

void Print(int32_t value) { PrintFormatted("%d", value); }

void PrintUnsigned(uint64_t value) { PrintFormatted("%llu", static_cast<unsigned long long>(value)); }

void PrintLine() { PrintFormatted("\n"); }

void PrintFormatted(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  char room[FORMATTED_ROOM];
  // vsnprintf returns the length the whole text needs, not what fit. A 300-character text gives
  // 300 ≥ 256, so a 301-byte buffer is filled from the copied va_list, because args is already
  // spent.
  const int length = std::vsnprintf(room, sizeof room, format, args);
  va_end(args);
  std::vector<char> large;
  char* text = room;
  if (length >= FORMATTED_ROOM) {
    large.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    text = large.data();
  }
  va_end(again);
  // A negative length, which signals a formatting error, prints nothing, and so does an empty
  // text.
  if (length > 0) EmitLines(text);
}

void PrintWholeLine(const char* text) {
  std::fputs(text, stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
  if (log_on != 1) return;
  AppendToLog(text);
  AppendToLog("\n");
}

void LogLine(const char* text) { LogLine(text, ""); }

void LogLine(const char* text, int32_t value) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", value);
  LogLine(text, number);
}

void LogLine(const char* a, const char* b) {
  if (log_on != 1 || add_info_in_log != 1) return;
  if (std::FILE* f = std::fopen(LOG_FILE_NAME, "a")) {
    std::fputs(a, f);
    std::fputs(b, f);
    std::fputs("\n", f);
    std::fclose(f);
  }
}

void PrintUnlogged(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}
