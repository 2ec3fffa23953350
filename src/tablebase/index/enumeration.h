// Enumeration tables, built once at start-up and only read afterwards.
//
// Enumeration kinds, apart from the piece-map kinds: P, N, B, R and Q are
// men of the side to move, which may not check the other king from next to
// it; p is a pawn of the other side, seen from the side to move, which is
// never left out for a check.
//
// tb_square_ordinals[kind] is a 64 x 64 byte table [k2 * 64 + s]: the rank
// of s, in square order, among the squares a man of that kind may take
// with the other king on k2 (TB_NOT_ALLOWED when s is not open);
// tb_square_counts[kind][k2] counts the open squares. Pawns stay off the
// first and last ranks and no man stands on k2; checks from further away
// than a neighbouring square are not excluded.
//
// For each group of one to three kinds, strongest first, tb_base* holds the
// first index of every king pair's block (pair numbers from
// tb_king_pairs_1806; the _pawnless tables take tb_king_pairs_462) and
// tb_total* the indices of all blocks together. Groups never built keep a
// null table and a zero total.
#pragma once
#include <cstdint>

namespace tb_enum {
enum : int32_t { p = 0, P = 1, N = 2, B = 3, R = 4, Q = 5 };
}
constexpr int32_t TB_ENUM_KINDS = 6;
constexpr uint8_t TB_NOT_ALLOWED = 255;

extern uint8_t* tb_square_ordinals[TB_ENUM_KINDS];
extern uint8_t tb_square_counts[TB_ENUM_KINDS][64];

extern uint32_t* tb_base1[TB_ENUM_KINDS];
extern uint32_t tb_total1[TB_ENUM_KINDS];
extern uint32_t* tb_base1_pawnless[TB_ENUM_KINDS];
extern uint32_t tb_total1_pawnless[TB_ENUM_KINDS];
extern uint32_t* tb_base2[TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t tb_total2[TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t* tb_base2_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t tb_total2_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t* tb_base3[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t tb_total3[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t* tb_base3_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];
extern uint32_t tb_total3_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];

// Fills all the tables above once; calling it again returns at once.
void TbBuildEnumerations();

void TbBuildSquareOrdinals(int32_t kind, uint8_t* ordinals, uint8_t* counts);

// pairs is one of the two king-pair tables read as [k1 * 64 + k2]; counts
// and ordinals are a row of tb_square_counts and one of tb_square_ordinals.
// Two arguments with the same counts row count as men of one kind.
void TbEnumerateOne(uint32_t* base, const int16_t* pairs, const uint8_t* counts, const uint8_t* ordinals,
                    uint32_t* total);
void TbEnumerateTwo(uint32_t* base, const int16_t* pairs, const uint8_t* counts1, const uint8_t* ordinals1,
                    const uint8_t* counts2, const uint8_t* ordinals2, uint32_t* total);
void TbEnumerateThree(uint32_t* base, const int16_t* pairs, const uint8_t* counts1, const uint8_t* ordinals1,
                      const uint8_t* counts2, const uint8_t* ordinals2, const uint8_t* counts3,
                      const uint8_t* ordinals3, uint32_t* total);
