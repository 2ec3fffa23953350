// Runs the tablebase index benchmark alone.
#include "tb_index_bench.h"

int main() {
  BenchTablebaseIndex();
  return 0;
}
