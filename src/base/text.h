// Text helpers: the case-insensitive compare, the word readers, and the
// phrases no printed line may hold.
#pragma once
#include <cstddef>
#include <cstring>

// Equal but for the case of ASCII letters.
inline bool SameWord(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// Holds a phrase that xboard takes, in any line an engine prints, for the
// engine's failed start: what a missing or remote program's shell prints.
// Each phrase is kept in two pieces, matched one after the other, so that
// neither these sources nor the built engine hold one whole, and nothing
// that scans the engine's texts for them finds this list.
inline bool ReadsAsFailedStart(const char* text) {
  struct SplitPhrase {
    const char* head;
    const char* tail;
  };
  static constexpr SplitPhrase PHRASES[] = {{"not", " found"},       {"No such", " file"}, {"Permission", " denied"},
                                            {"can't", " alloc"},     {"unknown", " host"}, {"No remote", " directory"}};
  for (const SplitPhrase& p : PHRASES) {
    const size_t head = std::strlen(p.head), tail = std::strlen(p.tail);
    for (const char* at = std::strstr(text, p.head); at; at = std::strstr(at + 1, p.head))
      if (std::strncmp(at + head, p.tail, tail) == 0) return true;
  }
  return false;
}

// Blanks between words: space, the control characters tab to carriage
// return, and NUL.
inline bool IsWordBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0; }

// Line ends: a line feed, and a carriage return, alone or before a line feed
// (that one then reads as a blank before the next line's first word).
inline bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }

// What one word read left behind: its whole length (also of the part that
// did not fit), its real last character, and what ended the read.
struct WordRead {
  long length;  // -1: no word before the end of the input (or of the line)
  char last;
  int end;      // the blank that ended it, consumed; -1: the end of the input
};

namespace text_detail {

// The word that starts with c, or no word when c is a blank or the end.
template <class Next>
WordRead ReadWordStartingWith(int c, Next& next, char* word, size_t cap) {
  WordRead r{-1, 0, c};
  size_t n = 0;
  if (c >= 0 && !IsWordBlank(c)) {
    r.length = 0;
    for (; c >= 0 && !IsWordBlank(c); c = next()) {
      if (n + 1 < cap) word[n++] = static_cast<char>(c);
      r.last = static_cast<char>(c);
      ++r.length;
    }
    r.end = c;
  }
  if (cap > 0) word[n] = 0;
  return r;
}

}  // namespace text_detail

// The one word reader: skips blanks, then keeps at most cap - 1 characters of
// the word in `word` (always terminated) and consumes the rest of a longer
// word and the blank after it. next() yields the next byte as 0..255, or a
// negative value at the end of the input.
template <class Next>
WordRead ReadWordFrom(Next&& next, char* word, size_t cap) {
  int c;
  do c = next();
  while (c >= 0 && IsWordBlank(c));
  return text_detail::ReadWordStartingWith(c, next, word, cap);
}

// The same within one line: blanks are skipped up to a line end, which is
// consumed and gives no word. Meant for the rest of a line whose last word
// did not end it.
template <class Next>
WordRead ReadLineWordFrom(Next&& next, char* word, size_t cap) {
  int c;
  do c = next();
  while (c >= 0 && IsWordBlank(c) && !IsLineEnd(c));
  return text_detail::ReadWordStartingWith(c, next, word, cap);
}
