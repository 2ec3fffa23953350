// The engine's move: a book move while the game follows the book, else an
// iterative-deepening search inside an aspiration window, the thinking
// lines, the hint, resignation, the draw claims and the reply.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "base/clamp.h"
#include "base/output.h"
#include "base/platform_clock.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/print.h"
#include "board/table.h"
#include "book/book.h"
#include "game/engine_move.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "game/own_clock.h"
#include "game/resignation.h"
#include "game/settings.h"
#include "game/time_control.h"
#include "search/driver.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/state.h"
#include "search/tt.h"

namespace {

const char* const LOG_MARK = ">>>>>>> ";

void LogNumber(const char* label, int64_t value) {
  char text[160];
  std::snprintf(text, sizeof text, "%s%s%" PRId64, LOG_MARK, label, value);
  LogLine(text);
}

void LogText(const char* label, const char* value) {
  char text[160];
  std::snprintf(text, sizeof text, "%s%s%s", LOG_MARK, label, value);
  LogLine(text);
}

int32_t MsSince(u32 start) { return static_cast<int32_t>(platform::Ticks() - start); }

// The reply leaves as one line, before the log is written.
void PrintMoveLine(const Move& m) {
  static const char WORD[] = "move ";
  char text[sizeof WORD + MOVE_TEXT_SIZE];
  std::memcpy(text, WORD, sizeof WORD - 1);
  MoveName(m.posFrom, m.posTo, m.posInfo, text + sizeof WORD - 1);
  PrintWholeLine(text);
}

// The hint is for the side to move once the move is done: after a game
// move the expected reply, after an analysis (which leaves the side to move
// as it was) the analysis's own best move. The hint is kept whether the
// line is shown or not; a line not shown is not logged either, since the
// log mirrors the output.
void ReportIteration(int32_t score, MoveUse use) {
  if (use == MoveUse::ANALYSIS || post_mode == 1) PrintSearchLine(score, MS_PER_CENTISECOND);
  hint_move = vetka[0][use == MoveUse::GAME ? 1 : 0];
  have_hint = 1;
}

// A book move is a move of the game: its position counts toward a
// repetition like any other.
void PlayBookMove(Table& t, const Move& m) {
  PrintMoveLine(m);
  PlayOnRecord(t, m, BOOK_MOVE);
  RecordPosition(t, t.side ^ 1);
}

// A game move, book or searched, spends the engine's own clock, which the
// next "time" may set anew; an analysis's move is none. A side left
// without a move spends the time it looked, and gains nothing: the
// interface charges no reply that never came, so it tells no delay.
void ChargeOwnMove(int32_t side, int32_t used_ms, bool moved) {
  const OwnClock c = ClockAfterOwnMove(OwnMove{time_left, used_ms, moved ? time_plus : 0, all_moves_game,
                                               moved ? side_moves[side] : 0, session_base});
  time_left = c.time_left;
  expected_clock = c.expected_ms;
  delay_sample_due = moved;
}

// The control is counted from the game's moves, not the engine's, so that
// it ends where the interface refills the clock even when the interface
// played the first moves. Returns the first iteration's bound.
u32 SetAllotment(int32_t side) {
  const ClockState clock = CurrentClock(side);
  make_moves_game = clock.make_moves_game;
  const Allotment a = ComputeAllotment(clock);
  if (a.whole_game) whole_game_allotment = a.whole_game_ms;
  time_for_move = a.time_for_move;
  if (ST_MODE == 1) {
    LogLine("ST_MODE IN Table::Mashine_chod()");
    LogLine("", static_cast<int32_t>(time_for_move));
  }
  LogNumber("Time for analyze: all_moves_game = ", all_moves_game);
  LogNumber("Time for analyze: make_moves_game = ", make_moves_game);
  char increment[32];
  SecondsText(time_plus, increment, sizeof increment);
  LogText("Time for analyze:  time_plus = ", increment);
  LogLine("");
  LogNumber("Time for analyze: Time=", a.clock_ms);
  LogNumber("Time for analyze: ", time_for_move);
  LogNumber("Time for analyze: not DWORD", whole_game_allotment);
  char delay[64];
  std::snprintf(delay, sizeof delay, "%" PRId64 " us, kept back = %" PRId64 " ms", interface_delay.mean_us,
                a.kept_back_ms);
  LogText("Time for analyze: delay = ", delay);
  return a.first_iteration_ms;
}

}  // namespace

void EngineMove(Table& t, MoveUse use) {
  const u32 move_start = platform::Ticks();
  // The book, while the game follows it.
  root_side = t.side;
  if (out_of_book == 0) {
    const Move book = BookMove(t, GameForBook(), t.side);
    if (book.posFrom != 0 || book.posTo != 0 || book.posInfo != 0) {
      PlayBookMove(t, book);
      if (use == MoveUse::GAME) ChargeOwnMove(t.side, MsSince(move_start), true);
      return;
    }
    out_of_book = 1;
    LogLine("OPEN BOOK DO NOT");
  }

  // The search: clock, root list, keys and table age, then the deepening.
  // Without an iteration there is no score, and the fifty-move claim is then
  // never held back.
  CountSearchedPly();
  root_side = t.side;
  MoveList roots;
  BeginSearch(t, roots);
  LogNumber("Time for analyze: time_begin = ", time_begin);
  const u32 first_iteration_ms = SetAllotment(t.side);
  const DeepeningPlan plan{max_depth, INFINITY_SCORE, true, true, first_iteration_ms};
  bool resigned = false;
  const Deepening d = Deepen(t, roots, plan, [&](int32_t score, bool inside) {
    ReportIteration(score, use);
    if (use == MoveUse::GAME && Resigns(resign_on, inside, score)) {
      PrintWholeLine("resign");
      resigned = true;
      return false;
    }
    return true;
  });
  if (resigned) return;
  const Move best = d.best;
  const int32_t s = d.score;

  // The end of the move: record, reply, claims. The claims follow the
  // move line: sent before it, an interface tests them on the position
  // before the move and rules them false.
  const bool moved = roots.count > 0;
  bool repetition = false, fifty = false, material = false;
  if (moved) {
    PlayOnRecord(t, best, SEARCHED_MOVE);
    const bool repeated = RecordPosition(t, t.side ^ 1);
    if (use == MoveUse::GAME) {
      repetition = repeated;
      fifty = !repetition && FiftyMovesReached() && s != MATE_SCORE && s != -MATE_SCORE;
      material = IsInsufficientMaterial(t);
    }
  }
  if (moved) PrintMoveLine(best);
  if (repetition) PrintClaim(Claim::REPETITION);
  if (fifty) PrintClaim(Claim::FIFTY_MOVES);
  if (material) PrintClaim(Claim::INSUFFICIENT_MATERIAL);
  const int32_t used = MsSince(move_start);
  LogNumber("Used time: ", used);
  if (use == MoveUse::GAME) ChargeOwnMove(t.side, used, moved);
}

void Table::Mashine_chod() { EngineMove(*this, MoveUse::GAME); }
