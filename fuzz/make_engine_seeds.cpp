// Writes the seed inputs of the book builder's and the book's fuzz targets:
// the builder tests' games as PGN files, and the books the builder makes of
// them, white and black joined as the book target splits them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "book/book.h"
#include "book/real_games.h"
#include "engine_support.h"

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
  return fuzz::ReadScratchFile(kWhiteBookFile) + std::string(1, '\0') + fuzz::ReadScratchFile(kBlackBookFile);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PGN_SEED_DIR BOOK_SEED_DIR\n", argv[0]);
    return 2;
  }
  const std::string pgn_dir = argv[1], book_dir = argv[2];
  fuzz::StartEngineTarget("seeds");
  const std::string games[] = {kRealGames, Dos(kRealGames)};
  int count = 0;
  for (const std::string& pgn : games) {
    Save(pgn_dir + "/seed-" + std::to_string(count), pgn);
    Save(book_dir + "/seed-" + std::to_string(count), BooksOf(pgn));
    ++count;
  }
  return 0;
}
