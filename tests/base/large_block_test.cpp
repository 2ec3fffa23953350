/*
 * Checks platform::AllocateLarge. Each block it returns starts on a 2 MiB boundary, can be written
 * up to its last byte and is given back with std::free. A request for half the address space gets
 * null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/platform_memory.h"

namespace {

constexpr size_t HUGE_PAGE = size_t{2} << 20;

TEST(LargeBlock, IsAlignedToAHugePageAndWritableToItsEnd) {
  // The sizes fall below, at and above one huge page: 1, 2 and 5 MiB.
  for (size_t bytes : {size_t{1} << 20, HUGE_PAGE, size_t{5} << 20}) {
    char* block = static_cast<char*>(platform::AllocateLarge(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % HUGE_PAGE, 0u) << bytes;
    std::memset(block, 0x5a, bytes);
    EXPECT_EQ(block[bytes - 1], 0x5a);
    std::free(block);
  }
}

TEST(LargeBlock, MoreThanTheAddressSpaceHoldsIsRefused) {
#ifdef VELLORA_SANITIZED
  GTEST_SKIP() << "the sanitizers report a request this large";
#endif
  EXPECT_EQ(platform::AllocateLarge(SIZE_MAX / 2), nullptr);
}

}  // namespace
