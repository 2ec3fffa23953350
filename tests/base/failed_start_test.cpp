// The engine's own test for the phrases xboard reads as a failed start,
// held against the tests' list of them.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "support/failed_start.h"

namespace {

TEST(FailedStart, EveryPhraseIsFoundWhereverItStands) {
  for (const char* phrase : FAILED_START_PHRASES)
    for (const std::string& text : {std::string(phrase), "level " + std::string(phrase),
                                    std::string(phrase) + " 5", "xnot nox " + std::string(phrase) + "!"})
      EXPECT_TRUE(ReadsAsFailedStart(text.c_str())) << text;
}

// Only the whole phrase counts: its pieces apart, in the other order, with
// another blank between or the case changed are harmless lines.
TEST(FailedStart, NearMissesAreNoFailedStart) {
  for (const char* text : {"", "not", "found", "notfound", "not  found", "found not", "nothing found", "Not found",
                           "No such", "No such fil", "Permission", "can't", "cannot alloc",
                           "unknown", "No remote dir", "level 40 5"}) {
    EXPECT_FALSE(ReadsAsFailedStart(text)) << text;
    EXPECT_EQ(FailedStartPhraseIn(text), nullptr) << text;
  }
}

}  // namespace
