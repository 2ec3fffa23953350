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
// book's state and the clock are given back whole afterwards.
void RunAnalysis(const Table& game) {
  TakeRecordSnapshot(saved_record);
  out_of_book = 1;
  time_left = ANALYSIS_CLOCK;
  Table copy = game;
  EngineMove(copy, MoveUse::ANALYSIS);
  RestoreRecord(saved_record);
}
