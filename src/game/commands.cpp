#include "game/commands.h"

#include "base/text.h"

#include <cstring>

#include "base/clamp.h"
#include "base/output.h"
#include "base/platform_input.h"
#include "board/game_history.h"
#include "board/movegen.h"
#include "board/print.h"
#include "book/book.h"
#include "game/analysis.h"
#include "game/book_build.h"
#include "game/edit_mode.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "game/interface_moves.h"
#include "game/new_game.h"
#include "game/own_clock.h"
#include "game/settings.h"
#include "game/settings_file.h"
#include "game/time_control.h"
#include "search/ordering.h"
#include "search/state.h"
#include "suites/perft_runner.h"
#include "suites/suites.h"

const char* const VERSION = "1.0";

namespace {

constexpr int32_t MAX_MOVES_PER_CONTROL = 200;
constexpr int32_t PERFT_DEPTHS = 7;
constexpr int32_t CENTISECONDS_PER_SECOND = 100;

// The command line being run, as its words were read: the command word and
// the values taken so far, for the error line when the values fall short.
char line_text[COMMAND_WORD_SIZE + FILE_NAME_SIZE + 2 * SHORT_ARGUMENT_SIZE];
size_t line_length = 0;

void AddToLine(const char* word) {
  if (line_length > 0 && line_length + 1 < sizeof line_text) line_text[line_length++] = ' ';
  while (*word && line_length + 1 < sizeof line_text) line_text[line_length++] = *word++;
  line_text[line_length] = 0;
}

void BeginLine(const char* command) {
  line_length = 0;
  AddToLine(command);
}

// A command's values come from its own line: a line that ends before them
// must not lend it the next command.
bool ReadArgument(char* word, size_t cap) {
  if (platform::ReadLineWord(word, cap) != platform::LineWord::WORD) return false;
  AddToLine(word);
  return true;
}

// Base from the prefix, as in the settings file; the clock's values are
// decimal (ReadClockValue), as interfaces write them.
bool ReadNumber(int32_t& value, int32_t (*parse)(const char*) = ParseSettingNumber) {
  char word[SHORT_ARGUMENT_SIZE];
  if (!ReadArgument(word, sizeof word)) return false;
  value = parse(word);
  return true;
}

bool ReadClockValue(int32_t& value) { return ReadNumber(value, ParseDecimalNumber); }

// The line as read, unless it holds words that an interface takes for the
// engine's failed start; then the command word alone.
void PrintLineError(const char* error, const char* command) {
  PrintFormatted("%s%s\n", error, ReadsAsFailedStart(line_text) ? command : line_text);
}

void PrintMissingValue(const char* command) { PrintLineError("Error (missing value): ", command); }

// Handlers return false when they did nothing: their line held too few
// values, or the input ended while they read.
using Handler = bool (*)(Table& t, MoveList& legal);

bool Nothing(Table&, MoveList&) { return true; }

bool Post(Table&, MoveList&) {
  post_mode = 1;
  return true;
}

bool NoPost(Table&, MoveList&) {
  post_mode = 0;
  return true;
}

bool New(Table& t, MoveList&) {
  NewGame(t);
  return true;
}

bool EpdTestCommand(Table&, MoveList&) {
  char file[FILE_NAME_SIZE];
  int32_t seconds;
  if (!ReadArgument(file, sizeof file) || !ReadNumber(seconds)) return false;
  EpdTest(seconds, file);
  return true;
}

bool PerftTestCommand(Table&, MoveList&) {
  char file[FILE_NAME_SIZE];
  if (!ReadArgument(file, sizeof file)) return false;
  PerftTest(file, 1);
  return true;
}

bool EvalTest(Table&, MoveList&) {
  char file[FILE_NAME_SIZE];
  if (!ReadArgument(file, sizeof file)) return false;
  TestEvaluate(file, 1);
  return true;
}

bool QEvalTest(Table&, MoveList&) {
  char file[FILE_NAME_SIZE];
  if (!ReadArgument(file, sizeof file)) return false;
  TestEvaluate(file, 0);
  return true;
}

bool Edit(Table& t, MoveList&) { return RunEditMode(t); }

bool Protover(Table&, MoveList&) {
  char version[SHORT_ARGUMENT_SIZE];
  if (!ReadArgument(version, sizeof version)) return false;
  PrintFormatted("feature myname=\"Vellora %s\"\nfeature done=1\n", VERSION);
  return true;
}

bool Sd(Table&, MoveList&) { return ReadNumber(max_depth); }

// n * k in 32 bits without overflow, saturating.
int32_t Scaled(int32_t n, int32_t k) {
  const int64_t v = int64_t(n) * k;
  return Saturate<int32_t>(v);
}

bool St(Table&, MoveList&) {
  int32_t seconds;
  if (!ReadClockValue(seconds)) return false;
  ST_MODE = 1;
  st_time = Scaled(seconds, CENTISECONDS_PER_SECOND);
  LogLine("ST MODE ", seconds);
  return true;
}

// Both hints are for the side to move, and name only a move it can play.
// The search's hint may be older than the moves made since (in force mode,
// or after a set-up), or come from a line too short to hold one: then it is
// left out. The book hint reads the book of the side other than the one it
// is given.
bool Hint(Table& t, MoveList&) {
  if (have_hint == 1 && IsLegalMove(t, hint_move)) {
    char move[MOVE_TEXT_SIZE];
    MoveName(hint_move.posFrom, hint_move.posTo, hint_move.posInfo, move);
    PrintFormatted("Hint: %s\n", move);
  }
  BookHint(t, GameForBook(), t.side ^ 1);
  return true;
}

bool TableDump(Table& t, MoveList&) {
  t.PrintPosition();
  return true;
}

bool Force(Table&, MoveList&) {
  force_mode = 1;
  return true;
}

bool Perft(Table& t, MoveList&) {
  PerftByDepth(t, PERFT_DEPTHS);
  PrintWholeLine("Perft -  done");
  return true;
}

bool Analyze(Table& t, MoveList&) {
  RunAnalysis(t);
  return true;
}

bool Time(Table&, MoveList&) {
  int32_t t;
  if (!ReadClockValue(t)) return false;
  time_left = t;
  if (ST_MODE == 1) st_time = t;
  LogLine("<<<<<<<  time ", t);
  // Wrapping difference: the interface's clock may be any number.
  const u32 stolen = static_cast<u32>(expected_clock) - static_cast<u32>(t) * u32(MS_PER_CENTISECOND);
  LogLine("<<<<<<<  UKRALI VREMJA: ", static_cast<int32_t>(stolen));
  return true;
}

bool Otim(Table&, MoveList&) {
  if (!ReadClockValue(otim)) return false;
  LogLine("<<<<<<<  otim ", otim);
  return true;
}

// The result, then the words of its comment up to the one that ends with
// "}", judged by its real last character however long it is. Interfaces
// send it on one line: its end ends the comment too, and a short line is
// no error.
bool Result(Table&, MoveList&) {
  using platform::LineWord;
  char word[SHORT_ARGUMENT_SIZE];
  char last = 0;
  LineWord read = platform::ReadLineWord(word, sizeof word);
  if (read == LineWord::WORD) {
    do read = platform::ReadLineWord(word, sizeof word, &last);
    while (read == LineWord::WORD && last != '}');
  }
  return read != LineWord::INPUT_END;
}

bool CreateBookCommand(Table&, MoveList&) {
  char file[FILE_NAME_SIZE];
  if (!ReadArgument(file, sizeof file)) return false;
  CreateBookInGame(file);
  return true;
}

// The base is the clock at each control's start, set at once; the
// increment comes in seconds with a fraction, such as 0.2. A base that does
// not read is answered, and the control stays as it was.
bool Level(Table&, MoveList&) {
  int32_t moves, base_time = 0;
  char base[SHORT_ARGUMENT_SIZE], increment[SHORT_ARGUMENT_SIZE];
  if (!ReadClockValue(moves) || !ReadArgument(base, sizeof base) || !ReadArgument(increment, sizeof increment))
    return false;
  if (!ParseLevelBase(base, base_time)) {
    PrintLineError("Error (bad value): ", "level");
    return true;
  }
  // A negative count would divide the clock by zero or less: whole game.
  all_moves_game = moves < 0 ? 0 : (moves > MAX_MOVES_PER_CONTROL ? MAX_MOVES_PER_CONTROL : moves);
  session_base = base_time;
  time_left = base_time;
  time_plus = ParseIncrement(increment);
  return true;
}

bool AllMoves(Table& t, MoveList& legal) {
  LegalMovesInto(t, legal);
  ScoreMoves(t, legal);
  PrintMoveList(legal);
  return true;
}

bool Strong(Table&, MoveList&) {
  int32_t value;
  if (!ReadNumber(value)) return false;
  strong = ClampStrong(value);
  return true;
}

bool Go(Table& t, MoveList&) {
  force_mode = 0;
  if (IsThreefoldRepetition(t.side, t)) {
    PrintClaim(Claim::REPETITION);
  } else if (FiftyMovesReached()) {
    PrintClaim(Claim::FIFTY_MOVES_AT_GO);
  } else {
    // The engine may move first from a set-up position, which then enters
    // the record under the side that moves from it.
    EnterFirstPosition(t);
    t.Mashine_chod();
    t.side ^= 1;
  }
  return true;
}

bool White(Table& t, MoveList&) {
  t.side = 0;
  return true;
}

bool Black(Table& t, MoveList&) {
  t.side = 1;
  return true;
}

// An unknown word's answer, when it gets one, and its log line.
void ReportUnknown(const char* word, bool answered) {
  if (answered) PrintFormatted("Error (unknown command): %s\n", word);
  LogLine("Error (unknown command): ", word);
}

// A take-back or a set-up the engine cannot do is answered whatever check:
// says: left unanswered, the interface would go on from a board that is no
// longer the engine's.
bool NotDone(Table&, MoveList&) {
  ReportUnknown(line_text, true);
  return true;
}

// The position's words are no commands: the whole line goes, however long.
bool SetBoard(Table& t, MoveList& legal) {
  char word[SHORT_ARGUMENT_SIZE];
  while (platform::ReadLineWord(word, sizeof word) == platform::LineWord::WORD) {
  }
  return NotDone(t, legal);
}

struct Command {
  const char* word;
  const char* other_word;  // a second name, or nullptr
  Handler run;
};

// Compared in this order; the first match runs.
const Command COMMANDS[] = {
    {"xboard", nullptr, Nothing},
    {"accepted", nullptr, Nothing},
    {"post", nullptr, Post},
    {"nopost", nullptr, NoPost},
    {"done", nullptr, Nothing},
    {"myname", nullptr, Nothing},
    {"new", nullptr, New},
    {"epdtest", "test", EpdTestCommand},
    {"perfttest", nullptr, PerftTestCommand},
    {"evaltest", nullptr, EvalTest},
    {"qevaltest", nullptr, QEvalTest},
    {"edit", nullptr, Edit},
    {"hard", nullptr, Nothing},
    {"protover", nullptr, Protover},
    {"sd", nullptr, Sd},
    {"easy", nullptr, Nothing},
    {"st", nullptr, St},
    {"hint", nullptr, Hint},
    {"table", nullptr, TableDump},
    {"force", nullptr, Force},
    {"perft", nullptr, Perft},
    {"analyze", nullptr, Analyze},
    {"time", nullptr, Time},
    {"otim", nullptr, Otim},
    {"result", nullptr, Result},
    {"createbook", nullptr, CreateBookCommand},
    {"level", nullptr, Level},
    {"all_moves", nullptr, AllMoves},
    {"strong", nullptr, Strong},
    {"go", nullptr, Go},
    {"white", nullptr, White},
    {"black", nullptr, Black},
    {"undo", nullptr, NotDone},
    {"remove", nullptr, NotDone},
    {"setboard", nullptr, SetBoard},
};

bool IsQuit(const char* word) { return SameWord(word, "quit"); }

enum class Turn { DONE, UNKNOWN, INPUT_ENDED };

// Runs the command named by word (compared without regard to case), or plays
// it as an interface move from `legal`. UNKNOWN: neither; nothing changed.
Turn RunCommand(Table& t, const char* word, MoveList& legal) {
  for (const Command& c : COMMANDS)
    if (SameWord(word, c.word) || (c.other_word && SameWord(word, c.other_word))) {
      BeginLine(word);
      if (c.run(t, legal)) return Turn::DONE;
      if (platform::InputEnded()) return Turn::INPUT_ENDED;
      PrintMissingValue(word);
      return Turn::DONE;
    }
  return PlayInterfaceMove(t, word, legal) ? Turn::DONE : Turn::UNKNOWN;
}

}  // namespace

void CommandLoop(Table& t) {
  static MoveList legal;
  char word[COMMAND_WORD_SIZE] = "*";
  while (!IsQuit(word)) {
    if (!platform::ReadWord(word, sizeof word)) return;
    LogLine("<<<<<<<<<<<<<< Stroka: ", word);
    LegalMovesInto(t, legal);
    const Turn turn = RunCommand(t, word, legal);
    if (turn == Turn::INPUT_ENDED) return;
    if (turn == Turn::UNKNOWN && !IsQuit(word)) {
      // A move the engine cannot play is always answered, so that the
      // interface takes it back instead of waiting for a reply.
      const bool move_shaped = IsMoveShaped(word);
      if (move_shaped) PrintFormatted("Illegal move: %s\n", word);
      ReportUnknown(word, !move_shaped && check_on == 1);
    }
  }
}
