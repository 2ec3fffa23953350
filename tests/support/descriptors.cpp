/*
 * Counts /proc/self/fd entries, dot entries included; zero if unreadable.
 */
#include "support/descriptors.h"

#include <dirent.h>

int OpenDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++n;
    closedir(d);
  }
  return n;
}
