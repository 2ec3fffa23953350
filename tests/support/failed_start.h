// The phrases xboard takes, in any line an engine prints, for the engine's
// failed start (what a missing or remote program's shell prints), written
// out here on their own so that the tests do not lean on the engine's list.
#pragma once
#include <string>

inline constexpr const char* FAILED_START_PHRASES[] = {"unknown host", "No remote directory", "not found",
                                                       "No such file", "can't alloc",  "Permission denied"};

// The first of them that the text holds, or null.
inline const char* FailedStartPhraseIn(const std::string& text) {
  for (const char* phrase : FAILED_START_PHRASES)
    if (text.find(phrase) != std::string::npos) return phrase;
  return nullptr;
}
