#include "search/tb_step.h"

// No table can be registered yet: the material lookup, the piece maps and
// the probe belong here once the tablebase access exists. Until then there
// is never a value, so the node is searched like any other.
bool TablebaseValue(const Table& t, int32_t& value) {
  (void)t;
  (void)value;
  return false;
}
