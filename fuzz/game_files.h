// The files that the command target's scratch directory holds at the start
// of every input, so that the book builder, book moves and book hints run
// on them: a PGN file of a few games, and two small books.
#pragma once

namespace fuzz {

extern const char* const GAMES_FILE;

// Games as databases write them: tags, comments, a variation, annotations,
// castling on both wings and by both colours, a capture that promotes, and
// a malformed game last (a tag never closed, a move number glued to its
// move, a comment never closed, the file cut inside a tag).
extern const char GAMES_PGN[];

// Short lines from the start position for both colours, the same opening
// in several lines (a weighted draw), castling, and in White's book a move
// that the position does not allow (a hand-edited book).
extern const char WHITE_BOOK[];
extern const char BLACK_BOOK[];

// Writes the three files into the current directory.
void WriteGameFiles();

}  // namespace fuzz
