#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/output.h"
#include "book/book.h"
#include "book/text_file.h"

namespace {

// Returns the number of lines ended by a line feed; a last line without
// one is stored but not counted.
int32_t ReadBookFile(std::FILE* f, char (*book)[BOOK_LINE_SIZE]) {
  int32_t line = 0;
  int32_t column = 0;
  for (;;) {
    const int c = ReadTextChar(f);
    if (c == EOF || line >= BOOK_LINES) break;
    if (c == '\n') {
      book[line][column] = '\0';
      ++line;
      column = 0;
    } else if (column < BOOK_LINE_KEPT) {
      book[line][column] = static_cast<char>(c);
      ++column;
    } else {
      book[line][BOOK_LINE_KEPT] = '\0';
    }
  }
  return line;
}

}  // namespace

int32_t LoadBook() {
  white_book_lines = 0;
  black_book_lines = 0;
  std::FILE* white = std::fopen(WHITE_BOOK_FILE, "r");
  if (white == nullptr) {
    // Worded so that it holds none of the phrases xboard takes for a failed
    // start (base/text.h), on which it drops the engine.
    PrintWholeLine("No book for white side found!");
  }
  std::FILE* black = std::fopen(BLACK_BOOK_FILE, "r");
  if (black == nullptr) {
    PrintWholeLine("No book for black side found!");
  }
  if (white == nullptr || black == nullptr) {
    if (white != nullptr) std::fclose(white);
    if (black != nullptr) std::fclose(black);
    return 0;
  }

  white_book_lines = ReadBookFile(white, white_book);
  std::fclose(white);
  PrintWholeLine("Loading white book...");
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  black_book_lines = ReadBookFile(black, black_book);
  std::fclose(black);
  PrintWholeLine("Loading black book...");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  return 1;
}
