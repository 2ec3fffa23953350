/*
 * Gives the search tests a common start and checks that share nothing with the search.
 * ResetSearchState puts the engine and search globals where a search start leaves them, and
 * SearchIteration then runs one full-window root search at a given depth. RootLine copies row 0 of
 * the line tables, and CheckLineLegal replays it against freshly generated legal moves. ForcesMate
 * and AllRepliesLose call each other to decide forced mate by trying every legal move, using only
 * move generation, DoMove and InCheck.
 */
#include "search/search_support.h"

#include <gtest/gtest.h>

#include "base/platform_clock.h"
#include "board/attacks.h"
#include "board/game_history.h"
#include "board/movegen.h"
#include "eval/eval.h"
#include "search/driver.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/engine_state.h"
#include "support/position_support.h"

void ResetSearchState() {
  InitEngineForTests();
  ResetEngineGlobals();
  // What a search start sets apart from start-up's values.
  hash_age = hash_age == '1' ? '0' : '1';
  // Each row's length starts at its own ply, the value the tests expect a node to leave when it
  // finds no line.
  for (int i = 0; i < MAX_PLY; ++i) length_vetka[i] = i;
  time_begin = platform::Ticks();
  time_for_move = 0x7FFFFFFFu;
  follow_pv = 1;
  depth_iter = 1;
}

void LegalRoots(const Table& t, MoveList& roots) { LegalMovesInto(t, roots); }

int32_t SearchIteration(Table& t, int32_t depth, MoveList& roots) {
  BeginIteration(roots);
  depth_iter = depth;
  return t.RootSearch(depth, -INFINITY_SCORE, INFINITY_SCORE, roots);
}

std::vector<Move> RootLine() {
  std::vector<Move> line;
  // Capped at MAX_PLY whatever length_vetka[0] holds.
  for (int k = 0; k < length_vetka[0] && k < MAX_PLY; ++k) line.push_back(vetka[0][k]);
  return line;
}

std::string CheckLineLegal(const Table& start, const std::vector<Move>& line) {
  Table t = start;
  for (size_t k = 0; k < line.size(); ++k) {
    MoveList legal;
    LegalRoots(t, legal);
    bool found = false;
    for (int i = 1; i <= legal.count; ++i) found = found || legal.moves[i] == line[k];
    if (!found) return "move " + std::to_string(k) + " (" + MoveText(line[k]) + ") is not legal";
    t.DoMove(line[k].posFrom, line[k].posTo, line[k].posInfo);
    t.side ^= 1;
  }
  return "";
}

bool IsMated(const Table& t) {
  MoveList l;
  LegalRoots(t, l);
  return l.count == 0 && InCheck(t, t.side);
}

namespace {

bool AllRepliesLose(const Table& t, int n) {
  MoveList replies;
  LegalRoots(t, replies);
  // With no replies, only check counts as mate, so stalemate fails. With replies left but n at 0,
  // the winner has no move left to mate with.
  if (replies.count == 0) return InCheck(t, t.side) != 0;
  if (n == 0) return false;
  for (int i = 1; i <= replies.count; ++i) {
    Table c = t;
    c.DoMove(replies.moves[i].posFrom, replies.moves[i].posTo, replies.moves[i].posInfo);
    c.side ^= 1;
    // One reply that escapes mate within n fails the whole move.
    if (!ForcesMate(c, n)) return false;
  }
  return true;
}

}  // namespace

bool ForcesMate(const Table& t, int n) {
  // n counts the winner's moves: mate in 1 is a move after which AllRepliesLose(c, 0) holds, which
  // is true only if the opponent is already mated.
  if (n <= 0) return false;
  MoveList moves;
  LegalRoots(t, moves);
  for (int i = 1; i <= moves.count; ++i) {
    Table c = t;
    c.DoMove(moves.moves[i].posFrom, moves.moves[i].posTo, moves.moves[i].posInfo);
    c.side ^= 1;
    if (AllRepliesLose(c, n - 1)) return true;
  }
  return false;
}

const Move* FindMove(const MoveList& list, const std::string& text) {
  for (int i = 1; i <= list.count; ++i)
    if (MoveText(list.moves[i]) == text) return &list.moves[i];
  return nullptr;
}
