/*
 * Holds the settings globals and fills them from the settings file: each word is matched against
 * the key list, and a matching key takes the next word as its value, parsed as that key needs.
 * Reading only overwrites keys the file names, so the defaults must be set before it. A default
 * file with the hash and resign settings is written only where none exists.
 */
#include "game/settings.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "base/clamp.h"
#include "base/text.h"

#include "game/settings_file.h"

char tb_path[SETTINGS_PATH_SIZE] = "";
int32_t hash_mb = DEFAULT_HASH_MB;
int32_t resign_on = DEFAULT_RESIGN_ON;
int32_t tb_cache_mb = DEFAULT_TB_CACHE_MB;
int32_t check_on = DEFAULT_CHECK_ON;
int32_t strong = DEFAULT_STRONG;
int32_t new_log_after_start = DEFAULT_NEW_LOG_AFTER_START;


const char* const SETTINGS_FILE_NAME = "vellora.ini";

namespace {

constexpr int32_t STRONG_MAX = 1000;

// Next word of the file, cut to cap - 1 characters (the rest is dropped).
// False at the end of the file.
bool ReadFileWord(std::FILE* f, char* word, size_t cap) {
  // A negative length from ReadWordFrom marks the end of the file.
  return ReadWordFrom([f] { return std::fgetc(f); }, word, cap).length >= 0;
}

// The enumerators index KEYS, so both must keep the same order; KEY_COUNT sizes the array.
enum Key { HASH, TB_PATH, RESIGN, TB_CACHE, CHECK, STRONG, LOG, ADD_INFO, NEW_LOG, KEY_COUNT };

const char* const KEYS[KEY_COUNT] = {"hash:",  "TbPath:", "resign:",          "TBCacheSize:",        "check:",
                                      "strong:", "log:",    "add_info_in_log:", "new_log_after_start:"};

bool IsOn(const char* word) { return SameWord(word, "on"); }

}  // namespace

namespace {

int32_t ParseNumber(const char* word, int base) {
  // Saturate clamps the 64-bit result into 32 bits: with base 0, "0x10" reads as 16; with base 10,
  // as 0.
  return Saturate<int32_t>(std::strtoll(word, nullptr, base));
}

}  // namespace

int32_t ParseSettingNumber(const char* word) { return ParseNumber(word, 0); }

int32_t ParseDecimalNumber(const char* word) { return ParseNumber(word, 10); }

int32_t ClampStrong(int32_t v) { return Clamp<int32_t>(v, 0, STRONG_MAX); }

void SetDefaultSettings() {
  tb_path[0] = 0;
  hash_mb = DEFAULT_HASH_MB;
  resign_on = DEFAULT_RESIGN_ON;
  tb_cache_mb = DEFAULT_TB_CACHE_MB;
  check_on = DEFAULT_CHECK_ON;
  strong = DEFAULT_STRONG;
  ResetBaseGlobals();  // the log's two settings
  new_log_after_start = DEFAULT_NEW_LOG_AFTER_START;
}

SettingsRead ReadSettingsFile(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return SettingsRead::NO_FILE;
  bool any_key = false;
  char word[SETTINGS_WORD_SIZE];
  char value[SETTINGS_PATH_SIZE];
  while (ReadFileWord(f, word, sizeof word)) {
    int key = 0;
    while (key < KEY_COUNT && !SameWord(word, KEYS[key])) ++key;
    // An unknown word is passed over alone, so the word after it is tried as a key again.
    if (key == KEY_COUNT) continue;
    any_key = true;
    // A key that ends the file keeps its setting.
    const size_t cap = key == TB_PATH ? SETTINGS_PATH_SIZE : SETTINGS_WORD_SIZE;
    if (!ReadFileWord(f, value, cap)) break;
    switch (key) {
      case HASH: hash_mb = ParseSettingNumber(value); break;
      // The value was read with a cap no larger than tb_path, so the copy with its terminator
      // fits.
      case TB_PATH: std::memcpy(tb_path, value, std::strlen(value) + 1); break;
      case RESIGN: resign_on = IsOn(value); break;
      case TB_CACHE: tb_cache_mb = ParseSettingNumber(value); break;
      // Only "on" changes this setting; any other value leaves check_on as it was.
      case CHECK:
        if (IsOn(value)) check_on = 1;
        break;
      // Clamped to 0..1000: 5000 gives 1000 and -3 gives 0.
      case STRONG: strong = ClampStrong(ParseSettingNumber(value)); break;
      case LOG: log_on = IsOn(value); break;
      case ADD_INFO: add_info_in_log = IsOn(value); break;
      case NEW_LOG: new_log_after_start = IsOn(value); break;
    }
  }
  std::fclose(f);
  // A file holding only unknown words reports NO_KEY, even though it opened.
  return any_key ? SettingsRead::KEYS : SettingsRead::NO_KEY;
}

void WriteDefaultSettingsFile(const char* path) {
  // Exclusive creation: a file the user wrote is never replaced, whatever
  // it holds.
  if (std::FILE* f = std::fopen(path, "wx")) {
    std::fprintf(f, "hash: %" PRId32 "\nresign: %s\n      \n      \n", DEFAULT_HASH_MB,
                 DEFAULT_RESIGN_ON == 1 ? "on" : "off");
    std::fclose(f);
  }
}
