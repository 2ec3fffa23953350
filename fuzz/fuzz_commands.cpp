// Fuzz target: the command loop, edit mode included, with the fuzzer's
// bytes as standard input, from the start position every time. The input is
// a regular file, so it always reads as waiting and every search stops at
// the first node that looks for input; the board must come out consistent.
#include <cstdint>
#include <string>

#include "base/text.h"
#include "board/table.h"
#include "engine_support.h"
#include "game/commands.h"
#include "game/new_game.h"
#include "support/engine_state.h"

namespace {

// Left out, with their inputs:
//  - "perft" counts to a fixed depth of seven whatever the position, for
//    seconds; the perft tests cover it.
//  - any '/', so that a file name always names a file of the scratch
//    directory, never a device or the source tree that could be read
//    without end. The harness empties the directory, so the file commands
//    run on missing files, which is fast; only a result comment loses its
//    slash.
constexpr const char* LEFT_OUT_WORDS[] = {"perft"};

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngineTarget("commands");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (LeftOut(data, size)) return 0;
  static Table game;
  const fuzz::InScratchDir in_scratch;
  InitEngineForTests();
  NewGame(game);
  fuzz::UseBytesAsInput(data, size);
  // The input file stays standard input: the watcher's wait on a quiet
  // pipe would hold up the next input's first search.
  CommandLoop(game);
  game.CheckConsistency();
  return 0;
}
