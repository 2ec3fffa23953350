// The enumerators: the kings and a group of same-side men numbered
// together, each an instance of the routine in enumerator_core.h. A name
// gives the group's kinds strongest first; _Pawnless members number the
// pairs of pawnless classes, _Flip members mirror the ranks first (the
// class's Black to move), and kind p, in lower case, is the other side's
// pawns, never excluded for giving check.
//   TbEnum1_*(k1, s, k2), TbEnum2_*(k1, s1, s2, k2), TbEnum3_*(k1, s1, s2, s3, k2)
#pragma once
#include "tablebase/index/enumerator_core.h"

// One pawn of the side to move; the same seen from Black, and the other side's pawn.
inline constexpr auto& TbEnum1_P = TbEnumOne<false, false, tb_enum::P>;
inline constexpr auto& TbEnum1_P_Flip = TbEnumOne<false, true, tb_enum::P>;
inline constexpr auto& TbEnum1_p_Flip = TbEnumOne<false, true, tb_enum::p>;

// One piece, pawns elsewhere on the board; the _B twins serve the class's Black.
inline constexpr auto& TbEnum1_N = TbEnumOne<false, false, tb_enum::N>;
inline constexpr auto& TbEnum1_B = TbEnumOne<false, false, tb_enum::B>;
inline constexpr auto& TbEnum1_R = TbEnumOne<false, false, tb_enum::R>;
inline constexpr auto& TbEnum1_Q = TbEnumOne<false, false, tb_enum::Q>;
inline constexpr auto& TbEnum1_N_B = TbEnumOne<false, false, tb_enum::N>;
inline constexpr auto& TbEnum1_B_B = TbEnumOne<false, false, tb_enum::B>;
inline constexpr auto& TbEnum1_R_B = TbEnumOne<false, false, tb_enum::R>;
inline constexpr auto& TbEnum1_Q_B = TbEnumOne<false, false, tb_enum::Q>;

// One piece, pawnless classes.
inline constexpr auto& TbEnum1_N_Pawnless = TbEnumOne<true, false, tb_enum::N>;
inline constexpr auto& TbEnum1_B_Pawnless = TbEnumOne<true, false, tb_enum::B>;
inline constexpr auto& TbEnum1_R_Pawnless = TbEnumOne<true, false, tb_enum::R>;
inline constexpr auto& TbEnum1_Q_Pawnless = TbEnumOne<true, false, tb_enum::Q>;

// Two men with a pawn; the other side's two pawns seen from Black.
inline constexpr auto& TbEnum2_PP = TbEnumTwo<false, false, tb_enum::P, tb_enum::P>;
inline constexpr auto& TbEnum2_NP = TbEnumTwo<false, false, tb_enum::N, tb_enum::P>;
inline constexpr auto& TbEnum2_BP = TbEnumTwo<false, false, tb_enum::B, tb_enum::P>;
inline constexpr auto& TbEnum2_RP = TbEnumTwo<false, false, tb_enum::R, tb_enum::P>;
inline constexpr auto& TbEnum2_QP = TbEnumTwo<false, false, tb_enum::Q, tb_enum::P>;
inline constexpr auto& TbEnum2_pp_Flip = TbEnumTwo<false, true, tb_enum::p, tb_enum::p>;

// Two pieces, pawns elsewhere on the board.
inline constexpr auto& TbEnum2_NN = TbEnumTwo<false, false, tb_enum::N, tb_enum::N>;
inline constexpr auto& TbEnum2_BN = TbEnumTwo<false, false, tb_enum::B, tb_enum::N>;
inline constexpr auto& TbEnum2_BB = TbEnumTwo<false, false, tb_enum::B, tb_enum::B>;
inline constexpr auto& TbEnum2_RN = TbEnumTwo<false, false, tb_enum::R, tb_enum::N>;
inline constexpr auto& TbEnum2_RB = TbEnumTwo<false, false, tb_enum::R, tb_enum::B>;
inline constexpr auto& TbEnum2_RR = TbEnumTwo<false, false, tb_enum::R, tb_enum::R>;
inline constexpr auto& TbEnum2_QN = TbEnumTwo<false, false, tb_enum::Q, tb_enum::N>;
inline constexpr auto& TbEnum2_QB = TbEnumTwo<false, false, tb_enum::Q, tb_enum::B>;
inline constexpr auto& TbEnum2_QR = TbEnumTwo<false, false, tb_enum::Q, tb_enum::R>;
inline constexpr auto& TbEnum2_QQ = TbEnumTwo<false, false, tb_enum::Q, tb_enum::Q>;

// Two pieces, pawnless classes.
inline constexpr auto& TbEnum2_NN_Pawnless = TbEnumTwo<true, false, tb_enum::N, tb_enum::N>;
inline constexpr auto& TbEnum2_BN_Pawnless = TbEnumTwo<true, false, tb_enum::B, tb_enum::N>;
inline constexpr auto& TbEnum2_BB_Pawnless = TbEnumTwo<true, false, tb_enum::B, tb_enum::B>;
inline constexpr auto& TbEnum2_RN_Pawnless = TbEnumTwo<true, false, tb_enum::R, tb_enum::N>;
inline constexpr auto& TbEnum2_RB_Pawnless = TbEnumTwo<true, false, tb_enum::R, tb_enum::B>;
inline constexpr auto& TbEnum2_RR_Pawnless = TbEnumTwo<true, false, tb_enum::R, tb_enum::R>;
inline constexpr auto& TbEnum2_QN_Pawnless = TbEnumTwo<true, false, tb_enum::Q, tb_enum::N>;
inline constexpr auto& TbEnum2_QB_Pawnless = TbEnumTwo<true, false, tb_enum::Q, tb_enum::B>;
inline constexpr auto& TbEnum2_QR_Pawnless = TbEnumTwo<true, false, tb_enum::Q, tb_enum::R>;
inline constexpr auto& TbEnum2_QQ_Pawnless = TbEnumTwo<true, false, tb_enum::Q, tb_enum::Q>;

// Three men with a pawn; the other side's three pawns seen from Black.
inline constexpr auto& TbEnum3_PPP = TbEnumThree<false, false, tb_enum::P, tb_enum::P, tb_enum::P>;
inline constexpr auto& TbEnum3_NPP = TbEnumThree<false, false, tb_enum::N, tb_enum::P, tb_enum::P>;
inline constexpr auto& TbEnum3_NNP = TbEnumThree<false, false, tb_enum::N, tb_enum::N, tb_enum::P>;
inline constexpr auto& TbEnum3_BPP = TbEnumThree<false, false, tb_enum::B, tb_enum::P, tb_enum::P>;
inline constexpr auto& TbEnum3_BNP = TbEnumThree<false, false, tb_enum::B, tb_enum::N, tb_enum::P>;
inline constexpr auto& TbEnum3_BBP = TbEnumThree<false, false, tb_enum::B, tb_enum::B, tb_enum::P>;
inline constexpr auto& TbEnum3_RPP = TbEnumThree<false, false, tb_enum::R, tb_enum::P, tb_enum::P>;
inline constexpr auto& TbEnum3_RNP = TbEnumThree<false, false, tb_enum::R, tb_enum::N, tb_enum::P>;
inline constexpr auto& TbEnum3_RBP = TbEnumThree<false, false, tb_enum::R, tb_enum::B, tb_enum::P>;
inline constexpr auto& TbEnum3_RRP = TbEnumThree<false, false, tb_enum::R, tb_enum::R, tb_enum::P>;
inline constexpr auto& TbEnum3_QPP = TbEnumThree<false, false, tb_enum::Q, tb_enum::P, tb_enum::P>;
inline constexpr auto& TbEnum3_QNP = TbEnumThree<false, false, tb_enum::Q, tb_enum::N, tb_enum::P>;
inline constexpr auto& TbEnum3_QBP = TbEnumThree<false, false, tb_enum::Q, tb_enum::B, tb_enum::P>;
inline constexpr auto& TbEnum3_QRP = TbEnumThree<false, false, tb_enum::Q, tb_enum::R, tb_enum::P>;
inline constexpr auto& TbEnum3_QQP = TbEnumThree<false, false, tb_enum::Q, tb_enum::Q, tb_enum::P>;
inline constexpr auto& TbEnum3_ppp_Flip = TbEnumThree<false, true, tb_enum::p, tb_enum::p, tb_enum::p>;

// Three pieces, pawnless classes.
inline constexpr auto& TbEnum3_NNN_Pawnless = TbEnumThree<true, false, tb_enum::N, tb_enum::N, tb_enum::N>;
inline constexpr auto& TbEnum3_BNN_Pawnless = TbEnumThree<true, false, tb_enum::B, tb_enum::N, tb_enum::N>;
inline constexpr auto& TbEnum3_BBN_Pawnless = TbEnumThree<true, false, tb_enum::B, tb_enum::B, tb_enum::N>;
inline constexpr auto& TbEnum3_BBB_Pawnless = TbEnumThree<true, false, tb_enum::B, tb_enum::B, tb_enum::B>;
inline constexpr auto& TbEnum3_RNN_Pawnless = TbEnumThree<true, false, tb_enum::R, tb_enum::N, tb_enum::N>;
inline constexpr auto& TbEnum3_RBN_Pawnless = TbEnumThree<true, false, tb_enum::R, tb_enum::B, tb_enum::N>;
inline constexpr auto& TbEnum3_RBB_Pawnless = TbEnumThree<true, false, tb_enum::R, tb_enum::B, tb_enum::B>;
inline constexpr auto& TbEnum3_RRN_Pawnless = TbEnumThree<true, false, tb_enum::R, tb_enum::R, tb_enum::N>;
inline constexpr auto& TbEnum3_RRB_Pawnless = TbEnumThree<true, false, tb_enum::R, tb_enum::R, tb_enum::B>;
inline constexpr auto& TbEnum3_RRR_Pawnless = TbEnumThree<true, false, tb_enum::R, tb_enum::R, tb_enum::R>;
inline constexpr auto& TbEnum3_QNN_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::N, tb_enum::N>;
inline constexpr auto& TbEnum3_QBN_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::B, tb_enum::N>;
inline constexpr auto& TbEnum3_QBB_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::B, tb_enum::B>;
inline constexpr auto& TbEnum3_QRN_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::R, tb_enum::N>;
inline constexpr auto& TbEnum3_QRB_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::R, tb_enum::B>;
inline constexpr auto& TbEnum3_QRR_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::R, tb_enum::R>;
inline constexpr auto& TbEnum3_QQN_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::Q, tb_enum::N>;
inline constexpr auto& TbEnum3_QQB_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::Q, tb_enum::B>;
inline constexpr auto& TbEnum3_QQR_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::Q, tb_enum::R>;
inline constexpr auto& TbEnum3_QQQ_Pawnless = TbEnumThree<true, false, tb_enum::Q, tb_enum::Q, tb_enum::Q>;
