#include <cstdlib>
#include <cstring>

#include "base/output.h"
#include "board/movegen.h"
#include "board/print.h"
#include "board/squares.h"
#include "book/book.h"

namespace {

// Fills the candidates from one book; returns how many there are.
int32_t ScanBook(const char (*book)[BOOK_LINE_SIZE], int32_t lines, const BookGame& game) {
  if (game.set_up) return 0;
  const size_t played = game.ply > 0 ? 4 * static_cast<size_t>(game.ply) : 0;
  int32_t last = -1;
  for (int32_t i = 0; i < lines; ++i) {
    if (last == BOOK_MAX_CANDIDATES - 1) break;
    const char* line = book[i];
    if (std::strncmp(line, game.moves, played) != 0) continue;
    // A line no longer than the game so far has nothing to propose.
    if (std::strlen(line) < played + 4) continue;
    const char* next = line + played;
    const int32_t from = SquareAtText(next);
    const int32_t to = SquareAtText(next + 2);
    if (from == 0 || to == 0) continue;
    if (BookCandidateIsNew(last, from, to) == 1) {
      ++last;
      book_candidates[last] = Move{from, to, 0};
      book_candidate_counts[last] = 1;
    }
  }
  return last + 1;
}

}  // namespace

int32_t BookCandidateIsNew(int32_t last, int32_t from, int32_t to) {
  for (int32_t i = 0; i <= last; ++i) {
    if (book_candidates[i].posFrom == from && book_candidates[i].posTo == to) {
      ++book_candidate_counts[i];
      return 0;
    }
  }
  return 1;
}

int32_t BookCandidateForDraw(const int32_t* weights, int32_t count, int32_t r) {
  int32_t running = 0;
  for (int32_t i = 0; i < count; ++i) {
    running += weights[i];
    if (running >= r) return i;
  }
  return count - 1;
}

Move BookMove(const Table& position, const BookGame& game, int32_t side) {
  const int32_t count =
      side == 0 ? ScanBook(white_book, white_book_lines, game) : ScanBook(black_book, black_book_lines, game);
  // A hand-edited book, or a position set up in edit mode, can propose a
  // move the position does not allow: such a move has no part in the draw,
  // so that a legal one beside it is still played. A book move carries no
  // promotion, so only a plain legal move matches it.
  int32_t weights[BOOK_CANDIDATE_SLOTS];
  int32_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    char move[MOVE_TEXT_SIZE];
    MoveName(book_candidates[i].posFrom, book_candidates[i].posTo, 0, move);
    PrintFormatted("%d %s  %d\n", i + 1, move, book_candidate_counts[i]);
    weights[i] = IsLegalMove(position, book_candidates[i]) ? book_candidate_counts[i] : 0;
    total += weights[i];
  }
  if (total == 0) return Move{0, 0, 0};
  const int32_t r = std::rand() % total + 1;
  return book_candidates[BookCandidateForDraw(weights, count, r)];
}

// The book's first proposal may not fit the position (a hand-edited line),
// and a hint the side to move cannot play would mislead: the earliest legal
// one is named instead.
void BookHint(const Table& position, const BookGame& game, int32_t side) {
  const int32_t count =
      side == 0 ? ScanBook(black_book, black_book_lines, game) : ScanBook(white_book, white_book_lines, game);
  for (int32_t i = 0; i < count; ++i) {
    if (!IsLegalMove(position, book_candidates[i])) continue;
    char move[MOVE_TEXT_SIZE];
    MoveName(book_candidates[i].posFrom, book_candidates[i].posTo, 0, move);
    PrintFormatted("Hint: %s\n", move);
    return;
  }
}
