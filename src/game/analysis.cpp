#include "game/analysis.h"

#include "game/engine_move.h"
#include "game/game_record.h"
#include "game/globals.h"

namespace {

// Static: the positions it holds are too large for the stack under a deep
// search.
RecordSnapshot saved_record;

}  // namespace

// The move is made on a copy; the record's moves, counts and positions, the
// book's state and the clock are given back whole afterwards.
void RunAnalysis(const Table& game) {
  TakeRecordSnapshot(saved_record);
  out_of_book = 1;
  time_left = ANALYSIS_CLOCK;
  Table copy = game;
  EngineMove(copy, MoveUse::kAnalysis);
  RestoreRecord(saved_record);
}
