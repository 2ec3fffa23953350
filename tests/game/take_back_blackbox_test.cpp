// Take-backs and set-ups the engine cannot do, through the built engine:
// they are answered whatever check: says and leave the game as it was, so
// that the interface never plays on from a board the engine does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/lines.h"

namespace {

constexpr int EXIT_MS = 10000;

std::string Unknown(const std::string& word) { return "Error (unknown command): " + word + "\n"; }
std::string Illegal(const std::string& move) { return "Illegal move: " + move + "\n"; }

struct Probe {
  const char* move;
  bool legal;  // on the game as it was before the command
};

// Each command in a game played in force mode, then moves that tell the
// game as it was from the one the command asked for; and the words that
// interfaces send that need no answer, silent with check: off as before.
TEST(TakeBackAndSetUp, AnsweredWhateverCheckSaysAndTheGameStays) {
  struct Case {
    const char* what;
    const char* game;       // after "new" and "force"
    const char* line;       // the command's line
    const char* check_off;  // its answers
    const char* check_on;
    std::vector<Probe> probes;
  } cases[] = {
      {"undo", "e2e4\ne7e5\n", "undo", "Error (unknown command): undo\n", "Error (unknown command): undo\n",
       {{"e7e5", false}, {"d2d4", true}}},
      {"undo in capitals", "e2e4\ne7e5\n", "UNDO", "Error (unknown command): UNDO\n",
       "Error (unknown command): UNDO\n", {{"e7e5", false}, {"d2d4", true}}},
      {"remove", "e2e4\ne7e5\ng1f3\nb8c6\n", "remove", "Error (unknown command): remove\n",
       "Error (unknown command): remove\n", {{"g1f3", false}, {"f1c4", true}}},
      {"setboard to the position one move back", "e2e4\ne7e5\n",
       "setboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       "Error (unknown command): setboard\n", "Error (unknown command): setboard\n",
       {{"e7e5", false}, {"d2d4", true}}},
      {"setboard on a CR LF line", "e2e4\n", "setboard 8/8/8/8/8/8/8/K6k w - - 0 1\r",
       "Error (unknown command): setboard\n", "Error (unknown command): setboard\n",
       {{"a1a2", false}, {"e7e5", true}}},
      // Inside edit mode the word is an edit word like any other, which
      // places nothing: the king after it on its line is placed.
      {"setboard after an edit holding the word", "edit\n#\nsetboard Ke1\nc\nKe8\n.\n",
       "setboard 8/8/8/8/8/8/8/K6k w - - 0 1", "Error (unknown command): setboard\n",
       "Error (unknown command): setboard\n", {{"a1a2", false}, {"e1e2", true}}},
      {"random", "", "random", "", "Error (unknown command): random\n", {}},
      {"computer", "", "computer", "", "Error (unknown command): computer\n", {}},
      {"name", "", "name Some Player", "",
       "Error (unknown command): name\nError (unknown command): Some\nError (unknown command): Player\n", {}},
      {"rating", "", "rating 2100 1900", "",
       "Error (unknown command): rating\nError (unknown command): 2100\nError (unknown command): 1900\n", {}},
      {"ics", "", "ics -", "", "Error (unknown command): ics\nError (unknown command): -\n", {}},
      {"rejected", "", "rejected", "", "Error (unknown command): rejected\n", {}},
      {"accepted", "", "accepted done", "", "", {}},
  };
  for (const bool check : {false, true}) {
    const std::string ini = check ? "check: on\n" : "check: off\n";
    EngineProcess e;
    ASSERT_TRUE(e.Start(&ini));
    ASSERT_TRUE(e.Sync());
    for (const Case& c : cases) {
      EXPECT_EQ(Ask(e, std::string("new\nforce\n") + c.game), "") << c.what << ", " << ini;
      EXPECT_EQ(Ask(e, std::string(c.line) + "\n"), check ? c.check_on : c.check_off) << c.what << ", " << ini;
      for (const Probe& p : c.probes)
        EXPECT_EQ(Ask(e, std::string(p.move) + "\n"), p.legal ? "" : Illegal(p.move)) << c.what << ", " << ini;
    }
  }
}

// The log keeps the answer as for any unknown word: the line printed, and
// once more as the log-only line with add_info_in_log: on, whatever check:
// says.
TEST(TakeBackAndSetUp, TheLogHoldsTheAnswerAsForAnyUnknownWord) {
  struct Case {
    const char* ini;
    int logged;
  } cases[] = {
      {"check: off\n", 1},
      {"check: on\n", 1},
      {"check: off\nadd_info_in_log: on\n", 2},
      {"check: on\nadd_info_in_log: on\n", 2},
  };
  for (const Case& c : cases) {
    const std::string ini = c.ini;
    EngineProcess e;
    ASSERT_TRUE(e.Start(&ini));
    ASSERT_TRUE(e.Sync());
    for (const char* word : {"undo", "remove", "setboard"}) {
      EXPECT_EQ(Ask(e, std::string(word) + "\n"), Unknown(word)) << word << ", " << c.ini;
      int logged = 0;
      for (const std::string& line : Lines(e.Log())) logged += line == "Error (unknown command): " + std::string(word);
      EXPECT_EQ(logged, c.logged) << word << ", " << c.ini << e.Log();
    }
  }
}

// A set-up line however long, with words longer than any the engine keeps
// and words shaped as moves, goes whole: one answer, and the next line is a
// command. Were the moves answered, their answers would still fit the pipe,
// so that the test fails instead of waiting.
TEST(TakeBackAndSetUp, AVeryLongSetUpLineGoesWhole) {
  constexpr int MOVE_WORDS = 1000;
  std::string line = "setboard " + std::string(100000, '8') + " ";
  for (int i = 0; i < MOVE_WORDS; ++i) line += "e2e5 ";
  line += std::string(3000000, 'x');
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(Ask(e, line + "\ne2e5\n", 60000), Unknown("setboard") + Illegal("e2e5"));
}

// At the end of the input, with no line end after it, the command is still
// answered, and the program ends as at "quit".
TEST(TakeBackAndSetUp, AtTheEndOfTheInput) {
  struct Case {
    const char* input;
    const char* word;
  } cases[] = {
      {"setboard", "setboard"},
      {"setboard ", "setboard"},
      {"setboard 8/8/8/8/8/8/8/K6k w - - 0 1", "setboard"},
      {"undo", "undo"},
      {"remove", "remove"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    ASSERT_TRUE(e.Sync());
    e.Mark();
    e.Send(c.input);
    int code = -1;
    ASSERT_TRUE(e.WaitExit(EXIT_MS, &code)) << c.input;
    EXPECT_EQ(code, 0) << c.input;
    EXPECT_EQ(e.SinceMark(), Unknown(c.word)) << c.input;
  }
}

}  // namespace
