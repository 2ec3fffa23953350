// The game's record, extended by every move whichever side plays it: the
// fifty-move count (reset by a capture or a pawn's step), each
// side's moves, the book's ply and its key, a string of four-character
// from-to names with no promotion letter. Also the material test and the
// lines of the draw claims. Only this unit writes the record's globals.
#pragma once
#include "board/game_history.h"
#include "board/table.h"
#include "book/book.h"

// A fifty-move claim is due at this many half-moves without a pawn move or
// capture.
constexpr int32_t FIFTY_MOVE_LIMIT = 100;

constexpr int GAME_MOVES_SIZE = 5000;
extern char game_moves[GAME_MOVES_SIZE];  // "e2e4e7e5...", the book's key
extern int32_t game_ply;
// Moves each side made since the game began, the interface's included: the
// interface's clock counts its controls by them.
extern int32_t side_moves[2];
extern int32_t fifty_count;
// The game began from a position set up by the interface: out of the book
// until a new game.
extern bool game_set_up;

// What a move adds to the record besides the board, the fifty-move count
// and its side's move count, which every move of the game updates: the
// interface's moves and the book's are part of the book's key, their ply
// counted and their text appended while the string has room.
struct RecordParts {
  bool book_key;
};
constexpr RecordParts INTERFACE_MOVE{true};
constexpr RecordParts BOOK_MOVE{true};
// A searched move counts its ply when the search begins, and is no part of
// the book's key.
constexpr RecordParts SEARCHED_MOVE{false};

// Makes m on t for t's side to move, which stays to move, and records it.
void PlayOnRecord(Table& t, const Move& m, RecordParts parts);

// The game as the book looks it up.
BookGame GameForBook();

// Adds t with `side` to move to the game's positions; true when it has now
// occurred three times.
bool RecordPosition(const Table& t, int32_t side);

// Every count from zero, for a game whose first position is at `ply`. The
// move string is the caller's: a set-up position keeps it.
void RestartRecordCounts(int32_t ply);

// A position set up by the interface starts a record of its own: the counts
// begin at `ply` and no earlier position counts for a repetition. The
// position itself enters with its first move (EnterFirstPosition), since
// the interface may still change the side to move.
void RestartRecordForSetUp(int32_t ply);
// Adds t with its side to move when the record holds no position yet.
void EnterFirstPosition(const Table& t);

// An empty record, counts, moves and positions: start-up's, and a new
// game's before its first position.
void ClearRecord();

// A searched move's ply counts when its search begins, so a resignation
// counts it too.
void CountSearchedPly();

// The record with the book's state and the engine's clock: what an analysis
// changes and must give back, since its move is no move of the game.
struct RecordSnapshot {
  char moves[GAME_MOVES_SIZE];
  int32_t ply;
  int32_t fifty;
  int32_t moves_by_side[2];
  int32_t out_of_book;
  int32_t time_left;
  GameHistory history;
};

void TakeRecordSnapshot(RecordSnapshot& into);
void RestoreRecord(const RecordSnapshot& from);

bool FiftyMovesReached();

// Only the kings, or the kings and one knight or bishop.
bool IsInsufficientMaterial(const Table& t);

enum class Claim {
  REPETITION,
  FIFTY_MOVES,
  // "go" words its fifty-move claim in short.
  FIFTY_MOVES_AT_GO,
  INSUFFICIENT_MATERIAL,
};

// The claim's line, with its line end.
void PrintClaim(Claim claim);
