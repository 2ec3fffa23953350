// Helpers of the five-man index tests, written apart from the engine's
// code: the men of a class in name order, positions on the 0..63 squares,
// their legality, their images under the board's symmetries and a code
// that names a position up to those symmetries.
#pragma once
#include <cstdint>
#include <random>
#include <functional>
#include <string>
#include <vector>

#include "tablebase/descriptors.h"

namespace tbfive {

constexpr int32_t MEN = 3;  // men besides the kings

// A class of five men: the class's White men first, strongest first.
struct FiveClass {
  int32_t id = 0;
  std::string name;
  int32_t kind[MEN] = {};   // piece-map kinds
  int32_t owner[MEN] = {};  // 0 the class's White, 1 its Black
  int32_t white_men = 0;
  bool pawns = false;
  bool Like(int32_t a, int32_t b) const { return kind[a] == kind[b] && owner[a] == owner[b]; }
};
FiveClass ClassOf(int32_t id);

// Squares in the class's frame: K the class's White king, k its Black king,
// man[] in name order. The class's White pawns move toward higher squares.
struct Position {
  int32_t K = 0, k = 0;
  int32_t man[MEN] = {};
};

// Kings apart, men on distinct free squares, pawns on ranks 2-7, and the
// side not to move not in check (sliders blocked by every man).
bool Legal(const FiveClass& c, const Position& p, int32_t side);

// A legal position with the side to move given; kings drawn from the whole
// board, or from `kings` (pairs K, k) when it is not null.
Position RandomLegal(const FiveClass& c, int32_t side, std::mt19937& random, const int32_t (*kings)[2] = nullptr,
                     int32_t king_choices = 0);

// The index of the position by the class's function for that side, built
// from fresh maps. reversed: colours swapped and the board turned top to
// bottom, so the class's White men stand as black men (invert 1).
uint32_t IndexOf(const FiveClass& c, const Position& p, int32_t side, bool reversed = false);

// The image of a position under one of the eight symmetries (tbtest::Image).
Position ImageOf(const Position& p, int32_t g);
// The symmetries under which one table entry holds a position and its
// image: the file mirror with pawns; without, all eight, or only the four
// that keep the long diagonals in place when both kings stand on one.
int32_t FoldedSymmetries(const FiveClass& c, const Position& p);
// The position as a number (like men sorted), and the least such number
// over the images of FoldedSymmetries.
uint32_t CodeOf(const FiveClass& c, const Position& p);
uint32_t CanonicalCode(const FiveClass& c, const Position& p);

std::string Describe(const FiveClass& c, const Position& p);

// Every five-man table: class ids in order, each with both sides to move.
struct FiveTable {
  int32_t id, side;
};
std::vector<FiveTable> AllTables();

// Runs work(j) for j = 0 .. count - 1 on a few threads, each j once;
// returns the number of threads.
unsigned RunOnThreads(size_t count, const std::function<void(size_t)>& work);

}  // namespace tbfive
