// Reading files as text the same way on every platform: a CR-LF pair ends
// a line just as a bare line feed does.
#pragma once
#include <cstdio>

inline int ReadTextChar(std::FILE* f) {
  int c = std::getc(f);
  if (c == '\r') {
    const int next = std::getc(f);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, f);
  }
  return c;
}
