// Reading files as text the same way on every platform: a carriage return
// directly before a line feed belongs to the line end.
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
