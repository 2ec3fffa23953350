// The opening of a file to be written afresh: only a regular file of its own,
// opened without following a link, without waiting and without emptying.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/platform_files.h"
#include "support/files.h"

namespace {

// Fixture that gives each test its own scratch directory and writes named files into it as raw
// bytes.
class OwnFileTest : public ::testing::Test {
 protected:
  // An empty path stops the test before any file is touched.
  void SetUp() override { ASSERT_NE("", dir_.Path()); }
  std::string Path(const char* name) const { return dir_ / name; }
  void Write(const char* name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  TempDir dir_;
};

TEST_F(OwnFileTest, OpensARegularFileWhole) {
  Write("scratch", "kept until emptied");
  std::FILE* f = platform::OpenOwnFileToRewrite(Path("scratch").c_str());
  ASSERT_NE(nullptr, f);
  // Opening keeps the old contents; only EmptyFile truncates, so the later write is not appended
  // to them.
  EXPECT_EQ("kept until emptied", ReadWholeFile(Path("scratch")));
  EXPECT_TRUE(platform::EmptyFile(f));
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ("new", ReadWholeFile(Path("scratch")));
}

TEST_F(OwnFileTest, MakesAMissingFile) {
  std::FILE* f = platform::OpenOwnFileToRewrite(Path("scratch").c_str());
  ASSERT_NE(nullptr, f);
  std::fclose(f);
  struct stat st;
  // lstat inspects the entry itself, so a link left in the file's place would fail the
  // regular-file check.
  ASSERT_EQ(0, lstat(Path("scratch").c_str(), &st));
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(0, st.st_size);
}

// Nothing that is not a regular file of its own is opened, nothing is made
// where a link points, and a FIFO, read or not, is refused at once.
TEST_F(OwnFileTest, RefusesAnythingElse) {
  Write("other", "another file's data");
  enum class Kind { SYMBOLIC, DANGLING, HARD, DIRECTORY, FIFO, READ_FIFO };
  const struct {
    const char* name;
    Kind kind;
  } cases[] = {
      {"a symbolic link", Kind::SYMBOLIC}, {"a dangling link", Kind::DANGLING}, {"a hard link", Kind::HARD},
      {"a directory", Kind::DIRECTORY},    {"a FIFO", Kind::FIFO},              {"a FIFO being read", Kind::READ_FIFO},
  };
  for (const auto& c : cases) {
    const std::string scratch = Path("scratch");
    // Each case starts with no scratch entry, so the previous case's link, directory or FIFO is
    // gone.
    std::filesystem::remove(scratch);
    int reader = -1;
    switch (c.kind) {
      case Kind::SYMBOLIC:
        ASSERT_EQ(0, symlink("other", scratch.c_str()));
        break;
      case Kind::DANGLING:
        ASSERT_EQ(0, symlink("missing", scratch.c_str()));
        break;
      case Kind::HARD:
        ASSERT_EQ(0, link(Path("other").c_str(), scratch.c_str()));
        break;
      case Kind::DIRECTORY:
        ASSERT_EQ(0, mkdir(scratch.c_str(), 0700));
        break;
      case Kind::FIFO:
      case Kind::READ_FIFO:
        ASSERT_EQ(0, mkfifo(scratch.c_str(), 0600));
        if (c.kind == Kind::READ_FIFO) {
          // Non-blocking, so this open returns without a writer; it keeps a reader on the FIFO
          // while the open under test runs.
          reader = open(scratch.c_str(), O_RDONLY | O_NONBLOCK);
          ASSERT_LE(0, reader);
        }
        break;
    }
    std::FILE* f = platform::OpenOwnFileToRewrite(scratch.c_str());
    EXPECT_EQ(nullptr, f) << c.name;
    if (f != nullptr) std::fclose(f);
    if (reader >= 0) close(reader);
    // In every case the other file keeps its bytes, so nothing was emptied through a link to it.
    EXPECT_EQ("another file's data", ReadWholeFile(Path("other"))) << c.name;
    // Opening a dangling link must not create the file the link names.
    EXPECT_FALSE(std::filesystem::exists(Path("missing"))) << c.name;
    std::filesystem::remove(scratch);
  }
}

TEST_F(OwnFileTest, TellsOneOpenFileFromAnother) {
  Write("a", "a");
  Write("b", "b");
  std::FILE* a = std::fopen(Path("a").c_str(), "r");
  std::FILE* again = std::fopen(Path("a").c_str(), "r");
  std::FILE* b = std::fopen(Path("b").c_str(), "r");
  ASSERT_TRUE(a != nullptr && again != nullptr && b != nullptr);
  // Two streams on one path are the same file; a different path is not.
  EXPECT_TRUE(platform::IsSameFile(a, again));
  EXPECT_FALSE(platform::IsSameFile(a, b));
  std::fclose(a);
  std::fclose(again);
  std::fclose(b);
}

}  // namespace
