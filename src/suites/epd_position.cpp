/*
 * Reads the parts of an EPD line after the board and tests a searched move against its best-move
 * answers. Each answer is stripped to squares, piece letters and '=', and AnswerFits picks its
 * test by the stripped length alone.
 */
#include "suites/epd_position.h"

#include <cstring>

#include "board/pieces.h"
#include "board/squares.h"

namespace {

const char OPCODE[] = "bm ";

bool OpcodeAt(const char* p) { return std::strncmp(p, OPCODE, sizeof OPCODE - 1) == 0; }

bool Kept(char c) {
  // The c test matters, since strchr would find the terminator for 0. Dropped are 'x', '+', '#'
  // and the like, so "Nxf3+" keeps "Nf3".
  return (c >= 'a' && c <= 'h') || (c >= '1' && c <= '8') || (c && std::strchr("kqrnKQRBN=", c) != nullptr);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A white man answers only to the upper-case letter of its kind; a black
// one to either case.
bool LetterFits(char c, int32_t code, bool with_king) {
  static const struct {
    char letter;
    int32_t white, black;
  } KINDS[5] = {{'q', W_QUEEN, B_QUEEN}, {'r', W_ROOK, B_ROOK}, {'b', W_BISHOP, B_BISHOP},
                 {'n', W_KNIGHT, B_KNIGHT}, {'k', W_KING, B_KING}};
  for (int i = 0; i < (with_king ? 5 : 4); ++i) {
    const char upper = static_cast<char>(KINDS[i].letter - 'a' + 'A');
    if (code == KINDS[i].white) return c == upper;
    if (code == KINDS[i].black) return Lower(c) == KINDS[i].letter;
  }
  return false;
}

bool KindFits(char c, int32_t mover) { return LetterFits(c, mover, true); }
bool PromotionFits(char c, int32_t posInfo) { return LetterFits(c, posInfo, false); }
char FileLetter(int32_t s) { return static_cast<char>('a' + square_file[s] - 1); }
// square_rank counts from the top: rank 6 is 2, which gives '6'.
char RankDigit(int32_t s) { return static_cast<char>('8' - square_rank[s]); }

}  // namespace

void ReadEnPassant(Table& t, const char* from) {
  for (const char* p = from; p[0] && p[1]; ++p) {
    // The scan stops at the opcode, so no square of an answer is taken.
    if (OpcodeAt(p)) return;
    const int32_t s = SquareAtText(p);
    if (s == 0) continue;
    // The text names the square that the other side's double step just
    // passed; the table wants the pawn's. It counts only where that step
    // can have been made: the pawn in front of it, the two squares it
    // crossed empty.
    const int32_t ahead = t.side == 0 ? 10 : -10;
    // Mailbox rows grow downward. With White to move, "e6" looks for a black pawn one row below on
    // e5, with e6 and e7 empty, and then stores e5.
    const int32_t pawn = t.side == 0 ? B_PAWN : W_PAWN;
    const int32_t passed_rank = t.side == 0 ? 2 : 5;
    if (square_rank[s] == passed_rank && t.Array[s + ahead] == pawn && t.Array[s] == EMPTY &&
        t.Array[s - ahead] == EMPTY) {
      t.ep_possible = 1;
      t.ep_square = s + ahead;
    }
    // The first square name ends the scan, whether it counted or not.
    return;
  }
}

void ReadAnswers(const char* line, EpdAnswers& answers) {
  answers.count = 0;
  const char* p = std::strstr(line, OPCODE);
  if (!p) return;
  p += sizeof OPCODE - 1;
  for (;;) {
    if (answers.count == MAX_ANSWERS) return;
    char* out = answers.text[answers.count];
    bool& too_long = answers.too_long[answers.count];
    int n = 0;
    too_long = false;
    for (; *p && *p != ' '; ++p) {
      if (!Kept(*p)) continue;
      // Doubling '=' lengthens a promotion: "e8=Q" keeps "e8==Q" and "dxe8=Q" keeps "de8==Q", five
      // and six characters, apart from the lengths of other moves.
      const int copies = *p == '=' ? 2 : 1;
      for (int k = 0; k < copies; ++k) {
        if (n < ANSWER_MAX)
          out[n++] = *p;
        else
          too_long = true;
      }
    }
    // n stops at ANSWER_MAX, so the terminator fits.
    out[n] = 0;
    ++answers.count;
    if (!*p) return;
    ++p;
  }
}

bool AnswerFits(const char* a, const Table& t, const Move& m) {
  const int32_t mover = t.Array[m.posFrom];
  switch (std::strlen(a)) {
    case 6:
      return PromotionFits(a[5], m.posInfo) && NamesSquare(a + 1, m.posTo) && IsPawn(mover) &&
             a[0] == FileLetter(m.posFrom);
    case 5:
      return PromotionFits(a[4], m.posInfo) && NamesSquare(a, m.posTo) && IsPawn(mover);
    case 4:
      // Four characters are a piece with its from file or rank, as "Nbd7" or "R1e2".
      return NamesSquare(a + 2, m.posTo) && KindFits(a[0], mover) &&
             (a[1] == FileLetter(m.posFrom) || a[1] == RankDigit(m.posFrom));
    case 3:
      // Three characters are a piece move, as "Nf3", or a pawn capture with its from file, as
      // "ed5" from "exd5".
      return NamesSquare(a + 1, m.posTo) && (KindFits(a[0], mover) || (a[0] == FileLetter(m.posFrom) && IsPawn(mover)));
    case 2:
      return NamesSquare(a, m.posTo) && IsPawn(mover);
    default:
      return false;
  }
}

bool AnyAnswerFits(const EpdAnswers& answers, const Table& t, const Move& m) {
  for (int i = 0; i < answers.count; ++i)
    if (!answers.too_long[i] && AnswerFits(answers.text[i], t, m)) return true;
  return false;
}
