// Games as a database writes them: tags, comments, variations, annotations,
// castling and promotions, shared by the builder's tests and the seeds of
// its fuzz target.
#pragma once
#include <string>

inline constexpr char REAL_GAMES[] =
    "[Event \"Casual game\"]\n[Site \"?\"]\n[White \"Player, One\"]\n[Black \"Player, Two\"]\n"
    "[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 {Development} Nc6 3. Bb5+ a6 4. Ba4 Nf6 ; Spanish\n"
    "5. O-O Be7 6. Re1 $1 b5 7. Bb3 d6 1-0\n\n"
    "[Event \"Match\"]\n[Result \"0-1\"]\n\n"
    "1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 Nbd7 7. Rc1 (7. Qc2 c5) 7... c6 0-1\n\n"
    "[Result \"1/2-1/2\"]\n\n"
    "1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 Nbd7 5. bxa8=Q Qb6 1/2-1/2\n\n"
    "[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6?? 4. Qxf7# 1-0\n\n"
    "[Result \"*\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0 Nf6 *\n\n"
    "[Result \"0-1\"]\n\n"
    "1. f3 e5 2. g4 {a blunder} Qh4# 0-1\n\n"
    "[Result \"1/2-1/2\"]\n\n"
    "1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. a7 Nc6 5. a8=Q Qb8 1/2-1/2\n";

// The text with DOS line ends.
inline std::string Dos(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
