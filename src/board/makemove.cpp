#include "base/output.h"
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
  board ^= square_mask[from] | square_mask[to];
  XorKeys(t, row, from);
  XorKeys(t, row, to);
  t.Array[to] = code;
  t.Array[from] = EMPTY;
}

void PromotionFault(const Table& t, bool white, int32_t from, int32_t to, int32_t posInfo) {
  Print(white ? "SUPER ERROR w_figure(posInfo)  == 0 pos Info: " : "SUPER ERROR b_figure(posInfo)  == 0 pos Info: ");
  Print(posInfo);
  PrintLine();
  Print("Array[posTo] =  ");
  Print(t.Array[to]);
  PrintLine();
  Print("posTo =  ");
  Print(to);
  PrintLine();
  Print("posFrom =  ");
  Print(from);
  PrintLine();
  t.PrintPosition();
  Print("TotalNodes =  ");
  PrintUnsigned(TotalNodes);
  PrintLine();
  if (white && promotion_fault_search_lines) promotion_fault_search_lines();
  Print("____________________________________");
  PrintLine();
}

inline void PlacePromoted(Table& t, int32_t code, int32_t to, int32_t& kind) {
  t.Array[to] = code;
  kind = kind == KIND_CAPTURE ? KIND_PROMOTION_CAPTURE : KIND_PROMOTION;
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
  const int32_t pawn = White ? W_PAWN : B_PAWN;
  const int32_t forward = White ? -10 : 10;
  const int row = White ? KEY_WP : KEY_BP;
  u64& pawns = White ? t.WPawns : t.BPawns;
  pawns &= ~square_mask[from];
  XorPawnKeys(t, row, !White, from);
  bool promoted = false;
  if (White ? to >= 31 : to <= 88) {
    pawns |= square_mask[to];
    XorPawnKeys(t, row, !White, to);
  } else if (White ? w_figure(posInfo) : b_figure(posInfo)) {
    PlacePromoted(t, posInfo, to, kind);
    if (Record) rec->promoted = posInfo;
    promoted = true;
  } else {
    PromotionFault(t, White, from, to, posInfo);
    t.Array[from] = EMPTY;
    return false;
  }
  if (to == from + 2 * forward) {
    t.ep_possible = 1;
    t.ep_square = to;
  }
  const int32_t d = to - from;
  const int32_t passed = to - forward;  // where the pawn taken en passant stands
  const int32_t enemy_pawn = White ? B_PAWN : W_PAWN;
  if ((d == forward + 1 || d == forward - 1) && victim == EMPTY && t.Array[passed] == enemy_pawn) {
    (White ? t.BPawns : t.WPawns) &= ~square_mask[passed];
    XorPawnKeys(t, White ? KEY_BP : KEY_WP, White, passed);
    t.Array[passed] = EMPTY;
    t.Kol_figur--;
    t.was_capture = 1;
    kind = KIND_CAPTURE;
    if (Record) {
      rec->captured = enemy_pawn;
      rec->ep_capture = 1;
    }
  }
  if (!promoted) t.Array[to] = pawn;
  t.Array[from] = EMPTY;
  return true;
}

// Returns false after the promotion fault, whose position is not consistent.
template <bool Record>
inline bool Make(Table& t, int32_t from, int32_t to, int32_t posInfo, UndoRecord* rec) {
  int32_t kind = KIND_QUIET;
  t.was_capture = 0;

  const int32_t victim = t.Array[to];
  if (victim != EMPTY) {
    t.was_capture = 1;
    t.Kol_figur--;
    kind = KIND_CAPTURE;
    if (Record) rec->captured = victim;
    if (u64* b = BoardOf(t, victim)) {
      *b &= ~square_mask[to];
      int row = ManEntry(victim);
      if (victim == W_PAWN || victim == B_PAWN)
        XorPawnKeys(t, row, victim == B_PAWN, to);
      else
        XorKeys(t, row, to);
    }
  }
  t.ep_possible = 0;

  const int32_t code = t.Array[from];
  switch (code) {
    case W_KNIGHT: Shift(t, t.WKnight, KEY_WN, code, from, to); break;
    case W_BISHOP: Shift(t, t.WBishop, KEY_WB, code, from, to); break;
    case W_QUEEN: Shift(t, t.WQuins, KEY_WQ, code, from, to); break;
    case B_KNIGHT: Shift(t, t.BKnight, KEY_BN, code, from, to); break;
    case B_BISHOP: Shift(t, t.BBishop, KEY_BB, code, from, to); break;
    case B_QUEEN: Shift(t, t.BQuins, KEY_BQ, code, from, to); break;
    case W_ROOK:
      Shift(t, t.WRook, KEY_WR, code, from, to);
      if (from == SQ_A1) t.wRokirB = 1;
      if (from == SQ_H1) t.wRokirK = 1;
      break;
    case B_ROOK:
      Shift(t, t.BRook, KEY_BR, code, from, to);
      if (from == SQ_A8) t.bRokirB = 1;
      if (from == SQ_H8) t.bRokirK = 1;
      break;
    case W_KING:
      XorKeys(t, KEY_WK, from);
      XorKeys(t, KEY_WK, to);
      t.Array[to] = code;
      t.Array[from] = EMPTY;
      if (from == SQ_E1 && to == SQ_G1) {
        Shift(t, t.WRook, KEY_WR, W_ROOK, SQ_H1, SQ_F1);
        kind = KIND_W_CASTLE_SHORT;
      } else if (from == SQ_E1 && to == SQ_C1) {
        Shift(t, t.WRook, KEY_WR, W_ROOK, SQ_A1, SQ_D1);
        kind = KIND_W_CASTLE_LONG;
      }
      t.xywK = to;
      t.wRokirB = t.wRokirK = 1;
      break;
    case B_KING:
      XorKeys(t, KEY_BK, from);
      XorKeys(t, KEY_BK, to);
      t.Array[to] = code;
      t.Array[from] = EMPTY;
      if (from == SQ_E8 && to == SQ_G8) {
        Shift(t, t.BRook, KEY_BR, B_ROOK, SQ_H8, SQ_F8);
        kind = KIND_B_CASTLE_SHORT;
      } else if (from == SQ_E8 && to == SQ_C8) {
        Shift(t, t.BRook, KEY_BR, B_ROOK, SQ_A8, SQ_D8);
        kind = KIND_B_CASTLE_LONG;
      }
      t.xybK = to;
      t.bRokirB = t.bRokirK = 1;
      break;
    case W_PAWN:
      if (!MovePawn<true, Record>(t, from, to, posInfo, victim, kind, rec)) return false;
      break;
    case B_PAWN:
      if (!MovePawn<false, Record>(t, from, to, posInfo, victim, kind, rec)) return false;
      break;
    default:
      // No man on the from square: the generators never produce such a move.
      break;
  }
  if (Record) rec->kind = kind;
  return true;
}

inline void PutBack(Table& t, int32_t code, int32_t s) {
  t.Array[s] = code;
  if (u64* b = BoardOf(t, code)) *b |= square_mask[s];
}

}  // namespace

#ifndef NDEBUG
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
  const int32_t from = rec.from, to = rec.to;
  hash_lock = rec.hash_lock;
  hash_index = rec.hash_index;
  pawn_hash = rec.pawn_hash;
  ep_possible = rec.ep_possible;
  ep_square = rec.ep_square;
  was_capture = rec.was_capture;

  switch (rec.kind) {
    case KIND_QUIET:
    case KIND_CAPTURE: {
      const int32_t code = Array[to];
      Array[from] = code;
      if (u64* b = BoardOf(*this, code)) *b ^= square_mask[from] | square_mask[to];
      if (code == W_KING) xywK = from;
      if (code == B_KING) xybK = from;
      if (code == W_KING || code == W_ROOK) {
        wRokirB = rec.wRokirB;
        wRokirK = rec.wRokirK;
      } else if (code == B_KING || code == B_ROOK) {
        bRokirB = rec.bRokirB;
        bRokirK = rec.bRokirK;
      }
      if (rec.kind == KIND_QUIET) {
        Array[to] = EMPTY;
      } else {
        Kol_figur++;
        if (rec.ep_capture) {
          Array[to] = EMPTY;
          PutBack(*this, rec.captured, w_figure(code) ? to + 10 : to - 10);
        } else {
          PutBack(*this, rec.captured, to);
        }
      }
      break;
    }
    case KIND_PROMOTION:
    case KIND_PROMOTION_CAPTURE: {
      const int32_t pawn = w_figure(Array[to]) ? W_PAWN : B_PAWN;
      PutBack(*this, pawn, from);
      if (u64* b = BoardOf(*this, rec.promoted)) *b &= ~square_mask[to];
      if (rec.kind == KIND_PROMOTION) {
        Array[to] = EMPTY;
      } else {
        Kol_figur++;
        PutBack(*this, rec.captured, to);
      }
      break;
    }
    default: {
      const bool white = rec.kind == KIND_W_CASTLE_SHORT || rec.kind == KIND_W_CASTLE_LONG;
      const bool short_side = rec.kind == KIND_W_CASTLE_SHORT || rec.kind == KIND_B_CASTLE_SHORT;
      const int32_t base = white ? SQ_A1 : SQ_A8;  // a-file square of the back rank
      const int32_t corner = base + (short_side ? 7 : 0);
      const int32_t rook_now = base + (short_side ? 5 : 3);
      const int32_t king_home = base + 4;
      Array[to] = EMPTY;
      Array[rook_now] = EMPTY;
      Array[king_home] = white ? W_KING : B_KING;
      PutBack(*this, white ? W_ROOK : B_ROOK, corner);
      u64& rooks = white ? WRook : BRook;
      rooks &= ~square_mask[rook_now];
      if (white) {
        xywK = king_home;
        wRokirB = rec.wRokirB;
        wRokirK = rec.wRokirK;
      } else {
        xybK = king_home;
        bRokirB = rec.bRokirB;
        bRokirK = rec.bRokirK;
      }
      break;
    }
  }
#ifndef NDEBUG
  CheckConsistency();
#endif
}
