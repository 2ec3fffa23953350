// The generator, once for both colours and the three kinds of generation:
// all moves, captures and promotions, evasions. A kind fixes the order in
// which the kinds of men are visited, which targets a man keeps, and
// whether quiet moves and castlings are offered.
#include <type_traits>

#include "board/attacks.h"
#include "board/colour.h"
#include "board/en_passant.h"
#include "board/movegen.h"
#include "board/squares.h"

namespace {

enum class Gen { ALL, CAPTURES, EVASIONS };

// The order the kinds of men are visited in, fixed at compile time. The
// evasions visit the sliders first; there Black's king comes before its
// knights, White's after them.
template <ManKind... Kinds>
struct Order {};

template <bool White, Gen G>
using OrderOf = std::conditional_t<
    G != Gen::EVASIONS, Order<MAN_QUEEN, MAN_ROOK, MAN_KNIGHT, MAN_BISHOP, MAN_PAWN, MAN_KING>,
    std::conditional_t<White, Order<MAN_QUEEN, MAN_ROOK, MAN_BISHOP, MAN_PAWN, MAN_KNIGHT, MAN_KING>,
                       Order<MAN_QUEEN, MAN_ROOK, MAN_BISHOP, MAN_PAWN, MAN_KING, MAN_KNIGHT>>>;

// The slider directions of slider_rays in the order their moves are
// generated: the rook's four straight ones, then the bishop's four diagonals.
constexpr int ROOK_DIRECTIONS[4] = {0, 1, 2, 3};
constexpr int BISHOP_DIRECTIONS[4] = {4, 5, 6, 7};

// The moves of the slider on square from (bit in the bitboards) along
// direction d, in the order of their distance: with Quiet the empty
// squares, then the first man when he is an enemy; each only when in keep.
template <bool Quiet>
inline void AddRay(MoveList& l, int32_t from, int bit, int d, u64 occupied, u64 enemy, u64 keep) {
  if (!Quiet) {
    const u64 blockers = slider_rays[d][bit] & occupied;
    if (blockers == 0) return;
    const int first = FirstOnRay(d, blockers);
    if (enemy & keep & bit_mask[first]) AddMove(l, from, bit_to_square[first], 0);
    return;
  }
  u64 targets = RayAttacks(d, bit, occupied) & (~occupied | enemy) & keep;
  if ((d & 1) == 0) {
    for (; targets; targets &= targets - 1) AddMove(l, from, bit_to_square[BitScanForward(targets)], 0);
  } else {
    for (; targets; targets ^= bit_mask[BitScanReverse(targets)])
      AddMove(l, from, bit_to_square[BitScanReverse(targets)], 0);
  }
}

// A slider's moves along its directions.
template <bool Quiet>
inline void AddSlider(MoveList& l, int32_t from, const int (&directions)[4], u64 occupied, u64 enemy, u64 keep) {
  const int bit = square_bit[from];
  for (int d : directions) AddRay<Quiet>(l, from, bit, d, occupied, enemy, keep);
}

template <bool White>
inline void AddPromotions(MoveList& l, int32_t from, int32_t to) {
  using C = Colour<White>;
  static constexpr int32_t PROMOTIONS[] = {C::QUEEN, C::ROOK, C::BISHOP, C::KNIGHT};
  for (const int32_t code : PROMOTIONS) AddMove(l, from, to, code);
}

// Every target of a bitboard, ascending.
inline void AddTargets(MoveList& l, int32_t from, u64 targets) {
  for (; targets; targets &= targets - 1) AddMove(l, from, bit_to_square[BitScanForward(targets)], 0);
}

template <typename F>
inline void ForEach(u64 b, F f) {
  for (; b; b &= b - 1) f(bit_to_square[BitScanForward(b)]);
}

// A side's men with its king square even where no king stands (a set-up
// without one): the knights and the king take their targets against it.
template <bool White>
inline u64 MenAndKingSquare(const Table& t) {
  return Colour<White>::Pieces(t) | square_mask[Colour<White>::King(t)];
}

// The king's square, or 0 when no king of that colour stands there: a
// missing king makes no moves.
template <bool White>
inline int32_t KingFrom(const Table& t) {
  return Colour<White>::HasKing(t) ? Colour<White>::King(t) : 0;
}

template <bool White>
uint32_t Castlings(const Table& t) {
  using C = Colour<White>;
  const int32_t* a = t.Array;
  // A side's own check test and the test of attacks on it take its number.
  constexpr int32_t side = C::SIDE;
  if (KingFrom<White>(t) != C::KING_HOME) return 0;
  // The check test is the dearest, and asked only of a wing whose other
  // conditions hold; both wings share its answer.
  int in_check = -1;
  auto not_in_check = [&] {
    if (in_check < 0) in_check = InCheck(t, side) != 0;
    return in_check == 0;
  };
  uint32_t moves = 0;
  if (t.*C::SHORT_LOST == 0 && a[C::ROOK_SHORT] == EMPTY && a[C::KING_SHORT] == EMPTY &&
      a[C::CORNER_SHORT] == C::ROOK && not_in_check() && !IsSquareAttacked(t, C::ROOK_SHORT, side) &&
      !IsSquareAttacked(t, C::KING_SHORT, side))
    moves |= CASTLE_SHORT;
  // The long wing's third square, beside the corner, must be empty but may
  // be attacked.
  if (t.*C::LONG_LOST == 0 && a[C::ROOK_LONG] == EMPTY && a[C::KING_LONG] == EMPTY && a[C::CORNER_LONG + 1] == EMPTY &&
      a[C::CORNER_LONG] == C::ROOK && not_in_check() && !IsSquareAttacked(t, C::ROOK_LONG, side) &&
      !IsSquareAttacked(t, C::KING_LONG, side))
    moves |= CASTLE_LONG;
  return moves;
}

// A pawn's moves: the double step, en passant, then the step and the two
// captures, each as four promotions from the rank before the last. Captures
// offer no quiet step but the promoting one; evasions keep the targets on
// the king's lines, and en passant always, since the pawn it takes may be
// the checking man.
template <bool White, Gen G>
inline void PawnMoves(MoveList& l, const Table& t, int32_t s, const int32_t* line) {
  using C = Colour<White>;
  using E = typename C::Other;
  // Of the two captures the one toward the higher file (White) or the
  // lower file (Black) comes first.
  constexpr int32_t first = White ? C::FORWARD + 1 : C::FORWARD - 1;
  constexpr int32_t second = White ? C::FORWARD - 1 : C::FORWARD + 1;
  constexpr bool quiet = G != Gen::CAPTURES;
  const int32_t* a = t.Array;
  auto kept = [line](int32_t to) { return G != Gen::EVASIONS || line[to] != 0; };
  auto add = [&](int32_t to) {
    if (kept(to)) AddMove(l, s, to, 0);
  };
  auto promote = [&](int32_t to) {
    if (kept(to)) AddPromotions<White>(l, s, to);
  };
  if (quiet && C::AtOrBehind(s, 2) && a[s + C::FORWARD] == EMPTY && a[s + 2 * C::FORWARD] == EMPTY)
    add(s + 2 * C::FORWARD);
  if (const int32_t ep = EnPassantTarget<White>(t, s)) AddMove(l, s, ep, 0);
  if (C::AtOrBeyond(s, 7)) {
    if (a[s + C::FORWARD] == EMPTY) promote(s + C::FORWARD);
    if (E::Owns(a[s + first])) promote(s + first);
    if (E::Owns(a[s + second])) promote(s + second);
  } else {
    if (quiet && a[s + C::FORWARD] == EMPTY) add(s + C::FORWARD);
    if (E::Owns(a[s + first])) add(s + first);
    if (E::Owns(a[s + second])) add(s + second);
  }
}

// One generation: the sets every man's targets are taken against, then
// the men kind by kind in the order of the kind of generation.
template <bool White, Gen G>
class Generator {
  using C = Colour<White>;
  using E = typename C::Other;

 public:
  Generator(const Table& t, MoveList& list)
      : t_(t),
        list_(list),
        enemy_(E::Men(t)),
        occupied_(C::Men(t) | enemy_),
        // Knights and the king: onto enemy men, or onto what is not their own.
        // An enemy without a king on the board has no king square to take.
        jump_targets_(G == Gen::CAPTURES ? enemy_ : ~MenAndKingSquare<White>(t)),
        // Evasions keep only the squares on a line with the king (or a
        // knight's jump from it), where a check can be blocked or its man
        // taken.
        line_(G == Gen::EVASIONS ? aligned[C::King(t)] : nullptr),
        keep_(G == Gen::EVASIONS ? aligned_bits[C::King(t)] : ~0ull) {}

  void Run() {
    list_.count = 0;
    Visit(OrderOf<White, G>{});
  }

 private:
  template <ManKind... Kinds>
  void Visit(Order<Kinds...>) {
    (Men<Kinds>(), ...);
  }

  template <ManKind Kind>
  void Men() {
    constexpr bool quiet = G != Gen::CAPTURES;
    if constexpr (Kind == MAN_QUEEN) {
      ForEach(C::Queens(t_), [&](int32_t s) {
        AddSlider<quiet>(list_, s, ROOK_DIRECTIONS, occupied_, enemy_, keep_);
        AddSlider<quiet>(list_, s, BISHOP_DIRECTIONS, occupied_, enemy_, keep_);
      });
    } else if constexpr (Kind == MAN_ROOK) {
      ForEach(C::Rooks(t_), [&](int32_t s) { AddSlider<quiet>(list_, s, ROOK_DIRECTIONS, occupied_, enemy_, keep_); });
    } else if constexpr (Kind == MAN_BISHOP) {
      ForEach(C::Bishops(t_),
              [&](int32_t s) { AddSlider<quiet>(list_, s, BISHOP_DIRECTIONS, occupied_, enemy_, keep_); });
    } else if constexpr (Kind == MAN_KNIGHT) {
      ForEach(C::Knights(t_), [&](int32_t s) { AddTargets(list_, s, knight_attacks[s] & jump_targets_); });
    } else if constexpr (Kind == MAN_PAWN) {
      ForEach(PawnsToVisit(), [&](int32_t s) { PawnMoves<White, G>(list_, t_, s, line_); });
    } else if constexpr (Kind == MAN_KING) {
      const int32_t k = KingFrom<White>(t_);
      if (!k) return;
      AddTargets(list_, k, king_attacks[k] & jump_targets_);
      if constexpr (G == Gen::ALL) {
        const uint32_t castling = Castlings<White>(t_);
        if (castling & CASTLE_SHORT) AddMove(list_, C::KING_HOME, C::KING_SHORT, 0);
        if (castling & CASTLE_LONG) AddMove(list_, C::KING_HOME, C::KING_LONG, 0);
      }
    }
  }

  // Captures visit only the pawns that can take, promote or take en
  // passant, in the same order as all pawns would be.
  u64 PawnsToVisit() const {
    const u64 pawns = C::Pawns(t_);
    if constexpr (G != Gen::CAPTURES) return pawns;
    const u64 takers =
        (C::Ahead(enemy_, -C::BIT_TOWARD_A) & ~FILE_A_BITS) | (C::Ahead(enemy_, -C::BIT_TOWARD_H) & ~FILE_H_BITS);
    const u64 last_rows = C::RankBits(7) | C::RankBits(8);
    const u64 ep_row = t_.ep_possible == 1 ? C::RankBits(5) : 0;
    return pawns & (takers | last_rows | ep_row);
  }

  const Table& t_;
  MoveList& list_;
  const u64 enemy_, occupied_, jump_targets_;
  const int32_t* const line_;
  const u64 keep_;
};

template <Gen G>
inline void Generate(const Table& t, int32_t side, MoveList& list) {
  if (side == 0)
    Generator<true, G>(t, list).Run();
  else
    Generator<false, G>(t, list).Run();
}

}  // namespace

void GenerateMoves(const Table& t, int32_t side, MoveList& list) { Generate<Gen::ALL>(t, side, list); }
void GenerateCaptures(const Table& t, int32_t side, MoveList& list) { Generate<Gen::CAPTURES>(t, side, list); }
void GenerateEvasions(const Table& t, int32_t side, MoveList& list) { Generate<Gen::EVASIONS>(t, side, list); }

uint32_t CastlingMoves(const Table& t, bool white) { return white ? Castlings<true>(t) : Castlings<false>(t); }
