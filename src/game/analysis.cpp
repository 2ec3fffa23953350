#include "game/analysis.h"

#include "game/engine_move.h"
#include "game/game_record.h"
#include "game/globals.h"

namespace {

// Centiseconds: the allotment outlasts any search, which then ends at
// waiting input or the depth limit.
constexpr int32_t ANALYSIS_CLOCK = 999999999;

// Static: the positions it holds are too large for the stack under a deep
// search.
RecordSnapshot saved_record;

}  // namespace

// The move is made on a copy; the record's moves, counts and positions, the
// book's state and the clock are given back whole afterwards. A fixed time
// per move is the game's, not the analysis's.
void RunAnalysis(const Table& game) {
  TakeRecordSnapshot(saved_record);
  const int32_t st_mode = ST_MODE;
  out_of_book = 1;
  time_left = ANALYSIS_CLOCK;
  ST_MODE = 0;
  Table copy = game;
  EngineMove(copy, MoveUse::ANALYSIS);
  ST_MODE = st_mode;
  RestoreRecord(saved_record);
}
