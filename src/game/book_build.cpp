#include "game/book_build.h"

#include "book/book.h"
#include "game/game_record.h"

namespace {

// Static: the positions it holds are too large for the stack.
RecordSnapshot saved_record;

}  // namespace

// The builder replays each game from a fresh start position, which empties
// the positions a repetition is told by; a build is no event of the game.
void CreateBookInGame(const char* pgn_file) {
  TakeRecordSnapshot(saved_record);
  CreateBook(pgn_file);
  RestoreRecord(saved_record);
}
