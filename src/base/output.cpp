#include "base/output.h"

#include <cstdarg>
#include <cstdio>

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
  if (log_on == 1) AppendToLog(text);
}

}  // namespace

void Print(const char* text) { Emit(text); }

void Print(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Emit(text);
}

void PrintUnsigned(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
  Emit(text);
}

void PrintLine() {
  Emit("\n");
  std::fflush(stdout);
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
