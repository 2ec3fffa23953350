/*
 * Makes and takes back moves on a Table, updating the mailbox cells, piece bitboards, the lock,
 * index and pawn keys, castling flags, en-passant record and men count in step. Make dispatches on
 * the mover's colour and man. MakeMove also saves into an UndoRecord what TakeBack needs, while
 * DoMove keeps no record. TakeBack restores keys and en-passant state wholesale from the record,
 * then rebuilds cells and bitboards by the move's kind. Debug builds check consistency and key
 * drift after each call.
 */
#include "base/output.h"
#include "board/colour.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/pieces.h"
#include "board/print.h"
#include "board/squares.h"
#include "board/table.h"


namespace {

inline void XorKeys(Table& t, int row, int32_t s) {
  t.hash_lock ^= lock_keys[row][s];
  t.hash_index ^= index_keys[row][s];
}

inline void XorPawnKeys(Table& t, int row, int colour, int32_t s) {
  XorKeys(t, row, s);
  t.pawn_hash ^= pawn_keys[colour][s];
}

// Moves a man with a bitboard: bit, keys and cells.
inline void Shift(Table& t, u64& board, int row, int32_t code, int32_t from, int32_t to) {
  // One xor moves the bit: the from bit is set, and the to bit is already clear, since Make
  // removed any victim's bit first.
  board ^= square_mask[from] | square_mask[to];
  XorKeys(t, row, from);
  XorKeys(t, row, to);
  t.Array[to] = code;
  t.Array[from] = EMPTY;
}

void PromotionFault(const Table& t, bool white, int32_t from, int32_t to, int32_t posInfo) {
  // Dumps the move and position when a pawn reaches the last rank without a promoted man of its
  // colour.
  PrintFormatted("SUPER ERROR %c_figure(posInfo)  == 0 pos Info: %d\nArray[posTo] =  %d\nposTo =  %d\nposFrom =  %d\n",
                 white ? 'w' : 'b', posInfo, t.Array[to], to, from);
  t.PrintPosition();
  if (promotion_fault_search_lines) promotion_fault_search_lines(white);
  PrintFormatted("____________________________________\n");
}

inline void PlacePromoted(Table& t, int32_t code, int32_t to, int32_t& kind) {
  t.Array[to] = code;
  // A capture that promotes becomes KIND_PROMOTION_CAPTURE; otherwise the kind is KIND_PROMOTION.
  kind = kind == KIND_CAPTURE ? KIND_PROMOTION_CAPTURE : KIND_PROMOTION;
  // When BoardOf gives no board for the code, only the cell and the kind change: no bit and no
  // key.
  if (u64* b = BoardOf(t, code)) {
    *b |= square_mask[to];
    XorKeys(t, ManEntry(code), to);
  }
}

// A pawn's move: a step, a double step that opens en passant, a capture,
// an en-passant capture (a diagonal step to an empty square past the other
// side's pawn) or a promotion. Returns false after the promotion fault.
template <bool White, bool Record>
inline bool MovePawn(Table& t, int32_t from, int32_t to, int32_t posInfo, int32_t victim, int32_t& kind,
                     UndoRecord* rec) {
  using C = Colour<White>;
  using E = typename C::Other;
  u64& pawns = C::Pawns(t);
  pawns &= ~square_mask[from];
  // Pawn keys also update pawn_hash, so the pawn-only key tracks every pawn leaving or arriving.
  XorPawnKeys(t, C::KeyRow(C::PAWN), C::SIDE, from);
  bool promoted = false;
  // A target at or behind the seventh rank leaves a pawn. Beyond it, posInfo must be a man of the
  // mover's colour.
  if (C::AtOrBehind(to, 7)) {
    pawns |= square_mask[to];
    XorPawnKeys(t, C::KeyRow(C::PAWN), C::SIDE, to);
  } else if (C::Owns(posInfo)) {
    PlacePromoted(t, posInfo, to, kind);
    if (Record) rec->promoted = posInfo;
    promoted = true;
  } else {
    PromotionFault(t, White, from, to, posInfo);
    // Only the from cell is cleared before returning false. The caller's debug checks are skipped
    // for this outcome.
    t.Array[from] = EMPTY;
    return false;
  }
  // Make has already cleared ep_possible, so only this double step leaves en passant open after
  // the move.
  if (to == from + 2 * C::FORWARD) {
    t.ep_possible = 1;
    t.ep_square = to;
  }
  const int32_t d = to - from;
  const int32_t passed = to - C::FORWARD;  // where the pawn taken en passant stands
  // En passant is a one-file diagonal step onto an empty square with an enemy pawn on the square
  // passed. An ordinary capture has a non-empty victim and fails here.
  if ((d == C::FORWARD + 1 || d == C::FORWARD - 1) && victim == EMPTY && t.Array[passed] == E::PAWN) {
    E::Pawns(t) &= ~square_mask[passed];
    XorPawnKeys(t, E::KeyRow(E::PAWN), E::SIDE, passed);
    t.Array[passed] = EMPTY;
    // The pawn taken en passant counts like any capture: men down by one, was_capture and
    // KIND_CAPTURE set.
    t.Kol_figur--;
    t.was_capture = 1;
    kind = KIND_CAPTURE;
    if (Record) {
      rec->captured = E::PAWN;
      rec->ep_capture = 1;
    }
  }
  // A promoted man was already written to the cell by PlacePromoted.
  if (!promoted) t.Array[to] = C::PAWN;
  t.Array[from] = EMPTY;
  return true;
}

// A rook leaving its corner loses that wing's castling.
template <bool White>
inline void MoveRook(Table& t, int32_t from, int32_t to) {
  using C = Colour<White>;
  Shift(t, C::Rooks(t), C::KeyRow(C::ROOK), C::ROOK, from, to);
  if (from == C::CORNER_LONG) t.*C::LONG_LOST = 1;
  if (from == C::CORNER_SHORT) t.*C::SHORT_LOST = 1;
}

// The king's two steps from home along the back rank castle, and take the
// rook of that wing along.
template <bool White>
inline void MoveKing(Table& t, int32_t from, int32_t to, int32_t& kind) {
  using C = Colour<White>;
  // The king has no bitboard: only keys, cells and the king square change.
  XorKeys(t, C::KeyRow(C::KING), from);
  XorKeys(t, C::KeyRow(C::KING), to);
  t.Array[to] = C::KING;
  t.Array[from] = EMPTY;
  // Castling is recognised only by the king going from home to its castled square. The rook is
  // then moved with its keys and bit.
  if (from == C::KING_HOME && to == C::KING_SHORT) {
    Shift(t, C::Rooks(t), C::KeyRow(C::ROOK), C::ROOK, C::CORNER_SHORT, C::ROOK_SHORT);
    kind = C::CASTLED_SHORT;
  } else if (from == C::KING_HOME && to == C::KING_LONG) {
    Shift(t, C::Rooks(t), C::KeyRow(C::ROOK), C::ROOK, C::CORNER_LONG, C::ROOK_LONG);
    kind = C::CASTLED_LONG;
  }
  C::King(t) = to;
  // Any king move, castling or not, loses both wings' castling.
  t.*C::LONG_LOST = t.*C::SHORT_LOST = 1;
}

// The move of a man of this colour by its kind; returns false after the
// promotion fault. No man of this colour on the from square moves nothing:
// the generators never produce such a move.
template <bool White, bool Record>
inline bool MoveMan(Table& t, int32_t code, int32_t from, int32_t to, int32_t posInfo, int32_t victim,
                    int32_t& kind, UndoRecord* rec) {
  using C = Colour<White>;
  switch (code) {
    case C::KNIGHT: Shift(t, C::Knights(t), C::KeyRow(C::KNIGHT), code, from, to); return true;
    case C::BISHOP: Shift(t, C::Bishops(t), C::KeyRow(C::BISHOP), code, from, to); return true;
    case C::QUEEN: Shift(t, C::Queens(t), C::KeyRow(C::QUEEN), code, from, to); return true;
    case C::ROOK: MoveRook<White>(t, from, to); return true;
    case C::KING: MoveKing<White>(t, from, to, kind); return true;
    case C::PAWN: return MovePawn<White, Record>(t, from, to, posInfo, victim, kind, rec);
    default: return true;
  }
}

// Returns false after the promotion fault, whose position is not consistent.
template <bool Record>
inline bool Make(Table& t, int32_t from, int32_t to, int32_t posInfo, UndoRecord* rec) {
  // Defaults before the capture and the mover refine them: no capture, quiet kind.
  int32_t kind = KIND_QUIET;
  t.was_capture = 0;

  // The victim is read before the mover overwrites the to cell.
  const int32_t victim = t.Array[to];
  if (victim != EMPTY) {
    t.was_capture = 1;
    t.Kol_figur--;
    kind = KIND_CAPTURE;
    if (Record) rec->captured = victim;
    // The victim's bit and keys go first, so the mover's Shift xor finds the to bit clear.
    if (u64* b = BoardOf(t, victim)) {
      *b &= ~square_mask[to];
      int row = ManEntry(victim);
      if (IsPawn(victim))
        XorPawnKeys(t, row, victim == B_PAWN, to);
      else
        XorKeys(t, row, to);
    }
  }
  // En passant lasts one move: cleared here, and set again only by a double step.
  t.ep_possible = 0;

  const int32_t code = t.Array[from];
  const bool moved = Colour<true>::Owns(code) ? MoveMan<true, Record>(t, code, from, to, posInfo, victim, kind, rec)
                                              : MoveMan<false, Record>(t, code, from, to, posInfo, victim, kind, rec);
  if (!moved) return false;
  // The kind, as refined by capture, promotion, en passant or castling, steers TakeBack.
  if (Record) rec->kind = kind;
  return true;
}

inline void PutBack(Table& t, int32_t code, int32_t s) {
  t.Array[s] = code;
  // No keys change here, because TakeBack restores all three keys from the record.
  if (u64* b = BoardOf(t, code)) *b |= square_mask[s];
}

template <bool White>
inline void RestoreRights(Table& t, const UndoRecord& rec) {
  using C = Colour<White>;
  // Pointers to members pick this colour's two flags in the table and in the record.
  t.*C::LONG_LOST = rec.*C::SAVED_LONG_LOST;
  t.*C::SHORT_LOST = rec.*C::SAVED_SHORT_LOST;
}

// A king or rook taken back regains the castling flags it had.
template <bool White>
inline bool KeepsRights(int32_t code) {
  return code == Colour<White>::KING || code == Colour<White>::ROOK;
}

// A man's move or capture taken back; the captured man returns.
template <bool White>
inline void UndoMove(Table& t, const UndoRecord& rec) {
  using C = Colour<White>;
  const int32_t from = rec.from, to = rec.to;
  // After a plain move or capture, the mover stands on to.
  const int32_t code = t.Array[to];
  t.Array[from] = code;
  // When the man has a board, xor carries its bit back from to to from.
  if (u64* b = BoardOf(t, code)) *b ^= square_mask[from] | square_mask[to];
  if (code == C::KING) C::King(t) = from;
  // MoveKing clears both flags and MoveRook may clear one, so a king or rook taken back regains
  // the saved flags.
  if (KeepsRights<White>(code)) RestoreRights<White>(t, rec);
  if (rec.kind == KIND_QUIET) {
    t.Array[to] = EMPTY;
  } else {
    t.Kol_figur++;
    // The pawn taken en passant returns to the square passed, one step behind to, and the to
    // square empties.
    if (rec.ep_capture) {
      t.Array[to] = EMPTY;
      PutBack(t, rec.captured, to - C::FORWARD);
    } else {
      PutBack(t, rec.captured, to);
    }
  }
}

template <bool White>
inline void UndoPromotion(Table& t, const UndoRecord& rec) {
  const int32_t from = rec.from, to = rec.to;
  PutBack(t, Colour<White>::PAWN, from);
  // The promoted man's bit is cleared; PutBack has already restored the pawn's cell and bit.
  if (u64* b = BoardOf(t, rec.promoted)) *b &= ~square_mask[to];
  // A plain promotion leaves to empty. A capturing one puts the victim back over the promoted
  // man's cell.
  if (rec.kind == KIND_PROMOTION) {
    t.Array[to] = EMPTY;
  } else {
    t.Kol_figur++;
    PutBack(t, rec.captured, to);
  }
}

template <bool White>
inline bool CastledBy(int32_t kind) {
  return kind == Colour<White>::CASTLED_SHORT || kind == Colour<White>::CASTLED_LONG;
}

// Out of line: castlings are rare, and the common take-backs then save
// fewer registers.
template <bool White>
[[gnu::noinline]] void UndoCastling(Table& t, const UndoRecord& rec) {
  using C = Colour<White>;
  const bool short_side = rec.kind == C::CASTLED_SHORT;
  const int32_t corner = short_side ? C::CORNER_SHORT : C::CORNER_LONG;
  const int32_t rook_now = short_side ? C::ROOK_SHORT : C::ROOK_LONG;
  // The king is cleared from rec.to and the rook from its castled square. The rook's bit moves
  // back to the corner, and the king goes home with its saved flags.
  t.Array[rec.to] = EMPTY;
  t.Array[rook_now] = EMPTY;
  t.Array[C::KING_HOME] = C::KING;
  PutBack(t, C::ROOK, corner);
  C::Rooks(t) &= ~square_mask[rook_now];
  C::King(t) = C::KING_HOME;
  RestoreRights<White>(t, rec);
}

}  // namespace

#ifndef NDEBUG
// Records the xor of the three differences between stored and recomputed keys. After the move this
// must be unchanged, so a key already off by x must still be off by exactly x.
#define DRIFT_BEFORE \
  const u32 drift = (hash_lock ^ ComputeHashLock(*this)) ^ (hash_index ^ ComputeHashIndex(*this)) ^ \
                    (pawn_hash ^ ComputePawnHash(*this));
#define DRIFT_AFTER(ok)                                                                                   \
  if (ok) {                                                                                               \
    CheckConsistency();                                                                                   \
    const u32 now = (hash_lock ^ ComputeHashLock(*this)) ^ (hash_index ^ ComputeHashIndex(*this)) ^       \
                    (pawn_hash ^ ComputePawnHash(*this));                                                 \
    if (now != drift) ConsistencyFault("keys drifted from the men");                                     \
  }
#else
#define DRIFT_BEFORE
// Release builds evaluate ok and discard it.
#define DRIFT_AFTER(ok) (void)(ok);
#endif

void Table::DoMove(int32_t from, int32_t to, int32_t posInfo) {
  DRIFT_BEFORE
  bool ok = Make<false>(*this, from, to, posInfo, nullptr);
  DRIFT_AFTER(ok)
}

void Table::MakeMove(int32_t from, int32_t to, int32_t posInfo, UndoRecord& rec) {
  DRIFT_BEFORE
  rec.hash_lock = hash_lock;
  rec.hash_index = hash_index;
  rec.pawn_hash = pawn_hash;
  rec.from = from;
  rec.to = to;
  rec.ep_possible = ep_possible;
  rec.ep_square = ep_square;
  // Cleared here because only MovePawn sets it, and only for an en-passant capture.
  rec.ep_capture = 0;
  rec.wRokirB = wRokirB;
  rec.wRokirK = wRokirK;
  rec.bRokirB = bRokirB;
  rec.bRokirK = bRokirK;
  rec.was_capture = was_capture;
  bool ok = Make<true>(*this, from, to, posInfo, &rec);
  DRIFT_AFTER(ok)
}

void Table::TakeBack(const UndoRecord& rec) {
  // Keys, en passant and the capture flag come back wholesale. The cases below rebuild only cells,
  // bitboards, king squares, castling flags and the men count.
  hash_lock = rec.hash_lock;
  hash_index = rec.hash_index;
  pawn_hash = rec.pawn_hash;
  ep_possible = rec.ep_possible;
  ep_square = rec.ep_square;
  was_capture = rec.was_capture;

  // The man on the to square tells the mover's colour; a castling, its kind.
  switch (rec.kind) {
    case KIND_QUIET:
    case KIND_CAPTURE:
      // The colour is taken from the man standing on to, which for these kinds is the mover.
      if (w_figure(Array[rec.to]))
        UndoMove<true>(*this, rec);
      else
        UndoMove<false>(*this, rec);
      break;
    case KIND_PROMOTION:
    case KIND_PROMOTION_CAPTURE:
      // The promoted man on to has the mover's colour.
      if (w_figure(Array[rec.to]))
        UndoPromotion<true>(*this, rec);
      else
        UndoPromotion<false>(*this, rec);
      break;
    default:
      // Castling kinds differ by colour, so the kind alone names the side.
      if (CastledBy<true>(rec.kind))
        UndoCastling<true>(*this, rec);
      else
        UndoCastling<false>(*this, rec);
      break;
  }
#ifndef NDEBUG
  // Debug builds check the rebuilt cells and bitboards against each other after every take-back.
  CheckConsistency();
#endif
}
