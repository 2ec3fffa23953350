#include "game/interface_moves.h"

#include <cstring>

#include "board/pieces.h"
#include "board/squares.h"
#include "game/game_record.h"
#include "game/globals.h"

namespace {

// The piece a fifth move letter promotes to for the side to move, or 0.
int32_t PromotionCode(char letter, int32_t side) {
  const int32_t kind = KindOfLetter(letter);
  return kind >= MAN_KNIGHT && kind <= MAN_QUEEN ? ManCode(kind, side) : 0;
}

}  // namespace

bool IsMoveShaped(const char* word) {
  const size_t length = std::strlen(word);
  if (length != 4 && length != 5) return false;
  return SquareAtText(word) != 0 && SquareAtText(word + 2) != 0;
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
  // The move and its record. A position set up by the interface is entered
  // with the side that moves from it.
  EnterFirstPosition(t);
  PlayOnRecord(t, Move{from, to, promotion}, INTERFACE_MOVE);
  t.side ^= 1;
  const bool repetition = RecordPosition(t, t.side);
  if (force_mode == 1) return true;
  // Claims, then the engine's answer.
  if (IsInsufficientMaterial(t)) PrintClaim(Claim::INSUFFICIENT_MATERIAL);
  if (FiftyMovesReached())
    PrintClaim(Claim::FIFTY_MOVES);
  else if (repetition)
    PrintClaim(Claim::REPETITION);
  if (!FiftyMovesReached() && !repetition) {
    t.Mashine_chod();
    t.side ^= 1;
  }
  return true;
}
