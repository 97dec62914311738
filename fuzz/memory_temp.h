#pragma once
// Temporary folders of a fuzz run in memory: the host's store flushes every
// request to disk, which on a disk costs milliseconds; in /dev/shm (when the
// machine has it) the same flush is a memory copy.

#include <cstdlib>
#include <unistd.h>

namespace fuzzing {

inline void TemporaryFilesInMemory() {
  if (::access("/dev/shm", W_OK | X_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
}

}  // namespace fuzzing
