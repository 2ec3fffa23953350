/*
 * Tests ReadPlacement, which fills a cleared Table from the board field of a text line, and
 * ReadTestLine, which reads fixture lines under a length limit. ExpectSameMen compares each
 * placement with SetFen on the same board, or with the colour-flipped board for the mirrored read,
 * using the mailbox and the per-kind fields. Further tests pin down the mailbox indices of single
 * squares, which characters are ignored, and when a placement is reported unsound. The last test
 * covers how line ends, CR LF and over-long lines come back from ReadTestLine.
 */
#include "suites/placement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/squares.h"
#include "suites/suite_support.h"
#include "support/position_support.h"

namespace {

// Compares every mailbox cell, border cells included, then each per-kind field, Kol_figur and both
// king squares; the first differing cell stops the helper.
void ExpectSameMen(const Table& a, const Table& b, const std::string& what) {
  for (int s = 0; s < MAILBOX_CELLS; ++s) ASSERT_EQ(a.Array[s], b.Array[s]) << what << " square " << s;
  EXPECT_EQ(a.WPawns, b.WPawns) << what;
  EXPECT_EQ(a.WKnight, b.WKnight) << what;
  EXPECT_EQ(a.WBishop, b.WBishop) << what;
  EXPECT_EQ(a.WRook, b.WRook) << what;
  EXPECT_EQ(a.WQuins, b.WQuins) << what;
  EXPECT_EQ(a.BPawns, b.BPawns) << what;
  EXPECT_EQ(a.BKnight, b.BKnight) << what;
  EXPECT_EQ(a.BBishop, b.BBishop) << what;
  EXPECT_EQ(a.BRook, b.BRook) << what;
  EXPECT_EQ(a.BQuins, b.BQuins) << what;
  EXPECT_EQ(a.Kol_figur, b.Kol_figur) << what;
  EXPECT_EQ(a.xywK, b.xywK) << what;
  EXPECT_EQ(a.xybK, b.xybK) << what;
}

// Reads onto a cleared board so only the placement's men are present; result, when given, receives
// the Placement with its sound flag and end pointer.
Table Placed(const std::string& text, bool mirrored, Placement* result = nullptr) {
  Table t{};
  t.ClearBoard();
  const Placement p = ReadPlacement(t, text.c_str(), mirrored);
  if (result) *result = p;
  return t;
}

// The board turned top to bottom with the colours exchanged.
std::string ColourFlipped(const std::string& placement) {
  std::string out, rank;
  // The loop runs one past the end so the last rank is flushed; each finished rank goes in front,
  // reversing rank order while digits and slashes stay. Example: 4k3/8/8/8/8/8/4P3/4K3 becomes
  // 4k3/4p3/8/8/8/8/8/4K3.
  for (size_t i = 0; i <= placement.size(); ++i) {
    if (i == placement.size() || placement[i] == '/') {
      out = out.empty() ? rank : rank + "/" + out;
      rank.clear();
      continue;
    }
    char c = placement[i];
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    rank += c;
  }
  return out;
}

const char* const BOARDS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
    "4k3/8/8/8/8/8/4P3/4K3",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R",
    "7k/8/8/8/8/8/8/K7",
};

TEST(Placement, MatchesFenSetUp) {
  PrepareRunners();
  for (const char* board : BOARDS) {
    Table fen{};
    ASSERT_TRUE(SetFen(fen, std::string(board) + " w - -"));
    Placement p;
    const std::string line = std::string(board) + " w - - bm e4";
    const Table t = Placed(line, false, &p);
    ExpectSameMen(t, fen, board);
    EXPECT_TRUE(p.sound) << board;
    // end must point at the space after the board field, strlen(board) characters in, leaving the
    // rest of the line unread.
    EXPECT_EQ(static_cast<size_t>(p.end - line.c_str()), std::strlen(board)) << board;
  }
}

TEST(Placement, KingsOnlyExample) {
  PrepareRunners();
  const Table t = Placed("4k3/8/8/8/8/8/8/4K3 w - - bm Kd2", false);
  // The mailbox is ten cells per rank, with rank 8 starting at 21 and rank 1 at 91, so e8 is 25
  // and e1 is 95.
  EXPECT_EQ(t.Array[25], B_KING);
  EXPECT_EQ(t.Array[95], W_KING);
  EXPECT_EQ(t.xybK, 25);
  EXPECT_EQ(t.xywK, 95);
  // Kol_figur comes out 2 with only the two kings on the board.
  EXPECT_EQ(t.Kol_figur, 2);
}

TEST(Placement, MirrorIsTheColourFlippedBoard) {
  PrepareRunners();
  for (const char* board : BOARDS) {
    Table flipped{};
    // Only men and king squares are compared, so the side field of the expected FEN plays no part
    // here.
    ASSERT_TRUE(SetFen(flipped, ColourFlipped(board) + " b - -"));
    ExpectSameMen(Placed(std::string(board) + " w", true), flipped, board);
  }
  // A white pawn on e2 becomes a black pawn on e7.
  const Table m = Placed("4k3/8/8/8/8/8/4P3/4K3 ", true);
  // e7 is 31 + 4 = 35; the kings also trade places, the white king landing on e1 (95) and the
  // black king on e8 (25).
  EXPECT_EQ(m.Array[35], B_PAWN);
  EXPECT_EQ(m.xywK, 95);
  EXPECT_EQ(m.xybK, 25);
}

TEST(Placement, UnlistedCharactersNeitherPlaceNorAdvance) {
  PrepareRunners();
  const Table plain = Placed("4k3/8/8/8/8/8/4P3/4K3 ", false);
  // '0', 'x', '9' and '.' neither place a man nor move the file, so this reads like the plain
  // board; the rank given as '9' is simply empty.
  ExpectSameMen(Placed("4k0x3/8/8/8/8/9/4P.3/4K3 ", false), plain, "ignored characters");
  // A short rank leaves its tail empty and the next rank starts at file a.
  const Table short_rank = Placed("k/8/8/8/8/8/8/K ", false);
  // a8 is 21 and a1 is 91.
  EXPECT_EQ(short_rank.xybK, 21);
  EXPECT_EQ(short_rank.xywK, 91);
  EXPECT_EQ(short_rank.Kol_figur, 2);
}

TEST(Placement, UnsoundBoardsAreReportedWithoutTouchingTheBorder) {
  PrepareRunners();
  const struct {
    const char* text;
    bool sound;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w", true},
      {"4k3/8/8/8/8/8/8/4K3", true},             // ends with the line
      {"4k3/8/8/8/8/8/8/4K3/ w", true},          // an empty ninth rank
      {"4k3/8/8/8/8/8/8/4K3/p w", false},        // a man below rank 1
      {"4k3/8/8/8/8/8/8/4K2pp w", false},        // nine squares in a rank
      {"8p/4k3/8/8/8/8/8/4K3 w", false},
      {"8/8/8/8/8/8/8/4K3 w", false},            // no black king
      {"4k3/8/8/8/8/8/8/8 w", false},            // no white king
      {"4k3/8/8/8/8/8/8/3KK3 w", false},         // two white kings
      {"4kk2/8/8/8/8/8/8/4K3 w", false},
  };
  // Each case is read plainly and mirrored. Whatever the verdict, no cell outside the 64 board
  // squares may be written, not even by a man past file h or below rank 1.
  for (const auto& c : cases) {
    for (bool mirrored : {false, true}) {
      Placement p;
      const Table t = Placed(c.text, mirrored, &p);
      EXPECT_EQ(p.sound, c.sound) << c.text << (mirrored ? " mirrored" : "");
      for (int s = 0; s < MAILBOX_CELLS; ++s)
        if (!IsBoardSquare(s)) {
          ASSERT_EQ(t.Array[s], 0) << c.text << " border cell " << s;
        }
    }
  }
}

// Writes content to a scratch file and collects every ReadTestLine result until END, keeping the
// text only for LINE results.
std::vector<std::pair<LineRead, std::string>> ReadAll(const std::string& content) {
  ScratchDir dir;
  const std::string path = dir.Write("lines.txt", content);
  std::vector<std::pair<LineRead, std::string>> out;
  std::FILE* f = std::fopen(path.c_str(), "r");
  TestLine line;
  for (LineRead r; (r = ReadTestLine(f, line)) != LineRead::END;)
    out.emplace_back(r, r == LineRead::LINE ? std::string(line) : std::string());
  std::fclose(f);
  return out;
}

TEST(TestLines, LineEndsAndLimits) {
  using R = LineRead;
  // Exactly TEST_LINE_MAX characters is the longest line that still comes back as LINE.
  const std::string longest(TEST_LINE_MAX, 'x');
  const struct {
    std::string content;
    std::vector<std::pair<LineRead, std::string>> lines;
  } cases[] = {
      {"", {}},
      {"one\ntwo", {{R::LINE, "one"}, {R::LINE, "two"}}},
      {"one\r\ntwo\r\n", {{R::LINE, "one"}, {R::LINE, "two"}}},
      {"a\rb\n\n", {{R::LINE, "a\rb"}, {R::LINE, ""}}},
      {longest + "\r\nnext", {{R::LINE, longest}, {R::LINE, "next"}}},
      {longest + "y\nnext\n", {{R::TOO_LONG, ""}, {R::LINE, "next"}}},
      {std::string(5000, 'z') + "\nnext", {{R::TOO_LONG, ""}, {R::LINE, "next"}}},
      {longest + "yy", {{R::TOO_LONG, ""}}},
  };
  // CR LF is dropped as a pair while a lone CR stays in the text, and that CR does not count
  // toward the limit. An over-long line is reported once as TOO_LONG with its rest discarded up to
  // the newline. A last line without a newline is still returned, and an empty file gives no
  // lines.
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.content), c.lines) << c.content.substr(0, 20);
}

}  // namespace
