// Positions with exactly one legal move, which the engine plays without a
// search: shared by the engine-move and the analysis tests.
#pragma once

// A capture that leaves bare kings.
constexpr const char* ONLY_CAPTURE = "7k/8/8/8/8/8/6q1/7K w - -";
// A quiet king step; a rook keeps mating material on.
constexpr const char* ONLY_QUIET_MOVE = "k5r1/8/8/8/8/8/8/7K w - -";
