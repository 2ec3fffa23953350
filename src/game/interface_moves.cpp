#include "game/interface_moves.h"

#include <cstring>

#include "base/output.h"
#include "board/game_history.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "game/globals.h"

namespace {

constexpr int32_t kInsufficientMaterialMax = 300;

// Weights by kind for the insufficient-material test: a pawn counts like a rook.
constexpr int32_t kMaterialWeight[MAN_NONE + 1] = {500, 300, 300, 500, 500, 0, 0};

// The piece a fifth move letter promotes to for the side to move, or 0.
int32_t PromotionCode(char letter, int32_t side) {
  const int32_t kind = KindOfLetter(letter);
  return kind >= MAN_KNIGHT && kind <= MAN_QUEEN ? ManCode(kind, side) : 0;
}

}  // namespace

bool IsInsufficientMaterial(const Table& t) {
  int32_t sum = 0;
  for (int s = 0; s < 120; ++s) sum += kMaterialWeight[FactsOf(t.Array[s]).kind];
  return sum <= kInsufficientMaterialMax;
}

void AppendGameMove(int32_t from, int32_t to) {
  const size_t n = std::strlen(game_moves);
  if (n + 4 >= static_cast<size_t>(GAME_MOVES_SIZE)) return;
  std::memcpy(game_moves + n, square_names[from], 2);
  std::memcpy(game_moves + n + 2, square_names[to], 2);
  game_moves[n + 4] = 0;
}

bool PlayInterfaceMove(Table& t, const char* word, const MoveList& legal) {
  const size_t length = std::strlen(word);
  if (length != 4 && length != 5) return false;
  // Squares, and the promotion letter.
  const int32_t from = SquareAtText(word);
  const int32_t to = SquareAtText(word + 2);
  int32_t promotion = length == 5 ? PromotionCode(word[4], t.side) : 0;
  // The first legal entry with these squares.
  int found = 0;
  for (int i = 1; i <= legal.count && !found; ++i)
    if (legal.moves[i].posFrom == from && legal.moves[i].posTo == to) found = i;
  if (!found) return false;
  const int32_t info = legal.moves[found].posInfo;
  if ((info & (W_FIGURE | B_FIGURE)) == 0)
    promotion = info;
  else if (promotion == 0)
    return false;  // no promotion without a piece
  // The fifty-move counter, from the board before the move.
  const int32_t mover = t.Array[from];
  if (mover == W_PAWN || mover == B_PAWN || t.Array[to] != EMPTY)
    fifty_count = 0;
  else
    ++fifty_count;
  // The move and its record.
  t.DoMove(from, to, promotion);
  ++side_moves[t.side];
  ++game_ply;
  AppendGameMove(from, to);
  t.side ^= 1;
  AddGameHistory(t.side, t);
  const bool repetition = IsThreefoldRepetition(t.side, t);
  if (force_mode == 1) return true;
  // Claims, then the engine's answer.
  if (IsInsufficientMaterial(t)) {
    Print("1/2-1/2 {Draw by insufficient material}");
    PrintLine();
  }
  if (fifty_count >= FIFTY_MOVE_LIMIT) {
    Print("1/2-1/2 {Draw by the 50 moves rule}");
    PrintLine();
  } else if (repetition) {
    Print("1/2-1/2 {Draw by repetition}");
    PrintLine();
  }
  if (fifty_count < FIFTY_MOVE_LIMIT && !repetition) {
    t.Mashine_chod();
    t.side ^= 1;
  }
  return true;
}
