/*
 * Keeps the engine's tablebase state inside each test. SetUp saves every class's and side's index
 * function and wipes registration, cache and globals; TearDown wipes them again, restores the
 * saved functions and returns to the directory EnterDirectory first left. FifoRescue's watcher
 * thread opens a FIFO's writing end only if it is still running after the patience time.
 */
#include "tablebase/tb_sandbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>

#include "tablebase/cache.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/material.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

void TablebaseSandbox::SetUp() {
  ASSERT_FALSE(dir_.Path().empty());
  ASSERT_FALSE(empty_.Path().empty());
  for (int32_t cls = 0; cls < TB_CLASSES; ++cls)
    for (int32_t side = 0; side < TB_SIDES; ++side) saved_index_fn_[cls][side] = tb_descriptors[cls].index_fn[side];
  Forget();
}

void TablebaseSandbox::TearDown() {
  Forget();
  for (int32_t cls = 0; cls < TB_CLASSES; ++cls)
    for (int32_t side = 0; side < TB_SIDES; ++side) tb_descriptors[cls].index_fn[side] = saved_index_fn_[cls][side];
  if (!old_directory_.empty()) {
    EXPECT_EQ(chdir(old_directory_.c_str()), 0);
  }
}

void TablebaseSandbox::Forget() {
  // Registering a directory that holds no tables empties every descriptor before the cache is
  // dropped.
  TbInit(empty_.Path().c_str());
  TbSetCache(nullptr, 0);
  ResetTablebaseGlobals();
}

int32_t TablebaseSandbox::Register(const std::string& list) {
  tb_men = TbInit(list.c_str());
  return tb_men;
}

int32_t TablebaseSandbox::GiveCacheBytes(uint32_t bytes) {
  // Zeroed, as the engine's fresh block is, so that a buffer's bytes that no
  // read filled are known.
  cache_.reset(new uint64_t[bytes / sizeof(uint64_t) + 1]());
  return TbSetCache(cache_.get(), bytes);
}

void TablebaseSandbox::GiveCacheChunks(uint32_t chunks) {
  ASSERT_EQ(GiveCacheBytes(chunks * TB_CHUNK_COST), 1);
  ASSERT_EQ(tb_cache_block_count, static_cast<int32_t>(chunks));
}

void TablebaseSandbox::EnterDirectory(const std::string& dir) {
  // Only the first call records the directory, so TearDown goes back to where the test began even
  // after several calls.
  if (old_directory_.empty()) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    old_directory_ = here;
  }
  ASSERT_EQ(chdir(dir.c_str()), 0);
}

namespace {
// Far longer than any open that does not block takes.
constexpr auto FIFO_PATIENCE = std::chrono::seconds(3);
constexpr auto FIFO_RETRY = std::chrono::milliseconds(10);
}  // namespace

// thread_ is declared last, so every member Watch reads is built before the thread starts.
FifoRescue::FifoRescue(std::string path) : path_(std::move(path)), thread_([this] { Watch(); }) {}

FifoRescue::~FifoRescue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  done_cv_.notify_one();
  thread_.join();
}

void FifoRescue::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (done_cv_.wait_for(lock, FIFO_PATIENCE, [this] { return done_; })) return;
  // The writing end opens without blocking only while a reader waits.
  while (!done_) {
    // ENXIO means no reader is waiting yet; any other error ends the watch.
    const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      rescued_ = true;
      close(fd);
    } else if (errno != ENXIO) {
      return;
    }
    done_cv_.wait_for(lock, FIFO_RETRY, [this] { return done_; });
  }
}
