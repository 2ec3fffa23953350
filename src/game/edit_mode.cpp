#include "game/edit_mode.h"

#include "base/text.h"

#include "board/squares.h"
#include "game/globals.h"
#include "base/platform.h"

namespace {

constexpr size_t kEditWordSize = 50;

// The man's code for an edit letter, EMPTY for '0', 0 for anything else.
int32_t EditCode(char letter, int32_t colour) {
  const bool black = (letter >= 'a' && letter <= 'z') || colour == 1;
  switch (letter) {
    case 'p': case 'P': return black ? B_PAWN : W_PAWN;
    case 'n': case 'N': return black ? B_KNIGHT : W_KNIGHT;
    case 'b': case 'B': return black ? B_BISHOP : W_BISHOP;
    case 'r': case 'R': return black ? B_ROOK : W_ROOK;
    case 'q': case 'Q': return black ? B_QUEEN : W_QUEEN;
    case 'k': case 'K': return black ? B_KING : W_KING;
    case '0': return EMPTY;
    default: return 0;
  }
}

// Takes the man off s so that board, bitboards and men count stay in step.
void RemoveMan(Table& t, int32_t s) {
  const int32_t code = t.Array[s];
  if (code == EMPTY) return;
  if (u64* b = t.BoardOf(code)) *b &= ~square_mask[s];
  --t.Kol_figur;
  t.Array[s] = EMPTY;
}

void PlaceMan(Table& t, int32_t code, int32_t s) {
  RemoveMan(t, s);
  if (code == EMPTY) return;
  // One king per colour: a new one replaces the old.
  if (code == W_KING) {
    if (t.Array[t.xywK] == W_KING) RemoveMan(t, t.xywK);
    t.xywK = s;
  } else if (code == B_KING) {
    if (t.Array[t.xybK] == B_KING) RemoveMan(t, t.xybK);
    t.xybK = s;
  }
  t.Array[s] = code;
  if (u64* b = t.BoardOf(code)) *b |= square_mask[s];
  ++t.Kol_figur;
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
  if (code == 0 || word[1] == 0 || word[2] == 0) return false;
  const char name[3] = {word[1], word[2], 0};
  const int32_t s = SquareFromName(name);
  if (!IsBoardSquare(s)) return false;
  PlaceMan(t, code, s);
  return false;
}

bool RunEditMode(Table& t) {
  fifty_count = 0;
  game_ply = 1;
  EditState state;
  char word[kEditWordSize];
  for (;;) {
    if (!platform::ReadWord(word, sizeof word)) return false;
    if (HandleEditWord(t, word, state)) return true;
  }
}
