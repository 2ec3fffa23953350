// Five-man tables through the engine: a sparse table file of the expected
// length, one byte planted at the index of the position that one root move
// leads to, and the search from a position set up in edit mode finds that
// byte's score for that move. One member of each case of both five-man
// families, and positions whose colours are reversed against their class.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "board/attacks.h"
#include "board/movegen.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "support/engine_process.h"
#include "support/position_support.h"
#include "tablebase/descriptors.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/index/piece_map.h"
#include "tablebase/material.h"

namespace {

struct Case {
  const char* table;  // class name
  const char* root;   // FEN, the side to move plays `move`
  const char* move;
  int8_t planted = -1;    // the side to move after the move loses at once
  int32_t score = 32641;  // the root's score for the move
};

// The root side's king steps aside; the table probed is that of the position
// after the step, with the other side to move.
const Case CASES[] = {
    // Two men against one, the class's White to move after the step.
    {"kqrkn", "7k/8/8/8/3n4/8/1Q6/K2R4 b - -", "h8g8"},  // the one man a piece
    {"kbnkp", "7k/p7/8/8/8/8/2B5/KN6 b - -", "h8g8"},    // a pawn against two pieces
    {"knpkp", "7k/p7/8/8/8/8/3P4/KN6 b - -", "h8g8"},    // a pawn against a piece and a pawn
    {"kppkp", "7k/p7/8/8/8/8/2PP4/K7 b - -", "h8g8"},    // a pawn against two pawns
    // Two men against one, the class's Black to move.
    {"kqrkn", "7k/8/8/8/3n4/8/1Q6/K2R4 w - -", "a1a2"},   // two unlike pieces
    {"krrkb", "7k/8/8/8/4b3/8/8/KR1R4 w - -", "a1a2"},    // two like pieces
    {"kbpkn", "7k/8/8/8/3n4/8/2PB4/K7 w - -", "a1b1"},    // a piece and a pawn against a piece
    {"krpkp", "7k/p7/8/8/8/8/3P4/K2R4 w - -", "a1b1"},    // a piece and a pawn against a pawn
    {"kppkn", "7k/8/8/8/3n4/8/1P1P4/K7 w - -", "a1a2"},   // two pawns against a piece
    {"kppkp", "7k/p7/8/8/8/8/1P1P4/K7 w - -", "a1a2"},    // two pawns against a pawn
    // Three men against the bare king, its side to move after the step of White's king.
    {"kpppk", "7k/8/8/8/8/8/1PPP4/K7 w - -", "a1a2"},
    {"knppk", "7k/8/8/8/8/8/1PP5/KN6 w - -", "a1a2"},
    {"knnpk", "7k/8/8/8/8/8/1P6/KNN5 w - -", "a1a2"},
    {"kbnpk", "7k/8/8/8/8/8/1P6/KBN5 w - -", "a1a2"},
    {"kqqqk", "7k/8/8/8/8/8/8/KQQQ4 w - -", "a1a2"},
    {"kbnnk", "7k/8/8/8/8/8/8/KBNN4 w - -", "a1a2"},
    {"kbbnk", "7k/8/8/8/8/8/8/KBBN4 w - -", "a1a2"},
    {"krbnk", "7k/8/8/8/8/8/8/KRBN4 w - -", "a1a2"},
    // Three men against the bare king, the three men's side to move.
    {"krbnk", "7k/8/8/8/8/8/8/KRBN4 b - -", "h8g8"},
    {"kpppk", "7k/8/8/8/8/8/1PPP4/K7 b - -", "h8g8"},
    // Colours reversed against the class.
    {"kqrkn", "k2r4/1q6/8/3N4/8/8/8/7K w - -", "h1g1"},
    {"kbnkp", "kbn5/8/8/8/8/8/7P/7K w - -", "h1g1"},
    {"kpppk", "k7/1ppp4/8/8/8/8/8/7K b - -", "a8a7"},
    {"kqpkn", "4k3/4p3/N7/7q/8/8/8/4K3 w - -", "e1f1"},
    // One of the seven kppkp entries with Black to move that are scored
    // without a read: the byte planted there is never seen.
    {"kppkp", "8/1p6/8/8/4P3/k2KP3/8/8 w - -", "d3c3", 5, 32639},
};

int32_t ClassId(const std::string& name) {
  for (const TbDescriptor& d : tb_descriptors)
    if (name == d.name) return d.id;
  return -1;
}

std::string EditWords(const Table& t) {
  std::ostringstream out;
  out << "edit\n#\n";
  for (int colour = 0; colour < 2; ++colour) {
    if (colour == 1) out << "c\n";
    for (int s = 0; s < MAILBOX_CELLS; ++s) {
      const int32_t code = t.Array[s];
      if (code == EMPTY || code == 0 || (colour == 0) != w_figure(code)) continue;
      // Upper-case letters place men of the current edit colour.
      const char letter = static_cast<char>(FactsOf(code).letter & ~0x20);
      out << letter << square_names[s] << "\n";
    }
  }
  out << ".\n" << (t.side == 0 ? "white" : "black") << "\n";
  return out.str();
}

class FiveManThroughTheEngine : public testing::TestWithParam<Case> {};

TEST_P(FiveManThroughTheEngine, ThePlantedValueDecidesTheRootMove) {
  const Case& c = GetParam();
  TbBuildEnumerations();
  Table root;
  ASSERT_TRUE(SetFen(root, c.root));
  ASSERT_EQ(InCheck(root, root.side ^ 1), 0) << "the side not to move is in check";
  MoveList legal;
  LegalMovesInto(root, legal);
  const Move* m = nullptr;
  for (int i = 1; i <= legal.count; ++i)
    if (MoveText(legal.moves[i]) == c.move) m = &legal.moves[i];
  ASSERT_NE(m, nullptr) << c.move << " is no legal move of " << c.root;
  ASSERT_GE(legal.count, 2) << "a single legal move is played unsearched";

  Table after = root;
  after.DoMove(m->posFrom, m->posTo, m->posInfo);
  after.side ^= 1;
  // The index the engine's own path gives: class, side and maps by the
  // colours of the position's men.
  const int32_t cls = ClassId(c.table);
  ASSERT_GT(cls, 0) << c.table;
  TbCountMaterial(after.Array);
  int32_t own[TB_SIGNATURE_PLACES], sig[TB_SIGNATURE_PLACES];
  TbParseClassName(own, c.table);
  for (int i = 0; i < TB_SIGNATURE_PLACES; ++i) sig[i] = tb_counters[i];
  bool same = true, swapped = true;
  for (int i = 0; i < TB_SIGNATURE_PLACES; ++i) {
    same = same && sig[i] == own[i];
    swapped = swapped && sig[i] == own[(i + TB_SIDE_PLACES) % TB_SIGNATURE_PLACES];
  }
  ASSERT_TRUE(same || swapped) << "the position after the move is not of class " << c.table;
  const bool inverted = !same;
  const int32_t side = inverted ? after.side ^ 1 : after.side;
  TbPieceMap white, black;
  TbFillPieceMaps(after.Array, white, black);
  const TbDescriptor& d = tb_descriptors[cls];
  const uint32_t index =
      inverted ? d.index_fn[side](black, white, TB_NO_EP, 1) : d.index_fn[side](white, black, TB_NO_EP, 0);
  ASSERT_LT(index, static_cast<uint32_t>(d.length[side]));
  if (c.score == 32639) {
    EXPECT_EQ(index, 56802428u) << "the first of the kppkp entries scored without a read";
  }

  // A sparse file of the expected length, every entry a draw but the planted one.
  EngineProcess e;
  const std::string file = std::string(c.table) + (side == 0 ? ".nbw" : ".nbb");
  e.WriteFile(file, "");
  const std::string path = e.Dir() + "/" + file;
  const int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, d.length[side]), 0);
  ASSERT_EQ(pwrite(fd, &c.planted, 1, index), 1);
  close(fd);

  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.WaitForLine("Loading 5-man Endgame  Bases...")) << e.Output();
  e.Mark();
  e.Send(EditWords(root) + "sd 2\npost\ngo\n");
  ASSERT_TRUE(e.WaitForLine(std::string("move ") + c.move)) << e.SinceMark();
  std::istringstream lines(e.SinceMark());
  std::string line, last;
  for (; std::getline(lines, line);)
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') last = line;
  std::istringstream words(last);
  int depth = 0, score = 0;
  words >> depth >> score;
  EXPECT_EQ(depth, 2) << last;
  EXPECT_EQ(score, c.score) << last;
}

INSTANTIATE_TEST_SUITE_P(Cases, FiveManThroughTheEngine, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.table) + "_" + std::to_string(info.index);
                         });

}  // namespace
