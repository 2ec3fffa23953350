/*
 * Keeps the game's record as globals that the rest of the game layer reads and writes through
 * these functions. PlayOnRecord updates the fifty-move count, the board, the mover's move count
 * and, for moves in the book's key, the ply and the move string. RecordPosition then adds the
 * position to the history and tests for threefold repetition. Snapshot and restore copy the whole
 * record so that an analysis can give it back.
 */
#include "game/game_record.h"

#include <cstring>

#include "base/output.h"
#include "board/game_history.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "game/globals.h"

char game_moves[GAME_MOVES_SIZE] = "";
int32_t game_ply = 0;
int32_t side_moves[2] = {0, 0};
int32_t fifty_count = 0;
bool game_set_up = false;

namespace {

constexpr int32_t INSUFFICIENT_MATERIAL_MAX = 300;

// Weights by kind for the insufficient-material test: a pawn counts like a rook.
constexpr int32_t MATERIAL_WEIGHT[MAN_NONE + 1] = {500, 300, 300, 500, 500, 0, 0};

// Must run before DoMove, since it reads the mover and the target square as they stand before the
// move. An en passant capture lands on an empty square but still resets, because its mover is a
// pawn.
void CountFiftyMoves(const Table& t, const Move& m) {
  const int32_t mover = t.Array[m.posFrom];
  if (IsPawn(mover) || t.Array[m.posTo] != EMPTY)
    fifty_count = 0;
  else
    ++fifty_count;
}

void AppendGameMove(const Move& m) {
  const size_t n = std::strlen(game_moves);
  // Needs room for four characters and the terminator: with size 5000, n = 4995 writes up to index
  // 4999, while n = 4996 leaves the string as it is.
  if (n + 4 >= static_cast<size_t>(GAME_MOVES_SIZE)) return;
  std::memcpy(game_moves + n, square_names[m.posFrom], 2);
  std::memcpy(game_moves + n + 2, square_names[m.posTo], 2);
  game_moves[n + 4] = 0;
}

}  // namespace

void PlayOnRecord(Table& t, const Move& m, RecordParts parts) {
  CountFiftyMoves(t, m);
  t.DoMove(m.posFrom, m.posTo, m.posInfo);
  // t.side is still the mover's here, because the move leaves the side to move unchanged.
  ++side_moves[t.side];
  if (parts.book_key) {
    ++game_ply;
    AppendGameMove(m);
  }
}

BookGame GameForBook() { return BookGame{game_moves, game_ply, game_set_up}; }

bool RecordPosition(const Table& t, int32_t side) {
  AddGameHistory(side, t);
  return IsThreefoldRepetition(side, t);
}

void RestartRecordCounts(int32_t ply) {
  fifty_count = 0;
  game_ply = ply;
  side_moves[0] = side_moves[1] = 0;
}

void RestartRecordForSetUp(int32_t ply) {
  RestartRecordCounts(ply);
  ClearGameHistory();
  game_set_up = true;
}

void EnterFirstPosition(const Table& t) {
  // Only a record with no positions gets its first one, so calling this again adds nothing.
  if (game_history.top < 0) AddGameHistory(t.side, t);
}

void ClearRecord() {
  RestartRecordCounts(0);
  game_moves[0] = 0;
  game_set_up = false;
  ClearGameHistory();
}

void CountSearchedPly() { ++game_ply; }

void TakeRecordSnapshot(RecordSnapshot& into) {
  std::memcpy(into.moves, game_moves, std::strlen(game_moves) + 1);
  into.ply = game_ply;
  into.fifty = fifty_count;
  into.moves_by_side[0] = side_moves[0];
  into.moves_by_side[1] = side_moves[1];
  into.out_of_book = out_of_book;
  into.time_left = time_left;
  CopyGameHistory(into.history);
}

void RestoreRecord(const RecordSnapshot& from) {
  std::memcpy(game_moves, from.moves, std::strlen(from.moves) + 1);
  game_ply = from.ply;
  fifty_count = from.fifty;
  side_moves[0] = from.moves_by_side[0];
  side_moves[1] = from.moves_by_side[1];
  out_of_book = from.out_of_book;
  time_left = from.time_left;
  RestoreGameHistory(from.history);
}

bool FiftyMovesReached() { return fifty_count >= FIFTY_MOVE_LIMIT; }

bool IsInsufficientMaterial(const Table& t) {
  int32_t sum = 0;
  // At most 300 passes only when the men with a weight add up to one man of weight 300 at most:
  // two such men make 600, and a single man of weight 500 is already too much.
  for (const int32_t cell : t.Array) sum += MATERIAL_WEIGHT[FactsOf(cell).kind];
  return sum <= INSUFFICIENT_MATERIAL_MAX;
}

namespace {

const char* ClaimText(Claim claim) {
  switch (claim) {
    case Claim::REPETITION: return "1/2-1/2 {Draw by repetition}";
    case Claim::FIFTY_MOVES: return "1/2-1/2 {Draw by the 50 moves rule}";
    case Claim::FIFTY_MOVES_AT_GO: return "1/2-1/2 {50 moves}";
    case Claim::INSUFFICIENT_MATERIAL: return "1/2-1/2 {Draw by insufficient material}";
  }
  return "";
}

}  // namespace

void PrintClaim(Claim claim) { PrintWholeLine(ClaimText(claim)); }
