#include <cstdio>
#include <cstring>

#include "base/output.h"
#include "base/platform_files.h"
#include "base/text.h"
#include "board/colour.h"
#include "board/movegen.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "book/book.h"
#include "book/text_file.h"

namespace {

constexpr int TAG_TEXT_KEPT = 99;
constexpr int WORD_KEPT = 199;
constexpr int32_t MAX_BOOK_PLIES = 25;

// The text of a tag after its "[" or its latest quotation mark. Text past
// the kept length can no longer equal a result, so it is only flagged.
struct TagText {
  char text[TAG_TEXT_KEPT + 1];
  int length;
  bool overflow;

  void Clear() {
    length = 0;
    overflow = false;
    text[0] = '\0';
  }
  void Add(char c) {
    if (length < TAG_TEXT_KEPT) {
      text[length++] = c;
      text[length] = '\0';
    } else {
      overflow = true;
    }
  }
  bool Is(const char* s) const { return !overflow && std::strcmp(text, s) == 0; }
};

// Copies the PGN file into the scratch file: tags become result letters,
// capture and check marks go, line feeds become blanks.
void CopyToScratch(std::FILE* pgn, std::FILE* tmp) {
  bool copied = false;
  TagText tag;
  int c;
  while ((c = ReadTextChar(pgn)) != EOF) {
    if (c == '+' || c == 'x') continue;
    if (c == '\n') {
      std::fputc(' ', tmp);
      continue;
    }
    if (c != '[') {
      std::fputc(c, tmp);
      copied = true;
      continue;
    }
    if (copied) {
      std::fputc('\n', tmp);
      copied = false;
    }
    tag.Clear();
    while ((c = ReadTextChar(pgn)) != EOF) {
      if (c != ']') {
        tag.Add(static_cast<char>(c));
        if (c == '"') tag.Clear();
      }
      if (tag.Is("0-1")) std::fputs("b ", tmp);
      if (tag.Is("1-0")) std::fputs("w ", tmp);
      if (tag.Is("1/2-1/2")) std::fputs("d ", tmp);
      if (c == ']') break;
    }
  }
}

// One blank-separated word of the scratch file. A word longer than the kept
// length is only flagged: no rule of the replay applies to such a word.
struct Word {
  char text[WORD_KEPT + 1];
  int length;
  bool overlong;

  bool Is(const char* s) const {
    return !overlong && static_cast<size_t>(length) == std::strlen(s) && std::memcmp(text, s, length) == 0;
  }
};

bool ReadWord(std::FILE* f, Word& w) {
  const WordRead r = ReadWordFrom([f] { return std::getc(f); }, w.text, sizeof w.text);
  if (r.length < 0) return false;
  w.overlong = r.length > WORD_KEPT;
  w.length = w.overlong ? WORD_KEPT : static_cast<int>(r.length);
  return true;
}

// The upper-case letter of a piece in move text; 0 for pawns.
char KindLetter(int32_t code) {
  const ManFacts& m = FactsOf(code);
  return m.kind >= MAN_KNIGHT && m.kind <= MAN_KING ? man_facts[m.kind].letter : 0;
}

// Whether a move word of two to four characters stands for the move m.
bool Fits(const Table& t, const Word& w, const Move& m) {
  const int32_t mover = t.Array[m.posFrom];
  const char* from_name = square_names[m.posFrom];
  switch (w.length) {
    case 2:
      return IsPawn(mover) && NamesSquare(w.text, m.posTo);
    case 3:
      return NamesSquare(w.text + 1, m.posTo) &&
             ((KindLetter(mover) != 0 && w.text[0] == KindLetter(mover)) ||
              (w.text[0] == from_name[0] && IsPawn(mover)));
    case 4:
      return NamesSquare(w.text + 2, m.posTo) && KindLetter(mover) != 0 && w.text[0] == KindLetter(mover) &&
             (w.text[1] == from_name[0] || w.text[1] == from_name[1]);
    default:
      return false;
  }
}

// Moves go to the winner's book as named by the latest result letter, or
// to both books after a draw letter. Such a letter may come in the middle of
// a game and send its remaining moves to a book whose open line belongs to
// an earlier game; that line gets its end first, so no line mixes games.
class BookWriter {
 public:
  BookWriter(std::FILE* white, std::FILE* black) : books_{{white, NO_GAME, 0}, {black, NO_GAME, 0}} {}

  int result = 0;  // > 0: White's book only, < 0: Black's only, 0: both

  void StartGame() {
    ++game_;
    ForEachChosen([](Book& b) {
      std::fputc('\n', b.file);
      b.open_game = NO_GAME;
    });
  }
  void WriteMove(const char* text) {
    ForEachChosen([this, text](Book& b) {
      if (b.open_game != game_) {
        if (b.open_game != NO_GAME) std::fputc('\n', b.file);
        b.open_game = game_;
        ++b.lines;
      }
      std::fputs(text, b.file);
    });
  }
  void Finish() {
    for (Book& b : books_)
      if (b.file != nullptr) std::fputc('\n', b.file);
  }
  void Close() {
    for (Book& b : books_)
      if (b.file != nullptr) std::fclose(b.file);
  }
  BookLinesAdded Added() const { return {books_[0].lines, books_[1].lines}; }

 private:
  static constexpr int NO_GAME = -1;
  struct Book {
    std::FILE* file;
    int open_game;  // the game whose moves the open line holds
    int32_t lines;  // lines begun with a move; a game's bare line feed is none
  };

  template <typename F>
  void ForEachChosen(F f) {
    if (result >= 0 && books_[0].file != nullptr) f(books_[0]);
    if (result <= 0 && books_[1].file != nullptr) f(books_[1]);
  }

  Book books_[2];
  int game_ = 0;
};

// The king's move that a castling word stands for; false when that king is
// not on its home square.
template <bool White>
bool CastlingMove(const Table& t, bool short_side, Move& m) {
  using C = Colour<White>;
  m = Move{C::KING_HOME, short_side ? C::KING_SHORT : C::KING_LONG, 0};
  return t.Array[C::KING_HOME] == C::KING;
}

// Replays the words of the scratch file and writes the book lines.
void ReplayScratch(std::FILE* tmp, BookWriter& books) {
  Table t;
  MoveList legal;
  t.SetStartPosition();
  LegalMovesInto(t, legal);
  bool skip = false;
  bool first_word = true;
  int32_t plies = 0;
  Word w;
  while (ReadWord(tmp, w)) {
    const bool is_first = first_word;
    first_word = false;
    // Result letters, wherever they stand.
    if (w.length == 1 && !w.overlong) {
      const char c = w.text[0];
      if (c == 'w' || c == 'W') books.result = 1;
      if (c == 'b' || c == 'B') books.result = -1;
      if (c == 'd' || c == 'D') books.result = 0;
    }
    // The rest of a skipped game.
    if (skip && !w.Is("1.")) continue;
    // A new game.
    if (w.Is("1.") && !is_first) {
      skip = false;
      books.StartGame();
      t.SetStartPosition();
      LegalMovesInto(t, legal);
      plies = 0;
      continue;
    }
    // Move numbers, and words too long to be anything else.
    if (w.overlong || w.text[w.length - 1] == '.') continue;
    // Castling, accepted only where the king's move is legal: a castling
    // word in a comment or a broken game must not corrupt the board.
    Move m{0, 0, 0};
    bool found = false;
    const bool short_castle = w.Is("O-O");
    if (short_castle || w.Is("O-O-O")) {
      const bool king_home =
          t.side == 0 ? CastlingMove<true>(t, short_castle, m) : CastlingMove<false>(t, short_castle, m);
      if (king_home)
        for (int32_t i = 1; i <= legal.count && !found; ++i) found = legal.moves[i] == m;
    } else if (w.length >= 2 && w.length <= 4) {
      // A move word: the first legal move it fits.
      for (int32_t i = 1; i <= legal.count && !found; ++i) {
        if (Fits(t, w, legal.moves[i])) {
          m = legal.moves[i];
          found = true;
        }
      }
    } else {
      // Any other word.
      continue;
    }
    if (!found) {
      skip = true;
      continue;
    }
    char text[5] = {square_names[m.posFrom][0], square_names[m.posFrom][1], square_names[m.posTo][0],
                    square_names[m.posTo][1], '\0'};
    books.WriteMove(text);
    t.DoMove(m.posFrom, m.posTo, m.posInfo);
    // The common end of a move.
    t.side ^= 1;
    LegalMovesInto(t, legal);
    ++plies;
    if (plies >= MAX_BOOK_PLIES) skip = true;
  }
}

void PrintFileFault(const char* text, const char* name) { PrintFormatted("%s%s\n", text, name); }

// Emptying the scratch file would lose whatever file it is: the PGN being
// read, or a book, when the scratch name is a link to it or the PGN is
// given by that name. Such a build is refused and every file kept. The
// scratch file is told by its open descriptor, or by its name when it was
// refused unopened (a link, say), to tell which file it stands for.
bool ScratchWouldEmptyAFile(std::FILE* pgn, std::FILE* tmp) {
  const char* emptied = nullptr;
  const char* book = "";
  if (tmp != nullptr ? platform::IsSameFile(pgn, tmp) : platform::IsSameFile(pgn, BOOK_SCRATCH_FILE)) {
    emptied = "the PGN file";
  } else {
    for (const char* name : {WHITE_BOOK_FILE, BLACK_BOOK_FILE})
      if (emptied == nullptr &&
          (tmp != nullptr ? platform::IsSameFile(tmp, name) : platform::IsSameFile(BOOK_SCRATCH_FILE, name))) {
        emptied = "the book file ";
        book = name;
      }
  }
  if (emptied == nullptr) return false;
  PrintFormatted("Can't write TMP: %s is %s%s\n", BOOK_SCRATCH_FILE, emptied, book);
  return true;
}

// The scratch file, emptied, once it is known to be a plain file of its own
// that the build neither reads nor appends to; else null, with the refusal
// printed and nothing written.
std::FILE* OpenScratch(std::FILE* pgn) {
  std::FILE* tmp = platform::OpenOwnFileToRewrite(BOOK_SCRATCH_FILE);
  if (ScratchWouldEmptyAFile(pgn, tmp)) {
    if (tmp != nullptr) std::fclose(tmp);
    return nullptr;
  }
  if (tmp != nullptr && !platform::EmptyFile(tmp)) {
    std::fclose(tmp);
    tmp = nullptr;
  }
  if (tmp == nullptr) PrintFileFault("Can't write TMP: ", BOOK_SCRATCH_FILE);
  return tmp;
}

// A book that cannot be opened loses its text, and the build goes on for
// the other one.
std::FILE* OpenBookToAppend(const char* name) {
  std::FILE* f = std::fopen(name, "a");
  if (f == nullptr) PrintFileFault("Can't write book: ", name);
  return f;
}

// A build that found no game (move numbers glued to their moves, say) must
// not pass for a good one behind its "Done".
void PrintLinesAdded(const BookLinesAdded& added) {
  PrintFormatted("Book lines added: %s %d, %s %d\n", WHITE_BOOK_FILE, added.white, BLACK_BOOK_FILE, added.black);
}

}  // namespace

BookLinesAdded CreateBook(const char* pgn_file) {
  PrintWholeLine("Creating BOOK!");
  // A FIFO that nobody writes would hold the command loop for good.
  std::FILE* pgn = platform::OpenRegularFile(pgn_file);
  if (pgn == nullptr) {
    PrintFileFault("Can't find PGN: ", pgn_file);
    return {};
  }
  // A FIFO would hold it too, and a link would empty another file.
  std::FILE* tmp = OpenScratch(pgn);
  if (tmp == nullptr) {
    std::fclose(pgn);
    return {};
  }
  CopyToScratch(pgn, tmp);
  std::fclose(pgn);
  std::fclose(tmp);

  tmp = std::fopen(BOOK_SCRATCH_FILE, "r");
  if (tmp == nullptr) {
    PrintFileFault("Can't read TMP: ", BOOK_SCRATCH_FILE);
    return {};
  }
  // White's book first, so that its fault is told first.
  std::FILE* white = OpenBookToAppend(WHITE_BOOK_FILE);
  // The result in force before any result word: such a game goes to both.
  BookWriter books(white, OpenBookToAppend(BLACK_BOOK_FILE));
  ReplayScratch(tmp, books);
  books.Finish();
  std::fclose(tmp);
  books.Close();
  PrintWholeLine("Done");
  const BookLinesAdded added = books.Added();
  PrintLinesAdded(added);
  return added;
}
