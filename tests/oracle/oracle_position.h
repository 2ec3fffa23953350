// Positions of the oracle's tests, kept apart from the engine's board: each
// side's men as squares 0..63 (a1 = 0, h8 = 63) with their piece-map kinds,
// the king first, and the side to move. Also the legal positions of the
// three-man classes, walked in the class's own colours (White holds the king
// and the one man, Black the lone king), and FEN text both ways.
#pragma once
#include <cstdint>
#include <string>

#include "tablebase/index/piece_map.h"
#include "tablebase/tb_support.h"

namespace oracle {

constexpr int32_t MAX_SIDE_MEN = 3;

struct Man {
  int32_t square;
  int32_t kind;
};

struct Position {
  Man men[2][MAX_SIDE_MEN];
  int32_t count[2];
  int32_t side;
};

// The three-man classes the oracle holds, and the kind of each one's man.
struct ThreeManClass {
  const char* name;
  int32_t kind;
};
constexpr ThreeManClass THREE_MAN_CLASSES[] = {
    {"kpk", TB_PAWN}, {"knk", TB_KNIGHT}, {"kbk", TB_BISHOP}, {"krk", TB_ROOK}, {"kqk", TB_QUEEN}};

Position ThreeMen(int32_t king, int32_t kind, int32_t man, int32_t lone_king, int32_t side);

// The same position with the colours exchanged: ranks turned over, each
// side's men given to the other, the other side to move.
Position Reversed(const Position& p);

std::string Fen(const Position& p);
// Placement and side to move; castling and en passant must be absent.
bool ParseFen(const std::string& fen, Position& p);

// Kings apart, pawns on ranks 2 to 7, the side not to move not in check.
bool LegalThreeMen(int32_t king, int32_t kind, int32_t man, int32_t lone_king, int32_t side);

// Calls visit(position) for every legal position of the class in its own
// colours with that side to move. With a stride above 1 only every
// stride-th pair of king squares is walked, each with every square of the
// man.
template <class Visit>
void ForEachLegal(int32_t kind, int32_t side, int32_t stride, Visit&& visit) {
  int32_t pair = 0;
  for (int32_t king = 0; king < 64; ++king)
    for (int32_t lone_king = 0; lone_king < 64; ++lone_king) {
      if (tbtest::Touching(king, lone_king)) continue;
      if (pair++ % stride != 0) continue;
      for (int32_t man = 0; man < 64; ++man)
        if (LegalThreeMen(king, kind, man, lone_king, side)) visit(ThreeMen(king, kind, man, lone_king, side));
    }
}

}  // namespace oracle
