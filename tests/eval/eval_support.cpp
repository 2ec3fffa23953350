/*
 * Scores FEN positions for the evaluation tests and builds the colour-swapped twin of a position,
 * which the symmetry tests compare against the original.
 */
#include "eval/eval_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <vector>

#include "eval/eval.h"
#include "support/engine_state.h"
#include "support/position_support.h"

void InitEvalForTests() { InitEngineForTests(); }

int32_t EvalFen(const std::string& fen) {
  InitEvalForTests();
  Table t;
  EXPECT_TRUE(SetFen(t, fen)) << fen;
  // The window is wider than any score, so nothing cuts the evaluation short.
  return t.Evaluate(-60000001, 60000001);
}

std::string MirrorFen(const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side = "w";
  in >> placement >> side;
  std::vector<std::string> ranks;
  std::string rank;
  for (char c : placement) {
    if (c == '/') {
      ranks.push_back(rank);
      rank.clear();
    } else {
      rank += std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                           : static_cast<char>(std::toupper(c));
    }
  }
  ranks.push_back(rank);
  std::string out;
  for (auto it = ranks.rbegin(); it != ranks.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  // The mirror's side is the other one; a FEN with no side field reads as White, and castling and
  // en passant are dropped.
  return out + (side == "b" ? " w - -" : " b - -");
}
