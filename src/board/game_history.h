// The game's positions (board and side to move), for repetition claims and
// for the search's repetition test. Filled by the game control only.
#pragma once
#include "board/types.h"

constexpr int GAME_HISTORY_SIZE = 500;

struct GameHistory {
  int32_t top;  // last entry, -1 when empty
  int32_t sides[GAME_HISTORY_SIZE];
  int32_t boards[GAME_HISTORY_SIZE][120];
};

extern GameHistory game_history;

void ClearGameHistory();
// A full record drops its oldest entry to take the new one.
void AddGameHistory(int32_t side, const int32_t* board);
bool IsThreefoldRepetition(int32_t side, const int32_t* board);
bool IsRepetition(int32_t side, const int32_t* board);
