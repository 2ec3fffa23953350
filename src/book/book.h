// The opening book: two text files of games, one per side, loaded at
// start-up; and the builder that appends games from PGN to both.
//
// A book line is a game from the initial position as four-character moves
// ("e2e4c7c5g1f3"). Each line whose opening matches the moves played so
// far offers its next move; the pick among those offers is random, a move
// offered by more lines being that much likelier.
#pragma once
#include "board/table.h"

constexpr int BOOK_LINES = 2500;        // lines kept per file
constexpr int BOOK_LINE_SIZE = 100;     // bytes per stored line
constexpr int BOOK_LINE_KEPT = 91;      // characters of a line that count
constexpr int BOOK_CANDIDATE_SLOTS = 50;
constexpr int BOOK_MAX_CANDIDATES = 47; // a scan stops once this many are found

extern const char* const WHITE_BOOK_FILE;
extern const char* const BLACK_BOOK_FILE;
extern const char* const BOOK_SCRATCH_FILE;

extern char white_book[BOOK_LINES][BOOK_LINE_SIZE];
extern char black_book[BOOK_LINES][BOOK_LINE_SIZE];
extern int32_t white_book_lines;
extern int32_t black_book_lines;

// What the last scan found: distinct moves in order of first appearance and
// how many matching lines proposed each.
extern Move book_candidates[BOOK_CANDIDATE_SLOTS];
extern int32_t book_candidate_counts[BOOK_CANDIDATE_SLOTS];

// The game so far as the book reads it: its moves as consecutive
// four-character square names, and how many plies they hold. A game from
// a position the interface set up follows no line, whatever its moves.
struct BookGame {
  const char* moves;
  int32_t ply;
  bool set_up = false;
};

// The book layer's globals at their start-up values, before LoadBook: no
// book lines for either side.
void ResetBookGlobals();

// 1 when both files were read; 0 (and no book at all) when either is missing.
int32_t LoadBook();

// The book move of `side`'s book for the game so far, or the null move when
// the book has none that is legal in `position`. Every proposal is printed,
// but the draw is among the legal ones only (a hand-edited book, a position
// set up in edit mode can propose others), so the move returned is always
// legal.
Move BookMove(const Table& position, const BookGame& game, int32_t side);

// Prints the first proposal of the book of the side other than `side` that
// is legal in `position`, or nothing.
void BookHint(const Table& position, const BookGame& game, int32_t side);

// Counts one more proposal of from-to among candidates 0..last and returns 0;
// returns 1 when no such candidate exists yet.
int32_t BookCandidateIsNew(int32_t last, int32_t from, int32_t to);

// The candidate that a draw r (1..total of the weights) picks among the
// first `count` candidates: the first whose running sum of weights reaches
// r. The weights are the frequencies, 0 for a candidate out of the draw,
// which r never picks.
int32_t BookCandidateForDraw(const int32_t* weights, int32_t count, int32_t r);

// How many lines holding at least one move a build appended to each book
// file. A game that stops at its first move word leaves only a line feed,
// which does not count.
struct BookLinesAdded {
  int32_t white;
  int32_t black;
};

// Appends the games of a PGN file to both book files, through the scratch
// file, and prints after its "Done" the lines each file received.
BookLinesAdded CreateBook(const char* pgn_file);
