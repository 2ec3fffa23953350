/*
 * Wraps a tablebase probing library as an oracle for positions with few men. Open detects the
 * directory's compression from the suffix of its kqk file, registers the path and a cache, and
 * refuses a directory whose three-man tables are not all present. Probe turns a Position's men
 * into the library's terminated square and piece lists and reduces the answer to a Verdict of win,
 * loss or draw in moves. StoredValue, ProbeScore and Describe render that Verdict as a small
 * stored value, a search score or text. Probe uses what Open set up, and Close releases it.
 */
#include "oracle/oracle.h"

#include <gtb-probe.h>

#include <filesystem>

namespace oracle {

namespace {

constexpr size_t CACHE_BYTES = 8u << 20;
constexpr int32_t WIN_BASE = 32640;
constexpr int32_t STORED_WIN = 127;
constexpr int32_t STORED_LOSS = -126;
constexpr int32_t NO_VALUE_SCORE = 32767;

// Non-null only while tables are open, so Close knows whether there is anything to release.
const char** paths = nullptr;

// The library's piece codes by piece-map kind.
unsigned char PieceOf(int32_t kind) {
  switch (kind) {
    case TB_PAWN: return tb_PAWN;
    case TB_KNIGHT: return tb_KNIGHT;
    case TB_BISHOP: return tb_BISHOP;
    case TB_ROOK: return tb_ROOK;
    case TB_QUEEN: return tb_QUEEN;
    case TB_KING: return tb_KING;
    default: return tb_NOPIECE;
  }
}

// The compression scheme of the directory's files, by their suffix.
int SchemeOf(const std::string& dir) {
  const struct {
    const char* suffix;
    int scheme;
  } SCHEMES[] = {{".gtb.cp4", tb_CP4}, {".gtb.cp1", tb_CP1}, {".gtb.cp2", tb_CP2}, {".gtb.cp3", tb_CP3},
                  {".gtb", tb_UNCOMPRESSED}};
  std::error_code ec;
  // Suffixes are tried in the listed order, so a directory holding both cp4 and plain files counts
  // as cp4; a filesystem error counts as absence.
  for (const auto& s : SCHEMES)
    if (std::filesystem::exists(dir + "/kqk" + s.suffix, ec)) return s.scheme;
  return -1;
}

}  // namespace

bool Open(const std::string& dir, std::string& error) {
  // Reopening first releases any tables already open.
  Close();
  const int scheme = SchemeOf(dir);
  if (scheme < 0) {
    error = "no three-man tables of the oracle in " + dir;
    return false;
  }
  paths = tbpaths_add(tbpaths_init(), dir.c_str());
  tb_init(0, scheme, paths);
  tbcache_init(CACHE_BYTES, 0);
  // Bits 0 and 1: three-man tables present and complete.
  if ((tb_availability() & 3) != 3) {
    error = "the oracle's three-man tables in " + dir + " are incomplete";
    Close();
    return false;
  }
  return true;
}

void Close() {
  if (paths == nullptr) return;
  tbcache_done();
  tb_done();
  tbpaths_done(paths);
  paths = nullptr;
}

Verdict Probe(const Position& p) {
  unsigned squares[2][MAX_SIDE_MEN + 1];
  unsigned char pieces[2][MAX_SIDE_MEN + 1];
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < p.count[c]; ++i) {
      squares[c][i] = static_cast<unsigned>(p.men[c][i].square);
      pieces[c][i] = PieceOf(p.men[c][i].kind);
    }
    // Each side's lists end with the library's terminators just past its count of men.
    squares[c][p.count[c]] = tb_NOSQUARE;
    pieces[c][p.count[c]] = tb_NOPIECE;
  }
  unsigned info = tb_UNKNOWN, plies = 0;
  const unsigned stm = p.side == 0 ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE;
  if (!tb_probe_hard(stm, tb_NOSQUARE, tb_NOCASTLE, squares[0], squares[1], pieces[0], pieces[1], &info, &plies))
    return {Outcome::UNKNOWN, 0};
  if (info == tb_DRAW) return {Outcome::DRAW, 0};
  if (info != tb_WMATE && info != tb_BMATE) return {Outcome::UNKNOWN, 0};
  // The distance is in plies to mate: odd when the winner moves first.
  const bool mover_wins = (info == tb_WMATE) == (p.side == 0);
  const bool odd = plies % 2 == 1;
  // A distance whose parity disagrees with the winner yields UNKNOWN; otherwise a mover winning in
  // 3 plies gets 2 moves, and one losing in 4 plies gets 2.
  if (mover_wins != odd) return {Outcome::UNKNOWN, 0};
  return mover_wins ? Verdict{Outcome::WIN, static_cast<int32_t>((plies + 1) / 2)}
                    : Verdict{Outcome::LOSS, static_cast<int32_t>(plies / 2)};
}

int32_t StoredValue(const Verdict& v) {
  switch (v.outcome) {
    // A win in 3 stores 124 and a loss in 2 stores -124, so nearer mates lie farther from zero.
    case Outcome::WIN: return STORED_WIN - v.moves;
    case Outcome::LOSS: return STORED_LOSS + v.moves;
    case Outcome::DRAW: return 0;
    default: return NO_POSITION;
  }
}

int32_t ProbeScore(const Verdict& v) {
  switch (v.outcome) {
    // The stored value shifted by WIN_BASE: a win in 3 scores 32764 and a loss in 2 scores -32764.
    case Outcome::WIN: return WIN_BASE + STORED_WIN - v.moves;
    case Outcome::LOSS: return STORED_LOSS + v.moves - WIN_BASE;
    case Outcome::DRAW: return 0;
    default: return NO_VALUE_SCORE;
  }
}

std::string Describe(const Verdict& v) {
  switch (v.outcome) {
    case Outcome::WIN: return "win " + std::to_string(v.moves);
    case Outcome::LOSS: return "loss " + std::to_string(v.moves);
    case Outcome::DRAW: return "draw";
    default: return "unknown";
  }
}

}  // namespace oracle
