#include "game/new_game.h"

#include "board/game_history.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "search/control.h"
#include "search/ordering.h"
#include "search/tt.h"

namespace {
constexpr int32_t kDefaultMovesPerControl = 40;
constexpr int32_t kDefaultClock = 30000;
constexpr int32_t kDefaultMaxDepth = 70;
}  // namespace

void ResetGame() {
  ClearHashTable();
  RestartRecordCounts(0);
  force_mode = 0;
  ST_MODE = 0;
  make_moves_game = 0;
  all_moves_game = kDefaultMovesPerControl;
  time_left = kDefaultClock;
  max_depth = kDefaultMaxDepth;
  have_hint = 0;
  ClearGameHistory();
  ClearHistory();
  out_of_book = 0;
  game_moves[0] = 0;
}

void NewGame(Table& t) {
  ResetGame();
  t.SetStartPosition();
  AddGameHistory(t.side, t);
}
