// A fresh temporary directory as the current directory for each test, since
// the book and scratch files live there; and small file helpers.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/output.h"
#include "book/book.h"
#include "support/files.h"
#include "support/engine_state.h"
#include "support/position_support.h"

inline void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

inline bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

class BookDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTablesForTests();
    ASSERT_NE(nullptr, getcwd(saved_dir_, sizeof saved_dir_));
    std::string pattern = (std::filesystem::temp_directory_path() / "vellora-book-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dir_ = pattern;
    ASSERT_EQ(0, chdir(dir_.c_str()));
    ResetEngineGlobalsWithoutLog();
  }
  void TearDown() override {
    ResetEngineGlobals();
    EXPECT_EQ(0, chdir(saved_dir_));
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Loads the two books from text and returns what loading printed.
  std::string Load(const std::string& white, const std::string& black) {
    WriteFile(WHITE_BOOK_FILE, white);
    WriteFile(BLACK_BOOK_FILE, black);
    testing::internal::CaptureStdout();
    LoadBook();
    return testing::internal::GetCapturedStdout();
  }

  // The game so far, as the engine hands it to the book, and the side asking.
  void SetGame(const std::string& moves, int32_t ply) {
    moves_ = moves;
    ply_ = ply;
  }
  BookGame Record() const { return BookGame{moves_.c_str(), ply_}; }
  std::string moves_;
  int32_t ply_ = 0;
  int32_t side_ = 0;

 private:
  char saved_dir_[PATH_MAX];
  std::string dir_;
};
