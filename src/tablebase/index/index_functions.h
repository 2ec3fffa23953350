// The index functions of the classes of three and four men, each an
// instance of the routine in index_frame.h: TbIndexW_<class> numbers the
// table with the class's White to move, TbIndexB_<class> the one with its
// Black to move. The class's White is the side its name lists first.
#pragma once
#include "tablebase/index/index_frame.h"

// The three-men classes come first, one man beside the kings, in the order pawn, knight, bishop,
// rook, queen. Each alias is a reference to an instance, not a copy. Because the variables are
// inline constexpr, every translation unit that includes this header sees the same entity. The
// empty TbMen<> gives the second side no man beside its king, so that side's map holds only its
// king.
inline constexpr auto& TbIndexW_kpk = TbIndex<0, TbMen<TB_PAWN>, TbMen<>>;
// The men lists match the line above, so the W and B functions of one class differ only in their
// first argument.
inline constexpr auto& TbIndexB_kpk = TbIndex<1, TbMen<TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexW_knk = TbIndex<0, TbMen<TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexB_knk = TbIndex<1, TbMen<TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexW_kbk = TbIndex<0, TbMen<TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexB_kbk = TbIndex<1, TbMen<TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexW_krk = TbIndex<0, TbMen<TB_ROOK>, TbMen<>>;
inline constexpr auto& TbIndexB_krk = TbIndex<1, TbMen<TB_ROOK>, TbMen<>>;
inline constexpr auto& TbIndexW_kqk = TbIndex<0, TbMen<TB_QUEEN>, TbMen<>>;
inline constexpr auto& TbIndexB_kqk = TbIndex<1, TbMen<TB_QUEEN>, TbMen<>>;
// These are four-men classes with one man beside each king. A pairing is listed only when the
// first side's man is no lower than the second's, so knkp exists and kpkn does not. A board whose
// White holds the lower man reaches the listed class with the colours swapped: the material tree
// stores -id for that signature, and invert is 1 in the call.
inline constexpr auto& TbIndexW_kpkp = TbIndex<0, TbMen<TB_PAWN>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexB_kpkp = TbIndex<1, TbMen<TB_PAWN>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexW_knkp = TbIndex<0, TbMen<TB_KNIGHT>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexB_knkp = TbIndex<1, TbMen<TB_KNIGHT>, TbMen<TB_PAWN>>;
// When both sides hold the same man, as in kpkp, knkn, kbkb, krkr and kqkq, the two TbMen lists
// are equal and the swapped signature is the class's own.
inline constexpr auto& TbIndexW_knkn = TbIndex<0, TbMen<TB_KNIGHT>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexB_knkn = TbIndex<1, TbMen<TB_KNIGHT>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexW_kbkp = TbIndex<0, TbMen<TB_BISHOP>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexB_kbkp = TbIndex<1, TbMen<TB_BISHOP>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexW_kbkn = TbIndex<0, TbMen<TB_BISHOP>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexB_kbkn = TbIndex<1, TbMen<TB_BISHOP>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexW_kbkb = TbIndex<0, TbMen<TB_BISHOP>, TbMen<TB_BISHOP>>;
inline constexpr auto& TbIndexB_kbkb = TbIndex<1, TbMen<TB_BISHOP>, TbMen<TB_BISHOP>>;
inline constexpr auto& TbIndexW_krkp = TbIndex<0, TbMen<TB_ROOK>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexB_krkp = TbIndex<1, TbMen<TB_ROOK>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexW_krkn = TbIndex<0, TbMen<TB_ROOK>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexB_krkn = TbIndex<1, TbMen<TB_ROOK>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexW_krkb = TbIndex<0, TbMen<TB_ROOK>, TbMen<TB_BISHOP>>;
inline constexpr auto& TbIndexB_krkb = TbIndex<1, TbMen<TB_ROOK>, TbMen<TB_BISHOP>>;
inline constexpr auto& TbIndexW_krkr = TbIndex<0, TbMen<TB_ROOK>, TbMen<TB_ROOK>>;
inline constexpr auto& TbIndexB_krkr = TbIndex<1, TbMen<TB_ROOK>, TbMen<TB_ROOK>>;
inline constexpr auto& TbIndexW_kqkp = TbIndex<0, TbMen<TB_QUEEN>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexB_kqkp = TbIndex<1, TbMen<TB_QUEEN>, TbMen<TB_PAWN>>;
inline constexpr auto& TbIndexW_kqkn = TbIndex<0, TbMen<TB_QUEEN>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexB_kqkn = TbIndex<1, TbMen<TB_QUEEN>, TbMen<TB_KNIGHT>>;
inline constexpr auto& TbIndexW_kqkb = TbIndex<0, TbMen<TB_QUEEN>, TbMen<TB_BISHOP>>;
inline constexpr auto& TbIndexB_kqkb = TbIndex<1, TbMen<TB_QUEEN>, TbMen<TB_BISHOP>>;
inline constexpr auto& TbIndexW_kqkr = TbIndex<0, TbMen<TB_QUEEN>, TbMen<TB_ROOK>>;
inline constexpr auto& TbIndexB_kqkr = TbIndex<1, TbMen<TB_QUEEN>, TbMen<TB_ROOK>>;
inline constexpr auto& TbIndexW_kqkq = TbIndex<0, TbMen<TB_QUEEN>, TbMen<TB_QUEEN>>;
inline constexpr auto& TbIndexB_kqkq = TbIndex<1, TbMen<TB_QUEEN>, TbMen<TB_QUEEN>>;
// These are four-men classes with two men beside the first side's king and none beside the
// other's. The kinds are listed as the name spells them, higher first, so knpk exists and kpnk
// does not.
inline constexpr auto& TbIndexW_kppk = TbIndex<0, TbMen<TB_PAWN, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexB_kppk = TbIndex<1, TbMen<TB_PAWN, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexW_knpk = TbIndex<0, TbMen<TB_KNIGHT, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexB_knpk = TbIndex<1, TbMen<TB_KNIGHT, TB_PAWN>, TbMen<>>;
// With two men of one kind, the function finds both by scanning twice for that kind. The first
// scan clears the man it reports, so the second scan returns the other man, further along in cell
// order.
inline constexpr auto& TbIndexW_knnk = TbIndex<0, TbMen<TB_KNIGHT, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexB_knnk = TbIndex<1, TbMen<TB_KNIGHT, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexW_kbpk = TbIndex<0, TbMen<TB_BISHOP, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexB_kbpk = TbIndex<1, TbMen<TB_BISHOP, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexW_kbnk = TbIndex<0, TbMen<TB_BISHOP, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexB_kbnk = TbIndex<1, TbMen<TB_BISHOP, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexW_kbbk = TbIndex<0, TbMen<TB_BISHOP, TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexB_kbbk = TbIndex<1, TbMen<TB_BISHOP, TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexW_krpk = TbIndex<0, TbMen<TB_ROOK, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexB_krpk = TbIndex<1, TbMen<TB_ROOK, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexW_krnk = TbIndex<0, TbMen<TB_ROOK, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexB_krnk = TbIndex<1, TbMen<TB_ROOK, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexW_krbk = TbIndex<0, TbMen<TB_ROOK, TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexB_krbk = TbIndex<1, TbMen<TB_ROOK, TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexW_krrk = TbIndex<0, TbMen<TB_ROOK, TB_ROOK>, TbMen<>>;
inline constexpr auto& TbIndexB_krrk = TbIndex<1, TbMen<TB_ROOK, TB_ROOK>, TbMen<>>;
inline constexpr auto& TbIndexW_kqpk = TbIndex<0, TbMen<TB_QUEEN, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexB_kqpk = TbIndex<1, TbMen<TB_QUEEN, TB_PAWN>, TbMen<>>;
inline constexpr auto& TbIndexW_kqnk = TbIndex<0, TbMen<TB_QUEEN, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexB_kqnk = TbIndex<1, TbMen<TB_QUEEN, TB_KNIGHT>, TbMen<>>;
inline constexpr auto& TbIndexW_kqbk = TbIndex<0, TbMen<TB_QUEEN, TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexB_kqbk = TbIndex<1, TbMen<TB_QUEEN, TB_BISHOP>, TbMen<>>;
inline constexpr auto& TbIndexW_kqrk = TbIndex<0, TbMen<TB_QUEEN, TB_ROOK>, TbMen<>>;
inline constexpr auto& TbIndexB_kqrk = TbIndex<1, TbMen<TB_QUEEN, TB_ROOK>, TbMen<>>;
// Every function here takes the maps by non-const reference and clears each cell it reports. A
// caller that needs the maps again must refill them with TbFillPieceMaps.
inline constexpr auto& TbIndexW_kqqk = TbIndex<0, TbMen<TB_QUEEN, TB_QUEEN>, TbMen<>>;
inline constexpr auto& TbIndexB_kqqk = TbIndex<1, TbMen<TB_QUEEN, TB_QUEEN>, TbMen<>>;
