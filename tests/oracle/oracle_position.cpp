/*
 * Builds, mirrors, writes and reads the small positions the oracle tests use, each side's men kept
 * with the king in slot 0. ThreeMen puts White's king and man and Black's lone king into that
 * layout. LegalThreeMen screens a setup before ThreeMen builds it. Fen and ParseFen convert to and
 * from FEN placement text.
 */
#include "oracle/oracle_position.h"

#include <cctype>
#include <sstream>

#include "support/position_support.h"

namespace oracle {

namespace {

// Index 0 is a blank, so ParseFen's search starts at 1 and a letter's offset in this array is its
// kind.
constexpr char LETTERS[] = " pnbrqk";  // by piece-map kind

uint64_t Bit(int32_t square) { return uint64_t{1} << square; }

}  // namespace

Position ThreeMen(int32_t king, int32_t kind, int32_t man, int32_t lone_king, int32_t side) {
  Position p{};
  p.men[0][0] = {king, TB_KING};
  p.men[0][1] = {man, kind};
  p.count[0] = 2;
  p.men[1][0] = {lone_king, TB_KING};
  p.count[1] = 1;
  p.side = side;
  return p;
}

Position Reversed(const Position& p) {
  Position r{};
  for (int32_t c = 0; c < 2; ++c) {
    r.count[1 - c] = p.count[c];
    // XOR with 56 turns the rank over and keeps the file: a1 (0) becomes a8 (56), e2 (12) becomes
    // e7 (52).
    for (int32_t i = 0; i < p.count[c]; ++i) r.men[1 - c][i] = {p.men[c][i].square ^ 56, p.men[c][i].kind};
  }
  r.side = 1 - p.side;
  return r;
}

std::string Fen(const Position& p) {
  char board[64];
  for (char& c : board) c = '.';
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < p.count[c]; ++i) {
      const char letter = LETTERS[p.men[c][i].kind];
      board[p.men[c][i].square] = c == 0 ? static_cast<char>(std::toupper(letter)) : letter;
    }
  return FenOfCells(board, '.', p.side == 0 ? 'w' : 'b');
}

bool ParseFen(const std::string& fen, Position& p) {
  std::istringstream in(fen);
  std::string placement, side = "w", castling = "-", ep = "-";
  in >> placement >> side >> castling >> ep;
  if ((side != "w" && side != "b") || castling != "-" || ep != "-") return false;
  p = Position{};
  p.side = side == "b" ? 1 : 0;
  int32_t rank = 7, file = 0;
  for (char c : placement) {
    if (c == '/') {
      // A slash must close a rank of exactly 8 files and cannot follow the last rank (rank 0).
      if (file != 8 || rank == 0) return false;
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return false;
    } else {
      const char* at = nullptr;
      for (int32_t k = 1; LETTERS[k]; ++k)
        if (LETTERS[k] == std::tolower(static_cast<unsigned char>(c))) at = &LETTERS[k];
      if (at == nullptr || file >= 8) return false;
      const int32_t colour = std::isupper(static_cast<unsigned char>(c)) ? 0 : 1;
      const Man man{8 * rank + file, static_cast<int32_t>(at - LETTERS)};
      // A colour with more than MAX_SIDE_MEN men is rejected rather than overflowing men.
      if (p.count[colour] == MAX_SIDE_MEN) return false;
      // The king goes first.
      if (man.kind == TB_KING && p.count[colour] > 0) {
        // For "PK" the pawn first takes slot 0; the king then moves it to the end and takes slot
        // 0.
        p.men[colour][p.count[colour]++] = p.men[colour][0];
        p.men[colour][0] = man;
      } else {
        p.men[colour][p.count[colour]++] = man;
      }
      ++file;
    }
  }
  // The text must end on rank 0 with all 8 files filled, so short or truncated placements fail.
  if (rank != 0 || file != 8) return false;
  for (int32_t c = 0; c < 2; ++c)
    if (p.count[c] == 0 || p.men[c][0].kind != TB_KING) return false;
  return true;
}

bool LegalThreeMen(int32_t king, int32_t kind, int32_t man, int32_t lone_king, int32_t side) {
  if (man == king || man == lone_king || tbtest::Touching(king, lone_king)) return false;
  if (kind == TB_PAWN && (tbtest::RankOf(man) == 0 || tbtest::RankOf(man) == 7)) return false;
  // Black has no man, so only White to move can leave a king in check.
  const uint64_t occupied = Bit(king) | Bit(man) | Bit(lone_king);
  return side == 1 || !tbtest::Attacks(kind, true, man, lone_king, occupied);
}

}  // namespace oracle
