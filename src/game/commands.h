// The command loop's words and their handlers.
#pragma once
#include <cstddef>

#include "board/table.h"

// The program's version, shown in the banner and the name feature.
extern const char* const VERSION;

// Longest command word, and the argument words.
constexpr size_t COMMAND_WORD_SIZE = 500;
constexpr size_t FILE_NAME_SIZE = 200;
constexpr size_t SHORT_ARGUMENT_SIZE = 50;

// The whole loop, until "quit" or the end of input.
void CommandLoop(Table& t);
