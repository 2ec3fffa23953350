// Fuzz target: the opening book. The fuzzer's bytes up to the first NUL are
// vwhite, the rest vblack (so only Black's book holds NUL bytes); both are
// loaded, then each side's book move and the hint are asked for a few games
// so far, fixed ones and the first plies of each book's first line. A book
// move must be legal in the position it was asked for.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "board/squares.h"
#include "board/table.h"
#include "book/book.h"
#include "engine_support.h"

namespace {

constexpr int32_t PLIES_FROM_LINES = 3;
constexpr const char* FIXED_GAMES[] = {"", "e2e4", "e2e4e7e5", "d2d4d7d5c2c4", "g1f3g8f6c2c4e7e6b1c3"};

// The position after the game's moves as far as they are legal plain moves:
// beyond that the book is asked about a position that does not fit the
// game, as after edit mode.
Table PositionAfter(const std::string& moves) {
  Table t;
  t.SetStartPosition();
  for (size_t i = 0; i + 4 <= moves.size(); i += 4) {
    const Move m{SquareAtText(moves.c_str() + i), SquareAtText(moves.c_str() + i + 2), 0};
    if (m.posFrom == 0 || m.posTo == 0 || !IsLegalMove(t, m)) break;
    t.DoMove(m.posFrom, m.posTo, m.posInfo);
    t.side ^= 1;
  }
  return t;
}

void AskBook(const std::string& moves) {
  const BookGame game{moves.c_str(), static_cast<int32_t>(moves.size() / 4)};
  const Table position = PositionAfter(moves);
  for (int32_t side = 0; side <= 1; ++side) {
    const Move m = BookMove(position, game, side);
    fuzz::Check(m == Move{0, 0, 0} || IsLegalMove(position, m), "the book proposed an illegal move");
    BookHint(position, game, side);
  }
}

void AddLineGames(const char (*book)[BOOK_LINE_SIZE], int32_t lines, std::vector<std::string>& games) {
  if (lines < 1) return;
  const std::string first(book[0], strnlen(book[0], BOOK_LINE_SIZE));
  for (int32_t ply = 1; ply <= PLIES_FROM_LINES && 4 * static_cast<size_t>(ply) <= first.size(); ++ply)
    games.push_back(first.substr(0, 4 * static_cast<size_t>(ply)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngineTarget("book");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InScratchDir in_scratch;
  const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t white_size = split != nullptr ? static_cast<size_t>(split - data) : size;
  const size_t black_start = split != nullptr ? white_size + 1 : size;
  fuzz::WriteScratchFile(WHITE_BOOK_FILE, data, white_size);
  fuzz::WriteScratchFile(BLACK_BOOK_FILE, data + black_start, size - black_start);
  const int descriptors = OpenDescriptors();

  fuzz::Check(LoadBook() == 1, "the book did not load");
  // Loading seeds the generator from the clock; the same draws every run.
  std::srand(1);
  fuzz::Check(OpenDescriptors() == descriptors, "a book file was left open");
  fuzz::Check(white_book_lines >= 0 && white_book_lines <= BOOK_LINES && black_book_lines >= 0 &&
                  black_book_lines <= BOOK_LINES,
              "line count out of range");
  for (int32_t i = 0; i < white_book_lines; ++i)
    fuzz::Check(strnlen(white_book[i], BOOK_LINE_SIZE) <= BOOK_LINE_KEPT, "a white book line is too long");
  for (int32_t i = 0; i < black_book_lines; ++i)
    fuzz::Check(strnlen(black_book[i], BOOK_LINE_SIZE) <= BOOK_LINE_KEPT, "a black book line is too long");

  std::vector<std::string> games(std::begin(FIXED_GAMES), std::end(FIXED_GAMES));
  AddLineGames(white_book, white_book_lines, games);
  AddLineGames(black_book, black_book_lines, games);
  for (const std::string& moves : games) AskBook(moves);
  return 0;
}
