#include "game/edit_mode.h"

#include "base/text.h"

#include "base/platform_input.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "game/game_record.h"

namespace {

constexpr size_t kEditWordSize = 50;
// The book counts a set-up position as one half-move into the game.
constexpr int32_t kSetUpPly = 1;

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
  // The set-up position starts the game that the clock counts.
  RestartRecordCounts(kSetUpPly);
  // No double step led to the position being set up.
  t.ep_possible = 0;
  EditState state;
  char word[kEditWordSize];
  for (;;) {
    if (!platform::ReadWord(word, sizeof word)) return false;
    if (HandleEditWord(t, word, state)) return true;
  }
}
