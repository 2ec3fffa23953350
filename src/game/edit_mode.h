// Edit mode: a position built from the interface's words, one man and
// square at a time.
#pragma once
#include "board/table.h"

struct EditState {
  int32_t colour = 0;  // colour of upper-case letters: white until "c"
};

// Handles one edit word; true when the word ends edit mode.
bool HandleEditWord(Table& t, const char* word, EditState& state);

// Reads words until the end of edit mode. False when the input ended first.
bool RunEditMode(Table& t);
