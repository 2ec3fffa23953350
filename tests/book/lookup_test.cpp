#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "board/squares.h"
#include "book_fixture.h"

namespace {

class BookMoveTest : public BookDirTest {
 protected:
  void SetUp() override {
    BookDirTest::SetUp();
    start_.SetStartPosition();
  }

  // Plays the coordinate moves from the start, as the game record holds them.
  Table After(const std::string& moves) {
    Table t;
    t.SetStartPosition();
    for (size_t i = 0; i + 4 <= moves.size(); i += 4) {
      t.DoMove(SquareFromName(moves.substr(i, 2).c_str()), SquareFromName(moves.substr(i + 2, 2).c_str()), 0);
      t.side ^= 1;
    }
    SetGame(moves, static_cast<int32_t>(moves.size() / 4));
    side_ = t.side;
    return t;
  }

  Move Ask(const Table& t, std::string* printed = nullptr) {
    testing::internal::CaptureStdout();
    const Move m = BookMove(t, Record(), side_);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return m;
  }

  std::string Hint(const Table& t) {
    testing::internal::CaptureStdout();
    BookHint(t, Record(), side_);
    return testing::internal::GetCapturedStdout();
  }

  Table start_;
};

Move M(const char* from, const char* to) { return Move{SquareFromName(from), SquareFromName(to), 0}; }

TEST_F(BookMoveTest, FirstMovesAreCountedInOrderOfFirstAppearance) {
  Load("e2e4e7e5\ne2e4c7c5\nd2d4d7d5\n", "");
  std::string printed;
  srand(7);
  const Move m = Ask(start_, &printed);
  EXPECT_EQ("1 e2e4  2\n2 d2d4  1\n", printed);
  EXPECT_EQ(M("e2", "e4"), book_candidates[0]);
  EXPECT_EQ(2, book_candidate_counts[0]);
  EXPECT_EQ(M("d2", "d4"), book_candidates[1]);
  EXPECT_EQ(1, book_candidate_counts[1]);
  EXPECT_TRUE(m == M("e2", "e4") || m == M("d2", "d4"));
}

// Every r of 1..total against the running sums of the weights. A candidate
// of weight 0 takes no r, and the others keep the r they take without it.
TEST_F(BookMoveTest, DrawFollowsTheRunningSums) {
  const struct {
    std::vector<int32_t> weights;
    std::vector<int32_t> pick;  // the candidate of r = 1, 2, ...
  } cases[] = {
      {{2, 1, 3}, {0, 0, 1, 2, 2, 2}},
      {{0, 2, 1, 3}, {1, 1, 2, 3, 3, 3}},
      {{2, 0, 1, 0, 3}, {0, 0, 2, 4, 4, 4}},
      {{2, 1, 3, 0}, {0, 0, 1, 2, 2, 2}},
      {{1}, {0}},
  };
  for (const auto& c : cases) {
    const int32_t count = static_cast<int32_t>(c.weights.size());
    for (size_t r = 1; r <= c.pick.size(); ++r)
      EXPECT_EQ(c.pick[r - 1], BookCandidateForDraw(c.weights.data(), count, static_cast<int32_t>(r)))
          << "candidate set " << &c - cases << ", r = " << r;
  }
}

// The draw is the standard generator's value modulo the legal candidates'
// total, plus one, mapped by their running sums: a book of legal lines
// draws for each value exactly as it always did, and illegal proposals
// beside those lines change nothing of the draw.
TEST_F(BookMoveTest, DrawUsesTheStandardGeneratorModuloTheLegalTotal) {
  const struct {
    const char* name;
    const char* book;
    const char* printed;
  } cases[] = {
      {"legal lines only", "e2e4\nd2d4\ne2e4\nc2c4\nd2d4\ne2e4\n", "1 e2e4  3\n2 d2d4  2\n3 c2c4  1\n"},
      {"illegal lines among them", "e2e5\ne2e4\nd2d4\ne2e5\ne2e4\nc2c4\nd2d4\ne2e4\na2a5\n",
       "1 e2e5  2\n2 e2e4  3\n3 d2d4  2\n4 c2c4  1\n5 a2a5  1\n"},
  };
  const Move order[3] = {M("e2", "e4"), M("d2", "d4"), M("c2", "c4")};
  const int32_t weights[3] = {3, 2, 1};
  for (const auto& c : cases) {
    Load(c.book, "");
    for (unsigned seed = 1; seed <= 40; ++seed) {
      srand(seed);
      int32_t r = rand() % 6 + 1;
      int k = 0;
      while (r > weights[k]) r -= weights[k++];
      srand(seed);
      std::string printed;
      EXPECT_EQ(order[k], Ask(start_, &printed)) << c.name << ", seed " << seed;
      EXPECT_EQ(c.printed, printed) << c.name;
    }
  }
}

TEST_F(BookMoveTest, DrawIsWeightedByFrequency) {
  Load("e2e4\nd2d4\ne2e4\nc2c4\nd2d4\ne2e4\n", "");
  srand(12345);
  constexpr int DRAWS = 6000;
  std::map<int32_t, int> seen;
  testing::internal::CaptureStdout();
  for (int i = 0; i < DRAWS; ++i) ++seen[BookMove(start_, Record(), side_).posTo];
  testing::internal::GetCapturedStdout();
  const struct {
    const char* to;
    double share;
  } expected[] = {{"e4", 3.0 / 6}, {"d4", 2.0 / 6}, {"c4", 1.0 / 6}};
  int total = 0;
  for (const auto& e : expected) {
    const double share = static_cast<double>(seen[SquareFromName(e.to)]) / DRAWS;
    EXPECT_NEAR(e.share, share, 0.03) << e.to;
    total += seen[SquareFromName(e.to)];
  }
  EXPECT_EQ(DRAWS, total);
}

TEST_F(BookMoveTest, BlackAnswersFromItsOwnBookAfterWhitesMove) {
  Load("e2e4e7e5\n", "d2d4d7d5\ne2e4c7c5\ne2e4e7e6\ne2e4c7c5g1f3\n");
  const Table t = After("e2e4");
  std::string printed;
  Ask(t, &printed);
  EXPECT_EQ("1 c7c5  2\n2 e7e6  1\n", printed);
}

TEST_F(BookMoveTest, LinesThatProposeNothing) {
  const struct {
    const char* name;
    const char* book;
    const char* game;
  } cases[] = {
      {"line as long as the game", "e2e4\n", "e2e4"},
      {"upper-case letters", "e2e4E7E5\n", "e2e4"},
      {"rank nine", "e2e4e7e9\n", "e2e4"},
      {"file letter out of range", "e2e4i7i5\n", "e2e4"},
      {"half a move", "e2e4e7\n", "e2e4"},
      {"other opening", "d2d4d7d5\n", "e2e4"},
  };
  for (const auto& c : cases) {
    Load("", c.book);
    const Table t = After(c.game);
    std::string printed;
    EXPECT_EQ((Move{0, 0, 0}), Ask(t, &printed)) << c.name;
    EXPECT_EQ("", printed) << c.name;
  }
}

TEST_F(BookMoveTest, AHitLeavesTheBookFlagAlone) {
  Load("e2e4\n", "");
  EXPECT_EQ(M("e2", "e4"), Ask(start_));
}

TEST_F(BookMoveTest, NoLineProposesPastTheKeptLength) {
  std::string line;
  while (line.size() < 100) line += "g1f3g8f6f3g1f6g8";
  line.resize(100);
  Load(line + "\n", line + "\n");
  const std::string last_kept = line.substr(84, 4);
  EXPECT_EQ(M(last_kept.substr(0, 2).c_str(), last_kept.substr(2, 2).c_str()), Ask(After(line.substr(0, 84))));
  EXPECT_EQ((Move{0, 0, 0}), Ask(After(line.substr(0, 88))));
}

TEST_F(BookMoveTest, ShortGameRecordMatchesOnlyLinesEndingWithIt) {
  Load("e2e4\ne2e4e7e5\n", "");
  SetGame("e2e4", 2);
  side_ = 0;
  EXPECT_EQ((Move{0, 0, 0}), Ask(start_));
}

TEST_F(BookMoveTest, ScanStopsAtTheCandidateLimit) {
  // Distinct well-formed square pairs, far more than the limit.
  std::string book;
  std::vector<std::string> pairs;
  for (char f = 'a'; f <= 'h' && pairs.size() < BOOK_MAX_CANDIDATES + 1; ++f)
    for (char r = '1'; r <= '8' && pairs.size() < BOOK_MAX_CANDIDATES + 1; ++r)
      pairs.push_back(std::string{f, r} + "h8");
  for (int i = 0; i < BOOK_MAX_CANDIDATES; ++i) book += pairs[i] + "\n";
  book += pairs[0] + "\n";                      // after the limit: not counted
  book += pairs[BOOK_MAX_CANDIDATES] + "\n";   // after the limit: not found
  Load(book, "");
  std::memset(book_candidates, 0, sizeof book_candidates);
  side_ = 1;  // the hint reads White's book and keeps every proposal
  Table queen_on_a1;
  ASSERT_TRUE(SetFen(queen_on_a1, "2k5/8/8/8/8/8/8/Q6K w - -"));
  EXPECT_EQ("Hint: a1h8\n", Hint(queen_on_a1));
  EXPECT_EQ(1, book_candidate_counts[0]);
  EXPECT_EQ(SquareFromName(pairs[BOOK_MAX_CANDIDATES - 1].substr(0, 2).c_str()),
            book_candidates[BOOK_MAX_CANDIDATES - 1].posFrom);
  EXPECT_EQ(0, book_candidates[BOOK_MAX_CANDIDATES].posFrom);
}

TEST_F(BookMoveTest, CandidateIsNewCountsRepeats) {
  book_candidates[0] = M("e2", "e4");
  book_candidate_counts[0] = 1;
  book_candidates[1] = M("d2", "d4");
  book_candidate_counts[1] = 1;
  EXPECT_EQ(1, BookCandidateIsNew(-1, SquareFromName("e2"), SquareFromName("e4")));
  EXPECT_EQ(1, BookCandidateIsNew(0, SquareFromName("d2"), SquareFromName("d4")));
  EXPECT_EQ(1, book_candidate_counts[1]);
  EXPECT_EQ(0, BookCandidateIsNew(1, SquareFromName("d2"), SquareFromName("d4")));
  EXPECT_EQ(2, book_candidate_counts[1]);
  EXPECT_EQ(1, book_candidate_counts[0]);
}

TEST_F(BookMoveTest, CastlingIsTheKingsMove) {
  const std::string game = "e2e4e7e5g1f3b8c6f1c4g8f6";
  Load(game + "e1g1\n", "");
  const Move m = Ask(After(game));
  EXPECT_EQ((Move{SQ_E1, SQ_G1, 0}), m);
}

TEST_F(BookMoveTest, AnIllegalProposalIsNeverDrawn) {
  // A hand-edited line beside legal ones: every draw is a legal book move,
  // and the candidates are printed as the book has them.
  Load("e2e5\ne2e4\ne2e5\nd2d4\ne2e5\ne2e5\n", "");
  std::map<int32_t, int> seen;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    srand(seed);
    std::string printed;
    const Move m = Ask(start_, &printed);
    EXPECT_EQ("1 e2e5  4\n2 e2e4  1\n3 d2d4  1\n", printed);
    EXPECT_TRUE(m == M("e2", "e4") || m == M("d2", "d4")) << "seed " << seed;
    ++seen[m.posTo];
  }
  EXPECT_GT(seen[SquareFromName("e4")], 0);
  EXPECT_GT(seen[SquareFromName("d4")], 0);

  // A position set up by hand in which the book's only move is illegal: the
  // one case that leaves the book.
  Load("e2e4\n", "");
  Table edited;
  ASSERT_TRUE(SetFen(edited, "4k3/8/8/8/8/3P4/8/5K2 w - -"));
  std::string printed;
  EXPECT_EQ((Move{0, 0, 0}), Ask(edited, &printed));
  EXPECT_EQ("1 e2e4  1\n", printed);
}

TEST_F(BookMoveTest, HintComesFromTheOtherSidesBook) {
  Load("e2e4e7e5g1f3\ne2e4e7e5f1c4\n", "e2e4c7c5\ne2e4e7e5\ne2e4e7e5\nd2d4\n");
  Table t = After("e2e4");
  side_ = 0;  // the engine plays White: Black's book answers
  EXPECT_EQ("Hint: c7c5\n", Hint(t));
  t = After("e2e4e7e5");
  side_ = 1;
  EXPECT_EQ("Hint: g1f3\n", Hint(t));
  t = After("d2d4d7d5");
  side_ = 1;
  EXPECT_EQ("", Hint(t));
}

// A hint names only a move the side to move can play: the earliest legal
// proposal, or none.
TEST_F(BookMoveTest, HintSkipsProposalsThePositionDoesNotAllow) {
  const Table start = After("");
  side_ = 1;  // White's book, for White to move
  Load("e2e5\ne2e4\nd2d4\n", "e7e5\n");
  EXPECT_EQ("Hint: e2e4\n", Hint(start));
  Load("e2e5\n", "e7e5\n");
  EXPECT_EQ("", Hint(start));
  // The game's moves lead elsewhere than the board shows.
  Load("e2e4e7e5\n", "e2e4e7e5\n");
  Table edited;
  ASSERT_TRUE(SetFen(edited, "4k3/8/8/8/4P3/8/8/4K3 b - -"));
  SetGame("e2e4", 1);
  side_ = 0;
  EXPECT_EQ("", Hint(edited));
}

// A game from a set-up position follows no line: no book move and no book
// hint, even where the moves recorded before the set-up match a line and
// its move is legal on the board.
TEST_F(BookMoveTest, ASetUpGameIsOutOfBook) {
  Load("e2e4e7e5\n", "a2a3e7e5\n");
  Table t = After("a2a3");
  const BookGame set_up{moves_.c_str(), ply_, true};
  testing::internal::CaptureStdout();
  EXPECT_EQ((Move{0, 0, 0}), BookMove(t, set_up, 1));
  BookHint(t, set_up, 0);
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  // The same game not set up.
  side_ = 1;
  EXPECT_EQ(M("e7", "e5"), Ask(t));
  side_ = 0;
  EXPECT_EQ("Hint: e7e5\n", Hint(t));
}

}  // namespace
