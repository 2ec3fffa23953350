// The tablebase allocator ends the process when memory cannot be had.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tablebase/index/alloc.h"

namespace {

TEST(TablebaseAlloc, GivesUsableBlocks) {
  auto* block = static_cast<char*>(TbAlloc(4096));
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, 4096);
  void* empty = TbAlloc(0);
  EXPECT_NE(empty, nullptr);
  // The engine keeps its blocks; a test gives its own back.
  std::free(block);
  std::free(empty);
}

TEST(TablebaseAllocDeathTest, FailureEndsTheProcessWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The message goes to standard output; the child sends it to the stream
  // the death test reads.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        TbAlloc(-5);
      },
      ::testing::ExitedWithCode(1), "\\*\\*\\* Cannot allocate -5 bytes of memory");
}

}  // namespace
