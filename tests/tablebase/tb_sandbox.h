// A fixture for the tests of registration, the cache and the search's use of
// the tables: the tables live in temporary directories, the cache in memory
// the test owns, and every test leaves the engine with nothing registered,
// no cache, the tablebase values of start-up (no men, no checksum checks),
// its own index functions and the working directory it found. A rescuer
// keeps a test of an open that blocks on a FIFO from waiting for ever.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/tb_files.h"
#include "tablebase/descriptors.h"

// Frees an open that blocks on the FIFO at path, so that a test of it ends:
// after a while it opens the FIFO's writing end and closes it again, which
// lets a waiting reader go on to an empty stream. Rescued() tells whether it
// had to.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path);
  ~FifoRescue();
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;
  bool Rescued() const { return rescued_; }

 private:
  void Watch();

  std::string path_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};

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
