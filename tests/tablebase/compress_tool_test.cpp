// The compressor command as a user meets it: its usage, one message and a
// status for each bad input or output, and after a failure nothing new in
// the output's directory (no output, no temporary file) and an existing
// output untouched; after a success the output alone, complete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/tb_files.h"
#include "support/tool_process.h"
#include "tb_compress/writer.h"

namespace {

namespace fs = std::filesystem;

// The exact usage text: on stdout for the help flags, on stderr for a wrong call.
const char* const USAGE =
    "Usage: vellora_tb_compress PLAIN COMPRESSED\n"
    "Compresses the plain endgame table file PLAIN (one byte per position)\n"
    "into the engine's block-compressed format and writes it to COMPRESSED.\n"
    "An existing COMPRESSED is replaced only once the new file is complete.\n"
    "The engine looks for the compressed table under the plain file's name\n"
    "followed by \".emd\" (krk.nbw.emd for krk.nbw), in the directories of\n"
    "its TbPath: setting; a plain file of that name is used first.\n";

constexpr int64_t KRK_WHITE = 27030;
// 2^31 bytes, one more than INT32_MAX, the first length a table cannot hold.
constexpr int64_t TOO_LONG = int64_t{1} << 31;
// Far more than a small table takes.
constexpr int TOOL_MS = 20000;
// Below the smallest compressed file: its write cannot end.
constexpr unsigned long long TINY_FILE_LIMIT = 100;

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A table-like plain file: mostly draws, a few wins and losses.
std::string PlainTable(int64_t length) {
  std::string bytes(static_cast<size_t>(length), '\0');
  // Every 37th byte is i % 11 - 5, a value from -5 to 5; all others stay 0.
  for (int64_t i = 0; i < length; i += 37) bytes[static_cast<size_t>(i)] = static_cast<char>(i % 11 - 5);
  return bytes;
}

// What a directory holds, one line per entry: name, kind, and the bytes of
// small files, so that any change to it shows.
std::string Snapshot(const std::string& dir) {
  std::vector<std::string> lines;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // symlink_status lists a link as a link rather than as the file it points to, so a link to
    // krk.nbw never looks like a copy of it.
    const fs::file_status st = e.symlink_status();
    std::string line = name;
    if (fs::is_symlink(st)) {
      line += " -> " + fs::read_symlink(e.path()).string();
    } else if (fs::is_directory(st)) {
      line += " dir";
    } else if (fs::is_regular_file(st)) {
      const uintmax_t size = fs::file_size(e.path());
      line += " " + std::to_string(size);
      // Files under 1 MiB are hashed, so a rewrite of the same size shows; larger ones, such as
      // the 2^31-byte huge.nbw, are only sized, never read.
      if (size < (1u << 20)) line += " " + std::to_string(std::hash<std::string>()(ReadWholeFile(e.path().string())));
    } else {
      line += " other";
    }
    lines.push_back(line);
  }
  // Sorted because directory_iterator gives no order, so two snapshots are equal exactly when the
  // entries are.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(CompressTool, EachBadInputOrOutputHasItsMessageAndLeavesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;  // after "vellora_tb_compress: ", without the line end; the usage when empty
    unsigned long long file_size_limit;
    bool needs_access_checks;  // root passes them
  } cases[] = {
      {"no arguments", {}, 2, "", 0, false},
      {"one argument", {"krk.nbw"}, 2, "", 0, false},
      {"three arguments", {"krk.nbw", "out.emd", "more"}, 2, "", 0, false},
      {"an empty name", {"krk.nbw", ""}, 2, "", 0, false},
      {"missing input", {"none.nbw", "out.emd"}, 1, "cannot read none.nbw: it does not exist", 0, false},
      {"input under a file", {"krk.nbw/x", "out.emd"}, 1, "cannot read krk.nbw/x: it does not exist", 0, false},
      {"unreadable input", {"locked.nbw", "out.emd"}, 1, "cannot read locked.nbw: access to it is refused", 0, true},
      {"empty input", {"empty.nbw", "out.emd"}, 1, "empty.nbw is empty: a table holds at least one byte", 0, false},
      {"input a directory", {"dir.nbw", "out.emd"}, 1, "cannot read dir.nbw: it is a directory, not a table file", 0,
       false},
      {"input a FIFO", {"fifo.nbw", "out.emd"}, 1, "cannot read fifo.nbw: it is not a regular file", 0, false},
      {"input a device", {"/dev/null", "out.emd"}, 1, "cannot read /dev/null: it is not a regular file", 0, false},
      {"input too long", {"huge.nbw", "out.emd"}, 1,
       "huge.nbw holds 2147483648 bytes, more than the 2147483647 a table can hold", 0, false},
      {"output the input", {"krk.nbw", "krk.nbw"}, 1, "the output krk.nbw is the input file itself", 0, false},
      {"output the input by another path", {"krk.nbw", "sub/../krk.nbw"}, 1,
       "the output sub/../krk.nbw is the input file itself", 0, false},
      {"output a link to the input", {"krk.nbw", "link.emd"}, 1, "the output link.emd is the input file itself", 0,
       false},
      {"output a directory", {"krk.nbw", "sub"}, 1, "cannot write sub: it is a directory", 0, false},
      {"output in a missing directory", {"krk.nbw", "none/out.emd"}, 1,
       "cannot write none/out.emd: its directory does not exist", 0, false},
      {"output under a file", {"krk.nbw", "krk.nbw/out.emd"}, 1,
       "cannot write krk.nbw/out.emd: its directory does not exist", 0, false},
      {"output in a read-only directory", {"krk.nbw", "locked/out.emd"}, 1,
       "cannot write locked/out.emd: its directory cannot be written to", 0, true},
      {"output cut short", {"krk.nbw", "old.emd"}, 1, "cannot write old.emd: writing it failed (is the disk full?)",
       TINY_FILE_LIMIT, false},
  };
  // Cases that rely on file modes are skipped for root, which reads and writes past them.
  const bool access_checked = geteuid() != 0;
  for (const Case& c : cases) {
    if (c.needs_access_checks && !access_checked) continue;
    // A fresh directory for each case, so no case sees files another case made.
    tbfiles::TempDir dir;
    WriteWhole(dir / "krk.nbw", PlainTable(KRK_WHITE));
    WriteWhole(dir / "locked.nbw", PlainTable(100));
    WriteWhole(dir / "empty.nbw", "");
    WriteWhole(dir / "old.emd", "an older file");
    ASSERT_TRUE(tbfiles::MakeSparseFile(dir / "huge.nbw", TOO_LONG));
    ASSERT_TRUE(tbfiles::MakeNotAFile(dir / "dir.nbw", tbfiles::NotAFile::DIRECTORY));
    ASSERT_TRUE(tbfiles::MakeNotAFile(dir / "fifo.nbw", tbfiles::NotAFile::FIFO));
    ASSERT_TRUE(tbfiles::MakeNotAFile(dir / "sub", tbfiles::NotAFile::DIRECTORY));
    ASSERT_TRUE(tbfiles::MakeNotAFile(dir / "locked", tbfiles::NotAFile::DIRECTORY));
    // link.emd points at krk.nbw by a relative name inside the same directory.
    ASSERT_EQ(symlink("krk.nbw", (dir / "link.emd").c_str()), 0);
    ASSERT_EQ(chmod((dir / "locked.nbw").c_str(), 0), 0);
    // locked.nbw can't be read at all, and the directory locked can be listed and entered but not
    // written.
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0555), 0);
    // Taken after all setup, so any file the tool leaves, kept or temporary, and any changed byte
    // show in the comparison after the run.
    const std::string before = Snapshot(dir.Path());

    ToolOptions options;
    options.dir = dir.Path();
    // Only the output-cut-short case sets a limit, 100 bytes, so its write fails partway while
    // old.emd must keep its older bytes.
    options.file_size_limit = c.file_size_limit;
    options.timeout_ms = TOOL_MS;
    const ToolRun run = RunTool(CompressToolPath(), c.args, options);
    EXPECT_TRUE(run.ended) << c.what << ": the command did not end";
    EXPECT_EQ(run.status, c.status) << c.what;
    // An empty err stands for the usage text; otherwise stderr holds the command's prefix and a
    // single line.
    EXPECT_EQ(run.err, c.err.empty() ? USAGE : "vellora_tb_compress: " + c.err + "\n") << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(Snapshot(dir.Path()), before) << c.what;
    // Nothing was made inside the read-only directory.
    EXPECT_EQ(Snapshot((dir / "locked")), "") << c.what;
    // Gives locked its write permission back once each case is checked.
    chmod((dir / "locked").c_str(), 0755);
  }
}

// Both flags print the usage on stdout with status 0, unlike the wrong-call usage, which goes to
// stderr with status 2.
TEST(CompressTool, HelpShowsTheUsage) {
  for (const char* flag : {"--help", "-h"}) {
    const ToolRun run = RunTool(CompressToolPath(), {flag});
    ASSERT_TRUE(run.ended) << flag;
    EXPECT_EQ(run.status, 0) << flag;
    EXPECT_EQ(run.out, USAGE) << flag;
    EXPECT_EQ(run.err, "") << flag;
  }
}

// The output holds the writer's file, complete, under its name and no other,
// whether it is new or replaces an older file, with the permissions a new
// file gets.
TEST(CompressTool, TheOutputIsTheCompressedTableAndNothingElseIsLeft) {
  const std::string plain = PlainTable(KRK_WHITE);
  const tbw::Bytes bytes(plain.begin(), plain.end());
  const tbw::Bytes packed = tbw::CompressTable(bytes);
  const std::string expected(packed.begin(), packed.end());
  ASSERT_LT(expected.size(), plain.size());
  // With umask 022 a newly created file gets 0644, which the output must match; the old mask is
  // put back at the end.
  const mode_t mask = umask(022);
  // A new name, a name that replaces old.emd, and a path inside a subdirectory.
  for (const char* out : {"krk.nbw.emd", "old.emd", "sub/krk.nbw.emd"}) {
    tbfiles::TempDir dir;
    WriteWhole(dir / "krk.nbw", plain);
    WriteWhole(dir / "old.emd", "an older file");
    ASSERT_TRUE(tbfiles::MakeNotAFile(dir / "sub", tbfiles::NotAFile::DIRECTORY));
    ToolOptions options;
    options.dir = dir.Path();
    const ToolRun run = RunTool(CompressToolPath(), {"krk.nbw", out}, options);
    ASSERT_TRUE(run.ended) << out;
    EXPECT_EQ(run.status, 0) << out;
    EXPECT_EQ(run.out + run.err, "") << out;
    // Byte for byte the writer's own file for the same plain bytes.
    EXPECT_TRUE(ReadWholeFile(dir / out) == expected) << out;
    struct stat st;
    ASSERT_EQ(stat((dir / out).c_str(), &st), 0);
    // Even when it replaces old.emd, the output has the mode of a new file.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << out;
    // The input and the output, nothing else.
    std::vector<std::string> names;
    for (const std::string& d : {dir.Path(), dir / "sub"})
      for (const fs::directory_entry& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The names made in setup plus the output's own; for old.emd that name is already there, so
    // unique drops the duplicate.
    std::vector<std::string> want = {"krk.nbw", "old.emd", "sub", fs::path(out).filename().string()};
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    EXPECT_EQ(names, want) << out;
  }
  umask(mask);
}

}  // namespace
