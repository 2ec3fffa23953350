#include "book/book.h"

const char* const WHITE_BOOK_FILE = "vwhite";
const char* const BLACK_BOOK_FILE = "vblack";
const char* const BOOK_SCRATCH_FILE = "vellora.tmp";

char white_book[BOOK_LINES][BOOK_LINE_SIZE];
char black_book[BOOK_LINES][BOOK_LINE_SIZE];
int32_t white_book_lines = 0;
int32_t black_book_lines = 0;

Move book_candidates[BOOK_CANDIDATE_SLOTS];
int32_t book_candidate_counts[BOOK_CANDIDATE_SLOTS];

// Start-up and the tests set the globals above back through this: a new
// global's start-up value goes here as well as in its definition. The line
// counts alone say what the books hold, and each scan fills the candidates
// before it reads them.
void ResetBookGlobals() {
  white_book_lines = 0;
  black_book_lines = 0;
}
