#include "game/engine.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/output.h"
#include "base/platform.h"
#include "board/game_history.h"
#include "board/keys.h"
#include "board/squares.h"
#include "board/table.h"
#include "book/book.h"
#include "eval/eval.h"
#include "game/commands.h"
#include "game/globals.h"
#include "game/settings.h"
#include "game/settings_file.h"
#include "search/state.h"
#include "search/tt.h"
#include "tablebase/cache.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

namespace {

Table game;

void ResetLog() {
  if (log_on != 1) return;
  if (std::FILE* f = std::fopen(LOG_FILE_NAME, new_log_after_start == 1 ? "w" : "a")) std::fclose(f);
}

void PrintBanner() {
  PrintFormatted(
      "Vellora version %s by the Vellora authors\n"
      "A chess engine for the xboard protocol\n"
      "Settings in vellora.ini, a copy of its output in vellora.log\n\n",
      VERSION);
}

// The largest cache block whose byte count the cache's 32-bit size holds.
constexpr int32_t MAX_TB_CACHE_MB = 4095;

// The cache block of TBCacheSize: megabytes; none for a size of 0 or less.
// A block that cannot be had is halved until one can, so the cache is
// never handed an unusable block.
void StartTablebaseCache() {
  void* block = nullptr;
  size_t bytes = 0;
  for (int32_t mb = tb_cache_mb > MAX_TB_CACHE_MB ? MAX_TB_CACHE_MB : tb_cache_mb; mb > 0 && block == nullptr; mb /= 2) {
    bytes = static_cast<size_t>(mb) << 20;
    block = std::malloc(bytes);
  }
  TbSetCache(block, block != nullptr ? static_cast<uint32_t>(bytes) : 0);
}

void StartTablebases() {
  tb_men = TbInit(tb_path);
  if (tb_men > 0) {
    PrintFormatted("Loading %d-man Endgame  Bases...\n", tb_men);
  } else {
    // Worded around the phrases xboard reads as a failed start (base/text.h).
    PrintWholeLine("No Nalimov Endgame Bases found");
  }
  if (tb_men > 0) StartTablebaseCache();
}

}  // namespace

int RunEngine() {
  platform::Start();
  // Tables every later step reads.
  InitPieceSquareTables();
  InitAttackTables();
  InitAlignedTables();
  InitKeys();
  InstallSearchFaultLines();
  // The book draws its moves from the generator.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Every layer's globals at their start-up values, the settings (the log's
  // among them) at their defaults; the tests' fixtures use the same resets.
  ResetBoardGlobals();
  ResetTablebaseGlobals();
  ResetBookGlobals();
  ResetSearchGlobals();
  ResetGameGlobals();
  // Settings: without a known key the defaults hold. Only a file that could
  // not be opened is reported, and a default file is written where there
  // was none.
  if (ReadSettingsFile(SETTINGS_FILE_NAME) == SettingsRead::NO_FILE) {
    PrintWholeLine("Can not open Vellora.ini file!");
    WriteDefaultSettingsFile(SETTINGS_FILE_NAME);
  }
  ResetLog();
  PrintBanner();
  // Tablebases, and their cache when any was found.
  StartTablebases();
  AllocPawnHash();
  if (!AllocHashTable(hash_mb)) {
    // Every probe needs the table; without a single entry there is no search.
    PrintWholeLine("*** cannot allocate the transposition table");
    std::exit(1);
  }
  ClearHashTable();
  if (LoadBook() == 1) out_of_book = 0;
  game.SetStartPosition();
  CommandLoop(game);
  FreeHashTable();
  return 0;
}
