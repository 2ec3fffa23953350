// Some interfaces read the engine's lines up to the line end and take a
// last blank for part of the last word (a move "d7d5 " that no board
// knows), so no line the engine prints may end with one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/engine_process.h"

namespace {

std::vector<std::string> WordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Joined(const std::vector<std::string>& words, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

bool EndsWithBlank(const std::string& line) {
  return !line.empty() && (line.back() == ' ' || line.back() == '\t');
}

void ExpectNoLineEndsWithABlank(const std::string& text, const std::string& what) {
  for (const std::string& line : Lines(text)) EXPECT_FALSE(EndsWithBlank(line)) << what << ": [" << line << "]";
}

// A searched move with its thinking shown: each thinking line is its words
// one blank apart, the move line is "move" and the line's first move, and
// the hint is the line's second move, each with nothing after it.
TEST(LineEnds, TheMoveLineAThinkingLineAndTheHintAreTheirWordsAlone) {
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(Ask(e, "post\nnew\nsd 2\n"), "");
  const std::vector<std::string> lines = Lines(AskReply(e, "go\n"));
  ASSERT_EQ(lines.size(), 3u) << Joined(lines);
  for (int i = 0; i < 2; ++i) {
    const std::vector<std::string> w = WordsOf(lines[i]);
    ASSERT_EQ(w.size(), 4u + (i + 1)) << lines[i];
    EXPECT_EQ(w[0], std::to_string(i + 1));
    EXPECT_EQ(lines[i], Joined(w));
  }
  const std::vector<std::string> last = WordsOf(lines[1]);
  EXPECT_EQ(lines[2], "move " + last[4]);
  EXPECT_EQ(Ask(e, "hint\n"), "Hint: " + last[5] + "\n");
}

// A book move's lines: the candidate (number, move, count) and the reply,
// byte for byte; then the book's hint for the other side.
TEST(LineEnds, ABookMovesLinesAndTheBookHint) {
  EngineProcess e;
  e.WriteFile("vwhite", "e2e4e7e5g1f3\n");
  e.WriteFile("vblack", "e2e4e7e5\n");
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(Ask(e, "new\n"), "");
  EXPECT_EQ(AskReply(e, "e2e4\n"), "1 e7e5  1\nmove e7e5\n");
  EXPECT_EQ(Ask(e, "hint\n"), "Hint: g1f3\n");
}

// Everything else the engine prints in a game and to its developers: claims,
// the move list, the position dump, the suites' lines and their faults.
TEST(LineEnds, NoLineOfAnyCommandEndsWithABlank) {
  EngineProcess e;
  e.WriteFile("one.epd", "k7/8/8/8/8/8/1r6/K7 w - - bm Kxb2; id \"one\";\nk7/8/8/8/8/8/1r6/K7 w - - bm Ka2;\n");
  e.WriteFile("one.perft", "k7/8/8/8/8/8/1r6/K7 w - - ;D1 1\n");
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  const char* const sessions[] = {
      "post\nnew\nsd 3\nforce\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\ngo\n",
      "all_moves\ntable\n",
      "epdtest one.epd 1\n",
      "perfttest one.perft\n",
      "perfttest missing.perft\nevaltest missing.epd\nqevaltest missing.epd\nepdtest missing.epd 1\n",
      "createbook missing.pgn\n",
      "new\nsd 3\nanalyze\n",
  };
  for (const char* s : sessions) {
    const std::string out = std::string(s).find("analyze") != std::string::npos ? AskReply(e, s) : Ask(e, s);
    EXPECT_NE(out, "") << s;
    ExpectNoLineEndsWithABlank(out, s);
  }
  ExpectNoLineEndsWithABlank(e.Output(), "the whole session");
}

}  // namespace
