#include "game/edit_mode.h"

#include "base/text.h"

#include "base/platform_input.h"
#include "board/colour.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "game/game_record.h"
#include "game/globals.h"

namespace {

constexpr size_t EDIT_WORD_SIZE = 50;
// The book counts a set-up position as one half-move into the game.
constexpr int32_t SET_UP_PLY = 1;

// The man's code for an edit letter, EMPTY for '0', 0 for anything else. A
// lower-case letter is always Black's.
int32_t EditCode(char letter, int32_t colour) {
  if (letter == '0') return EMPTY;
  const int32_t kind = KindOfLetter(letter);
  if (kind == MAN_NONE) return 0;
  return ManCode(kind, (letter >= 'a' && letter <= 'z') || colour == 1);
}

// Whatever stands on s gives way; one king per colour, so a new one
// replaces the old.
void PlaceMan(Table& t, int32_t code, int32_t s) {
  t.TakeMan(s);
  if (code == EMPTY) return;
  if (code == W_KING && t.Array[t.xywK] == W_KING) t.TakeMan(t.xywK);
  if (code == B_KING && t.Array[t.xybK] == B_KING) t.TakeMan(t.xybK);
  t.PutMan(code, s);
}

// The interface cannot say which rights a set-up position keeps, so a king
// and a rook on their home squares may castle on that wing.
template <bool White>
void SetCastlingFromHomeSquares(Table& t) {
  using C = Colour<White>;
  const bool king_home = t.Array[C::KING_HOME] == C::KING;
  t.*C::LONG_LOST = !(king_home && t.Array[C::CORNER_LONG] == C::ROOK);
  t.*C::SHORT_LOST = !(king_home && t.Array[C::CORNER_SHORT] == C::ROOK);
}

// The set-up position starts a game of its own, which the clock counts too:
// no double step led to it, and its record starts afresh.
void FinishSetUp(Table& t) {
  SetCastlingFromHomeSquares<true>(t);
  SetCastlingFromHomeSquares<false>(t);
  t.ep_possible = 0;
  RestartRecordForSetUp(SET_UP_PLY);
  delay_sample_due = false;
}

}  // namespace

bool HandleEditWord(Table& t, const char* word, EditState& state) {
  if (SameWord(word, "end") || SameWord(word, ".")) return true;
  if (SameWord(word, "clear") || SameWord(word, "#")) {
    t.ClearBoard();
    return false;
  }
  if (SameWord(word, "c")) {
    state.colour = 1;
    return false;
  }
  const int32_t code = EditCode(word[0], state.colour);
  if (code == 0) return false;
  const int32_t s = SquareAtText(word + 1);
  if (s == 0) return false;
  PlaceMan(t, code, s);
  return false;
}

bool RunEditMode(Table& t) {
  EditState state;
  char word[EDIT_WORD_SIZE];
  for (;;) {
    if (!platform::ReadWord(word, sizeof word)) return false;
    if (HandleEditWord(t, word, state)) break;
  }
  FinishSetUp(t);
  return true;
}
