#include "game/engine.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "board/squares.h"
#include "board/table.h"
#include "book/book.h"
#include "eval/eval.h"
#include "game/commands.h"
#include "game/globals.h"
#include "base/output.h"
#include "game/settings.h"
#include "game/settings_file.h"
#include "base/platform.h"
#include "search/ordering.h"
#include "search/tt.h"
#include "tablebase/tablebase.h"

namespace {

Table game;

void ResetLog() {
  if (log_on != 1) return;
  if (std::FILE* f = std::fopen(kLogFileName, new_log_after_start == 1 ? "w" : "a")) std::fclose(f);
}

void PrintBanner() {
  Print("Vellora version ");
  Print(kVersion);
  Print(" by the Vellora authors");
  PrintLine();
  Print("A chess engine for the xboard protocol");
  PrintLine();
  Print("Settings in vellora.ini, a copy of its output in vellora.log");
  PrintLine();
  PrintLine();
}

// No tablebase files can be registered yet.
void StartTablebases() {
  tb_check_crc = 0;
  tb_men = 0;
  if (tb_men > 0) {
    Print("Loading ");
    Print(tb_men);
    Print("-man Endgame  Bases...");
  } else {
    // Not "... not found": xboard reads that as a failed start.
    Print("No Nalimov Endgame Bases found");
  }
  PrintLine();
}

}  // namespace

int RunEngine() {
  platform::IgnoreInterrupts();
  // 1. Start-up tables.
  InitPieceSquareTables();
  InitAttackTables();
  InitAlignedTables();
  // 2. Random generator.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // 3-5. Settings.
  SetDefaultSettings();
  if (!ReadSettingsFile(kSettingsFileName)) {
    Print("Can not open Vellora.ini file!");
    PrintLine();
    WriteDefaultSettingsFile(kSettingsFileName);
  }
  // 6-7. Log and banner.
  ResetLog();
  PrintBanner();
  // 8-10. Tablebases.
  StartTablebases();
  // 11. Hash tables.
  AllocPawnHash();
  if (!AllocHashTable()) {
    // Every probe needs the table; without a single entry there is no search.
    Print("*** cannot allocate the transposition table");
    PrintLine();
    std::exit(1);
  }
  ClearHashTable();
  // 12. Book.
  if (LoadBook() == 1) out_of_book = 0;
  // 13-14. Game record and position.
  game_moves[0] = 0;
  ClearHistory();
  game.SetStartPosition();
  // 15-16. The loop, then shut-down.
  CommandLoop(game);
  FreeHashTable();
  return 0;
}
