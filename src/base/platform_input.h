// The platform's standard input: words read, and the test for waiting input.
//
// Standard input is read through the program's own buffer over read(2), so
// that the test for waiting input sees words already read but not yet
// taken. Input is waiting when that buffer holds an unread non-blank byte,
// or when the descriptor itself has data or has reached its end; a helper
// thread blocked in poll(2) keeps the latter in a flag, so the test costs no
// system call.
#pragma once
#include <cstddef>

namespace platform {

// Cheap, never blocks, never consumes.
bool InputWaiting();

// Reads the next blank-delimited word into word (capacity cap, cap >= 2):
// a longer word is cut and its rest discarded; last, when given, receives the
// word's real last character. False at end of input.
bool ReadWord(char* word, size_t cap, char* last = nullptr);

// What reading the rest of a line found.
enum class LineWord { WORD, LINE_END, INPUT_END };

// Reads the next word of the line on which the last word read stands, as
// ReadWord does; LINE_END once that line is over (also when that word ended
// it), and then without reading further, so it never waits for another
// line. INPUT_END when the input ended first.
LineWord ReadLineWord(char* word, size_t cap, char* last = nullptr);

// A read has met the end of the input.
bool InputEnded();

// Tests: read from another descriptor (a pipe) instead of standard input,
// dropping whatever the buffer holds.
void ResetInput(int fd);

}  // namespace platform
