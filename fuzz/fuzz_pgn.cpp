// Fuzz target: the book builder. The fuzzer's bytes are a PGN file in an
// empty scratch directory; the builder must leave just the two books and its
// scratch file beside it, every book line a run of at most the recorded
// plies of four-character coordinate moves, and the counts it reports must
// be the lines holding moves that each book received. A missing PGN file must
// leave nothing behind at all.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "book/book.h"
#include "engine_support.h"

namespace {

constexpr const char* PGN_FILE = "games.pgn";
constexpr size_t MOVE_CHARS = 4;
constexpr size_t MAX_LINE_MOVES = 25;

bool IsCoordinateMove(const std::string& s, size_t at) {
  return s[at] >= 'a' && s[at] <= 'h' && s[at + 1] >= '1' && s[at + 1] <= '8' && s[at + 2] >= 'a' &&
         s[at + 2] <= 'h' && s[at + 3] >= '1' && s[at + 3] <= '8';
}

// Checks a book that the build started afresh; returns its lines that hold
// moves.
int32_t CheckBook(const char* name) {
  const std::string text = ReadWholeFile(name);
  int32_t lines_with_moves = 0;
  fuzz::Check(!text.empty() && text.back() == '\n', "a book does not end its last line");
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const size_t length = end - start;
    fuzz::Check(length % MOVE_CHARS == 0 && length <= MAX_LINE_MOVES * MOVE_CHARS, "a book line has a bad length");
    if (length > 0) ++lines_with_moves;
    for (size_t at = start; at < end; at += MOVE_CHARS)
      fuzz::Check(IsCoordinateMove(text, at), "a book line holds a word that is not a move");
    start = end + 1;
  }
  return lines_with_moves;
}

void CheckMissingPgnLeavesNothing() {
  const fuzz::InScratchDir in_scratch;
  CreateBook("missing.pgn");
  fuzz::Check(fuzz::ScratchFiles().empty(), "a missing PGN file left files behind");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngineTarget("pgn");
  CheckMissingPgnLeavesNothing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InScratchDir in_scratch;
  fuzz::WriteScratchFile(PGN_FILE, data, size);
  const int descriptors = OpenDescriptors();
  const BookLinesAdded added = CreateBook(PGN_FILE);
  fuzz::Check(OpenDescriptors() == descriptors, "the builder left a file open");
  static const std::vector<std::string> expected = [] {
    std::vector<std::string> names = {BOOK_SCRATCH_FILE, PGN_FILE, BLACK_BOOK_FILE, WHITE_BOOK_FILE};
    std::sort(names.begin(), names.end());
    return names;
  }();
  fuzz::Check(fuzz::ScratchFiles() == expected, "the builder left other files than the books and its scratch file");
  fuzz::Check(CheckBook(WHITE_BOOK_FILE) == added.white, "the count of White's new lines is wrong");
  fuzz::Check(CheckBook(BLACK_BOOK_FILE) == added.black, "the count of Black's new lines is wrong");
  return 0;
}
