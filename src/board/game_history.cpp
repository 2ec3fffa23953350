#include "board/game_history.h"

#include <cstring>

#include "board/movegen.h"

namespace {

constexpr u32 ANY_RIGHTS = ~u32{0};

int CountMatches(int32_t side, const int32_t* board, u32 rights, int enough) {
  int n = 0;
  for (int i = 0; i <= game_history.top; ++i)
    if (game_history.sides[i] == side && (rights == ANY_RIGHTS || game_history.rights[i] == rights) &&
        std::memcmp(game_history.boards[i], board, sizeof game_history.boards[i]) == 0)
      if (++n >= enough) break;
  return n;
}

bool CanTakeEnPassant(const Table& t, int32_t side) {
  if (t.ep_possible != 1) return false;
  const int32_t pawn = side == 0 ? W_PAWN : B_PAWN;
  const int32_t target = t.ep_square + (side == 0 ? -10 : 10);
  Table position = t;
  position.side = side;
  MoveList list;
  LegalMovesInto(position, list);
  for (int i = 1; i <= list.count; ++i)
    if (list.moves[i].posTo == target && t.Array[list.moves[i].posFrom] == pawn) return true;
  return false;
}

u32 RightsOf(const Table& t, int32_t side) {
  u32 r = (t.wRokirB != 0) | (t.wRokirK != 0) << 1 | (t.bRokirB != 0) << 2 | (t.bRokirK != 0) << 3;
  if (CanTakeEnPassant(t, side)) r |= 1u << 4 | static_cast<u32>(t.ep_square) << 5;
  return r;
}

}  // namespace

void ClearGameHistory() { game_history.top = -1; }

namespace {

void CopyEntries(GameHistory& to, const GameHistory& from) {
  to.top = from.top;
  const size_t n = static_cast<size_t>(from.top + 1);
  std::memcpy(to.sides, from.sides, sizeof from.sides[0] * n);
  std::memcpy(to.rights, from.rights, sizeof from.rights[0] * n);
  std::memcpy(to.boards, from.boards, sizeof from.boards[0] * n);
}

}  // namespace

void CopyGameHistory(GameHistory& to) { CopyEntries(to, game_history); }
void RestoreGameHistory(const GameHistory& from) { CopyEntries(game_history, from); }

void AddGameHistory(int32_t side, const Table& t) {
  if (game_history.top + 1 >= GAME_HISTORY_SIZE) {
    // Drop the oldest entry: a position that old lies behind so many moves
    // that the fifty-move rule has ended the game or an irreversible move
    // has made it unreachable.
    std::memmove(game_history.sides, game_history.sides + 1, sizeof game_history.sides[0] * (GAME_HISTORY_SIZE - 1));
    std::memmove(game_history.rights, game_history.rights + 1, sizeof game_history.rights[0] * (GAME_HISTORY_SIZE - 1));
    std::memmove(game_history.boards, game_history.boards + 1, sizeof game_history.boards[0] * (GAME_HISTORY_SIZE - 1));
    --game_history.top;
  }
  ++game_history.top;
  game_history.sides[game_history.top] = side;
  game_history.rights[game_history.top] = RightsOf(t, side);
  std::memcpy(game_history.boards[game_history.top], t.Array, sizeof game_history.boards[0]);
}

bool IsThreefoldRepetition(int32_t side, const Table& t) { return CountMatches(side, t.Array, RightsOf(t, side), 3) >= 3; }
bool IsRepetition(int32_t side, const int32_t* board) { return CountMatches(side, board, ANY_RIGHTS, 2) >= 2; }
