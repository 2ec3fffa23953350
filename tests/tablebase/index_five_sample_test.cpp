// Properties of the five-man index functions over a seeded sample of legal
// positions of every class, both sides to move:
//   - each index lies below the length of the table file;
//   - the images of a position under the symmetries that the fold removes
//     (the file mirror with pawns; without pawns all eight, or the four
//     that keep the long diagonals in place when both kings stand on one)
//     share its index, and the other four images of such a diagonal
//     position get another index unless they are the same position;
//   - the position with its colours reversed and the board turned top to
//     bottom, its men passed as the class's White with invert 1, gets the
//     same index;
//   - no two sampled positions that are not images of each other share an
//     index.
// Half of each sample keeps the kings on a few fixed squares, so that many
// positions crowd into few king pairs and a numbering that folds two
// placements onto one index shows up; the other half spreads over the
// whole board.
//
// The fast test samples a few thousand positions per table. The Slow test
// samples 200000 per table; set VELLORA_TB_SAMPLE to another count for a
// longer run, for example
//   VELLORA_TB_SAMPLE=5000000 ./vellora_tests --gtest_filter='SlowTablebaseFiveMenSample*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "tablebase/five_men_support.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/tb_support.h"

namespace {

using tbfive::FiveClass;
using tbfive::Position;

constexpr int32_t FIXED_KING_PLACEMENTS = 4;
constexpr size_t MAX_FAILURES = 5;
constexpr int64_t FAST_SAMPLE = 3000;
constexpr int64_t SLOW_SAMPLE = 200000;

struct SampleResult {
  int64_t positions = 0;
  std::vector<std::string> failures;
};

class Sampler {
 public:
  Sampler(int32_t id, int32_t side, uint32_t seed)
      : c_(tbfive::ClassOf(id)), side_(side), length_(static_cast<uint32_t>(tb_descriptors[id].length[side])),
        random_(seed) {
    ChooseKings();
  }

  SampleResult Run(int64_t count) {
    owner_.reserve(static_cast<size_t>(count));
    for (int64_t n = 0; n < count && result_.failures.size() < MAX_FAILURES; ++n) {
      const bool fixed = n % 2 == 0;
      Visit(tbfive::RandomLegal(c_, side_, random_, fixed ? kings_ : nullptr, FIXED_KING_PLACEMENTS));
    }
    return result_;
  }

 private:
  // Kings apart; without pawns one placement has both kings on a long
  // diagonal, where the fold leaves the transposed board a separate entry.
  void ChooseKings() {
    for (int32_t i = 0; i < FIXED_KING_PLACEMENTS;) {
      int32_t a = static_cast<int32_t>(random_() % 64), b = static_cast<int32_t>(random_() % 64);
      if (i == 0 && !c_.pawns) {
        a = 9 * static_cast<int32_t>(random_() % 8);
        b = 9 * static_cast<int32_t>(random_() % 8);
      }
      if (tbtest::Touching(a, b)) continue;
      kings_[i][0] = a;
      kings_[i][1] = b;
      ++i;
    }
  }

  void Fail(const Position& p, const std::string& what) {
    if (result_.failures.size() < MAX_FAILURES)
      result_.failures.push_back(tbfive::Describe(c_, p) + (side_ ? " btm: " : " wtm: ") + what);
  }

  void Visit(const Position& p) {
    ++result_.positions;
    const uint32_t index = tbfive::IndexOf(c_, p, side_);
    if (index >= length_) return Fail(p, "index " + std::to_string(index) + " past the file");
    const int32_t symmetries = tbfive::FoldedSymmetries(c_, p);
    for (int32_t g = 1; g < symmetries; ++g)
      if (tbfive::IndexOf(c_, tbfive::ImageOf(p, g), side_) != index)
        Fail(p, "image " + std::to_string(g) + " gets another index");
    const uint32_t canonical = tbfive::CanonicalCode(c_, p);
    if (!c_.pawns)
      for (int32_t g = symmetries; g < tbtest::SYMMETRIES; ++g) {
        const Position image = tbfive::ImageOf(p, g);
        if (tbfive::CanonicalCode(c_, image) != canonical && tbfive::IndexOf(c_, image, side_) == index)
          Fail(p, "image " + std::to_string(g) + " across the diagonal gets the same index");
      }
    if (tbfive::IndexOf(c_, p, side_, true) != index) Fail(p, "colours reversed give another index");
    const auto it = owner_.emplace(index, canonical).first;
    if (it->second != canonical)
      Fail(p, "index " + std::to_string(index) + " also holds a position that is not an image of this one");
  }

  const FiveClass c_;
  const int32_t side_;
  const uint32_t length_;
  std::mt19937 random_;
  int32_t kings_[FIXED_KING_PLACEMENTS][2] = {};
  std::unordered_map<uint32_t, uint32_t> owner_;  // index -> least code of its position's images
  SampleResult result_;
};

void SampleAll(int64_t per_table) {
  TbBuildEnumerations();
  const std::vector<tbfive::FiveTable> tables = tbfive::AllTables();
  std::vector<SampleResult> results(tables.size());
  const auto start = std::chrono::steady_clock::now();
  const unsigned threads = tbfive::RunOnThreads(tables.size(), [&](size_t j) {
    Sampler s(tables[j].id, tables[j].side, static_cast<uint32_t>(1000003u * tables[j].id + tables[j].side));
    results[j] = s.Run(per_table);
  });
  int64_t positions = 0;
  for (size_t j = 0; j < tables.size(); ++j) {
    for (const std::string& f : results[j].failures) ADD_FAILURE() << f;
    EXPECT_GT(results[j].positions, 0) << tb_descriptors[tables[j].id].name;
    positions += results[j].positions;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld sampled five-man positions in %.1f s on %u threads\n", static_cast<long long>(positions), seconds,
              threads);
}

TEST(TablebaseFiveMenSample, PropertiesOnAFewThousandPositionsPerTable) { SampleAll(FAST_SAMPLE); }

TEST(SlowTablebaseFiveMenSample, PropertiesOnTwoHundredThousandPositionsPerTable) {
  int64_t count = SLOW_SAMPLE;
  if (const char* env = std::getenv("VELLORA_TB_SAMPLE")) count = std::max<int64_t>(1, std::atoll(env));
  SampleAll(count);
}

}  // namespace
