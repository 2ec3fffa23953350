// The process's open file descriptors, for tests that every file a routine
// opens is closed again.
#pragma once

// The entries of /proc/self/fd (the directory's own descriptor included).
int OpenDescriptors();
