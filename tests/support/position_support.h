// Test helpers: start-up tables and positions from FEN text.
#pragma once
#include <string>

#include "board/table.h"

// Builds the square tables and the keys once (safe to call from every test).
void InitTablesForTests();

// Sets t from a FEN string (placement, side, castling, en passant; move
// counters ignored) with fresh keys. Returns false on a malformed string.
bool SetFen(Table& t, const std::string& fen);

// FEN of 64 cells given a1 first, eight to a rank, blank squares marked by
// blank; the side to move ('w' or 'b'), no castling, no en passant.
std::string FenOfCells(const char* cells, char blank, char side);

// The legal moves of t's side to move.
MoveList LegalMoves(const Table& t);
// The legal move of t's side to move that text names, into found; false
// when none has that text.
bool FindLegalMove(const Table& t, const std::string& text, Move& found);

// Moves as text ("e2e4 e7e8q ...") in the list's order.
std::string MovesText(const MoveList& list);
std::string MoveText(const Move& m);
