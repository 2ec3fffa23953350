#include <cstdlib>

#include "board/colour.h"
#include "board/squares.h"
#include "eval/eval.h"
#include "eval/eval_tables.h"

namespace {

enum : int32_t {
  BARE_KING_BONUS = 21000,
  LONE_MINOR_PENALTY = 270,
  QUEENLESS_EXCESS_BONUS = 20,
  ROOKLESS_EXCESS_BONUS = 10,
  EXTRA_PIECE_BONUS = 100,
  TRAPPED_BISHOP_BONUS = 130,
  DEFENDED_MINOR_BONUS = 3,
  ROOK_HALF_OPEN_BONUS = 8,
  ROOK_SEVENTH_BONUS = 20,
  QUEEN_HALF_OPEN_BONUS = 5,
  QUEEN_FAR_WING_PENALTY = 10,
  QUEEN_NEAR_DISTANCE = 5,
  BISHOP_COLOUR_PAWN_PENALTY = 5,
  BISHOP_PAIR_BONUS = 15,
  SHELTER_NO_PAWN = 1,
  SHELTER_PAWN_ADVANCED_TWICE = 3,
  SHELTER_PAWN_HOME = 2,
  SHELTER_HOLE_PENALTY = 5,
  SHELTER_BLOCKED_ROOK = 3,
  CENTRE_KING_PENALTY = 5,
  // Below these phases (queens on the board, none) the endgame tables apply.
  ENDGAME_PHASE_WITH_QUEENS = 11,
  ENDGAME_PHASE_NO_QUEENS = 12,
  // Units of the material balance that make one side clearly ahead.
  CLEAR_EXCESS_UNITS = 3,
};

// Cost of one shelter file from its pawns on the squares next to and one
// beyond the king's home rank.
int32_t ShelterFile(const int32_t* board, int32_t near, int32_t far, int32_t pawn) {
  if (board[near] != pawn) return SHELTER_NO_PAWN;
  return board[far] == pawn ? SHELTER_PAWN_ADVANCED_TWICE : SHELTER_PAWN_HOME;
}

bool AllHold(const int32_t* board, int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  return board[a] == code && board[b] == code && board[c] == code && board[d] == code;
}

// Men of one colour, and the material figures the rules compare.
struct SideCounts {
  int32_t N, B, R, Q, P, minors;
  int32_t units;   // 3 per minor, 5 per rook, 10 per queen
  int32_t pieces;  // minors, rooks and queens
  int32_t phase;   // 2 per minor, 4 per rook, 8 per queen
};

template <bool White>
SideCounts CountSide(const Table& t) {
  using C = Colour<White>;
  SideCounts c;
  c.N = PopCount(C::Knights(t));
  c.B = PopCount(C::Bishops(t));
  c.R = PopCount(C::Rooks(t));
  c.Q = PopCount(C::Queens(t));
  c.P = PopCount(C::Pawns(t));
  c.minors = PopCount(C::Knights(t) | C::Bishops(t));
  c.units = 3 * c.minors + 5 * c.R + 10 * c.Q;
  c.pieces = c.minors + c.R + c.Q;
  c.phase = 4 * c.R + 8 * c.Q + 2 * c.minors;
  return c;
}

// Squares by bit (row 0 = rank 8): an enemy pawn in front of a man on a
// neighbour file, and an own pawn defending him.
template <bool White>
bool EnemyPawnAhead(const Table& t, int bit) {
  using C = Colour<White>;
  return (front_span[C::SIDE][bit] & C::Other::Pawns(t)) != 0;
}

template <bool White>
bool PawnDefended(const Table& t, int bit) {
  using C = Colour<White>;
  return (pawn_defenders[C::SIDE][bit] & C::Pawns(t)) != 0;
}

// The other side has nothing but its king: bonuses for mating material, or
// true when the material cannot mate.
template <bool White>
bool BareKingDraw(const Table& t, const SideCounts& own, int32_t& score) {
  using C = Colour<White>;
  if (own.R + own.Q >= 1) score += C::SIGN * BARE_KING_BONUS;
  if (own.N >= 1 && own.B >= 1) score += C::SIGN * BARE_KING_BONUS;
  if (own.P == 0 && own.units == 6 && own.N == 2) return true;
  if (own.P == 0 && own.R + own.Q == 0 && own.N == 0 && own.B >= 2) {
    if ((C::Bishops(t) & light_squares) == 0 || (C::Bishops(t) & dark_squares) == 0) return true;
    score += C::SIGN * BARE_KING_BONUS;
  }
  return false;
}

// A clear material lead: against a side without a queen (or else a rook),
// and for more pieces unless they face pawns alone.
template <bool White>
int32_t ExcessTerms(const SideCounts& own, const SideCounts& other) {
  int32_t v = 0;
  if (own.units - other.units >= CLEAR_EXCESS_UNITS) {
    if (other.Q == 0)
      v += QUEENLESS_EXCESS_BONUS;
    else if (other.R == 0)
      v += ROOKLESS_EXCESS_BONUS;
    if (own.pieces - other.pieces >= 1) v += (own.P == 0 && other.P >= 1) ? -EXTRA_PIECE_BONUS : EXTRA_PIECE_BONUS;
  }
  return Colour<White>::SIGN * v;
}

template <bool White>
void KnightTerms(const Table& t, int32_t& score) {
  using C = Colour<White>;
  for (u64 b = C::Knights(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    score += C::SIGN * pst_by_bit[PstRow(C::SIDE, PST_KNIGHT)][bit];
    if (PawnDefended<White>(t, bit)) score += C::SIGN * DEFENDED_MINOR_BONUS;
    const int32_t outpost = outposts_by_bit[C::SIDE][bit];
    if (outpost > 0 && !EnemyPawnAhead<White>(t, bit)) score += C::SIGN * outpost;
  }
}

// With the pair's bonus; also gives the number of bishops and the bit of
// the last one visited.
template <bool White>
void BishopTerms(const Table& t, int32_t& score, int32_t& count, int& last) {
  using C = Colour<White>;
  count = last = 0;
  for (u64 b = C::Bishops(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    score += C::SIGN * pst_by_bit[PstRow(C::SIDE, PST_BISHOP)][bit];
    if (PawnDefended<White>(t, bit)) score += C::SIGN * DEFENDED_MINOR_BONUS;
    ++count;
    last = bit;
  }
  if (count >= 2) score += C::SIGN * BISHOP_PAIR_BONUS;
}

// A file without own pawns earns the bonus, one without any pawn twice.
template <bool White>
int32_t OpenFileBonus(const PawnHashEntry& pawns, int32_t f, int32_t bonus) {
  if (pawns.OnFile<White>()[f] != 0) return 0;
  return pawns.OnFile<!White>()[f] == 0 ? 2 * bonus : bonus;
}

// File index (1 = a-file) and rank index (0 = rank 8) of a bit.
constexpr int32_t FileOfBit(int bit) { return (bit & 7) + 1; }
constexpr int32_t RankOfBit(int bit) { return bit >> 3; }

template <bool White>
void RookTerms(const Table& t, const PawnHashEntry& pawns, int32_t& score) {
  using C = Colour<White>;
  const int32_t enemy_king_rank = square_rank[C::Other::King(t)];
  for (u64 b = C::Rooks(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    score += C::SIGN * pst_by_bit[PstRow(C::SIDE, PST_ROOK)][bit];
    score += C::SIGN * OpenFileBonus<White>(pawns, FileOfBit(bit), ROOK_HALF_OPEN_BONUS);
    // On the seventh rank, with the enemy king on the eighth.
    if (RankOfBit(bit) == C::Row(7) && enemy_king_rank == C::Row(8)) score += C::SIGN * ROOK_SEVENTH_BONUS;
  }
}

template <bool White>
void QueenTerms(const Table& t, const PawnHashEntry& pawns, int32_t& score) {
  using C = Colour<White>;
  const int32_t king = C::Other::King(t);
  const int32_t king_file = square_file[king], king_rank = square_rank[king];
  for (u64 b = C::Queens(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    const int32_t f = FileOfBit(bit), r = RankOfBit(bit);
    score += C::SIGN * pst_by_bit[PstRow(C::SIDE, PST_QUEEN)][bit];
    score += C::SIGN * OpenFileBonus<White>(pawns, f, QUEEN_HALF_OPEN_BONUS);
    // On the other half of the board from the enemy king.
    if ((f <= 4 && king_file >= 5) || (f >= 5 && king_file <= 4)) score -= C::SIGN * QUEEN_FAR_WING_PENALTY;
    const int32_t df = std::abs(f - king_file), dr = std::abs(r - king_rank);
    const int32_t d = df > dr ? df : dr;
    if (d < QUEEN_NEAR_DISTANCE) score += C::SIGN * queen_distance_bonus[d];
  }
}

// Pawns (their square values summed with the pawn hash's entry), and pawns
// on the colour of a lone bishop.
template <bool White>
void PawnTerms(const Table& t, const PawnSquareSums& sums, int32_t bishops, int bishop_bit, int32_t& score) {
  using C = Colour<White>;
  const u64 pawns = C::Pawns(t);
  score += C::SIGN * sums.of_side[C::SIDE];
  if (bishops == 1) {
    const u64 colour = (light_squares & bit_mask[bishop_bit]) ? light_squares : dark_squares;
    score -= C::SIGN * BISHOP_COLOUR_PAWN_PENALTY * PopCount(pawns & colour);
  }
}

// A wing of the king's shelter: its three files, the files where the king
// shuts a rook in and those where such a rook stands (0 for none).
struct Wing {
  char first_file;
  char king_files[2];
  char rook_files[3];
};
constexpr Wing KING_WING = {'f', {'f', 'g'}, {'g', 'h', 0}};
constexpr Wing QUEEN_WING = {'a', {'b', 'c'}, {'a', 'b', 'c'}};

// What one wing's shelter lacks: its pawns on the three files, a hole in
// front of the middle file unless own bishops hold the four squares around
// it, a rook shut in beside the king.
template <bool White>
int32_t WingCost(const int32_t* board, int32_t king, const Wing& w) {
  using C = Colour<White>;
  const char first = w.first_file, middle = first + 1, last = first + 2;
  int32_t cost = 0;
  for (char f = first; f <= last; ++f) cost += ShelterFile(board, C::At(f, 2), C::At(f, 3), C::PAWN);
  if (board[C::At(middle, 2)] == EMPTY &&
      !AllHold(board, C::BISHOP, C::At(first, 1), C::At(last, 1), C::At(first, 3), C::At(last, 3)))
    cost += SHELTER_HOLE_PENALTY;
  if (king == C::At(w.king_files[0], 1) || king == C::At(w.king_files[1], 1)) {
    for (char f : w.rook_files)
      if (f && board[C::At(f, 1)] == C::ROOK) return cost + SHELTER_BLOCKED_ROOK;
  }
  return cost;
}

// What the king's shelter lacks on its wing; in the centre, only a cost
// when the enemy queen has left home.
template <bool White>
int32_t ShelterCost(const Table& t, bool enemy_queen) {
  using C = Colour<White>;
  const int32_t* board = t.Array;
  const int32_t king = C::King(t);
  const int32_t kf = square_file[king];
  int32_t cost = 0;
  if (kf > 5)
    cost = WingCost<White>(board, king, KING_WING);
  else if (kf < 4)
    cost = WingCost<White>(board, king, QUEEN_WING);
  else if (enemy_queen && board[C::Other::At('d', 1)] != C::Other::QUEEN)
    cost = CENTRE_KING_PENALTY;
  // Against a queen the shelter counts twice.
  return -C::SIGN * (enemy_queen ? 2 * cost : cost);
}

// A bishop of this colour caught at the edge of its seventh rank by an
// enemy pawn one rank back on the next file; the h-file first.
template <bool White>
bool BishopTrapped(const int32_t* board) {
  using C = Colour<White>;
  return (board[C::At('h', 7)] == C::BISHOP && board[C::At('g', 6)] == C::Other::PAWN) ||
         (board[C::At('a', 7)] == C::BISHOP && board[C::At('b', 6)] == C::Other::PAWN);
}

template <bool White>
int32_t KingSquareTerm(const Table& t, int king_kind) {
  using C = Colour<White>;
  return C::SIGN * piece_square_tables[PstRow(C::SIDE, king_kind)][C::King(t)];
}

}  // namespace

int32_t Table::Evaluate(int32_t /*alpha*/, int32_t /*beta*/) {
  // Bare kings, or a lone minor piece.
  if (Kol_figur <= 3) {
    if (Kol_figur == 2) return 0;
    if (WKnight | BKnight | WBishop | BBishop) return 0;
  }

  const SideCounts w = CountSide<true>(*this), b = CountSide<false>(*this);
  int32_t score = 0;

  // One side has only its king.
  if (b.units + b.P == 0 && BareKingDraw<true>(*this, w, score)) return 0;
  if (w.units + w.P == 0 && BareKingDraw<false>(*this, b, score)) return 0;

  // Minor pieces alone: one extra minor cannot win.
  if (w.P == 0 && b.P == 0 && w.R + w.Q == 0 && b.R + b.Q == 0) {
    if (w.minors - b.minors == 1) score -= LONE_MINOR_PENALTY;
    if (w.minors - b.minors == -1) score += LONE_MINOR_PENALTY;
  }

  const bool endgame = w.Q + b.Q >= 1 ? w.phase < ENDGAME_PHASE_WITH_QUEENS && b.phase < ENDGAME_PHASE_WITH_QUEENS
                                      : w.phase < ENDGAME_PHASE_NO_QUEENS && b.phase < ENDGAME_PHASE_NO_QUEENS;

  score += ExcessTerms<true>(w, b) + ExcessTerms<false>(b, w);

  // Pawn structure and per-file pawn counts.
  const PawnSquareSums* pawn_sums;
  const PawnHashEntry& pawns = ProbePawnHash(*this, &pawn_sums);

  // Trapped bishops: the first one found counts alone, Black's first.
  if (BishopTrapped<false>(Array))
    score += TRAPPED_BISHOP_BONUS;
  else if (BishopTrapped<true>(Array))
    score -= TRAPPED_BISHOP_BONUS;

  KnightTerms<true>(*this, score);
  KnightTerms<false>(*this, score);
  int32_t white_bishops, black_bishops;
  int last_white_bishop, last_black_bishop;
  BishopTerms<true>(*this, score, white_bishops, last_white_bishop);
  BishopTerms<false>(*this, score, black_bishops, last_black_bishop);
  RookTerms<true>(*this, pawns, score);
  RookTerms<false>(*this, pawns, score);
  QueenTerms<true>(*this, pawns, score);
  QueenTerms<false>(*this, pawns, score);
  PawnTerms<true>(*this, *pawn_sums, white_bishops, last_white_bishop, score);
  PawnTerms<false>(*this, *pawn_sums, black_bishops, last_black_bishop, score);

  const int king_kind = endgame ? PST_KING_END : PST_KING_MIDDLE;
  score += KingSquareTerm<true>(*this, king_kind) + KingSquareTerm<false>(*this, king_kind);

  if (!endgame) score += ShelterCost<true>(*this, b.Q >= 1) + ShelterCost<false>(*this, w.Q >= 1);

  score += pawns.score;

  // From the side to move's point of view.
  return side == 0 ? score : -score;
}
