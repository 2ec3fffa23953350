/*
 * Holds the fixed text of the command target's scratch files and writes them into the current
 * directory. WriteGameFiles writes each text under its name, so every input of that target starts
 * from the same three files. The games file's name is defined here, and the two book names come
 * from book.h.
 */
#include "game_files.h"

#include <cstring>

#include "book/book.h"
#include "engine_support.h"

namespace fuzz {

// The same name that fuzz_pgn.cpp and make_engine_seeds.cpp give their PGN files.
const char* const GAMES_FILE = "games.pgn";

// Adjacent literals join into one array. Its final zero is not written, because WriteText measures
// the text with strlen.
const char GAMES_PGN[] =
    "[Event \"Paris\"]\n[Site \"Paris FRA\"]\n[Date \"1858.??.??\"]\n[White \"Morphy, Paul\"]\n"
    "[Black \"Duke Karl / Count Isouard\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3\n"
    "5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6 9. Bg5 b5 10. Nxb5 cxb5\n"
    "11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+ Nxd7\n"
    "16. Qb8+ Nxb8 17. Rd8# {Morphy mates} 1-0\n\n"
    "[Event \"Club game\"]\n[Result \"1-0\"]\n\n"
    "1. e4 Nf6 2. Nf3 g6 3. Bc4 Bg7 4. O-O O-O 5. a4 d6 6. a5 Nc6 7. a6 e5\n"
    "8. axb7 Bd7 9. bxa8=Q Qxa8 10. Nc3 $2 Nxe4 11. Nxe4 d5 1-0\n\n"
    "[Event \"Berlin\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Nxe4 5. d4 Nd6 6. Bxc6 dxc6\n"
    "7. dxe5 Nf5 8. Qxd8+ Kxd8 9. Nc3 Ke8 10. h3 h5 1/2-1/2\n\n"
    "[Event \"Blitz\"]\n[Result \"0-1\"]\n\n"
    "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 (5... g6 6. Be3) 6. Be2 e5 0-1\n\n"
    "[Result \"0-1\"]\n\n"
    "1. f3 e5 2. g4 Qh4# 0-1\n\n"
    "[Event \"Broken\"\n[Result \"0-1\"]\n"
    "1. d4 d5 2.c4 e6 3. Nc3 {a comment never closed 3... Nf6 4. e8=Q\n"
    "[Site \"cut off\n";

// Each line is a run of four-character moves, a from-square then a to-square, ending in a line
// feed. This is the layout fuzz_pgn.cpp checks built books against. There are seven lines, and
// make_engine_seeds joins this book to BLACK_BOOK with a zero byte.
const char WHITE_BOOK[] =
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7\n"
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6\n"
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6\n"
    "e2e4e7e6d2d4d7d5b1c3g8f6\n"
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8\n"
    "d2d4g8f6c2c4e7e6g1f3b7b6\n"
    "e2e4e7e5e1e3\n";

// Eight lines; the last holds sixteen moves with castling for both sides.
const char BLACK_BOOK[] =
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7\n"
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6\n"
    "e2e4c7c5b1c3b8c6\n"
    "e2e4e7e6d2d4d7d5\n"
    "d2d4d7d5c2c4e7e6b1c3g8f6\n"
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6\n"
    "g1f3d7d5g2g3c8g4\n"
    "c2c4e7e5b1c3g8f6g2g3d7d5c4d5f6d5f1g2d5b6g1f3b8c6e1g1f8e7d2d3e8g8\n";

namespace {

// Because strlen stops at the first zero, a text must hold none.
void WriteText(const char* name, const char* text) {
  WriteScratchFile(name, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

}  // namespace

void WriteGameFiles() {
  WriteText(GAMES_FILE, GAMES_PGN);
  WriteText(WHITE_BOOK_FILE, WHITE_BOOK);
  WriteText(BLACK_BOOK_FILE, BLACK_BOOK);
}

}  // namespace fuzz
