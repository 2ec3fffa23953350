// Reading of the test files shared by the three runners: one line at a time,
// and the board part of a line (ranks from the top, digits for empty
// squares, letters for men, ended by the first blank).
#pragma once
#include <cstdio>

#include "board/table.h"

constexpr int TEST_LINE_MAX = 999;

// Room for the longest line, a carriage return and the terminator.
using TestLine = char[TEST_LINE_MAX + 3];

enum class LineRead { LINE, TOO_LONG, END };

// Reads one line, up to a line feed or the end of the file, dropping a
// carriage return just ahead of the feed. A line past TEST_LINE_MAX is read
// to its end and reported as TOO_LONG, nothing of it kept.
LineRead ReadTestLine(std::FILE* f, TestLine& line);

struct Placement {
  const char* end;  // the blank that ends the board part, or the line's end
  bool sound;       // every man on the board, one king of each colour
};

// Places the men on a table emptied by ClearBoard. Mirrored reads the ranks
// from the bottom up and swaps the colours of the men.
Placement ReadPlacement(Table& t, const char* text, bool mirrored);

// Runs each line of at least min_length characters through use(line),
// which returns false to stop early. Too long and unusable lines are
// reported here. Returns false when use stopped the walk.
template <class Use>
bool ForEachTestLine(std::FILE* f, int min_length, Use use);

void ReportLongLine();
void ReportUnusableLine(const char* line);

#include <cstring>

template <class Use>
bool ForEachTestLine(std::FILE* f, int min_length, Use use) {
  TestLine line;
  for (;;) {
    switch (ReadTestLine(f, line)) {
      case LineRead::END: return true;
      case LineRead::TOO_LONG: ReportLongLine(); break;
      case LineRead::LINE:
        if (static_cast<int>(std::strlen(line)) >= min_length && !use(static_cast<const char*>(line))) return false;
        break;
    }
  }
}
