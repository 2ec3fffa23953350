// The built engine thinking and answering, driven through its standard input.
// Every move it prints is replayed on a library board to check it is legal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/movegen.h"
#include "board/squares.h"
#include "support/engine_process.h"
#include "support/position_support.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A library board that follows the game the engine plays.
struct Board {
  Table t;
  Board() {
    InitTablesForTests();
    t.SetStartPosition();
  }
  explicit Board(const char* fen) { EXPECT_TRUE(SetFen(t, fen)) << fen; }

  MoveList Legal() const { return LegalMoves(t); }
  std::set<std::string> LegalSet() const {
    const MoveList list = Legal();
    std::set<std::string> out;
    for (int i = 1; i <= list.count; ++i) out.insert(MoveText(list.moves[i]));
    return out;
  }
  // Plays a legal move given as text and passes the turn; false if illegal.
  bool Play(const std::string& text) {
    Move m;
    if (!FindLegalMove(t, text, m)) return false;
    t.DoMove(m.posFrom, m.posTo, m.posInfo);
    t.side ^= 1;
    return true;
  }
};

struct Thought {
  int depth = 0;
  long long score = 0;
  unsigned long long centiseconds = 0;
  unsigned long long nodes = 0;
  std::vector<std::string> pv;
};

const std::regex THINKING_LINE(R"((\d+) (-?\d+) (\d+) (\d+) ((?:[a-h][1-8][a-h][1-8][qrbn]? )*[a-h][1-8][a-h][1-8][qrbn]?))");
const std::regex MOVE_LINE(R"(move ([a-h][1-8][a-h][1-8][qrbn]?))");

// What one engine move printed: thinking lines, then other lines.
struct Answer {
  std::vector<Thought> thoughts;
  std::vector<std::string> after;  // lines after the last thinking line
  std::string move;                // the reply, empty when none
  std::string text;
};

Answer Parse(const std::string& text) {
  Answer a;
  a.text = text;
  for (const std::string& line : Lines(text)) {
    std::smatch m;
    if (a.after.empty() && std::regex_match(line, m, THINKING_LINE)) {
      Thought th;
      th.depth = std::stoi(m[1]);
      th.score = std::stoll(m[2]);
      th.centiseconds = std::stoull(m[3]);
      th.nodes = std::stoull(m[4]);
      th.pv = Words(m[5]);
      a.thoughts.push_back(th);
      continue;
    }
    a.after.push_back(line);
    if (std::regex_match(line, m, MOVE_LINE)) a.move = m[1];
  }
  return a;
}

// Depths start at one and rise by one; a depth comes again only after a
// line that failed high, which the same depth then searches once more.
// Counters only grow within a search. Each line is legal from the board.
void CheckThoughts(const Answer& a, const Board& from) {
  int previous = 0;
  unsigned long long cs = 0, nodes = 0;
  int repeats = 0;
  for (const Thought& th : a.thoughts) {
    if (previous == 0) {
      EXPECT_EQ(th.depth, 1) << a.text;
    } else if (th.depth == previous) {
      // The window opens in two steps, so a depth prints at most thrice.
      EXPECT_LT(++repeats, 3) << a.text;
    } else {
      EXPECT_EQ(th.depth, previous + 1) << a.text;
      repeats = 0;
    }
    previous = th.depth;
    EXPECT_GE(th.centiseconds, cs) << a.text;
    EXPECT_GE(th.nodes, nodes) << a.text;
    EXPECT_GT(th.nodes, 0u) << a.text;
    cs = th.centiseconds;
    nodes = th.nodes;
    Board b = from;
    for (const std::string& mv : th.pv) ASSERT_TRUE(b.Play(mv)) << mv << " in: " << a.text;
  }
}

// The reply is the first move of the last line that ended inside its window:
// the last line, or, when that one failed high and the search stopped
// before the same depth settled, the last line of the depth before.
bool ReplyFollowsTheLines(const Answer& a) {
  if (a.thoughts.empty()) return false;
  const Thought& last = a.thoughts.back();
  if (a.move == last.pv.front()) return true;
  for (auto it = a.thoughts.rbegin(); it != a.thoughts.rend(); ++it)
    if (it->depth < last.depth) return a.move == it->pv.front();
  return false;
}

// Reads at least every READ_STEP_MS, so a reply is seen that much late at most.
constexpr int READ_STEP_MS = 20;

bool WaitForReply(EngineProcess& e, int timeout_ms, Clock::time_point start) {
  while (SecondsSince(start) * 1000 < timeout_ms) {
    for (const std::string& line : Lines(e.SinceMark()))
      if (std::regex_match(line, MOVE_LINE) || line == "resign") return true;
    e.WaitForLine("\x01", READ_STEP_MS);  // reads whatever arrived meanwhile
  }
  return false;
}

// Sends one line that starts a search, waits for the reply line and only
// then syncs, so that no waiting input cuts the search short. With arrival,
// the seconds from the sending until the reply was seen.
std::string AskMove(EngineProcess& e, const std::string& line, int timeout_ms = 20000, double* arrival = nullptr) {
  e.Mark();
  const auto start = Clock::now();
  e.SendLine(line);
  EXPECT_TRUE(WaitForReply(e, timeout_ms, start)) << line << ": " << e.SinceMark();
  if (arrival != nullptr) *arrival = SecondsSince(start);
  EXPECT_TRUE(e.Sync());
  return e.SinceMarkBeforeSync();
}

// The engine's moves for its side to move agree with the board.
void ExpectSameMoves(EngineProcess& e, const Board& b) {
  const std::string out = Ask(e, "all_moves\n");
  std::set<std::string> listed;
  const std::regex move_word("[a-h][1-8][a-h][1-8][qrbn]?");
  for (const std::string& w : Words(out))
    if (std::regex_match(w, move_word)) listed.insert(w);
  EXPECT_EQ(listed, b.LegalSet()) << out;
}

class EnginePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string ini = "check: on\n";
    ASSERT_TRUE(e_.Start(&ini));
    ASSERT_TRUE(e_.Sync());
    // The thinking lines these tests read, asked for once as interfaces do:
    // "new" keeps it.
    ASSERT_EQ(::Ask(e_, "post\n"), "");
  }
  std::string Ask(const std::string& lines) { return ::Ask(e_, lines); }
  std::string AskMove(const std::string& line) { return ::AskMove(e_, line); }
  void ExpectSameMoves(const Board& b) { ::ExpectSameMoves(e_, b); }

  EngineProcess e_;
};

// Tests that bound the wall-clock time run alone (their names say so).
using TimedEnginePlay = EnginePlay;

TEST_F(TimedEnginePlay, FixedTimeThinksAboutASecondAndHintsFromItsLine) {
  Ask("new\nst 1\n");
  const auto start = Clock::now();
  const Answer a = Parse(AskMove("go"));
  const double took = SecondsSince(start);
  EXPECT_GT(took, 0.5) << a.text;
  EXPECT_LT(took, 3.0) << a.text;

  ASSERT_GE(a.thoughts.size(), 2u) << a.text;
  EXPECT_EQ(a.after, std::vector<std::string>{"move " + a.move}) << a.text;
  Board b;
  CheckThoughts(a, b);
  EXPECT_TRUE(ReplyFollowsTheLines(a)) << a.text;
  EXPECT_LE(a.thoughts.back().centiseconds, 150u) << a.text;

  ASSERT_TRUE(b.Play(a.move)) << a.text;
  const Thought& last = a.thoughts.back();
  if (last.pv.size() >= 2) {
    EXPECT_EQ(Ask("hint\n"), "Hint: " + last.pv[1] + "\n");
  }
  ExpectSameMoves(b);  // the reply was played and the turn passed
  // The thinking lines and the reply, written whole, reach the log alike.
  EXPECT_EQ(e_.Log(), e_.Output());
}

TEST_F(EnginePlay, NormalModeAnswersForceModeDoesNotGoAnswersForTheSideToMove) {
  Ask("new\nsd 3\n");
  Board b;
  ASSERT_TRUE(b.Play("e2e4"));
  const Answer reply = Parse(AskMove("e2e4"));
  CheckThoughts(reply, b);
  EXPECT_EQ(reply.thoughts.back().depth, 3) << reply.text;
  ASSERT_TRUE(b.Play(reply.move)) << reply.text;

  EXPECT_EQ(Ask("force\n"), "");
  for (int i = 0; i < 2; ++i) {
    const std::string mv = MoveText(b.Legal().moves[1]);
    EXPECT_EQ(Ask(mv + "\n"), "") << mv;  // played without an answer
    ASSERT_TRUE(b.Play(mv));
  }
  ExpectSameMoves(b);

  const Answer go = Parse(AskMove("go"));
  CheckThoughts(go, b);
  ASSERT_TRUE(b.Play(go.move)) << go.text;
  ExpectSameMoves(b);

  // "go" left force mode: the next interface move is answered again.
  const std::string mv = MoveText(b.Legal().moves[1]);
  ASSERT_TRUE(b.Play(mv));
  const Answer again = Parse(AskMove(mv));
  CheckThoughts(again, b);
  ASSERT_TRUE(b.Play(again.move)) << again.text;
  ExpectSameMoves(b);
}

TEST_F(EnginePlay, DepthLimitEndsTheDeepeningAtItsDepth) {
  for (const char* setup : {"new\nsd 3\n", "new\nforce\ne2e4\nd7d5\nsd 4\n"}) {
    Ask(setup);
    Board b;
    const bool opened = std::string(setup).find("e2e4") != std::string::npos;
    if (opened) {
      ASSERT_TRUE(b.Play("e2e4"));
      ASSERT_TRUE(b.Play("d7d5"));
    }
    const int limit = opened ? 4 : 3;
    const Answer a = Parse(AskMove("go"));
    CheckThoughts(a, b);
    ASSERT_FALSE(a.thoughts.empty()) << a.text;
    EXPECT_EQ(a.thoughts.back().depth, limit) << a.text;
    // Unstopped, the last line settled inside its window.
    EXPECT_EQ(a.move, a.thoughts.back().pv.front()) << a.text;
    EXPECT_EQ(a.after, std::vector<std::string>{"move " + a.move}) << a.text;
    std::set<int> depths;
    for (const Thought& th : a.thoughts) depths.insert(th.depth);
    EXPECT_EQ(depths.size(), static_cast<size_t>(limit)) << a.text;
  }
}

TEST_F(TimedEnginePlay, OneLegalMoveIsPlayedAtOnceAndAMatedSideMovesNot) {
  // White: Kh1; Black: Kf3, Ra2. Only Kg1 is legal.
  Ask("new\nedit\n#\nKh1\nc\nKf3\nRa2\n.\nwhite\n");
  Board only("8/8/8/8/8/5k2/r7/7K w - -");
  const MoveList list = only.Legal();
  ASSERT_EQ(list.count, 1);
  const auto start = Clock::now();
  EXPECT_EQ(AskMove("go"), "move " + MoveText(list.moves[1]) + "\n");
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_EQ(Ask("hint\n"), "");  // no line was printed, so no hint yet

  // White: Kh1; Black: Kf3, Qg2. White is mated.
  Ask("new\nedit\n#\nKh1\nc\nKf3\nQg2\n.\nwhite\n");
  Board mated("8/8/8/8/8/5k2/6q1/7K w - -");
  ASSERT_EQ(mated.Legal().count, 0);
  EXPECT_EQ(Ask("go\n"), "");
  mated.t.side = 1;  // the turn passes even without a move
  ExpectSameMoves(mated);
}

TEST_F(EnginePlay, AnalysisRunsUntilInputThenLeavesTheGameAlone) {
  Ask("new\nforce\ne2e4\n");
  Board b;
  ASSERT_TRUE(b.Play("e2e4"));
  const std::string table = Ask("table\n");

  e_.Mark();
  e_.SendLine("analyze");
  e_.WaitForLine("\x01", 600);
  const std::string early = e_.SinceMark();
  EXPECT_EQ(early.find("move "), std::string::npos) << early;  // still thinking
  EXPECT_NE(early.find('\n'), std::string::npos) << "no thinking line yet";

  e_.SendLine("protover 2");
  ASSERT_TRUE(e_.WaitForLine("feature done=1"));
  const std::string out = e_.SinceMark();
  ASSERT_GE(out.size(), std::string(SYNC_ANSWER).size());
  EXPECT_EQ(out.substr(out.size() - std::string(SYNC_ANSWER).size()), SYNC_ANSWER) << out;
  const Answer a = Parse(e_.SinceMarkBeforeSync());
  CheckThoughts(a, b);
  EXPECT_GE(a.thoughts.size(), 2u) << a.text;
  EXPECT_EQ(a.after, std::vector<std::string>{"move " + a.move}) << a.text;
  EXPECT_TRUE(ReplyFollowsTheLines(a)) << a.text;
  EXPECT_TRUE(b.LegalSet().count(a.move)) << a.text;

  EXPECT_EQ(Ask("table\n"), table);
  ExpectSameMoves(b);
}

// The analysis's move is no move of the game: its position is no repetition,
// so the engine plays on where the interface would rule a claim false.
TEST_F(EnginePlay, AnalysisLeavesNoPositionForARepetition) {
  Ask("new\nforce\nsd 1\n");
  EXPECT_EQ(Parse(AskMove("analyze")).move, "d2d4");
  Ask("force\nd2d4\nb8c6\ng1f3\nc6b8\nf3g1\n");
  const Answer a = Parse(AskMove("go"));
  EXPECT_EQ(a.after, std::vector<std::string>{"move d7d5"}) << a.text;  // no claim
}

// After 99 quiet half-moves every move of the side to move reaches the
// fifty-move limit; the analysis still claims nothing.
TEST_F(EnginePlay, AnalysisClaimsNothing) {
  std::string setup = "new\nforce\nedit\n#\nKh1\nc\nKa8\nRg8\n.\n";
  for (int i = 0; i < 24; ++i) setup += "h1h2\na8b8\nh2h1\nb8a8\n";
  EXPECT_EQ(Ask(setup + "h1h2\na8b8\nh2h1\nsd 1\n"), "");
  const Answer a = Parse(AskMove("analyze"));
  EXPECT_EQ(a.after, std::vector<std::string>{"move b8c7"}) << a.text;
}

// With resigning allowed, an analysis of a lost position thinks on until
// input stops it and answers with its move: it is no move of the game.
TEST(EngineAnalysis, NeverResigns) {
  EngineProcess e;
  const std::string ini = "resign: on\ncheck: on\n";
  ASSERT_TRUE(e.Start(&ini));
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(Ask(e, "new\nedit\n#\nKh1\nPa2\nc\nKf3\nQf2\n.\nwhite\npost\n"), "");
  e.Mark();
  e.SendLine("analyze");
  e.WaitForLine("\x01", 300);
  ASSERT_TRUE(e.Sync());
  const Answer a = Parse(e.SinceMarkBeforeSync());
  ASSERT_FALSE(a.thoughts.empty()) << a.text;
  EXPECT_LT(a.thoughts.back().score, -50000) << a.text;
  EXPECT_EQ(a.after, std::vector<std::string>{"move " + a.move}) << a.text;
}

// An analysis leaves the side to move as it was, so the hint is for that
// side: the analysis's best move, the first of its last line, whether the
// depth limit or input ended it. A hint that moves made since have left
// behind is no longer given.
TEST(EngineAnalysis, HintIsAMoveOfTheSideToMove) {
  struct Case {
    const char* what;
    const char* limit;  // before "analyze"
    const char* after;  // interface moves after the analysis
    bool hint;          // the analysis's move is still the hint
  } cases[] = {
      {"ended by its depth", "sd 4\n", "", true},
      {"stopped by input", "", "", true},
      {"a move made since", "sd 4\n", "e7e5\n", false},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    const std::string ini = "check: on\n";
    ASSERT_TRUE(e.Start(&ini));
    ASSERT_TRUE(e.Sync());
    EXPECT_EQ(Ask(e, std::string("new\nforce\ne2e4\n") + c.limit), "") << c.what;
    Board b;
    ASSERT_TRUE(b.Play("e2e4"));
    std::string out;
    if (c.limit[0] != 0) {
      out = AskMove(e, "analyze") + Ask(e, "exit\n");
    } else {
      e.Mark();
      e.SendLine("analyze");
      e.WaitForLine("\x01", 300);
      out = e.SinceMark();
      out += Ask(e, "exit\n");  // the input that stops it
    }
    const Answer a = Parse(out);
    ASSERT_FALSE(a.thoughts.empty()) << c.what << ": " << a.text;
    CheckThoughts(a, b);
    EXPECT_EQ(Ask(e, c.after), "") << c.what;
    const std::string hint = Ask(e, "hint\n");
    if (c.hint) {
      EXPECT_EQ(hint, "Hint: " + a.thoughts.back().pv.front() + "\n") << c.what << ": " << a.text;
    } else {
      EXPECT_EQ(hint, "") << c.what << ": " << a.text;
    }
  }
}

// The book's hint is for the side to move too, after an analysis as after
// the engine's own move: the proposal of that side's book.
TEST(EngineAnalysis, BookHintIsForTheSideToMove) {
  EngineProcess e;
  e.WriteFile("vwhite", "e2e4e7e5g1f3\n");
  e.WriteFile("vblack", "e2e4c7c5\n");
  ASSERT_TRUE(e.Start());
  Ask(e, "new\nforce\ne2e4\nsd 1\n");
  const Answer a = Parse(AskMove(e, "analyze"));
  ASSERT_FALSE(a.thoughts.empty()) << a.text;
  EXPECT_EQ(Ask(e, "hint\n"), "Hint: " + a.thoughts.back().pv.front() + "\nHint: c7c5\n");
}

TEST_F(TimedEnginePlay, InputSentWithTheMoveStopsTheSearchAtOnce) {
  Ask("new\ntime 100000\notim 100000\n");
  Board b;
  ASSERT_TRUE(b.Play("e2e4"));
  e_.Mark();
  const auto start = Clock::now();
  e_.Send("e2e4\nprotover 2\n");
  ASSERT_TRUE(e_.WaitForLine("feature done=1", 10000));
  EXPECT_LT(SecondsSince(start), 1.0);
  const std::string out = e_.SinceMark();
  ASSERT_GE(out.size(), std::string(SYNC_ANSWER).size());
  EXPECT_EQ(out.substr(out.size() - std::string(SYNC_ANSWER).size()), SYNC_ANSWER) << out;
  const Answer a = Parse(e_.SinceMarkBeforeSync());
  CheckThoughts(a, b);
  EXPECT_EQ(a.after, std::vector<std::string>{"move " + a.move}) << a.text;
  ASSERT_TRUE(b.Play(a.move)) << a.text;
  ExpectSameMoves(b);
}

TEST(EngineResign, AHopelessSideResignsOnlyWhenAllowed) {
  // White: Kb6, Rh1, Qh2; Black: Kb8 to move, mated next move whatever it does.
  const char* const setup = "new\nedit\n#\nKb6\nRh1\nQh2\nc\nKb8\n.\nblack\nsd 4\npost\n";
  Board b("1k6/8/1K6/8/8/8/7Q/7R b - -");
  ASSERT_GE(b.Legal().count, 2);
  for (const bool allowed : {true, false}) {
    EngineProcess e;
    const std::string ini = allowed ? "resign: on\n" : "resign: off\n";
    ASSERT_TRUE(e.Start(&ini));
    ASSERT_TRUE(e.Sync());
    EXPECT_EQ(Ask(e, setup), "");
    const Answer a = Parse(AskMove(e, "go"));
    CheckThoughts(a, b);
    ASSERT_FALSE(a.thoughts.empty()) << a.text;
    Board after = b;
    if (allowed) {
      EXPECT_LT(a.thoughts.back().score, -50000) << a.text;
      EXPECT_EQ(a.after, std::vector<std::string>{"resign"}) << a.text;
    } else {
      EXPECT_EQ(a.after, std::vector<std::string>{"move " + a.move}) << a.text;
      EXPECT_TRUE(after.Play(a.move)) << a.text;
      after.t.side ^= 1;
    }
    after.t.side ^= 1;  // the turn passes even after resigning
    ExpectSameMoves(e, after);
  }
}

// A walk of quiet piece moves that never repeats a position and leaves the
// side to move without a capture.
std::vector<std::string> QuietWalk(Board& b, int length) {
  std::set<std::string> seen;
  auto key = [](const Table& t) {
    std::string k(reinterpret_cast<const char*>(t.Array), sizeof t.Array);
    return k + static_cast<char>(t.side);
  };
  seen.insert(key(b.t));
  std::vector<std::string> walk;
  while (static_cast<int>(walk.size()) < length) {
    const MoveList list = b.Legal();
    bool moved = false;
    for (int i = 1; i <= list.count && !moved; ++i) {
      const Move& m = list.moves[i];
      if (b.t.Array[m.posTo] != EMPTY) continue;
      Board next = b;
      next.Play(MoveText(m));
      if (seen.count(key(next.t))) continue;
      bool capture = false;
      const MoveList replies = next.Legal();
      for (int j = 1; j <= replies.count; ++j) capture |= next.t.Array[replies.moves[j].posTo] != EMPTY;
      if (capture) continue;
      seen.insert(key(next.t));
      walk.push_back(MoveText(m));
      b = next;
      moved = true;
    }
    if (!moved) break;
  }
  return walk;
}

TEST_F(EnginePlay, FiftyQuietMovesAreClaimedAfterTheEngineAndAfterTheInterface) {
  // White: Ka1, Rh1; Black: Ka8, Rh8. No pawns, so every non-capture counts.
  Ask("new\nedit\n#\nKa1\nRh1\nc\nKa8\nRh8\n.\nwhite\nsd 2\nforce\n");
  Board b("k6r/8/8/8/8/8/8/K6R w - -");
  const std::vector<std::string> walk = QuietWalk(b, 99);
  ASSERT_EQ(walk.size(), 99u);
  std::string moves;
  for (const std::string& mv : walk) moves += mv + "\n";
  EXPECT_EQ(Ask(moves), "");
  ExpectSameMoves(b);

  // The engine's quiet move is the hundredth; its claim follows the move
  // line, so that an interface tests it on the position after the move.
  const Answer a = Parse(AskMove("go"));
  EXPECT_EQ(a.after, (std::vector<std::string>{"move " + a.move, "1/2-1/2 {Draw by the 50 moves rule}"}))
      << a.text;
  ASSERT_TRUE(b.Play(a.move)) << a.text;

  // The interface's quiet move is claimed and not answered.
  std::string quiet;
  const MoveList list = b.Legal();
  for (int i = 1; i <= list.count && quiet.empty(); ++i)
    if (b.t.Array[list.moves[i].posTo] == EMPTY) quiet = MoveText(list.moves[i]);
  ASSERT_FALSE(quiet.empty());
  EXPECT_EQ(Ask(quiet + "\n"), "1/2-1/2 {Draw by the 50 moves rule}\n");
  ASSERT_TRUE(b.Play(quiet));
  ExpectSameMoves(b);  // the engine did not move

  EXPECT_EQ(Ask("go\n"), "1/2-1/2 {50 moves}\n");
  ExpectSameMoves(b);
}

// Repetitions of a set-up position count from it, and whichever side
// completes one claims it: the engine after its move line, the interface's
// move without an answer. The shuffle: White Kb6, Be6, Rh1 against a king
// that can only step between a8 and b8, so every answer is forced and the
// same positions come round again.
const std::string SHUFFLE = "edit\n#\nKb6\nBe6\nRh1\nc\n";
const std::string REPETITION = "1/2-1/2 {Draw by repetition}\n";
const char* const KING_STEP = "a8b8|b8a8";

enum class Expect {
  NOTHING,
  CLAIM,           // the claim alone: no move
  MOVE,            // a move line alone
  MOVE_AND_CLAIM,  // the claim after the move line
};

struct Step {
  std::string send;  // lines, the last one without its line end
  Expect expect;
  // The moves the move line may name, all forced, so played without
  // thinking; null for any move, searched.
  const char* move = nullptr;
};

// One step's answer. A step that expects a move waits for it before the
// next input, which would stop a search.
void CheckStep(EngineProcess& e, const Step& step, const std::string& what) {
  const bool moves = step.expect == Expect::MOVE || step.expect == Expect::MOVE_AND_CLAIM;
  const std::string got = moves ? AskMove(e, step.send) : Ask(e, step.send + "\n");
  const std::string context = what + ", after " + step.send + ":\n" + got;
  if (!moves) {
    EXPECT_EQ(got, step.expect == Expect::CLAIM ? REPETITION : "") << context;
    return;
  }
  const Answer a = Parse(got);
  EXPECT_TRUE(step.move == nullptr || a.thoughts.empty()) << context;
  ASSERT_FALSE(a.after.empty()) << context;
  const std::regex line("move (" + std::string(step.move ? step.move : "[a-h][1-8][a-h][1-8]") + ")");
  EXPECT_TRUE(std::regex_match(a.after.front(), line)) << context;
  const std::vector<std::string> rest(a.after.begin() + 1, a.after.end());
  EXPECT_EQ(rest, step.expect == Expect::MOVE_AND_CLAIM ? Lines(REPETITION) : std::vector<std::string>{}) << context;
}

TEST_F(EnginePlay, RepetitionsCountFromTheSetUpAndAreClaimedByTheSideThatCompletesThem) {
  using E = Expect;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* board_after;  // with the engine's moves for it checked; null for none
  } cases[] = {
      {"the engine's move makes the third occurrence of the set-up position",
       {{"new\n" + SHUFFLE + "Ka8\n.\nwhite", E::NOTHING},
        {"h1h2", E::MOVE, KING_STEP},
        {"h2h1", E::MOVE, KING_STEP},
        {"h1h2", E::MOVE, KING_STEP},
        {"h2h1", E::MOVE_AND_CLAIM, "b8a8"},
        {"go", E::CLAIM}},
       nullptr},
      {"the engine moves first from the set-up position, the interface's move brings it round the third time",
       {{"new\n" + SHUFFLE + "Kb8\n.\nblack", E::NOTHING},
        {"go", E::MOVE, "b8a8"},
        {"h1h2", E::MOVE, KING_STEP},
        {"h2h1", E::MOVE, KING_STEP},
        {"h1h2", E::MOVE, KING_STEP},
        {"h2h1", E::CLAIM}},
       "1k6/8/1K2B3/8/8/8/8/7R b - -"},
      // The set-up position counts too, so the rook leaves it for good.
      {"the interface's move makes the third occurrence",
       {{"new\n" + SHUFFLE + "Ka8\n.\nwhite", E::NOTHING},
        {"h1h2", E::MOVE, KING_STEP},
        {"h2h3", E::MOVE, KING_STEP},
        {"h3h2", E::MOVE, KING_STEP},
        {"h2h3", E::MOVE, KING_STEP},
        {"h3h2", E::CLAIM}},
       "k7/8/1K2B3/8/8/8/7R/8 b - -"},
      {"in force mode the set-up position counts as the first occurrence, claimed at go",
       {{"new\nforce\n" + SHUFFLE + "Ka8\n.\nh1h2\na8b8\nh2h1\nb8a8\nh1h2\na8b8\nh2h1\nb8a8\nsd 1", E::NOTHING},
        {"go", E::CLAIM}},
       nullptr},
      {"positions before the set-up do not count",
       {{"new\nforce\ng1f3\ng8f6\nf3g1\nf6g8\nedit\n.\ng1f3\ng8f6\nf3g1\nf6g8\nsd 1", E::NOTHING},
        {"go", E::MOVE}},
       nullptr},
      // The position enters the record only with the side that moves from
      // it. White's king loses a tempo, so the set-up board comes round
      // twice with White to move, which is no third occurrence.
      {"a side word after the set-up",
       {{"new\nforce\nedit\n#\nKa1\nRd4\nc\nKh8\n.\nblack\n"
         "h8g8\na1b1\ng8h8\nb1b2\nh8g8\nb2a1\ng8h8\na1b1\nh8g8\nb1a1\ng8h8\nsd 1",
         E::NOTHING},
        {"go", E::MOVE}},
       nullptr},
  };
  for (const Case& c : cases) {
    for (const Step& step : c.steps) CheckStep(e_, step, c.what);
    if (c.board_after) ExpectSameMoves(Board(c.board_after));  // nothing answered
  }
}

TEST_F(EnginePlay, InsufficientMaterialIsClaimedAndTheGameGoesOn) {
  // White: Kh1, Bd5; Black: Kh8, Ra8. Taking the rook leaves king and bishop.
  EXPECT_EQ(Ask("new\nedit\n#\nKh1\nBd5\nc\nKh8\nRa8\n.\nwhite\nsd 3\n"), "");
  Board b("r6k/8/8/3B4/8/8/8/7K w - -");
  ASSERT_TRUE(b.Play("d5a8"));
  const Answer a = Parse(AskMove("d5a8"));
  ASSERT_FALSE(a.text.empty());
  EXPECT_EQ(Lines(a.text).front(), "1/2-1/2 {Draw by insufficient material}") << a.text;
  const Answer rest = Parse(a.text.substr(a.text.find('\n') + 1));
  CheckThoughts(rest, b);
  EXPECT_EQ(rest.after,
            (std::vector<std::string>{"move " + rest.move, "1/2-1/2 {Draw by insufficient material}"}))
      << a.text;
  ASSERT_TRUE(b.Play(rest.move)) << a.text;
  ExpectSameMoves(b);
}

// What the last search logged of its clock: the control count, the
// increment's text, the allotment (the first allotment line after the count
// that starts with a digit) and the time used.
struct LoggedClock {
  int moves_made = -1;
  std::string increment;
  long long allotment = -1;
  long long used = -1;
};

std::string RestOfLine(const std::string& log, size_t at) { return log.substr(at, log.find('\n', at) - at); }

LoggedClock LastLoggedClock(const std::string& log) {
  const std::string mark = ">>>>>>> Time for analyze: ";
  LoggedClock c;
  const size_t count = log.rfind(mark + "make_moves_game = ");
  if (count == std::string::npos) return c;
  c.moves_made = std::atoi(log.c_str() + count + mark.size() + std::strlen("make_moves_game = "));
  const std::string plus = mark + " time_plus = ";
  const size_t inc = log.find(plus, count);
  if (inc != std::string::npos) c.increment = RestOfLine(log, inc + plus.size());
  for (size_t at = log.find(mark, count + 1); at != std::string::npos; at = log.find(mark, at + 1)) {
    const char* text = log.c_str() + at + mark.size();
    if (*text >= '0' && *text <= '9') {
      c.allotment = std::atoll(text);
      break;
    }
  }
  const std::string used = ">>>>>>> Used time: ";
  const size_t u = log.find(used, count);
  if (u != std::string::npos) c.used = std::atoll(log.c_str() + u + used.size());
  return c;
}

// The moves of a control are counted from the game, the ones the interface
// sent in force mode included, as the interface's clock counts them; an
// analysis makes no move of the game.
TEST(EngineClock, ControlCountsTheMovesOfTheGame) {
  // Twelve moves of each side.
  const std::vector<std::string> opening = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6",
                                            "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8",
                                            "h2h3", "c6a5", "b3c2", "c7c5", "d2d4", "d8c7", "b1d2", "c5d4"};
  struct Case {
    size_t plies;    // sent in force mode before "go"
    bool analyse;    // an analysis runs before "go"
    int moves_made;  // by the side then to move
    long long allotment;
  } cases[] = {{0, false, 0, 121}, {1, false, 0, 121}, {23, false, 11, 166}, {24, false, 12, 172}, {24, true, 12, 172}};
  constexpr int MOVES_PER_CONTROL = 40;
  constexpr int CLOCK = 500;  // centiseconds
  for (const Case& c : cases) {
    EngineProcess e;
    const std::string ini = "add_info_in_log: on\n";
    ASSERT_TRUE(e.Start(&ini));
    std::string setup = "new\nlevel " + std::to_string(MOVES_PER_CONTROL) + " 0:05 0\nforce\n";
    for (size_t i = 0; i < c.plies; ++i) setup += opening[i] + "\n";
    Ask(e, setup + "time " + std::to_string(CLOCK) + "\n");
    if (c.analyse) Ask(e, "analyze\n");  // stopped at once by the sync
    AskMove(e, "go");
    const LoggedClock logged = LastLoggedClock(e.Log());
    EXPECT_EQ(logged.moves_made, c.moves_made) << c.plies << " plies";
    EXPECT_EQ(logged.allotment, c.allotment) << c.plies << " plies";
  }
}

// The increment comes in seconds with a fraction, as xboard sends it, and
// is added to the allotment to the millisecond; the log shows it as sent.
TEST(EngineClock, FractionalIncrementIsAddedToTheAllotment) {
  struct Case {
    const char* increment;
    long long allotment;  // of a ten-second clock in a whole-game control
  } cases[] = {{"0", 333}, {"0.2", 533}, {"1.25", 1583}, {"2", 2333}};
  for (const Case& c : cases) {
    EngineProcess e;
    const std::string ini = "add_info_in_log: on\n";
    ASSERT_TRUE(e.Start(&ini));
    Ask(e, std::string("new\nlevel 0 0:10 ") + c.increment + "\nsd 1\ntime 1000\notim 1000\n");
    AskMove(e, "go");
    const LoggedClock logged = LastLoggedClock(e.Log());
    EXPECT_EQ(logged.allotment, c.allotment) << c.increment;
    EXPECT_EQ(logged.increment, c.increment);
  }
}

// xboard's fixed time per move: "st", then before each move "time" with the
// same time. The move arrives early enough for the interface's clock, and
// after most of the time.
TEST(TimedEngineClock, FixedTimeMoveEndsBeforeTheTime) {
  EngineProcess e;
  const std::string ini = "add_info_in_log: on\n";
  ASSERT_TRUE(e.Start(&ini));
  Ask(e, "xboard\nprotover 2\nnew\nst 1\ntime 100\notim 100\n");
  double arrival = 0;
  const Answer a = Parse(AskMove(e, "go", 20000, &arrival));
  EXPECT_FALSE(a.move.empty()) << a.text;
  // By the interface's clock: the second is not over when the move is read.
  EXPECT_LT(arrival, 1.0) << a.text;
  EXPECT_GT(arrival, 0.5) << a.text;
  const std::string log = e.Log();
  EXPECT_NE(log.find("ST_MODE IN Table::Mashine_chod()\n900\n"), std::string::npos) << log;
  const LoggedClock logged = LastLoggedClock(log);
  EXPECT_EQ(logged.allotment, 900);
  EXPECT_GE(logged.used, 500);
  EXPECT_LT(logged.used, 950);
}

// An analysis runs whatever "st" says, and gives the fixed time back: the
// next move's allotment is the one it has without the analysis.
TEST(EngineClock, AnAnalysisGivesTheFixedTimeBack) {
  LoggedClock logged[2];
  bool fixed[2];
  for (const bool analyse : {false, true}) {
    EngineProcess e;
    const std::string ini = "add_info_in_log: on\n";
    ASSERT_TRUE(e.Start(&ini));
    Ask(e, "new\nst 1\n");
    if (analyse) Ask(e, "analyze\nexit\n");  // stopped at once by the word
    Ask(e, "sd 2\n");
    AskMove(e, "go");
    const std::string log = e.Log();
    logged[analyse] = LastLoggedClock(log);
    const size_t fixed_line = log.rfind("ST_MODE IN Table::Mashine_chod()\n");
    fixed[analyse] = fixed_line != std::string::npos && fixed_line > log.rfind("time_begin = ");
  }
  EXPECT_TRUE(fixed[false]);
  EXPECT_TRUE(fixed[true]);
  EXPECT_GT(logged[false].allotment, 0);
  EXPECT_EQ(logged[true].allotment, logged[false].allotment);
}

// However little is left on the clock, the engine plays a move that its
// first iteration searched, and that iteration's line is shown; the time
// kept for the reply still stops every later one. The move first in the
// list here loses the queen to the rook. A negative increment is none.
TEST(EngineClock, ALowClockStillEndsTheFirstIteration) {
  const char* const setup =
      "new\nedit\n#\nKh1\nQd1\nPa2\nPb2\nPg2\nPh2\nc\nKa8\nRe8\nPa7\nPb7\nPg7\nPh7\n.\nwhite\n";
  struct Case {
    const char* clock;
    bool first_only;  // the clock leaves nothing after the first iteration
  } cases[] = {
      {"level 40 0:01 0\ntime 8\n", true},  {"level 40 0:01 0\ntime 0\n", true},
      {"level 0 0:01 0\ntime 8\n", true},   {"level 0 0:01 0.05\ntime 5\n", true},
      {"level 0 0:10 -1\ntime 1000\n", false}, {"st 0\n", true},
  };
  Board b("k3r3/pp4pp/8/8/8/8/PP4PP/3Q3K w - -");
  for (const Case& c : cases) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    Ask(e, std::string(setup) + c.clock + "post\n");
    const Answer a = Parse(AskMove(e, "go"));
    if (a.thoughts.empty()) {
      ADD_FAILURE() << "no line: " << c.clock << a.text;
      continue;
    }
    CheckThoughts(a, b);
    EXPECT_TRUE(ReplyFollowsTheLines(a)) << c.clock << a.text;
    EXPECT_NE(a.move, "d1e1") << c.clock << a.text;
    if (c.first_only) {
      EXPECT_EQ(a.thoughts.back().depth, 1) << c.clock << a.text;
    }
  }
}

// A game the engine plays from its first move: each of its moves is one
// more of the control.
TEST(EngineClock, EachOwnMoveCountsOnce) {
  EngineProcess e;
  const std::string ini = "add_info_in_log: on\n";
  ASSERT_TRUE(e.Start(&ini));
  Ask(e, "new\nlevel 40 0:05 0\ntime 500\n");
  Board b;
  std::string send = "go";
  for (int move = 0; move < 3; ++move) {
    const Answer a = Parse(AskMove(e, send));
    ASSERT_TRUE(b.Play(a.move)) << a.text;
    EXPECT_EQ(LastLoggedClock(e.Log()).moves_made, move);
    const MoveList replies = b.Legal();
    ASSERT_GT(replies.count, 0);
    send = MoveText(replies.moves[1]);
    ASSERT_TRUE(b.Play(send));
  }
}

}  // namespace
