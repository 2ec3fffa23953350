// Registration of table files along the directory list, on small fixtures:
// which directory wins for each class and side, what an empty item means,
// what counts as the number of men, and that nothing stays open or overruns.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "board/table.h"
#include "support/files.h"
#include "support/position_support.h"
#include "support/tb_files.h"
#include "tablebase/cache.h"
#include "tablebase/descriptors.h"
#include "tablebase/material.h"
#include "tablebase/registration.h"
#include "tablebase/tb_sandbox.h"
#include "tb_compress/writer.h"

namespace {

using tbfiles::ClassOf;
using tbfiles::MakeTable;
using tbfiles::TableLength;

class TablebaseRegistration : public TablebaseSandbox {
 protected:
  // A subdirectory of the test's directory.
  std::string Dir(const std::string& name) {
    const std::string path = dir_ / name;
    EXPECT_EQ(mkdir(path.c_str(), 0755), 0) << path;
    return path;
  }
};

// The registered path of a class and side, "-" when none.
std::string PathOf(const char* name, int32_t side) {
  const char* path = tb_descriptors[ClassOf(name)].path[side];
  return path ? path : "-";
}

// The class id the search's lookup finds for a position.
int32_t LookUp(const char* fen) {
  Table t;
  EXPECT_TRUE(SetFen(t, fen)) << fen;
  TbCountMaterial(t.Array);
  return TbFindClass(tb_counters);
}


TEST_F(TablebaseRegistration, FirstDirectoryOfTheListWinsForEachClassAndSide) {
  const std::string a = Dir("a"), b = Dir("b");
  const int32_t krk = ClassOf("krk"), kqk = ClassOf("kqk"), krkn = ClassOf("krkn");
  MakeTable(a, krk, 0);
  MakeTable(b, krk, 0);
  MakeTable(b, krk, 1);
  MakeTable(b, kqk, 1);
  MakeTable(a, krkn, 1);
  for (const char* separator : {";", ","}) {
    EXPECT_EQ(Register(a + separator + b), 4) << separator;
    EXPECT_EQ(PathOf("krk", 0), a + "/krk.nbw");  // in a: b is not looked at
    EXPECT_EQ(PathOf("krk", 1), b + "/krk.nbb");  // only in b
    EXPECT_EQ(PathOf("kqk", 0), "-");
    EXPECT_EQ(PathOf("kqk", 1), b + "/kqk.nbb");
    EXPECT_EQ(PathOf("krkn", 1), a + "/krkn.nbb");
    EXPECT_EQ(PathOf("kpk", 0), "-");
  }
  // The other order: b's krk.nbw now wins.
  EXPECT_EQ(Register(b + ";" + a), 4);
  EXPECT_EQ(PathOf("krk", 0), b + "/krk.nbw");
}

TEST_F(TablebaseRegistration, AnEmptyItemIsTheCurrentDirectory) {
  const std::string a = Dir("a");
  const int32_t krk = ClassOf("krk"), kqk = ClassOf("kqk"), kbk = ClassOf("kbk");
  MakeTable(a, krk, 0);
  MakeTable(dir_.Path(), krk, 0);
  MakeTable(dir_.Path(), kqk, 0);
  MakeTable(a, kbk, 1);
  EnterDirectory(dir_.Path());
  struct Case {
    std::string list;
    std::string krk_white, kqk_white, kbk_black;
  } cases[] = {
      {"", "krk.nbw", "kqk.nbw", "-"},
      {a + ";", a + "/krk.nbw", "kqk.nbw", a + "/kbk.nbb"},
      {";" + a, "krk.nbw", "kqk.nbw", a + "/kbk.nbb"},
      {",," + a, "krk.nbw", "kqk.nbw", a + "/kbk.nbb"},
      {a + ",,", a + "/krk.nbw", "kqk.nbw", a + "/kbk.nbb"},
      {dir_ / "none" + ";;" + a, "krk.nbw", "kqk.nbw", a + "/kbk.nbb"},
      {dir_ / "none", "-", "-", "-"},
  };
  for (const Case& c : cases) {
    Register(c.list);
    EXPECT_EQ(PathOf("krk", 0), c.krk_white) << "list '" << c.list << "'";
    EXPECT_EQ(PathOf("kqk", 0), c.kqk_white) << "list '" << c.list << "'";
    EXPECT_EQ(PathOf("kbk", 1), c.kbk_black) << "list '" << c.list << "'";
  }
}

// The number of men comes from the highest class registered.
TEST_F(TablebaseRegistration, CountsTheMenOfTheLargestClassFound) {
  struct Case {
    std::vector<std::pair<const char*, int32_t>> tables;
    int32_t men;
  } cases[] = {
      {{}, 0},
      {{{"kpk", 1}}, 3},
      {{{"kqk", 0}, {"knk", 1}}, 3},
      {{{"kpkp", 0}}, 4},
      {{{"kqqk", 1}, {"kpk", 0}}, 4},
  };
  for (const Case& c : cases) {
    tbfiles::TempDir d;
    std::string names;
    for (const auto& [name, side] : c.tables) {
      ASSERT_FALSE(MakeTable(d.Path(), ClassOf(name), side).empty());
      names += tbfiles::TableFileName(ClassOf(name), side) + " ";
    }
    EXPECT_EQ(Register(d.Path()), c.men) << names;
  }
}

TEST_F(TablebaseRegistration, OneSideAloneEntersTheClassAndLeavesTheOtherSideOff) {
  const int32_t kpk = ClassOf("kpk");
  MakeTable(dir_.Path(), kpk, 1);
  ASSERT_EQ(Register(dir_.Path()), 3);
  const TbDescriptor& d = tb_descriptors[kpk];
  EXPECT_EQ(d.path[0], nullptr);
  EXPECT_EQ(d.buckets[0], nullptr);
  EXPECT_EQ(PathOf("kpk", 1), dir_ / "kpk.nbb");
  EXPECT_NE(d.buckets[1], nullptr);
  EXPECT_EQ(d.length[1], TableLength(kpk, 1));
  EXPECT_EQ(d.comp_info[1], nullptr);
  // Both colourings of the material find the class.
  EXPECT_EQ(LookUp("4k3/8/8/8/8/8/4P3/4K3 w - -"), 1);
  EXPECT_EQ(LookUp("4k3/4p3/8/8/8/8/8/4K3 w - -"), -1);
}

TEST_F(TablebaseRegistration, ASecondRegistrationForgetsTheFirst) {
  MakeTable(dir_.Path(), ClassOf("krk"), 0);
  ASSERT_EQ(Register(dir_.Path()), 3);
  tbfiles::TempDir other;
  EXPECT_EQ(Register(other.Path()), 0);
  EXPECT_EQ(PathOf("krk", 0), "-");
  EXPECT_EQ(tb_descriptors[ClassOf("krk")].buckets[0], nullptr);
}

TEST_F(TablebaseRegistration, EveryFileOpenedForRegistrationIsClosed) {
  const std::string a = Dir("a"), b = Dir("b");
  for (const char* name : {"kpk", "knk", "krkr", "kqkp"}) {
    MakeTable(a, ClassOf(name), 0);
    MakeTable(b, ClassOf(name), 1);
  }
  const int before = OpenDescriptors();
  ASSERT_EQ(Register(a + ";" + b + ";;" + a), 4);
  EXPECT_EQ(OpenDescriptors(), before);
  // Probing opens the tables it reads; setting the cache up again closes them.
  GiveCacheChunks(4);
  EXPECT_EQ(TbReadEntry(ClassOf("kpk"), 0, 0), 0);
  EXPECT_EQ(TbReadEntry(ClassOf("krkr"), 1, 0), 0);
  EXPECT_EQ(OpenDescriptors(), before + 2);
  TbResetCache();
  EXPECT_EQ(OpenDescriptors(), before);
}

// A path longer than its buffer is never built: the file cannot be named, so
// it is not registered. Items longer than theirs are cut.
TEST_F(TablebaseRegistration, LongDirectoryNamesDoNotOverrun) {
  // Nested directories, so that "dir/krk.nbw" takes exactly `length` characters.
  auto nested = [&](size_t length) {
    const size_t dir_length = length - std::string("/krk.nbw").size();
    std::string dir = dir_.Path();
    while (dir.size() < dir_length) {
      const size_t part = std::min<size_t>(200, dir_length - dir.size() - 1);
      dir += "/" + std::string(part, 'd');
      if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) ADD_FAILURE() << dir;
    }
    EXPECT_EQ(dir.size(), dir_length);
    MakeTable(dir, ClassOf("krk"), 0);
    return dir;
  };
  const std::string fits = nested(TB_PATH_SIZE - 1);
  EXPECT_EQ(Register(fits), 3);
  EXPECT_EQ(PathOf("krk", 0), fits + "/krk.nbw");

  const std::string too_long = nested(TB_PATH_SIZE);
  EXPECT_EQ(Register(too_long), 0);
  const std::string far_too_long = nested(TB_ITEM_SIZE + 300);
  EXPECT_EQ(Register(far_too_long), 0);
  EXPECT_EQ(Register(std::string(5000, 'x') + ";" + std::string(30, ';') + std::string(2000, 'y')), 0);
  // A long item before a good one: the good one still counts.
  EXPECT_EQ(Register(far_too_long + ";" + fits), 3);
  EXPECT_EQ(PathOf("krk", 0), fits + "/krk.nbw");
}

// A directory, a FIFO or a device under a table's name is passed over as if
// the name were not there: the next names of that class and side are tried,
// and the later directories; with none the side stays unregistered. A FIFO
// that nobody writes does not hold registration up.
class TablebaseRegistrationNotAFile : public TablebaseRegistration,
                                      public ::testing::WithParamInterface<tbfiles::NotAFile> {};

TEST_P(TablebaseRegistrationNotAFile, ANameThatIsNotAFileIsPassedOver) {
  const tbfiles::NotAFile kind = GetParam();
  const int32_t krk = ClassOf("krk");
  const tbw::Bytes packed = tbw::CompressTable(tbw::Bytes(static_cast<size_t>(TableLength(krk, 0)), 0));
  const struct Case {
    const char* what;
    const char* odd;  // the name that is not a file
    std::vector<const char*> files;  // beside it: ".emd" names compressed, the others plain
    std::vector<const char*> list;   // subdirectories
    const char* registered;          // krk's White-to-move file, "-" for none
    int32_t men;
  } cases[] = {
      {"alone", "krk.nbw", {}, {""}, "-", 0},
      {"alone, the other side's file beside", "krk.nbw", {"krk.nbb"}, {""}, "-", 3},
      {"the compressed name beside", "krk.nbw", {"krk.nbw.emd"}, {""}, "krk.nbw.emd", 3},
      {"the short compressed name beside", "krk.nbw.emd", {"krknbw.emd"}, {""}, "krknbw.emd", 3},
      {"a later directory's file", "a/krk.nbw", {"b/krk.nbw"}, {"a", "b"}, "b/krk.nbw", 3},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(tbfiles::NameOf(kind)) + ", " + c.what;
    tbfiles::TempDir root;
    for (const char* sub : {"a", "b"}) ASSERT_EQ(mkdir((root / sub).c_str(), 0755), 0);
    ASSERT_TRUE(tbfiles::MakeNotAFile(root / c.odd, kind)) << what;
    for (const std::string name : c.files) {
      const std::string suffix = name.substr(name.size() - 4);
      if (suffix == ".emd") {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
      } else {
        ASSERT_TRUE(tbfiles::MakeSparseFile(root / name, TableLength(krk, suffix == ".nbw" ? 0 : 1))) << what;
      }
    }
    std::string list;
    for (const char* sub : c.list) list += (list.empty() ? "" : ";") + (*sub ? root / sub : root.Path());

    int32_t men = -1;
    {
      FifoRescue rescue(root / c.odd);
      men = Register(list);
      EXPECT_FALSE(rescue.Rescued()) << what << ": registration waited for a writer";
    }
    EXPECT_EQ(men, c.men) << what;
    EXPECT_EQ(PathOf("krk", 0), std::string(c.registered) == "-" ? "-" : root / c.registered) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TablebaseRegistrationNotAFile, ::testing::ValuesIn(tbfiles::NOT_A_FILE),
                         [](const ::testing::TestParamInfo<tbfiles::NotAFile>& info) {
                           return std::string(tbfiles::NameOf(info.param));
                         });

class TablebaseRegistrationDeathTest : public TablebaseRegistration {};

// The message goes to standard output; the child sends it to the stream the
// death test reads. The child may run the test afresh in a directory of its
// own, so the message is matched from the subdirectory on.
TEST_F(TablebaseRegistrationDeathTest, AFileOfTheWrongLengthEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string a = Dir("a");
  struct Case {
    const char* name;
    int32_t side;
    int64_t change;
  } cases[] = {{"krk", 0, 6}, {"krk", 0, -1}, {"kqkr", 1, 8192}, {"kpk", 1, -TableLength(ClassOf("kpk"), 1)}};
  for (const Case& c : cases) {
    const int32_t cls = ClassOf(c.name);
    const std::string path = MakeTable(a, cls, c.side, c.change);
    const std::string shown = "\\*\\*\\* /.*/a/" + tbfiles::TableFileName(cls, c.side) + " corrupted\n";
    EXPECT_EXIT(
        {
          dup2(2, 1);
          Register(a);
        },
        ::testing::ExitedWithCode(1), shown)
        << path;
    unlink(path.c_str());
  }
}

}  // namespace
