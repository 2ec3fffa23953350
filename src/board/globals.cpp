// Every mutable global of the board layer: the square tables and keys
// filled at start-up, the game's positions and the search's part of the
// promotion fault dump.
#include "board/game_history.h"
#include "board/keys.h"
#include "board/print.h"
#include "board/squares.h"

u64 square_mask[MAILBOX_CELLS];
u64 bit_mask[64];
u64 knight_attacks[MAILBOX_CELLS];
u64 king_attacks[MAILBOX_CELLS];
u64 light_squares;
u64 dark_squares;
int32_t aligned[MAILBOX_CELLS][MAILBOX_CELLS];
u64 aligned_bits[MAILBOX_CELLS];
u64 rook_lines[64];
u64 bishop_lines[64];
u64 between[64][64];
u64 ray_through[64][64];
u64 slider_rays[SLIDER_DIRECTIONS][64];

u32 lock_keys[12][MAILBOX_CELLS];
u32 index_keys[12][MAILBOX_CELLS];
u32 pawn_keys[2][MAILBOX_CELLS];

GameHistory game_history = {-1, {}, {}, {}};

void (*promotion_fault_search_lines)(bool) = nullptr;

// Start-up and the tests set the globals above back through this: a new
// global's start-up value goes here as well as in its definition. The
// square tables and keys are built once and never change, and the search
// installs its fault lines itself.
void ResetBoardGlobals() { ClearGameHistory(); }
