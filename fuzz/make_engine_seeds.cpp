// Writes seed inputs of the engine's fuzz targets: the builder tests' games,
// the command target's games and a game longer than a book line records, as
// PGN files; the books the builder makes of them, and the command target's
// books, white and black joined as the book target splits them; and
// test-position files with lines at the line limit and just past
// it, which the fuzzer would seldom grow to by itself.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "book/book.h"
#include "book/real_games.h"
#include "engine_support.h"
#include "game_files.h"
#include "suites/placement.h"

namespace {

void Save(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_engine_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

std::string BooksOf(const std::string& pgn) {
  const fuzz::InScratchDir in_scratch;
  Save("games.pgn", pgn);
  CreateBook("games.pgn");
  return ReadWholeFile(WHITE_BOOK_FILE) + std::string(1, '\0') + ReadWholeFile(BLACK_BOOK_FILE);
}

// Knights out and back: a game as long as asked, of legal moves only.
std::string ShufflingGame(int moves) {
  std::string text = "[Result \"1-0\"]\n\n";
  for (int n = 1; n <= moves; ++n) text += std::to_string(n) + (n % 2 == 1 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
  return text + "1-0\n";
}

// A test position whose id pads the line to the given length.
std::string PositionLineOf(size_t length) {
  std::string line = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - bm e4; id \"";
  line += std::string(length - line.size() - 2, 'x');
  return line + "\";";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PGN_SEED_DIR BOOK_SEED_DIR SUITES_SEED_DIR\n", argv[0]);
    return 2;
  }
  const std::string pgn_dir = argv[1], book_dir = argv[2], suites_dir = argv[3];
  fuzz::StartEngineTarget("seeds");
  constexpr int SHUFFLE_MOVES = 20;
  const std::string games[] = {REAL_GAMES, Dos(REAL_GAMES), ShufflingGame(SHUFFLE_MOVES), fuzz::GAMES_PGN};
  int count = 0;
  for (const std::string& pgn : games) {
    Save(pgn_dir + "/seed-" + std::to_string(count), pgn);
    Save(book_dir + "/seed-" + std::to_string(count), BooksOf(pgn));
    ++count;
  }
  Save(book_dir + "/game-files", std::string(fuzz::WHITE_BOOK) + std::string(1, '\0') + fuzz::BLACK_BOOK);
  const std::string longest = PositionLineOf(TEST_LINE_MAX);
  Save(suites_dir + "/line-limit", longest + "\r\n" + PositionLineOf(TEST_LINE_MAX + 1) + "\n" + longest);
  return 0;
}
