// The game's positions (board and side to move), for repetition claims and
// for the search's repetition test. Filled by the game control only.
//
// Each entry also keeps the position's rights (castling, and taking en
// passant where a legal capture uses it): the search's test ignores them,
// but a draw claim counts only positions that have the same rights, as the
// rules of chess require, since a false claim loses the game.
#pragma once
#include "board/table.h"

constexpr int GAME_HISTORY_SIZE = 500;

struct GameHistory {
  int32_t top;  // last entry, -1 when empty
  int32_t sides[GAME_HISTORY_SIZE];
  u32 rights[GAME_HISTORY_SIZE];
  int32_t boards[GAME_HISTORY_SIZE][MAILBOX_CELLS];
};

extern GameHistory game_history;

void ClearGameHistory();

// The board layer's globals at their start-up values: no game positions.
void ResetBoardGlobals();

// The record's entries copied into `to`, and put back from it; only the
// entries in use are copied.
void CopyGameHistory(GameHistory& to);
void RestoreGameHistory(const GameHistory& from);
// A full record drops its oldest entry to take the new one.
void AddGameHistory(int32_t side, const Table& t);
// The claim's test: t with side to move occurred at least three times.
bool IsThreefoldRepetition(int32_t side, const Table& t);
bool IsRepetition(int32_t side, const int32_t* board);
