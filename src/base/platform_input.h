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
#include <cstdint>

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
// dropping whatever the buffer holds, and ending a hold.
void ResetInput(int fd);

// Fuzz targets, whose input is all there from the start: input reaches the
// test for waiting input late, as from an interface that sends its next line
// only after the engine has looked for it a while. After each word read, the
// next `per_word` tests see no input, and `in_all` bounds such tests over
// all words; a count, not a time, so that a run repeats exactly. Then the
// test answers as it would have. Reading words is unchanged.
void HoldInput(uint32_t per_word, uint32_t in_all);

}  // namespace platform
