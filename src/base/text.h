// Text helpers: the case-insensitive compare and the one word reader.
#pragma once
#include <cstddef>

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

// Blanks between words: space, the control characters tab to carriage
// return, and NUL.
inline bool IsWordBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0; }

// What one word read left behind: its whole length (also of the part that
// did not fit) and its real last character.
struct WordRead {
  long length;  // -1: the input ended before a word
  char last;
};

// The one word reader: skips blanks, then keeps at most cap - 1 characters of
// the word in `word` (always terminated) and consumes the rest of a longer
// word. next() yields the next byte as 0..255, or a negative value at the end
// of the input.
template <class Next>
WordRead ReadWordFrom(Next&& next, char* word, size_t cap) {
  int c;
  do c = next();
  while (c >= 0 && IsWordBlank(c));
  WordRead r{-1, 0};
  size_t n = 0;
  if (c >= 0) {
    r.length = 0;
    for (; c >= 0 && !IsWordBlank(c); c = next()) {
      if (n + 1 < cap) word[n++] = static_cast<char>(c);
      r.last = static_cast<char>(c);
      ++r.length;
    }
  }
  if (cap > 0) word[n] = 0;
  return r;
}
