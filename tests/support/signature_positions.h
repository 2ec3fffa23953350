// The positions of the search's node-count signature, with the depth and
// node count the signature test expects of each, and the deeper depth the
// benchmark searches each to: one list for both.
#pragma once
#include "board/types.h"

struct SignaturePosition {
  const char* name;
  const char* fen;
  int depth;
  u32 nodes;
  int bench_depth;
};

inline constexpr SignaturePosition SIGNATURE_POSITIONS[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 25706, 9},
    {"italian", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 5, 24179, 8},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 155286, 7},
    {"rook end", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7, 48527, 11},
    {"promos", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 26515, 7},
    {"disc chk", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 13403, 7},
    {"qgd", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8", 5, 89979, 7},
    {"rook ending", "2r3k1/pp3ppp/4p3/3pP3/3P4/P4N2/1P3PPP/2R3K1 b - - 0 25", 6, 1432, 9},
    {"pawn end", "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1", 9, 9654, 14},
    {"tactics", "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 0", 5, 9455, 7},
};
