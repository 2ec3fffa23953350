// Fuzz target: the command loop, edit mode included, with the fuzzer's
// bytes as standard input, from the engine's start-up state every time, in
// a scratch directory that holds a PGN file and the two books
// (game_files.h), written afresh for each input. The board must come out
// consistent.
//
// The bytes are a regular file, all there from the start, which would read
// as waiting input all along and stop every search at its first node. So
// input is held back from the search's test for waiting input for a number
// of tests after each word (platform::HoldInput): each search and analysis
// runs that long, prints its thinking lines, and then stops as at an
// interface's next line. The search tests at every interior node, so the
// hold is a node budget whatever clock or depth the input set, and, being
// a count, the same on every run. A budget over the whole input keeps an
// input of many searches fast: once it is spent, every search stops at its
// first node again. A clock the input set short may still stop a search
// sooner, and then where it stops depends on the machine's speed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/platform_input.h"
#include "base/text.h"
#include "board/table.h"
#include "book/book.h"
#include "engine_support.h"
#include "game/commands.h"
#include "game/globals.h"
#include "game_files.h"
#include "search/tt.h"
#include "support/engine_state.h"

namespace {

// Left out, with their inputs:
//  - "perft" counts to a fixed depth of seven whatever the position, for
//    seconds; the perft tests cover it.
//  - any '/', so that a file name always names a file of the scratch
//    directory, never a device or the source tree that could be read
//    without end. Only the game files are there, and what the book builder
//    writes from them, none of whose lines reads as a position, so the
//    test-file commands search and count nothing; only a result comment
//    loses its slash.
constexpr const char* LEFT_OUT_WORDS[] = {"perft"};

// Tests for waiting input held back after each word, and in all: two or
// three iterations from an opening position, and a handful of such
// searches, so that an input takes milliseconds under the sanitizers.
constexpr uint32_t HELD_TESTS_PER_WORD = 200;
constexpr uint32_t HELD_TESTS_PER_INPUT = 4 * HELD_TESTS_PER_WORD;

// The book's draws, the same on every run.
constexpr unsigned BOOK_SEED = 1;

// Transposition entries in use, a power of two: clearing the whole table,
// as every input and every "new" does, would cost more than most inputs'
// searches.
constexpr u32 HASH_ENTRIES_USED = 4096;

bool LeftOut(const uint8_t* data, size_t size) {
  std::string word;
  for (size_t i = 0; i <= size; ++i) {
    const int c = i < size ? data[i] : ' ';
    if (c == '/') return true;
    if (!IsWordBlank(c)) {
      word += static_cast<char>(c);
      continue;
    }
    for (const char* left_out : LEFT_OUT_WORDS)
      if (SameWord(word.c_str(), left_out)) return true;
    word.clear();
  }
  return false;
}

// Start-up's state, its resets and the books of the scratch directory,
// without the settings file and the tablebases.
void StartGame(Table& game) {
  ResetEngineGlobalsWithoutLog();
  if (LoadBook() == 1) out_of_book = 0;
  std::srand(BOOK_SEED);
  game.SetStartPosition();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngineTarget("commands");
  fuzz::Check(hash_entries >= HASH_ENTRIES_USED, "the transposition table is too small");
  hash_entries = HASH_ENTRIES_USED;
  hash_slot_mask = HASH_ENTRIES_USED - 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (LeftOut(data, size)) return 0;
  static Table game;
  const fuzz::InScratchDir in_scratch;
  fuzz::WriteGameFiles();
  StartGame(game);
  fuzz::UseBytesAsInput(data, size);
  platform::HoldInput(HELD_TESTS_PER_WORD, HELD_TESTS_PER_INPUT);
  // The input file stays standard input: the watcher's wait on a quiet
  // pipe would hold up the next input's first search.
  CommandLoop(game);
  game.CheckConsistency();
  return 0;
}
