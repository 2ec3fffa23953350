#include <cstdlib>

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

// A black pawn on a neighbour file in front of a white man on s.
bool BlackPawnAhead(const int32_t* board, int32_t s) {
  for (int32_t i = s - 9; i > 0; i -= 10)
    if (board[i] == B_PAWN) return true;
  for (int32_t i = s - 11; i > 0; i -= 10)
    if (board[i] == B_PAWN) return true;
  return false;
}

bool WhitePawnAhead(const int32_t* board, int32_t s) {
  for (int32_t i = s + 9; i < 120; i += 10)
    if (board[i] == W_PAWN) return true;
  for (int32_t i = s + 11; i < 120; i += 10)
    if (board[i] == W_PAWN) return true;
  return false;
}

// Cost of one shelter file from its pawns on the squares next to and one
// beyond the king's home rank.
int32_t ShelterFile(const int32_t* board, int32_t near, int32_t far, int32_t pawn) {
  if (board[near] != pawn) return SHELTER_NO_PAWN;
  return board[far] == pawn ? SHELTER_PAWN_ADVANCED_TWICE : SHELTER_PAWN_HOME;
}

bool AllHold(const int32_t* board, int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  return board[a] == code && board[b] == code && board[c] == code && board[d] == code;
}

int32_t KingDistance(int32_t a, int32_t b) {
  const int32_t df = std::abs(square_file[a] - square_file[b]);
  const int32_t dr = std::abs(square_rank[a] - square_rank[b]);
  return df > dr ? df : dr;
}

bool OtherWing(int32_t a, int32_t b) {
  return (square_file[a] <= 4 && square_file[b] >= 5) || (square_file[a] >= 5 && square_file[b] <= 4);
}

bool SameColour(int32_t a, int32_t b) {
  return ((light_squares & square_mask[a]) != 0) == ((light_squares & square_mask[b]) != 0);
}

inline int32_t SquareOf(u64 b) { return bit_to_square[BitScanForward(b)]; }

}  // namespace

int32_t Table::Evaluate(int32_t /*alpha*/, int32_t /*beta*/) {
  const auto& pst = piece_square_tables;
  const int32_t* const board = Array;

  // 1. Bare kings, or a lone minor piece.
  if (Kol_figur <= 3) {
    if (Kol_figur == 2) return 0;
    if (WKnight | BKnight | WBishop | BBishop) return 0;
  }

  // 2. Counts.
  const int32_t wN = PopCount(WKnight), wB = PopCount(WBishop), wR = PopCount(WRook), wQ = PopCount(WQuins),
                wP = PopCount(WPawns);
  const int32_t bN = PopCount(BKnight), bB = PopCount(BBishop), bR = PopCount(BRook), bQ = PopCount(BQuins),
                bP = PopCount(BPawns);
  const int32_t wMin = PopCount(WKnight | WBishop), bMin = PopCount(BKnight | BBishop);
  const int32_t Uw = 3 * wMin + 5 * wR + 10 * wQ, Ub = 3 * bMin + 5 * bR + 10 * bQ;
  const int32_t Cw = wMin + wR + wQ, Cb = bMin + bR + bQ;
  const int32_t Pw = 4 * wR + 8 * wQ + 2 * wMin, Pb = 4 * bR + 8 * bQ + 2 * bMin;
  int32_t S = 0;

  // 3. Black has only its king.
  if (Ub + bP == 0) {
    if (wR + wQ >= 1) S += BARE_KING_BONUS;
    if (wN >= 1 && wB >= 1) S += BARE_KING_BONUS;
    if (wP == 0 && Uw == 6 && wN == 2) return 0;
    if (wP == 0 && wR + wQ == 0 && wN == 0 && wB >= 2) {
      if ((WBishop & light_squares) == 0 || (WBishop & dark_squares) == 0) return 0;
      S += BARE_KING_BONUS;
    }
  }

  // 4. White has only its king.
  if (Uw + wP == 0) {
    if (bR + bQ >= 1) S -= BARE_KING_BONUS;
    if (bN >= 1 && bB >= 1) S -= BARE_KING_BONUS;
    if (bP == 0 && Ub == 6 && bN == 2) return 0;
    if (bP == 0 && bR + bQ == 0 && bN == 0 && bB >= 2) {
      if ((BBishop & light_squares) == 0 || (BBishop & dark_squares) == 0) return 0;
      S -= BARE_KING_BONUS;
    }
  }

  // 5. Minor pieces alone: one extra minor cannot win.
  if (wP == 0 && bP == 0 && wR + wQ == 0 && bR + bQ == 0) {
    if (wMin - bMin == 1) S -= LONE_MINOR_PENALTY;
    if (wMin - bMin == -1) S += LONE_MINOR_PENALTY;
  }

  // 6. Endgame flag.
  const bool endgame = wQ + bQ >= 1 ? Pw < ENDGAME_PHASE_WITH_QUEENS && Pb < ENDGAME_PHASE_WITH_QUEENS
                                    : Pw < ENDGAME_PHASE_NO_QUEENS && Pb < ENDGAME_PHASE_NO_QUEENS;

  // 7. Material balance.
  if (Uw - Ub >= CLEAR_EXCESS_UNITS) {
    if (bQ == 0)
      S += QUEENLESS_EXCESS_BONUS;
    else if (bR == 0)
      S += ROOKLESS_EXCESS_BONUS;
  }
  if (Ub - Uw >= CLEAR_EXCESS_UNITS) {
    if (wQ == 0)
      S -= QUEENLESS_EXCESS_BONUS;
    else if (wR == 0)
      S -= ROOKLESS_EXCESS_BONUS;
  }
  if (Uw - Ub >= CLEAR_EXCESS_UNITS && Cw - Cb >= 1) S += (wP == 0 && bP >= 1) ? -EXTRA_PIECE_BONUS : EXTRA_PIECE_BONUS;
  if (Ub - Uw >= CLEAR_EXCESS_UNITS && Cb - Cw >= 1) S += (bP == 0 && wP >= 1) ? EXTRA_PIECE_BONUS : -EXTRA_PIECE_BONUS;

  // 8. Pawn structure and per-file pawn counts.
  const PawnHashEntry& pawns = ProbePawnHash(*this);

  // 9. Trapped bishops: the first one found counts alone.
  if (board[Square('h', 2)] == B_BISHOP && board[Square('g', 3)] == W_PAWN)
    S += TRAPPED_BISHOP_BONUS;
  else if (board[Square('a', 2)] == B_BISHOP && board[Square('b', 3)] == W_PAWN)
    S += TRAPPED_BISHOP_BONUS;
  else if (board[Square('h', 7)] == W_BISHOP && board[Square('g', 6)] == B_PAWN)
    S -= TRAPPED_BISHOP_BONUS;
  else if (board[Square('a', 7)] == W_BISHOP && board[Square('b', 6)] == B_PAWN)
    S -= TRAPPED_BISHOP_BONUS;

  // 10. Knights.
  for (u64 b = WKnight; b; b &= b - 1) {
    const int32_t s = SquareOf(b);
    S += pst[PstRow(W, PST_KNIGHT)][s];
    if (board[s + 9] == W_PAWN || board[s + 11] == W_PAWN) S += DEFENDED_MINOR_BONUS;
    const int32_t outpost = knight_outposts[W][s];
    if (outpost > 0 && !BlackPawnAhead(board, s)) S += outpost;
  }
  for (u64 b = BKnight; b; b &= b - 1) {
    const int32_t s = SquareOf(b);
    S -= pst[PstRow(B, PST_KNIGHT)][s];
    if (board[s - 9] == B_PAWN || board[s - 11] == B_PAWN) S -= DEFENDED_MINOR_BONUS;
    const int32_t outpost = knight_outposts[B][s];
    if (outpost > 0 && !WhitePawnAhead(board, s)) S -= outpost;
  }

  // 11. Bishops.
  int32_t nWB = 0, nBB = 0, last_wb = 0, last_bb = 0;
  for (u64 b = WBishop; b; b &= b - 1) {
    const int32_t s = SquareOf(b);
    S += pst[PstRow(W, PST_BISHOP)][s];
    if (board[s + 9] == W_PAWN || board[s + 11] == W_PAWN) S += DEFENDED_MINOR_BONUS;
    ++nWB;
    last_wb = s;
  }
  for (u64 b = BBishop; b; b &= b - 1) {
    const int32_t s = SquareOf(b);
    S -= pst[PstRow(B, PST_BISHOP)][s];
    if (board[s - 9] == B_PAWN || board[s - 11] == B_PAWN) S -= DEFENDED_MINOR_BONUS;
    ++nBB;
    last_bb = s;
  }

  // 12. Rooks.
  for (u64 b = WRook; b; b &= b - 1) {
    const int32_t s = SquareOf(b), f = square_file[s];
    S += pst[PstRow(W, PST_ROOK)][s];
    if (pawns.white_on_file[f] == 0) {
      S += ROOK_HALF_OPEN_BONUS;
      if (pawns.black_on_file[f] == 0) S += ROOK_HALF_OPEN_BONUS;
    }
    if (square_rank[s] == 1 && square_rank[xybK] == 0) S += ROOK_SEVENTH_BONUS;
  }
  for (u64 b = BRook; b; b &= b - 1) {
    const int32_t s = SquareOf(b), f = square_file[s];
    S -= pst[PstRow(B, PST_ROOK)][s];
    if (pawns.black_on_file[f] == 0) {
      S -= ROOK_HALF_OPEN_BONUS;
      if (pawns.white_on_file[f] == 0) S -= ROOK_HALF_OPEN_BONUS;
    }
    if (square_rank[s] == 6 && square_rank[xywK] == 7) S -= ROOK_SEVENTH_BONUS;
  }

  // 13. Queens.
  for (u64 b = WQuins; b; b &= b - 1) {
    const int32_t s = SquareOf(b), f = square_file[s];
    S += pst[PstRow(W, PST_QUEEN)][s];
    if (pawns.white_on_file[f] == 0) {
      S += QUEEN_HALF_OPEN_BONUS;
      if (pawns.black_on_file[f] == 0) S += QUEEN_HALF_OPEN_BONUS;
    }
    if (OtherWing(s, xybK)) S -= QUEEN_FAR_WING_PENALTY;
    const int32_t d = KingDistance(s, xybK);
    if (d < QUEEN_NEAR_DISTANCE) S += queen_distance_bonus[d];
  }
  for (u64 b = BQuins; b; b &= b - 1) {
    const int32_t s = SquareOf(b), f = square_file[s];
    S -= pst[PstRow(B, PST_QUEEN)][s];
    if (pawns.black_on_file[f] == 0) {
      S -= QUEEN_HALF_OPEN_BONUS;
      if (pawns.white_on_file[f] == 0) S -= QUEEN_HALF_OPEN_BONUS;
    }
    if (OtherWing(s, xywK)) S += QUEEN_FAR_WING_PENALTY;
    const int32_t d = KingDistance(s, xywK);
    if (d < QUEEN_NEAR_DISTANCE) S -= queen_distance_bonus[d];
  }

  // 14. Pawns, and pawns on the colour of a lone bishop.
  for (u64 b = WPawns; b; b &= b - 1) {
    const int32_t s = SquareOf(b);
    S += pst[PstRow(W, PST_PAWN)][s];
    if (nWB == 1 && SameColour(s, last_wb)) S -= BISHOP_COLOUR_PAWN_PENALTY;
  }
  for (u64 b = BPawns; b; b &= b - 1) {
    const int32_t s = SquareOf(b);
    S -= pst[PstRow(B, PST_PAWN)][s];
    if (nBB == 1 && SameColour(s, last_bb)) S += BISHOP_COLOUR_PAWN_PENALTY;
  }

  // 15. Kings.
  const int king_kind = endgame ? PST_KING_END : PST_KING_MIDDLE;
  S += pst[PstRow(W, king_kind)][xywK] - pst[PstRow(B, king_kind)][xybK];

  // 16. Bishop pair.
  if (nWB >= 2) S += BISHOP_PAIR_BONUS;
  if (nBB >= 2) S -= BISHOP_PAIR_BONUS;

  if (!endgame) {
    // 17. White king shelter.
    int32_t w = 0;
    const int32_t wkf = square_file[xywK];
    if (wkf > 5) {
      for (char f = 'f'; f <= 'h'; ++f) w -= ShelterFile(board, Square(f, 2), Square(f, 3), W_PAWN);
      if (board[Square('g', 2)] == EMPTY &&
          !AllHold(board, W_BISHOP, Square('f', 1), Square('h', 1), Square('f', 3), Square('h', 3)))
        w -= SHELTER_HOLE_PENALTY;
      if ((xywK == SQ_F1 || xywK == SQ_G1) && (board[SQ_G1] == W_ROOK || board[SQ_H1] == W_ROOK))
        w -= SHELTER_BLOCKED_ROOK;
    } else if (wkf < 4) {
      for (char f = 'a'; f <= 'c'; ++f) w -= ShelterFile(board, Square(f, 2), Square(f, 3), W_PAWN);
      if (board[Square('b', 2)] == EMPTY &&
          !AllHold(board, W_BISHOP, Square('a', 1), Square('c', 1), Square('a', 3), Square('c', 3)))
        w -= SHELTER_HOLE_PENALTY;
      if ((xywK == SQ_B1 || xywK == SQ_C1) &&
          (board[SQ_A1] == W_ROOK || board[SQ_B1] == W_ROOK || board[SQ_C1] == W_ROOK))
        w -= SHELTER_BLOCKED_ROOK;
    } else if (bQ >= 1 && board[SQ_D8] != B_QUEEN) {
      w -= CENTRE_KING_PENALTY;
    }
    S += bQ >= 1 ? 2 * w : w;

    // 18. Black king shelter.
    int32_t k = 0;
    const int32_t bkf = square_file[xybK];
    if (bkf > 5) {
      for (char f = 'f'; f <= 'h'; ++f) k += ShelterFile(board, Square(f, 7), Square(f, 6), B_PAWN);
      if (board[Square('g', 7)] == EMPTY &&
          !AllHold(board, B_BISHOP, Square('f', 8), Square('h', 8), Square('f', 6), Square('h', 6)))
        k += SHELTER_HOLE_PENALTY;
      if ((xybK == SQ_F8 || xybK == SQ_G8) && (board[SQ_G8] == B_ROOK || board[SQ_H8] == B_ROOK))
        k += SHELTER_BLOCKED_ROOK;
    } else if (bkf < 4) {
      for (char f = 'a'; f <= 'c'; ++f) k += ShelterFile(board, Square(f, 7), Square(f, 6), B_PAWN);
      if (board[Square('b', 7)] == EMPTY &&
          !AllHold(board, B_BISHOP, Square('a', 8), Square('c', 8), Square('a', 6), Square('c', 6)))
        k += SHELTER_HOLE_PENALTY;
      if ((xybK == SQ_B8 || xybK == SQ_C8) &&
          (board[SQ_A8] == B_ROOK || board[SQ_B8] == B_ROOK || board[SQ_C8] == B_ROOK))
        k += SHELTER_BLOCKED_ROOK;
    } else if (wQ >= 1 && board[SQ_D1] != W_QUEEN) {
      k += CENTRE_KING_PENALTY;
    }
    S += wQ >= 1 ? 2 * k : k;
  }

  // 19. Pawn structure.
  S += pawns.score;

  // 20. From the side to move's point of view.
  return side == 0 ? S : -S;
}
