/*
 * Checks how the settings file is read into the engine's global settings, and how the default file
 * is written. Each test writes text to a temporary file and calls ReadSettingsFile. It then
 * compares every global against a Settings value: the defaults plus the changes that case expects.
 * SetUp resets the globals, so Settings{} is the state expected when nothing was read. The
 * table-driven test calls SetUp again before each case, so no case sees values left by an earlier
 * one.
 */
#include "game/settings_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/settings.h"
#include "support/files.h"
#include "support/engine_state.h"

namespace {

// Expected values of the globals, starting from the DEFAULT_ constants; path starts empty.
struct Settings {
  int32_t hash = DEFAULT_HASH_MB, resign = DEFAULT_RESIGN_ON, cache = DEFAULT_TB_CACHE_MB, check = DEFAULT_CHECK_ON,
          strong_value = DEFAULT_STRONG, log = DEFAULT_LOG_ON, add_info = DEFAULT_ADD_INFO_IN_LOG,
          new_log = DEFAULT_NEW_LOG_AFTER_START;
  std::string path;
};

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    file_ = (std::filesystem::temp_directory_path() / ("vellora-ini-" + std::to_string(::getpid()))).string();
    ResetEngineGlobals();
  }
  void TearDown() override {
    std::remove(file_.c_str());
    ResetEngineGlobals();
  }
  SettingsRead ReadText(const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, before
    // ReadSettingsFile opens the file; binary mode writes the bytes unchanged.
    std::ofstream(file_, std::ios::binary) << text;
    return ReadSettingsFile(file_.c_str());
  }
  // True when the file's text held a known key.
  bool HasKey(const std::string& text) { return ReadText(text) == SettingsRead::KEYS; }
  static Settings Current() {
    return Settings{hash_mb, resign_on, tb_cache_mb, check_on, strong, log_on, add_info_in_log, new_log_after_start,
                    tb_path};
  }
  std::string file_;
};

// The label, usually the file text, tells which case a failure came from.
void ExpectSettings(const Settings& want, const std::string& label) {
  EXPECT_EQ(hash_mb, want.hash) << label;
  EXPECT_EQ(resign_on, want.resign) << label;
  EXPECT_EQ(tb_cache_mb, want.cache) << label;
  EXPECT_EQ(check_on, want.check) << label;
  EXPECT_EQ(strong, want.strong_value) << label;
  EXPECT_EQ(log_on, want.log) << label;
  EXPECT_EQ(add_info_in_log, want.add_info) << label;
  EXPECT_EQ(new_log_after_start, want.new_log) << label;
  EXPECT_EQ(std::string(tb_path), want.path) << label;
}

struct Case {
  std::string text;
  SettingsRead read;
  // Applied to a default Settings to build the expected one; captureless lambdas convert to this
  // pointer.
  void (*change)(Settings&);
};

constexpr SettingsRead KEYS = SettingsRead::KEYS;
// A file was read, but it held no known key.
constexpr SettingsRead NO_KEY = SettingsRead::NO_KEY;

TEST_F(SettingsFileTest, ValuesKeysAndRules) {
  const std::string long_word(120, 'x');
  // Keys ignore case, and numbers follow C prefixes: "0x10" is 16 and "010" is 8. Leading digits
  // are read ("12abc" gives 12) and overflow stops at INT32_MAX. For hash, a later line wins (32
  // then 48 gives 48), but "check: off" leaves an earlier on in place. strong is held in range
  // (5000 gives 1000, -3 gives 0). A key must be its own word followed by a separate value:
  // "hash:64" is not a key.
  const Case cases[] = {
      {"hash: 64", KEYS, [](Settings& s) { s.hash = 64; }},
      {"HASH: 0x10", KEYS, [](Settings& s) { s.hash = 16; }},
      {"hash: 010", KEYS, [](Settings& s) { s.hash = 8; }},
      {"hash: -5", KEYS, [](Settings& s) { s.hash = -5; }},
      {"hash: abc", KEYS, [](Settings& s) { s.hash = 0; }},
      {"hash: 12abc", KEYS, [](Settings& s) { s.hash = 12; }},
      {"hash: 99999999999", KEYS, [](Settings& s) { s.hash = INT32_MAX; }},
      {"hash: 32\nhash: 48", KEYS, [](Settings& s) { s.hash = 48; }},
      {"tbcachesize: 0x40", KEYS, [](Settings& s) { s.cache = 64; }},
      {"LOG: ON", KEYS, [](Settings& s) { s.log = 1; }},
      {"log: off", KEYS, [](Settings& s) { s.log = 0; }},
      {"log: yes", KEYS, [](Settings& s) { s.log = 0; }},
      {"Resign: On", KEYS, [](Settings& s) { s.resign = 1; }},
      {"resign: on resign: maybe", KEYS, [](Settings&) {}},
      {"check: on", KEYS, [](Settings& s) { s.check = 1; }},
      {"check: off", KEYS, [](Settings&) {}},
      {"check: on\ncheck: off", KEYS, [](Settings& s) { s.check = 1; }},
      {"strong: 5000", KEYS, [](Settings& s) { s.strong_value = 1000; }},
      {"strong: -3", KEYS, [](Settings& s) { s.strong_value = 0; }},
      {"strong: 0x20", KEYS, [](Settings& s) { s.strong_value = 32; }},
      {"add_info_in_log: on NEW_LOG_AFTER_START: on", KEYS, [](Settings& s) { s.add_info = s.new_log = 1; }},
      {"tbpath: /tables/a;/tables/b", KEYS, [](Settings& s) { s.path = "/tables/a;/tables/b"; }},
      {"any words here hash: 20 are comments", KEYS, [](Settings& s) { s.hash = 20; }},
      // The value is the next word, whatever it is.
      {"resign: hash: 64", KEYS, [](Settings&) {}},
      {"hash:", KEYS, [](Settings&) {}},
      {"hash:64", NO_KEY, [](Settings&) {}},
      {"hash:" + long_word + " 64", NO_KEY, [](Settings&) {}},
      {long_word + " hash: 7", KEYS, [](Settings& s) { s.hash = 7; }},
      {"", NO_KEY, [](Settings&) {}},
      {"hahs: 64 rezign: on", NO_KEY, [](Settings&) {}},
  };
  // SetUp resets the globals so each case starts from the defaults, and ReadText overwrites the
  // file.
  for (const Case& c : cases) {
    SetUp();
    Settings want;
    c.change(want);
    EXPECT_EQ(ReadText(c.text), c.read) << c.text;
    ExpectSettings(want, c.text);
  }
}

// Start-up sets every setting before it reads the file, so none keeps a
// value from before; these are the values an absent file leaves.
TEST_F(SettingsFileTest, DefaultsSetEverySetting) {
  EXPECT_TRUE(HasKey("hash: 3 TbPath: /t resign: on TBCacheSize: 5 check: on strong: 7 log: off "
                       "add_info_in_log: on new_log_after_start: on"));
  // Every setting was given a non-default value first, so this checks that each one is reset.
  SetDefaultSettings();
  ExpectSettings(Settings{16, 0, 32, 0, 0, 1, 0, 0, ""}, "defaults");
}

TEST_F(SettingsFileTest, LongWordsAreCut) {
  const std::string path(300, 'p');
  EXPECT_TRUE(HasKey("TbPath: " + path + " hash: 3"));
  // The path keeps SETTINGS_PATH_SIZE - 1 characters, leaving room for the terminator. Reading
  // goes on after the cut word, so hash is still 3.
  EXPECT_EQ(std::string(tb_path), path.substr(0, SETTINGS_PATH_SIZE - 1));
  EXPECT_EQ(hash_mb, 3);
  // A number word longer than a word's room is cut, not read past.
  EXPECT_TRUE(HasKey("hash: 1" + std::string(100, '0')));
  // Even cut, "1" followed by 100 zeros overflows and is held at INT32_MAX.
  EXPECT_EQ(hash_mb, INT32_MAX);
}

TEST_F(SettingsFileTest, GarbageNeverBreaksReading) {
  std::string garbage;
  // Stepping by 7919 modulo 256 gives a fixed byte stream that includes NUL and whitespace bytes.
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  EXPECT_EQ(ReadText(garbage), SettingsRead::NO_KEY);
  ExpectSettings(Settings{}, "garbage");
  // A NUL byte in the text does not end reading: resign after it is still set.
  EXPECT_TRUE(HasKey(garbage + " hash: 5 " + std::string(1, '\0') + " resign: on"));
  EXPECT_EQ(hash_mb, 5);
  EXPECT_EQ(resign_on, 1);
}

TEST_F(SettingsFileTest, MissingFileIsNoFile) {
  // No file leaves every setting as it was.
  EXPECT_EQ(ReadSettingsFile((file_ + "-missing").c_str()), SettingsRead::NO_FILE);
  ExpectSettings(Settings{}, "missing");
}

TEST_F(SettingsFileTest, DefaultFileHasFourLinesAndReadsBack) {
  std::remove(file_.c_str());
  WriteDefaultSettingsFile(file_.c_str());
  // Two lines of six spaces follow the hash and resign lines.
  EXPECT_EQ(ReadWholeFile(file_), "hash: 16\nresign: off\n      \n      \n");
  // Reading "resign: off" back must bring resign_on from 1 to the default, which proves the line
  // is read.
  resign_on = 1;
  EXPECT_EQ(ReadSettingsFile(file_.c_str()), SettingsRead::KEYS);
  ExpectSettings(Settings{}, "default file");
}

TEST_F(SettingsFileTest, DefaultFileNeverReplacesAFile) {
  const std::string text = "hash:64 and a longer text that is the user's\n";
  // The file already exists, so WriteDefaultSettingsFile must leave its text unchanged, byte for
  // byte.
  std::ofstream(file_) << text;
  WriteDefaultSettingsFile(file_.c_str());
  EXPECT_EQ(ReadWholeFile(file_), text);
}

}  // namespace
