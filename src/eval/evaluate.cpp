#include <cstdlib>

#include "board/colour.h"
#include "board/squares.h"
#include "eval/eval.h"
#include "eval/eval_tables.h"

namespace {

using eval_detail::Square;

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

constexpr int W = 0, B = 1;

// Cost of one shelter file from its pawns on the squares next to and one
// beyond the king's home rank.
int32_t ShelterFile(const int32_t* board, int32_t near, int32_t far, int32_t pawn) {
  if (board[near] != pawn) return SHELTER_NO_PAWN;
  return board[far] == pawn ? SHELTER_PAWN_ADVANCED_TWICE : SHELTER_PAWN_HOME;
}

bool AllHold(const int32_t* board, int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  return board[a] == code && board[b] == code && board[c] == code && board[d] == code;
}

// A colour as the evaluation sees it: the board's facts of the colour, the
// sign of its terms in the score, squares by its own ranks and its pawns
// per file.
template <int C>
struct Side : Colour<C == W> {
  using Board = Colour<C == W>;
  static constexpr int32_t sign = C == W ? 1 : -1;
  // A square by file and by rank counted from this colour's first rank.
  static constexpr int32_t At(char file, int32_t rank) { return Board::RankStart(rank) + (file - 'a'); }
  static u64 EnemyPawns(const Table& t) { return Board::Other::Pawns(t); }
  static int32_t EnemyKing(const Table& t) { return Board::Other::King(t); }
  static const int32_t* OwnOnFile(const PawnHashEntry& e) { return C == W ? e.white_on_file : e.black_on_file; }
  static const int32_t* EnemyOnFile(const PawnHashEntry& e) { return C == W ? e.black_on_file : e.white_on_file; }
};
static_assert(Side<W>::At('g', 2) == Square('g', 2) && Side<B>::At('g', 2) == Square('g', 7),
              "a side's ranks count from its own first rank");

// Men of one colour, and the material figures the rules compare.
struct SideCounts {
  int32_t N, B, R, Q, P, minors;
  int32_t units;   // 3 per minor, 5 per rook, 10 per queen
  int32_t pieces;  // minors, rooks and queens
  int32_t phase;   // 2 per minor, 4 per rook, 8 per queen
};

template <int C>
SideCounts CountSide(const Table& t) {
  using S = Side<C>;
  SideCounts c;
  c.N = PopCount(S::Knights(t));
  c.B = PopCount(S::Bishops(t));
  c.R = PopCount(S::Rooks(t));
  c.Q = PopCount(S::Queens(t));
  c.P = PopCount(S::Pawns(t));
  c.minors = PopCount(S::Knights(t) | S::Bishops(t));
  c.units = 3 * c.minors + 5 * c.R + 10 * c.Q;
  c.pieces = c.minors + c.R + c.Q;
  c.phase = 4 * c.R + 8 * c.Q + 2 * c.minors;
  return c;
}

// Squares by bit (row 0 = rank 8): an enemy pawn in front of a man on a
// neighbour file, and an own pawn defending him.
template <int C>
bool EnemyPawnAhead(const Table& t, int bit) {
  return (front_span[C][bit] & Side<C>::EnemyPawns(t)) != 0;
}

template <int C>
bool PawnDefended(const Table& t, int bit) {
  return (pawn_defenders[C][bit] & Side<C>::Pawns(t)) != 0;
}

// The other side has nothing but its king: bonuses for mating material, or
// true when the material cannot mate.
template <int C>
bool BareKingDraw(const Table& t, const SideCounts& own, int32_t& S) {
  using K = Side<C>;
  if (own.R + own.Q >= 1) S += K::sign * BARE_KING_BONUS;
  if (own.N >= 1 && own.B >= 1) S += K::sign * BARE_KING_BONUS;
  if (own.P == 0 && own.units == 6 && own.N == 2) return true;
  if (own.P == 0 && own.R + own.Q == 0 && own.N == 0 && own.B >= 2) {
    if ((K::Bishops(t) & light_squares) == 0 || (K::Bishops(t) & dark_squares) == 0) return true;
    S += K::sign * BARE_KING_BONUS;
  }
  return false;
}

// A clear material lead: against a side without a queen (or else a rook),
// and for more pieces unless they face pawns alone.
template <int C>
int32_t ExcessTerms(const SideCounts& own, const SideCounts& other) {
  int32_t v = 0;
  if (own.units - other.units >= CLEAR_EXCESS_UNITS) {
    if (other.Q == 0)
      v += QUEENLESS_EXCESS_BONUS;
    else if (other.R == 0)
      v += ROOKLESS_EXCESS_BONUS;
    if (own.pieces - other.pieces >= 1) v += (own.P == 0 && other.P >= 1) ? -EXTRA_PIECE_BONUS : EXTRA_PIECE_BONUS;
  }
  return Side<C>::sign * v;
}

template <int C>
void KnightTerms(const Table& t, int32_t& S) {
  constexpr int32_t sign = Side<C>::sign;
  for (u64 b = Side<C>::Knights(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    S += sign * pst_by_bit[PstRow(C, PST_KNIGHT)][bit];
    if (PawnDefended<C>(t, bit)) S += sign * DEFENDED_MINOR_BONUS;
    const int32_t outpost = outposts_by_bit[C][bit];
    if (outpost > 0 && !EnemyPawnAhead<C>(t, bit)) S += sign * outpost;
  }
}

// Also the number of bishops and the bit of the last one visited.
template <int C>
void BishopTerms(const Table& t, int32_t& S, int32_t& count, int& last) {
  constexpr int32_t sign = Side<C>::sign;
  count = last = 0;
  for (u64 b = Side<C>::Bishops(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    S += sign * pst_by_bit[PstRow(C, PST_BISHOP)][bit];
    if (PawnDefended<C>(t, bit)) S += sign * DEFENDED_MINOR_BONUS;
    ++count;
    last = bit;
  }
}

// A file without own pawns earns the bonus, one without any pawn twice.
template <int C>
int32_t OpenFileBonus(const PawnHashEntry& pawns, int32_t f, int32_t bonus) {
  if (Side<C>::OwnOnFile(pawns)[f] != 0) return 0;
  return Side<C>::EnemyOnFile(pawns)[f] == 0 ? 2 * bonus : bonus;
}

// File index (1 = a-file) and rank index (0 = rank 8) of a bit.
constexpr int32_t FileOfBit(int bit) { return (bit & 7) + 1; }
constexpr int32_t RankOfBit(int bit) { return bit >> 3; }

template <int C>
void RookTerms(const Table& t, const PawnHashEntry& pawns, int32_t& S) {
  using K = Side<C>;
  const int32_t enemy_king_rank = square_rank[K::EnemyKing(t)];
  for (u64 b = K::Rooks(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    S += K::sign * pst_by_bit[PstRow(C, PST_ROOK)][bit];
    S += K::sign * OpenFileBonus<C>(pawns, FileOfBit(bit), ROOK_HALF_OPEN_BONUS);
    // On the seventh rank, with the enemy king on the eighth.
    if (RankOfBit(bit) == K::Row(7) && enemy_king_rank == K::Row(8)) S += K::sign * ROOK_SEVENTH_BONUS;
  }
}

template <int C>
void QueenTerms(const Table& t, const PawnHashEntry& pawns, int32_t& S) {
  using K = Side<C>;
  const int32_t king = K::EnemyKing(t);
  const int32_t king_file = square_file[king], king_rank = square_rank[king];
  for (u64 b = K::Queens(t); b; b &= b - 1) {
    const int bit = BitScanForward(b);
    const int32_t f = FileOfBit(bit), r = RankOfBit(bit);
    S += K::sign * pst_by_bit[PstRow(C, PST_QUEEN)][bit];
    S += K::sign * OpenFileBonus<C>(pawns, f, QUEEN_HALF_OPEN_BONUS);
    // On the other half of the board from the enemy king.
    if ((f <= 4 && king_file >= 5) || (f >= 5 && king_file <= 4)) S -= K::sign * QUEEN_FAR_WING_PENALTY;
    const int32_t df = std::abs(f - king_file), dr = std::abs(r - king_rank);
    const int32_t d = df > dr ? df : dr;
    if (d < QUEEN_NEAR_DISTANCE) S += K::sign * queen_distance_bonus[d];
  }
}

// Pawns (their square values summed with the pawn hash's entry), and pawns
// on the colour of a lone bishop.
template <int C>
void PawnTerms(const Table& t, const PawnSquareSums& sums, int32_t bishops, int bishop_bit, int32_t& S) {
  constexpr int32_t sign = Side<C>::sign;
  const u64 pawns = Side<C>::Pawns(t);
  S += sign * (C == W ? sums.white : sums.black);
  if (bishops == 1) {
    const u64 colour = (light_squares & bit_mask[bishop_bit]) ? light_squares : dark_squares;
    S -= sign * BISHOP_COLOUR_PAWN_PENALTY * PopCount(pawns & colour);
  }
}

// A wing of the king's shelter: its three files, the files where the king
// shuts a rook in and those where such a rook stands (0 for none).
struct Wing {
  char first_file;
  char king_files[2];
  char rook_files[3];
};
constexpr Wing kKingWing = {'f', {'f', 'g'}, {'g', 'h', 0}};
constexpr Wing kQueenWing = {'a', {'b', 'c'}, {'a', 'b', 'c'}};

// What one wing's shelter lacks: its pawns on the three files, a hole in
// front of the middle file unless own bishops hold the four squares around
// it, a rook shut in beside the king.
template <int C>
int32_t WingCost(const int32_t* board, int32_t king, const Wing& w) {
  using K = Side<C>;
  const char first = w.first_file, middle = first + 1, last = first + 2;
  int32_t cost = 0;
  for (char f = first; f <= last; ++f) cost += ShelterFile(board, K::At(f, 2), K::At(f, 3), K::kPawn);
  if (board[K::At(middle, 2)] == EMPTY &&
      !AllHold(board, K::kBishop, K::At(first, 1), K::At(last, 1), K::At(first, 3), K::At(last, 3)))
    cost += SHELTER_HOLE_PENALTY;
  if (king == K::At(w.king_files[0], 1) || king == K::At(w.king_files[1], 1)) {
    for (char f : w.rook_files)
      if (f && board[K::At(f, 1)] == K::kRook) return cost + SHELTER_BLOCKED_ROOK;
  }
  return cost;
}

// What the king's shelter lacks on its wing; in the centre, only a cost
// when the enemy queen has left home.
template <int C>
int32_t ShelterCost(const Table& t, bool enemy_queen, int32_t enemy_queen_home) {
  using K = Side<C>;
  const int32_t* board = t.Array;
  const int32_t king = K::King(t);
  const int32_t kf = square_file[king];
  int32_t cost = 0;
  if (kf > 5)
    cost = WingCost<C>(board, king, kKingWing);
  else if (kf < 4)
    cost = WingCost<C>(board, king, kQueenWing);
  else if (enemy_queen && board[enemy_queen_home] != K::Other::kQueen)
    cost = CENTRE_KING_PENALTY;
  // Against a queen the shelter counts twice.
  return -K::sign * (enemy_queen ? 2 * cost : cost);
}

}  // namespace

int32_t Table::Evaluate(int32_t /*alpha*/, int32_t /*beta*/) {
  const auto& pst = piece_square_tables;
  const int32_t* const board = Array;

  // Bare kings, or a lone minor piece.
  if (Kol_figur <= 3) {
    if (Kol_figur == 2) return 0;
    if (WKnight | BKnight | WBishop | BBishop) return 0;
  }

  const SideCounts w = CountSide<W>(*this), b = CountSide<B>(*this);
  int32_t S = 0;

  // One side has only its king.
  if (b.units + b.P == 0 && BareKingDraw<W>(*this, w, S)) return 0;
  if (w.units + w.P == 0 && BareKingDraw<B>(*this, b, S)) return 0;

  // Minor pieces alone: one extra minor cannot win.
  if (w.P == 0 && b.P == 0 && w.R + w.Q == 0 && b.R + b.Q == 0) {
    if (w.minors - b.minors == 1) S -= LONE_MINOR_PENALTY;
    if (w.minors - b.minors == -1) S += LONE_MINOR_PENALTY;
  }

  const bool endgame = w.Q + b.Q >= 1 ? w.phase < ENDGAME_PHASE_WITH_QUEENS && b.phase < ENDGAME_PHASE_WITH_QUEENS
                                      : w.phase < ENDGAME_PHASE_NO_QUEENS && b.phase < ENDGAME_PHASE_NO_QUEENS;

  S += ExcessTerms<W>(w, b) + ExcessTerms<B>(b, w);

  // Pawn structure and per-file pawn counts.
  const PawnSquareSums* pawn_sums;
  const PawnHashEntry& pawns = ProbePawnHash(*this, &pawn_sums);

  // Trapped bishops: the first one found counts alone, Black's first.
  if (board[Square('h', 2)] == B_BISHOP && board[Square('g', 3)] == W_PAWN)
    S += TRAPPED_BISHOP_BONUS;
  else if (board[Square('a', 2)] == B_BISHOP && board[Square('b', 3)] == W_PAWN)
    S += TRAPPED_BISHOP_BONUS;
  else if (board[Square('h', 7)] == W_BISHOP && board[Square('g', 6)] == B_PAWN)
    S -= TRAPPED_BISHOP_BONUS;
  else if (board[Square('a', 7)] == W_BISHOP && board[Square('b', 6)] == B_PAWN)
    S -= TRAPPED_BISHOP_BONUS;

  KnightTerms<W>(*this, S);
  KnightTerms<B>(*this, S);
  int32_t nWB, nBB;
  int last_wb, last_bb;
  BishopTerms<W>(*this, S, nWB, last_wb);
  BishopTerms<B>(*this, S, nBB, last_bb);
  RookTerms<W>(*this, pawns, S);
  RookTerms<B>(*this, pawns, S);
  QueenTerms<W>(*this, pawns, S);
  QueenTerms<B>(*this, pawns, S);
  PawnTerms<W>(*this, *pawn_sums, nWB, last_wb, S);
  PawnTerms<B>(*this, *pawn_sums, nBB, last_bb, S);

  const int king_kind = endgame ? PST_KING_END : PST_KING_MIDDLE;
  S += pst[PstRow(W, king_kind)][xywK] - pst[PstRow(B, king_kind)][xybK];

  if (nWB >= 2) S += BISHOP_PAIR_BONUS;
  if (nBB >= 2) S -= BISHOP_PAIR_BONUS;

  if (!endgame) S += ShelterCost<W>(*this, b.Q >= 1, SQ_D8) + ShelterCost<B>(*this, w.Q >= 1, SQ_D1);

  S += pawns.score;

  // From the side to move's point of view.
  return side == 0 ? S : -S;
}
