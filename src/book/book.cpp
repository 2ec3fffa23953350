// Placeholder until the book lands.
#include "book/book.h"

int32_t LoadBook() { return 0; }
Move BookMove() { return Move{0, 0, 0}; }
void BookHint() {}
void CreateBook(const char*) {}
