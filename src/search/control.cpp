#include "search/control.h"

#include "base/platform.h"

Move vetka[MAX_PLY][MAX_PLY];
int32_t length_vetka[MAX_PLY];
int32_t ply = 0;
u32 TotalNodes = 0;
int32_t stop_search = 0;
int32_t follow_pv = 0;
int32_t root_scores[MAX_MOVES + 1];
u32 time_begin = 0;
u32 time_for_move = 0;

void ClearVetka() {
  for (auto& row : vetka)
    for (Move& m : row) m = Move{0, 0, 0};
}

int32_t InputAvailable() { return platform::InputWaiting() ? 1 : 0; }

bool TimeIsUp() { return platform::Ticks() - time_begin >= time_for_move; }
