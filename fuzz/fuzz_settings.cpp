// Fuzz target: the settings file. The fuzzer's bytes are vellora.ini; after
// reading, every setting must hold a value it can have, the path must end
// inside its buffer, and a file without a known key must change nothing.
#include <cstdint>
#include <cstring>

#include "engine_support.h"
#include "game/settings.h"
#include "game/settings_file.h"

namespace {

constexpr int32_t STRONG_MAX = 1000;

struct Snapshot {
  int32_t hash, resign, cache, check, strong_value, log, add_info, new_log;
  char path[sizeof tb_path];

  static Snapshot Take() {
    Snapshot s{hash_mb, resign_on, tb_cache_mb, check_on, strong, log_on, add_info_in_log, new_log_after_start, {}};
    std::memcpy(s.path, tb_path, sizeof tb_path);
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return hash == o.hash && resign == o.resign && cache == o.cache && check == o.check &&
           strong_value == o.strong_value && log == o.log && add_info == o.add_info && new_log == o.new_log &&
           std::memcmp(path, o.path, sizeof path) == 0;
  }
};

bool IsFlag(int32_t v) { return v == 0 || v == 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngineTarget("settings");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InScratchDir in_scratch;
  fuzz::WriteScratchFile(SETTINGS_FILE_NAME, data, size);
  SetDefaultSettings();
  // A path that filled its buffer before, so a missing terminator shows.
  std::memset(tb_path, 'p', sizeof tb_path - 1);
  tb_path[sizeof tb_path - 1] = 0;
  const Snapshot before = Snapshot::Take();
  const int descriptors = OpenDescriptors();

  const bool any_key = ReadSettingsFile(SETTINGS_FILE_NAME) == SettingsRead::KEYS;

  fuzz::Check(OpenDescriptors() == descriptors, "the settings file was left open");
  fuzz::Check(std::memchr(tb_path, 0, sizeof tb_path) != nullptr, "tb_path runs past its buffer");
  fuzz::Check(std::strlen(tb_path) < static_cast<size_t>(SETTINGS_PATH_SIZE), "tb_path is longer than a path word");
  fuzz::Check(strong >= 0 && strong <= STRONG_MAX, "strong out of range");
  fuzz::Check(IsFlag(resign_on) && IsFlag(check_on) && IsFlag(log_on) && IsFlag(add_info_in_log) &&
                  IsFlag(new_log_after_start),
              "an on/off setting is neither");
  fuzz::Check(any_key || Snapshot::Take() == before, "a file without a known key changed a setting");
  // The output sink must stay silent for the next input.
  log_on = 0;
  return 0;
}
