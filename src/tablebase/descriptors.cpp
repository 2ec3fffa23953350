/*
 * Fills the table of class descriptors looked up by class id. Each row comes from Row, given its
 * id, name, pair of index functions and the two required file lengths. The index functions come
 * from one template per class family, which passes the first side's men and the other side's men
 * to TbIndexFunctionsOf. Rows stand in id order from 0 to 145, so each row sits at the index of
 * its id, and the family boundaries match the TB_FIRST_* constants. The path, file,
 * compressed-record and bucket fields start zeroed and are filled only when files are registered.
 */
#include "tablebase/descriptors.h"

#include "tablebase/index/index_frame.h"

namespace {

// Short names for the men, so each row's template arguments read like its class name: Fns_kXYkZ<R,
// B, Q> for krbkq.
constexpr int32_t P = TB_PAWN, N = TB_KNIGHT, B = TB_BISHOP, R = TB_ROOK, Q = TB_QUEEN;

// Null index functions for kk, the class with no tables (id 0).
constexpr TbIndexPair NO_INDEX = {{nullptr, nullptr}};

// Index functions by family; each family is one place to change.
template <int32_t X>
constexpr TbIndexPair Fns_kXk() {
  // kXk: the single man X goes to the first side, and the other side's list is empty.
  return TbIndexFunctionsOf<TbMen<X>, TbMen<>>();
}
// kXkY: X goes to the first side and Y to the other, as in Fns_kXkY<R, N> for krkn.
template <int32_t X, int32_t Y>
constexpr TbIndexPair Fns_kXkY() {
  return TbIndexFunctionsOf<TbMen<X>, TbMen<Y>>();
}
// kXYk: both men go to the first side, in the order of the class name.
template <int32_t X, int32_t Y>
constexpr TbIndexPair Fns_kXYk() {
  return TbIndexFunctionsOf<TbMen<X, Y>, TbMen<>>();
}
// kXYkZ: two men go to the first side and one to the other.
template <int32_t X, int32_t Y, int32_t Z>
constexpr TbIndexPair Fns_kXYkZ() {
  return TbIndexFunctionsOf<TbMen<X, Y>, TbMen<Z>>();
}
// kXYZk: all three men go to the first side.
template <int32_t X, int32_t Y, int32_t Z>
constexpr TbIndexPair Fns_kXYZk() {
  return TbIndexFunctionsOf<TbMen<X, Y, Z>, TbMen<>>();
}

// M counts the literal's closing null, so "kqkr" gives M = 5. The longest names, such as "kppkp",
// give 6.
template <int M>
constexpr TbDescriptor Row(int32_t id, const char (&name)[M], TbIndexPair fns, int32_t white_length,
                           int32_t black_length) {
  // The check runs for every row at compile time, so a name too long for the field stops the build
  // instead of being cut short.
  static_assert(M <= TB_NAME_SIZE, "a class name fits its field");
  // Value-initialised, so path, file, comp_info and buckets start null, and the name bytes past
  // the literal stay zero.
  TbDescriptor d{};
  d.id = id;
  // fn[0] goes to side 0 (the class's White on move, the .nbw file) and fn[1] to side 1 (the .nbb
  // file), the same order as the two length arguments.
  d.index_fn[0] = fns.fn[0];
  d.index_fn[1] = fns.fn[1];
  // The copy includes the closing null, so name is always terminated.
  for (int i = 0; i < M; ++i) d.name[i] = name[i];
  // These are the byte lengths the files must have. The largest in the table, 307483920, fits
  // int32_t. Classes whose two sides hold the same men, such as kpkp or krkr, have equal lengths
  // on both sides, and kk has 0 for both.
  d.length[0] = white_length;
  d.length[1] = black_length;
  return d;
}

}  // namespace

// Table file lengths: some white-to-move files stop before the last numbers
// of their range (only impossible positions lie past the end), and those of
// classes with a pawn on each side carry an en-passant part after it.
TbDescriptor tb_descriptors[TB_CLASSES] = {
    Row(0, "kk", NO_INDEX, 0, 0),
    Row(1, "kpk", Fns_kXk<P>(), 81664, 84012),
    Row(2, "knk", Fns_kXk<N>(), 26282, 28644),
    Row(3, "kbk", Fns_kXk<B>(), 27243, 28644),
    Row(4, "krk", Fns_kXk<R>(), 27030, 28644),
    Row(5, "kqk", Fns_kXk<Q>(), 25629, 28644),
    Row(6, "kpkp", Fns_kXkY<P, P>(), 3863492, 3863492),
    Row(7, "knkp", Fns_kXkY<N, P>(), 4931904, 4981504),
    Row(8, "knkn", Fns_kXkY<N, N>(), 1603202, 1603202),
    Row(9, "kbkp", Fns_kXkY<B, P>(), 5112000, 4981504),
    Row(10, "kbkn", Fns_kXkY<B, N>(), 1661823, 1603202),
    Row(11, "kbkb", Fns_kXkY<B, B>(), 1661823, 1661823),
    Row(12, "krkp", Fns_kXkY<R, P>(), 5072736, 4981504),
    Row(13, "krkn", Fns_kXkY<R, N>(), 1649196, 1603202),
    Row(14, "krkb", Fns_kXkY<R, B>(), 1649196, 1661823),
    Row(15, "krkr", Fns_kXkY<R, R>(), 1649196, 1649196),
    Row(16, "kqkp", Fns_kXkY<Q, P>(), 4810080, 4981504),
    Row(17, "kqkn", Fns_kXkY<Q, N>(), 1563735, 1603202),
    Row(18, "kqkb", Fns_kXkY<Q, B>(), 1563735, 1661823),
    Row(19, "kqkr", Fns_kXkY<Q, R>(), 1563735, 1649196),
    Row(20, "kqkq", Fns_kXkY<Q, Q>(), 1563735, 1563735),
    Row(21, "kppk", Fns_kXYk<P, P>(), 1806671, 1912372),
    Row(22, "knpk", Fns_kXYk<N, P>(), 4648581, 5124732),
    Row(23, "knnk", Fns_kXYk<N, N>(), 735304, 873642),
    Row(24, "kbpk", Fns_kXYk<B, P>(), 4817128, 5124732),
    Row(25, "kbnk", Fns_kXYk<B, N>(), 1550620, 1747284),
    Row(26, "kbbk", Fns_kXYk<B, B>(), 789885, 873642),
    Row(27, "krpk", Fns_kXYk<R, P>(), 4779530, 5124732),
    Row(28, "krnk", Fns_kXYk<R, N>(), 1538479, 1747284),
    Row(29, "krbk", Fns_kXYk<R, B>(), 1594560, 1747284),
    Row(30, "krrk", Fns_kXYk<R, R>(), 777300, 873642),
    Row(31, "kqpk", Fns_kXYk<Q, P>(), 4533490, 5124732),
    Row(32, "kqnk", Fns_kXYk<Q, N>(), 1459616, 1747284),
    Row(33, "kqbk", Fns_kXYk<Q, B>(), 1512507, 1747284),
    Row(34, "kqrk", Fns_kXYk<Q, R>(), 1500276, 1747284),
    Row(35, "kqqk", Fns_kXYk<Q, Q>(), 698739, 873642),
    Row(36, "kppkp", Fns_kXYkZ<P, P, P>(), 84219361, 89391280),
    Row(37, "kppkn", Fns_kXYkZ<P, P, N>(), 108400260, 115899744),
    Row(38, "kppkb", Fns_kXYkZ<P, P, B>(), 108400260, 120132000),
    Row(39, "kppkr", Fns_kXYkZ<P, P, R>(), 108400260, 119209296),
    Row(40, "kppkq", Fns_kXYkZ<P, P, Q>(), 108400260, 113036880),
    Row(41, "knpkp", Fns_kXYkZ<N, P, P>(), 219921779, 231758952),
    Row(42, "knpkn", Fns_kXYkZ<N, P, N>(), 278914860, 295914240),
    Row(43, "knpkb", Fns_kXYkZ<N, P, B>(), 278914860, 306720000),
    Row(44, "knpkr", Fns_kXYkZ<N, P, R>(), 278914860, 304369920),
    Row(45, "knpkq", Fns_kXYkZ<N, P, Q>(), 278914860, 288610560),
    Row(46, "knnkp", Fns_kXYkZ<N, N, P>(), 137991648, 149445120),
    Row(47, "knnkn", Fns_kXYkZ<N, N, N>(), 44118240, 48096060),
    Row(48, "knnkb", Fns_kXYkZ<N, N, B>(), 44118240, 49854690),
    Row(49, "knnkr", Fns_kXYkZ<N, N, R>(), 44118240, 49475880),
    Row(50, "knnkq", Fns_kXYkZ<N, N, Q>(), 44118240, 46912050),
    Row(51, "kbpkp", Fns_kXYkZ<B, P, P>(), 227896016, 231758952),
    Row(52, "kbpkn", Fns_kXYkZ<B, P, N>(), 289027680, 295914240),
    Row(53, "kbpkb", Fns_kXYkZ<B, P, B>(), 289027680, 306720000),
    Row(54, "kbpkr", Fns_kXYkZ<B, P, R>(), 289027680, 304369920),
    Row(55, "kbpkq", Fns_kXYkZ<B, P, Q>(), 289027680, 288610560),
    Row(56, "kbnkp", Fns_kXYkZ<B, N, P>(), 290989584, 298890240),
    Row(57, "kbnkn", Fns_kXYkZ<B, N, N>(), 93037200, 96192120),
    Row(58, "kbnkb", Fns_kXYkZ<B, N, B>(), 93037200, 99709380),
    Row(59, "kbnkr", Fns_kXYkZ<B, N, R>(), 93037200, 98951760),
    Row(60, "kbnkq", Fns_kXYkZ<B, N, Q>(), 93037200, 93824100),
    Row(61, "kbbkp", Fns_kXYkZ<B, B, P>(), 148223520, 149445120),
    Row(62, "kbbkn", Fns_kXYkZ<B, B, N>(), 47393100, 48096060),
    Row(63, "kbbkb", Fns_kXYkZ<B, B, B>(), 47393100, 49854690),
    Row(64, "kbbkr", Fns_kXYkZ<B, B, R>(), 47393100, 49475880),
    Row(65, "kbbkq", Fns_kXYkZ<B, B, Q>(), 47393100, 46912050),
    Row(66, "krpkp", Fns_kXYkZ<R, P, P>(), 226121876, 231758952),
    Row(67, "krpkn", Fns_kXYkZ<R, P, N>(), 286777440, 295914240),
    Row(68, "krpkb", Fns_kXYkZ<R, P, B>(), 286777440, 306720000),
    Row(69, "krpkr", Fns_kXYkZ<R, P, R>(), 286777440, 304369920),
    Row(70, "krpkq", Fns_kXYkZ<R, P, Q>(), 286777440, 288610560),
    Row(71, "krnkp", Fns_kXYkZ<R, N, P>(), 288692928, 298890240),
    Row(72, "krnkn", Fns_kXYkZ<R, N, N>(), 92308740, 96192120),
    Row(73, "krnkb", Fns_kXYkZ<R, N, B>(), 92308740, 99709380),
    Row(74, "krnkr", Fns_kXYkZ<R, N, R>(), 92308740, 98951760),
    Row(75, "krnkq", Fns_kXYkZ<R, N, Q>(), 92308740, 93824100),
    Row(76, "krbkp", Fns_kXYkZ<R, B, P>(), 299203200, 298890240),
    Row(77, "krbkn", Fns_kXYkZ<R, B, N>(), 95673600, 96192120),
    Row(78, "krbkb", Fns_kXYkZ<R, B, B>(), 95673600, 99709380),
    Row(79, "krbkr", Fns_kXYkZ<R, B, R>(), 95673600, 98951760),
    Row(80, "krbkq", Fns_kXYkZ<R, B, Q>(), 95673600, 93824100),
    Row(81, "krrkp", Fns_kXYkZ<R, R, P>(), 145901232, 149445120),
    Row(82, "krrkn", Fns_kXYkZ<R, R, N>(), 46658340, 48096060),
    Row(83, "krrkb", Fns_kXYkZ<R, R, B>(), 46658340, 49854690),
    Row(84, "krrkr", Fns_kXYkZ<R, R, R>(), 46658340, 49475880),
    Row(85, "krrkq", Fns_kXYkZ<R, R, Q>(), 46658340, 46912050),
    Row(86, "kqpkp", Fns_kXYkZ<Q, P, P>(), 214481388, 231758952),
    Row(87, "kqpkn", Fns_kXYkZ<Q, P, N>(), 272015040, 295914240),
    Row(88, "kqpkb", Fns_kXYkZ<Q, P, B>(), 272015040, 306720000),
    Row(89, "kqpkr", Fns_kXYkZ<Q, P, R>(), 272015040, 304369920),
    Row(90, "kqpkq", Fns_kXYkZ<Q, P, Q>(), 272015040, 288610560),
    Row(91, "kqnkp", Fns_kXYkZ<Q, N, P>(), 273904512, 298890240),
    Row(92, "kqnkn", Fns_kXYkZ<Q, N, N>(), 87576960, 96192120),
    Row(93, "kqnkb", Fns_kXYkZ<Q, N, B>(), 87576960, 99709380),
    Row(94, "kqnkr", Fns_kXYkZ<Q, N, R>(), 87576960, 98951760),
    Row(95, "kqnkq", Fns_kXYkZ<Q, N, Q>(), 87576960, 93824100),
    Row(96, "kqbkp", Fns_kXYkZ<Q, B, P>(), 283818240, 298890240),
    Row(97, "kqbkn", Fns_kXYkZ<Q, B, N>(), 90750420, 96192120),
    Row(98, "kqbkb", Fns_kXYkZ<Q, B, B>(), 90750420, 99709380),
    Row(99, "kqbkr", Fns_kXYkZ<Q, B, R>(), 90750420, 98951760),
    Row(100, "kqbkq", Fns_kXYkZ<Q, B, Q>(), 90750420, 93824100),
    Row(101, "kqrkp", Fns_kXYkZ<Q, R, P>(), 281568240, 298890240),
    Row(102, "kqrkn", Fns_kXYkZ<Q, R, N>(), 90038460, 96192120),
    Row(103, "kqrkb", Fns_kXYkZ<Q, R, B>(), 90038460, 99709380),
    Row(104, "kqrkr", Fns_kXYkZ<Q, R, R>(), 90038460, 98951760),
    Row(105, "kqrkq", Fns_kXYkZ<Q, R, Q>(), 90038460, 93824100),
    Row(106, "kqqkp", Fns_kXYkZ<Q, Q, P>(), 131170128, 149445120),
    Row(107, "kqqkn", Fns_kXYkZ<Q, Q, N>(), 41944320, 48096060),
    Row(108, "kqqkb", Fns_kXYkZ<Q, Q, B>(), 41944320, 49854690),
    Row(109, "kqqkr", Fns_kXYkZ<Q, Q, R>(), 41944320, 49475880),
    Row(110, "kqqkq", Fns_kXYkZ<Q, Q, Q>(), 41944320, 46912050),
    Row(111, "kpppk", Fns_kXYZk<P, P, P>(), 26061704, 28388716),
    Row(112, "knppk", Fns_kXYZk<N, P, P>(), 102898651, 114742320),
    Row(113, "knnpk", Fns_kXYZk<N, N, P>(), 130135501, 153741960),
    Row(114, "knnnk", Fns_kXYZk<N, N, N>(), 13486227, 17472840),
    Row(115, "kbppk", Fns_kXYZk<B, P, P>(), 106602156, 114742320),
    Row(116, "kbnpk", Fns_kXYZk<B, N, P>(), 274352939, 307483920),
    Row(117, "kbnnk", Fns_kXYZk<B, N, N>(), 43406294, 52418520),
    Row(118, "kbbpk", Fns_kXYZk<B, B, P>(), 139715040, 153741960),
    Row(119, "kbbnk", Fns_kXYZk<B, B, N>(), 44983618, 52418520),
    Row(120, "kbbbk", Fns_kXYZk<B, B, B>(), 15010230, 17472840),
    Row(121, "krppk", Fns_kXYZk<R, P, P>(), 105758666, 114742320),
    Row(122, "krnpk", Fns_kXYZk<R, N, P>(), 272153675, 307483920),
    Row(123, "krnnk", Fns_kXYZk<R, N, N>(), 43056198, 52418520),
    Row(124, "krbpk", Fns_kXYZk<R, B, P>(), 281991360, 307483920),
    Row(125, "krbnk", Fns_kXYZk<R, B, N>(), 90787358, 104837040),
    Row(126, "krbbk", Fns_kXYZk<R, B, B>(), 46242089, 52418520),
    Row(127, "krrpk", Fns_kXYZk<R, R, P>(), 137491197, 153741960),
    Row(128, "krrnk", Fns_kXYZk<R, R, N>(), 44265261, 52418520),
    Row(129, "krrbk", Fns_kXYZk<R, R, B>(), 45873720, 52418520),
    Row(130, "krrrk", Fns_kXYZk<R, R, R>(), 14644690, 17472840),
    Row(131, "kqppk", Fns_kXYZk<Q, P, P>(), 100347220, 114742320),
    Row(132, "kqnpk", Fns_kXYZk<Q, N, P>(), 258294639, 307483920),
    Row(133, "kqnnk", Fns_kXYZk<Q, N, N>(), 40873646, 52418520),
    Row(134, "kqbpk", Fns_kXYZk<Q, B, P>(), 267576632, 307483920),
    Row(135, "kqbnk", Fns_kXYZk<Q, B, N>(), 86166717, 104837040),
    Row(136, "kqbbk", Fns_kXYZk<Q, B, B>(), 43879679, 52418520),
    Row(137, "kqrpk", Fns_kXYZk<Q, R, P>(), 265421907, 307483920),
    Row(138, "kqrnk", Fns_kXYZk<Q, R, N>(), 85470603, 104837040),
    Row(139, "kqrbk", Fns_kXYZk<Q, R, B>(), 88557959, 104837040),
    Row(140, "kqrrk", Fns_kXYZk<Q, R, R>(), 43157690, 52418520),
    Row(141, "kqqpk", Fns_kXYZk<Q, Q, P>(), 123688859, 153741960),
    Row(142, "kqqnk", Fns_kXYZk<Q, Q, N>(), 39840787, 52418520),
    Row(143, "kqqbk", Fns_kXYZk<Q, Q, B>(), 41270973, 52418520),
    Row(144, "kqqrk", Fns_kXYZk<Q, Q, R>(), 40916820, 52418520),
    Row(145, "kqqqk", Fns_kXYZk<Q, Q, Q>(), 12479974, 17472840),
};
