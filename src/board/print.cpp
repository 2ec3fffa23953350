/*
 * Turns moves and the board into text. MoveName writes a move as two square names plus an optional
 * promotion letter. PrintMoveList numbers a 1-based list of such names in rows, and PrintPosition
 * dumps the board's letters, its ten bitboards and its castling, king and count fields.
 */
#include "board/print.h"

#include "base/output.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "board/table.h"

namespace {

constexpr int MOVE_LIST_ROW = 7;
constexpr int BOARD_FILES = 8;

// The letter of a promotion, only for a pawn's step onto its last rank.
char PromotionLetter(int32_t from, int32_t to, int32_t posInfo) {
  const ManFacts& m = FactsOf(posInfo);
  if (m.kind < MAN_KNIGHT || m.kind > MAN_QUEEN || posInfo != m.code) return 0;
  const bool run = m.colour == 0 ? from >= 31 && from <= 38 && to >= 21 && to <= 28
                                 : from >= 81 && from <= 88 && to >= 91 && to <= 98;
  return run ? man_facts[m.kind + 6].letter : 0;
}

// The bits a8 first, as '1' and '0'.
void BitboardText(u64 b, char (&text)[65]) {
  for (int i = 0; i < 64; ++i) text[i] = (b >> i) & 1 ? '1' : '0';
  text[64] = 0;
}

}  // namespace

int MoveName(int32_t from, int32_t to, int32_t posInfo, char* text) {
  int n = 0;
  // An index outside the mailbox prints as two blanks, so the text is always four or five
  // characters long.
  const char* a = from >= 0 && from < MAILBOX_CELLS ? square_names[from] : "  ";
  const char* b = to >= 0 && to < MAILBOX_CELLS ? square_names[to] : "  ";
  text[n++] = a[0];
  text[n++] = a[1];
  text[n++] = b[0];
  text[n++] = b[1];
  if (char c = PromotionLetter(from, to, posInfo)) text[n++] = c;
  text[n] = 0;
  return n;
}

// Rows of seven entries, two blanks between entries and none at a row's end:
// some interfaces take a line's last blank for part of its last word.
void PrintMoveList(const MoveList& list) {
  for (int i = 1; i <= list.count; ++i) {
    char text[MOVE_TEXT_SIZE];
    MoveName(list.moves[i].posFrom, list.moves[i].posTo, list.moves[i].posInfo, text);
    // With seven to a row, entry 1 starts a row without blanks, entry 7 ends it with a newline,
    // and entry 8 starts the next row.
    const bool row_start = (i - 1) % MOVE_LIST_ROW == 0, row_end = i % MOVE_LIST_ROW == 0;
    PrintFormatted("%s%d. %s%s", row_start ? "" : "  ", i, text, row_end ? "\n" : "");
  }
  PrintFormatted("\nAll %d moves\n", list.count);
}

void Table::PrintPosition() const {
  PrintLine();
  int written = 0;
  for (int s = 0; s < MAILBOX_CELLS; ++s) {
    const int32_t code = Array[s];
    // Only cells holding exactly their entry's code print, one letter each, with a newline after
    // every eighth.
    if (FactsOf(code).code == code) {
      ++written;
      PrintFormatted("%c%s", FactsOf(code).letter, written % BOARD_FILES == 0 ? "\n" : " ");
    }
  }
  const struct {
    const char* label;
    u64 board;
  } boards[10] = {{"WPawns: ", WPawns}, {"WKnight: ", WKnight}, {"WBishop: ", WBishop}, {"WRook: ", WRook},
                  {"WQuins: ", WQuins}, {"BPawns: ", BPawns},   {"BKnight: ", BKnight}, {"BBishop: ", BBishop},
                  {"BRook: ", BRook},   {"BQuins: ", BQuins}};
  for (const auto& b : boards) {
    char bits[65];
    BitboardText(b.board, bits);
    PrintFormatted("%s%s\n", b.label, bits);
  }
  const struct {
    const char* label;
    int32_t value;
  } values[7] = {{"wRokirB= ", wRokirB}, {"wRokirK= ", wRokirK}, {"bRokirB= ", bRokirB},     {"bRokirK= ", bRokirK},
                 {"xywK= ", xywK},       {"xybK= ", xybK},       {"Kol_figur  is  ", Kol_figur}};
  for (const auto& v : values) PrintFormatted("%s%d\n", v.label, v.value);
}
