#include "board/game_history.h"

#include <cstring>

#include "board/colour.h"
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

// Whether a pawn of the colour to move has a legal capture onto the square
// the double step passed.
template <bool White>
bool CanTakeEnPassant(const Table& t) {
  using C = Colour<White>;
  if (t.ep_possible != 1) return false;
  const int32_t target = t.ep_square + C::FORWARD;
  Table position = t;
  position.side = C::SIDE;
  MoveList list;
  LegalMovesInto(position, list);
  for (int i = 1; i <= list.count; ++i)
    if (list.moves[i].posTo == target && t.Array[list.moves[i].posFrom] == C::PAWN) return true;
  return false;
}

// Two bits, the long wing's flag in the lower.
template <bool White>
u32 CastlingFlags(const Table& t) {
  using C = Colour<White>;
  return (t.*C::LONG_LOST != 0) | (t.*C::SHORT_LOST != 0) << 1;
}

u32 RightsOf(const Table& t, int32_t side) {
  u32 r = CastlingFlags<true>(t) | CastlingFlags<false>(t) << 2;
  if (side == 0 ? CanTakeEnPassant<true>(t) : CanTakeEnPassant<false>(t))
    r |= 1u << 4 | static_cast<u32>(t.ep_square) << 5;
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
