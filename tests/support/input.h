// Standard input for in-process tests: a pipe that never has data and whose
// writer stays open, so nothing reads as waiting input.
#pragma once
#include <gtest/gtest.h>

#include <string>

void UseQuietInput();

// Standard input from a pipe the test writes, whose writer stays open until
// the test closes it, so that a read past what was written would wait.
class PipeInputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Write(const std::string& text);
  // The end of the input, seen by the read of a last word that it ends.
  void CloseInput();
  // The next word, or "(end)" at the input's end.
  std::string Word();

  int fds_[2] = {-1, -1};
};
