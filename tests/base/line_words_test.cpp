// The word readers that know where a line ends: the pure reader over any
// byte source, and standard input's, which keeps the line of the last word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "base/platform_input.h"
#include "base/text.h"
#include "support/input.h"

namespace {

// Reads a first word, then the words of its line: each as text, "|" for the
// line's end or "$" for the input's, and then the first word after the line.
std::string ReadLine(const std::string& input, size_t cap = 16) {
  size_t at = 0;
  auto next = [&] { return at < input.size() ? static_cast<unsigned char>(input[at++]) : -1; };
  std::vector<char> word(cap);
  WordRead r = ReadWordFrom(next, word.data(), cap);
  std::string out = word.data();
  bool open = r.length >= 0 && r.end >= 0 && !IsLineEnd(r.end);
  while (open) {
    r = ReadLineWordFrom(next, word.data(), cap);
    if (r.length < 0) break;
    out += std::string(" ") + word.data();
    open = r.end >= 0 && !IsLineEnd(r.end);
  }
  out += r.end < 0 ? " $" : " |";
  if (r.end >= 0 && ReadWordFrom(next, word.data(), cap).length >= 0) out += std::string(" ") + word.data();
  return out;
}

TEST(LineWords, ReadUpToTheLineEnd) {
  struct Case {
    std::string input;
    const char* read;
  } cases[] = {
      {"level 40 5 0\ngo\n", "level 40 5 0 | go"},
      {"level 40 5\ngo\n", "level 40 5 | go"},
      // The first word ends its line.
      {"sd\ngo\n", "sd | go"},
      // Blanks, then the line's end.
      {"sd \t \v\f \ngo", "sd | go"},
      {"sd 5   \n\n  go", "sd 5 | go"},
      // CR LF is one line end: the LF is a blank before the next word.
      {"sd\r\ngo\r\n", "sd | go"},
      {"sd 5\r\ngo\r\n", "sd 5 | go"},
      {"sd  \r\ngo", "sd | go"},
      {"sd\rgo", "sd | go"},
      // The input's end.
      {"sd", "sd $"},
      {"sd 5", "sd 5 $"},
      {"sd 5  ", "sd 5 $"},
      {"", " $"},
      // A NUL is a blank, not a line end.
      {std::string("sd\0" "5\ngo", 7), "sd 5 | go"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLine(c.input), c.read) << '"' << c.input << '"';
}

TEST(LineWords, AnOverlongWordIsCutAndItsRestConsumed) {
  const std::string long_word(100000, 'x');
  EXPECT_EQ(ReadLine("level " + long_word + " 5\ngo", 8), "level xxxxxxx 5 | go");
  EXPECT_EQ(ReadLine("level " + long_word + "\ngo", 8), "level xxxxxxx | go");
  size_t at = 0;
  const std::string input = "a " + long_word + "}\n";
  auto next = [&] { return at < input.size() ? static_cast<unsigned char>(input[at++]) : -1; };
  char word[8];
  ASSERT_EQ(ReadWordFrom(next, word, sizeof word).length, 1);
  const WordRead r = ReadLineWordFrom(next, word, sizeof word);
  EXPECT_EQ(r.length, static_cast<long>(long_word.size() + 1));
  EXPECT_EQ(r.last, '}');
  EXPECT_EQ(r.end, '\n');
  EXPECT_STREQ(word, "xxxxxxx");
}

// Standard input: a pipe whose writer stays open, so that a read past what
// was written would wait.
class StdinLineWords : public PipeInputTest {
 protected:
  // The next word of the line, "|" at its end, "$" at the input's; a read
  // that waits for more input fails the test.
  std::string LineWord() {
    char word[16];
    auto read = std::async(std::launch::async, [&] { return platform::ReadLineWord(word, sizeof word); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      Write("\n");  // lets the read end
      read.wait();
      ADD_FAILURE() << "the line's reader waited for more input";
      return "(waited)";
    }
    switch (read.get()) {
      case platform::LineWord::WORD: return word;
      case platform::LineWord::LINE_END: return "|";
      case platform::LineWord::INPUT_END: return "$";
    }
    return "";
  }
};

TEST_F(StdinLineWords, TheLineOfTheLastWordEndsWithoutWaiting) {
  Write("level 40 5\n");
  EXPECT_EQ(Word(), "level");
  EXPECT_EQ(LineWord(), "40");
  EXPECT_EQ(LineWord(), "5");
  EXPECT_EQ(LineWord(), "|");
  EXPECT_EQ(LineWord(), "|");
  EXPECT_FALSE(platform::InputEnded());
  Write("sd\n");
  EXPECT_EQ(Word(), "sd");
  EXPECT_EQ(LineWord(), "|");
  Write("st   \r\ngo 1\n");
  EXPECT_EQ(Word(), "st");
  EXPECT_EQ(LineWord(), "|");
  EXPECT_EQ(Word(), "go");
  // Any word reader leaves the line open after a word that did not end it.
  EXPECT_EQ(LineWord(), "1");
}

// The next line waits in the buffer as input, and a word of the rest of a
// line is no longer counted once taken.
TEST_F(StdinLineWords, WaitingInputSeesWhatTheLineLeft) {
  Write("level 40 5\ngo\n");
  EXPECT_EQ(Word(), "level");
  EXPECT_EQ(LineWord(), "40");
  EXPECT_EQ(LineWord(), "5");
  EXPECT_EQ(LineWord(), "|");
  EXPECT_TRUE(platform::InputWaiting());
  EXPECT_EQ(Word(), "go");
  Write("time 5 \n");
  EXPECT_EQ(Word(), "time");
  EXPECT_TRUE(platform::InputWaiting());
  EXPECT_EQ(LineWord(), "5");
  EXPECT_EQ(LineWord(), "|");
  EXPECT_FALSE(platform::InputWaiting());
}

TEST_F(StdinLineWords, TheInputsEnd) {
  Write("level 40");
  CloseInput();
  EXPECT_EQ(Word(), "level");
  EXPECT_EQ(LineWord(), "40");
  EXPECT_EQ(LineWord(), "$");
  EXPECT_TRUE(platform::InputEnded());
  EXPECT_EQ(Word(), "(end)");
}

}  // namespace
