// A fixture for the tests of registration, the cache and the search's use of
// the tables: the tables live in temporary directories, the cache in memory
// the test owns, and every test leaves the engine with nothing registered,
// no cache, no tablebase men, its own index functions and the working
// directory it found.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "support/tb_files.h"
#include "tablebase/descriptors.h"

class TablebaseSandbox : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // TbInit on the list; its result also becomes tb_men.
  int32_t Register(const std::string& list);
  // A cache of that many whole chunks, or of exactly that many bytes.
  void GiveCacheChunks(uint32_t chunks);
  int32_t GiveCacheBytes(uint32_t bytes);
  // Runs the rest of the test in dir; the old directory comes back at the end.
  void EnterDirectory(const std::string& dir);

  // The table of a class and side in dir_, at its length.
  std::string Table(const char* name, int32_t side) {
    return tbfiles::MakeTable(dir_.Path(), tbfiles::ClassOf(name), side);
  }

  tbfiles::TempDir dir_;

 private:
  void Forget();

  tbfiles::TempDir empty_;
  std::unique_ptr<uint64_t[]> cache_;
  std::string old_directory_;
  TbIndexFn saved_index_fn_[TB_CLASSES][TB_SIDES] = {};
};
