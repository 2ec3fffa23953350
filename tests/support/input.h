// Standard input for in-process tests: a pipe that never has data and whose
// writer stays open, so nothing reads as waiting input.
#pragma once

void UseQuietInput();
