#include "suites/placement.h"

#include "base/output.h"
#include "board/pieces.h"
#include "board/squares.h"

LineRead ReadTestLine(std::FILE* f, TestLine& line) {
  int c = std::getc(f);
  if (c == EOF) return LineRead::END;
  // One byte more than a line may hold, so a carriage return can wait for
  // the line feed that makes it part of the line end.
  const int room = TEST_LINE_MAX + 1;
  int n = 0;
  bool too_long = false;
  for (; c != EOF && c != '\n'; c = std::getc(f)) {
    if (n < room)
      line[n++] = static_cast<char>(c);
    else
      too_long = true;
  }
  if (c == '\n' && n > 0 && line[n - 1] == '\r') --n;
  if (too_long || n > TEST_LINE_MAX) return LineRead::TOO_LONG;
  line[n] = 0;
  return LineRead::LINE;
}

Placement ReadPlacement(Table& t, const char* text, bool mirrored) {
  const int row_step = mirrored ? -1 : 1;
  int row = mirrored ? 9 : 2;  // mailbox rows 2..9 hold ranks 8..1
  int file = 0;
  int white_kings = 0, black_kings = 0;
  bool outside = false;
  const char* p = text;
  for (; *p && *p != ' '; ++p) {
    const char c = *p;
    if (c == '/') {
      row += row_step;
      file = 0;
      continue;
    }
    if (c >= '1' && c <= '8') {
      file += c - '0';
      continue;
    }
    const int32_t kind = KindOfLetter(c);
    if (kind == MAN_NONE || c == 0) continue;
    // The mirror reads each letter as the other colour's man.
    const int32_t code = ManCode(kind, (c >= 'a' && c <= 'z') != mirrored);
    if (row < 2 || row > 9 || file > 7) {
      // A man past the board would land on the border or beyond the array.
      outside = true;
      ++file;
      continue;
    }
    const int32_t s = 10 * row + 1 + file;
    t.PutMan(code, s);
    if (code == W_KING) ++white_kings;
    if (code == B_KING) ++black_kings;
    ++file;
  }
  return Placement{p, !outside && white_kings == 1 && black_kings == 1};
}

void ReportLongLine() {
  PrintFormatted("Skipped: a line longer than %d characters\n", TEST_LINE_MAX);
}

void ReportUnusableLine(const char* line) {
  PrintFormatted("Skipped: no usable position: %s\n", line);
}
