// The settings file: a stream of words in which each known key takes the
// next word as its value; other words are passed over.
#pragma once
#include <cstdint>

extern const char* const SETTINGS_FILE_NAME;

// Longest word of the file, and of the tablebase path value.
constexpr int SETTINGS_WORD_SIZE = 50;
constexpr int SETTINGS_PATH_SIZE = 200;

// Every setting at its default, as start-up sets them before reading.
void SetDefaultSettings();
// What reading the file found: no file that could be opened, a file
// without a known key (its settings stay at their defaults), or keys.
enum class SettingsRead { NO_FILE, NO_KEY, KEYS };
// Reads the file into the settings globals.
SettingsRead ReadSettingsFile(const char* path);
// A number word: automatic base (0x hexadecimal, 0 octal), optional sign,
// 0 when it starts with no digit, clamped to 32 bits.
int32_t ParseSettingNumber(const char* word);
// The same in decimal alone, whatever the prefix: a leading 0 is no octal
// and "0x" reads as 0.
int32_t ParseDecimalNumber(const char* word);
int32_t ClampStrong(int32_t value);
// Writes the default settings where no file of that name exists.
void WriteDefaultSettingsFile(const char* path);
