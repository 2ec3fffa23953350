// Properties of the index functions over the legal positions of every class
// of three and four men, both sides to move: each position gets an index
// below its table's length; positions that are images of each other under
// the symmetries the tables fold away share an index, and no two others do;
// a position with its colours reversed (and the board turned top to bottom)
// gets the index of the original; the shortened tables end just after the
// last index a legal position reaches.
//
// Which positions are one table entry: with a pawn, a position and its
// mirror in the d/e line; without pawns, the eight images under the
// symmetries of the square, except that when both kings stand on one long
// diagonal only the four that keep that diagonal in place are folded away.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "tablebase/descriptors.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/tb_support.h"

namespace {

using tbtest::ClassMenFromName;
using tbtest::Image;

constexpr uint32_t UNUSED = 0xFFFFFFFFu;
constexpr int32_t MAX_MEN = 2;
constexpr int32_t MAX_FAILURES = 5;

// The ten white-to-move tables that end before their numbering does.
const char* const SHORTENED_TABLES[] = {"krk",  "kqk",  "krkp", "kqkp", "krpk",
                                        "kqpk", "kbnk", "krrk", "kqrk", "kqqk"};

bool Shortened(const std::string& name) {
  return std::find(std::begin(SHORTENED_TABLES), std::end(SHORTENED_TABLES), name) != std::end(SHORTENED_TABLES);
}

struct WalkResult {
  uint64_t positions = 0;
  uint64_t representatives = 0;  // positions that are the least of their class
  uint64_t distinct = 0;         // indices met
  uint32_t largest = 0;
  std::vector<std::string> failures;
  double seconds = 0;
};

// Walks the legal positions of one class and side to move. With a king
// filter only some king placements are walked, and the images of each
// position are indexed directly instead of being counted.
class Walker {
 public:
  Walker(const TbDescriptor& d, int32_t side, std::vector<uint32_t>& owner, int32_t king_stride)
      : d_(d), side_(side), fn_(d.index_fn[side]), owner_(owner), king_stride_(king_stride) {
    const tbtest::ClassMen men = ClassMenFromName(d.name);
    pawns_ = men.HasPawn();
    for (int32_t k : men.white) AddMan(k, 0);
    for (int32_t k : men.black) AddMan(k, 1);
    for (int32_t m = 1; m < count_; ++m) like_[m] = kind_[m] == kind_[m - 1] && owner_side_[m] == owner_side_[m - 1];
    if (king_stride_ == 1) owner_.assign(static_cast<size_t>(d.length[side]), UNUSED);
    std::fill(std::begin(first_), std::end(first_), 0);
    std::fill(std::begin(second_), std::end(second_), 0);
  }

  WalkResult Run() {
    const auto start = std::chrono::steady_clock::now();
    int32_t pair = 0;
    for (king_ = 0; king_ < 64; ++king_)
      for (other_king_ = 0; other_king_ < 64; ++other_king_) {
        if (tbtest::Touching(king_, other_king_)) continue;
        if (king_stride_ > 1 && pair++ % king_stride_ != 0) continue;
        Place(0);
      }
    result_.distinct = sampled_owner_.size();
    if (king_stride_ == 1)
      for (uint32_t o : owner_) result_.distinct += o != UNUSED;
    result_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result_;
  }

 private:
  void AddMan(int32_t kind, int32_t side) {
    kind_[count_] = kind;
    owner_side_[count_] = side;
    ++count_;
  }

  void Place(int32_t m) {
    if (m == count_ || m >= MAX_MEN) {
      Visit();
      return;
    }
    const bool pawn = kind_[m] == TB_PAWN;
    const int32_t low = m > 0 && like_[m] ? square_[m - 1] + 1 : (pawn ? 8 : 0), high = pawn ? 55 : 63;
    for (int32_t s = low; s <= high; ++s) {
      if (s == king_ || s == other_king_) continue;
      bool taken = false;
      for (int32_t o = 0; o < m; ++o) taken = taken || square_[o] == s;
      if (taken) continue;
      square_[m] = s;
      Place(m + 1);
    }
  }

  bool Legal() const {
    uint64_t occupied = (1ull << king_) | (1ull << other_king_);
    for (int32_t m = 0; m < count_; ++m) occupied |= 1ull << square_[m];
    const int32_t target = side_ == 0 ? other_king_ : king_;
    for (int32_t m = 0; m < count_; ++m)
      if (owner_side_[m] == side_ && tbtest::Attacks(kind_[m], owner_side_[m] == 0, square_[m], target, occupied))
        return false;
    return true;
  }

  // Index with the men as given, or with the colours reversed and the board
  // turned top to bottom (the class's White men then stand in black's map).
  uint32_t IndexOf(int32_t g, bool reversed) {
    const int32_t flip = reversed ? 56 : 0;
    first_[tbtest::CellOf(Image(g, king_) ^ flip)] = TB_KING;
    second_[tbtest::CellOf(Image(g, other_king_) ^ flip)] = TB_KING;
    for (int32_t m = 0; m < count_; ++m)
      (owner_side_[m] == 0 ? first_ : second_)[tbtest::CellOf(Image(g, square_[m]) ^ flip)] = kind_[m];
    return fn_(first_, second_, TB_NO_EP, reversed ? 1 : 0);
  }

  uint32_t CodeOf(int32_t g) const {
    int32_t s[MAX_MEN];
    for (int32_t m = 0; m < count_; ++m) s[m] = Image(g, square_[m]);
    for (int32_t m = 1; m < count_; ++m)
      if (like_[m] && s[m] < s[m - 1]) std::swap(s[m], s[m - 1]);
    uint32_t code = static_cast<uint32_t>(Image(g, king_) * 64 + Image(g, other_king_));
    for (int32_t m = 0; m < count_; ++m) code = code * 64 + static_cast<uint32_t>(s[m]);
    return code;
  }

  int32_t Symmetries() const {
    if (pawns_) return 2;
    const bool diagonal = (tbtest::OnMainDiagonal(king_) && tbtest::OnMainDiagonal(other_king_)) ||
                          (tbtest::OnAntiDiagonal(king_) && tbtest::OnAntiDiagonal(other_king_));
    return diagonal ? 4 : tbtest::SYMMETRIES;
  }

  void Fail(const std::string& what) {
    if (result_.failures.size() < MAX_FAILURES)
      result_.failures.push_back(std::string(d_.name) + (side_ ? " btm" : " wtm") + ": " + what + " (K " +
                                 std::to_string(king_) + " k " + std::to_string(other_king_) + " men " +
                                 std::to_string(square_[0]) + " " + std::to_string(count_ > 1 ? square_[1] : -1) +
                                 ")");
  }

  void Visit() {
    if (!Legal()) return;
    ++result_.positions;
    const uint32_t index = IndexOf(0, false);
    if (index >= static_cast<uint32_t>(d_.length[side_])) {
      Fail("index " + std::to_string(index) + " past the table");
      return;
    }
    result_.largest = std::max(result_.largest, index);
    if (IndexOf(0, true) != index) Fail("colours reversed give another index");

    const uint32_t code = CodeOf(0);
    uint32_t canonical = code;
    const int32_t symmetries = Symmetries();
    for (int32_t g = 1; g < symmetries; ++g) canonical = std::min(canonical, CodeOf(g));
    if (canonical == code) ++result_.representatives;
    uint32_t& owner = king_stride_ == 1 ? owner_[index] : sampled_owner_.emplace(index, UNUSED).first->second;
    if (owner == UNUSED)
      owner = canonical;
    else if (owner != canonical)
      Fail("index " + std::to_string(index) + " shared by two positions that are not images");

    if (king_stride_ > 1) {
      for (int32_t g = 1; g < symmetries; ++g)
        if (IndexOf(g, false) != index) Fail("image " + std::to_string(g) + " gets another index");
      // The symmetries not folded away must give a different entry unless
      // the image is the same position.
      for (int32_t g = symmetries; g < tbtest::SYMMETRIES; ++g) {
        uint32_t image_canonical = CodeOf(g);
        for (int32_t h = 1; h < symmetries; ++h) image_canonical = std::min(image_canonical, CodeOfComposed(g, h));
        if (image_canonical != canonical && IndexOf(g, false) == index)
          Fail("image " + std::to_string(g) + " across the diagonal gets the same index");
      }
    }
  }

  // Code of the image under h after g (only for the diagonal case).
  uint32_t CodeOfComposed(int32_t g, int32_t h) const {
    int32_t s[MAX_MEN];
    for (int32_t m = 0; m < count_; ++m) s[m] = Image(h, Image(g, square_[m]));
    for (int32_t m = 1; m < count_; ++m)
      if (like_[m] && s[m] < s[m - 1]) std::swap(s[m], s[m - 1]);
    uint32_t code = static_cast<uint32_t>(Image(h, Image(g, king_)) * 64 + Image(h, Image(g, other_king_)));
    for (int32_t m = 0; m < count_; ++m) code = code * 64 + static_cast<uint32_t>(s[m]);
    return code;
  }

  const TbDescriptor& d_;
  const int32_t side_;
  const TbIndexFn fn_;
  std::vector<uint32_t>& owner_;  // by index: the least code of its position's class
  std::unordered_map<uint32_t, uint32_t> sampled_owner_;
  const int32_t king_stride_;
  bool pawns_ = false;
  int32_t count_ = 0;
  int32_t kind_[MAX_MEN] = {};
  int32_t owner_side_[MAX_MEN] = {};
  bool like_[MAX_MEN] = {};
  int32_t king_ = 0, other_king_ = 0;
  int32_t square_[MAX_MEN] = {};
  TbPieceMap first_, second_;
  WalkResult result_;
};

void Check(const TbDescriptor& d, int32_t side, const WalkResult& r, bool complete) {
  for (const std::string& f : r.failures) ADD_FAILURE() << f;
  EXPECT_GT(r.positions, 0u) << d.name << " side " << side;
  if (complete) {
    EXPECT_EQ(r.distinct, r.representatives)
        << d.name << " side " << side << ": images of one position must share one index";
    if (side == 0 && Shortened(d.name)) {
      EXPECT_EQ(r.largest, static_cast<uint32_t>(d.length[0]) - 1) << d.name << ": the last entry is legal";
    }
  }
}

struct Job {
  int32_t id;
  int32_t side;
};

// Runs every class and side of three and four men on a few threads.
void WalkAll(int32_t king_stride) {
  TbBuildEnumerations();
  std::vector<Job> jobs;
  for (int32_t id = TB_FIRST_KXK; id < TB_FIRST_KXYKZ; ++id)
    for (int32_t side = 0; side < TB_SIDES; ++side) jobs.push_back({id, side});
  std::vector<WalkResult> results(jobs.size());
  const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  std::atomic<size_t> next{0};
  const auto start = std::chrono::steady_clock::now();
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      std::vector<uint32_t> owner;
      for (size_t j; (j = next++) < jobs.size();) {
        Walker w(tb_descriptors[jobs[j].id], jobs[j].side, owner, king_stride);
        results[j] = w.Run();
      }
    });
  for (std::thread& t : pool) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  uint64_t positions = 0;
  for (size_t j = 0; j < jobs.size(); ++j) {
    Check(tb_descriptors[jobs[j].id], jobs[j].side, results[j], king_stride == 1);
    positions += results[j].positions;
  }
  std::printf("%llu legal positions walked in %.1f s on %u threads\n", static_cast<unsigned long long>(positions),
              seconds, threads);
}

TEST(SlowTablebaseIndexWalk, EveryLegalPositionOfThreeAndFourMen) { WalkAll(1); }

// A sample of the king placements, every image indexed directly.
TEST(TablebaseIndexWalk, SampledKingPlacements) { WalkAll(211); }

}  // namespace
