#include "board/game_history.h"

#include <cstring>


namespace {

int CountMatches(int32_t side, const int32_t* board, int enough) {
  int n = 0;
  for (int i = 0; i <= game_history.top; ++i)
    if (game_history.sides[i] == side && std::memcmp(game_history.boards[i], board, sizeof game_history.boards[i]) == 0)
      if (++n >= enough) break;
  return n;
}

}  // namespace

void ClearGameHistory() { game_history.top = -1; }

void AddGameHistory(int32_t side, const int32_t* board) {
  if (game_history.top + 1 >= GAME_HISTORY_SIZE) {
    // Drop the oldest entry: a position that old lies behind so many moves
    // that the fifty-move rule has ended the game or an irreversible move
    // has made it unreachable.
    std::memmove(game_history.sides, game_history.sides + 1, sizeof game_history.sides[0] * (GAME_HISTORY_SIZE - 1));
    std::memmove(game_history.boards, game_history.boards + 1, sizeof game_history.boards[0] * (GAME_HISTORY_SIZE - 1));
    --game_history.top;
  }
  ++game_history.top;
  game_history.sides[game_history.top] = side;
  std::memcpy(game_history.boards[game_history.top], board, sizeof game_history.boards[0]);
}

bool IsThreefoldRepetition(int32_t side, const int32_t* board) { return CountMatches(side, board, 3) >= 3; }
bool IsRepetition(int32_t side, const int32_t* board) { return CountMatches(side, board, 2) >= 2; }
