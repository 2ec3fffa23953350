// The parts of a test-position line beyond its board: the en-passant square
// and the best-move answers, and whether a move found fits an answer.
#pragma once
#include "board/table.h"

constexpr int MAX_ANSWERS = 50;
constexpr int ANSWER_MAX = 49;

struct EpdAnswers {
  int32_t count;
  char text[MAX_ANSWERS][ANSWER_MAX + 1];
  bool too_long[MAX_ANSWERS];  // such an answer fits nothing
};

// Scans from the side character for the first square name before the
// best-move opcode and sets the en-passant fields from it, when a double step
// of the other side's pawn can just have passed that square.
void ReadEnPassant(Table& t, const char* from);

// The words after the best-move opcode, each cut down to the characters
// that can tell a move apart.
void ReadAnswers(const char* line, EpdAnswers& answers);

// The mover is the man the table holds on the move's from square.
bool AnswerFits(const char* answer, const Table& t, const Move& m);
bool AnyAnswerFits(const EpdAnswers& answers, const Table& t, const Move& m);
