#pragma once
// A child process for tests that must see what survives a process's end: the
// child does its work, reports a line to the parent through a pipe, then ends
// at once (no destructors run, as after SIGKILL) or waits to be killed.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>

namespace engine_test {

enum class AfterReport {
  kExit,  // _exit(0) right after the report
  kWait,  // pause until a signal ends it; the parent kills and reaps it
};

struct ForkedChild {
  pid_t pid = -1;
  std::string report;  // what `work` returned; empty when the child died before reporting
};

/// Forks; the child runs `work` and hands its result to the parent, which
/// gets it once the child has reported (for kExit, also once it is reaped).
/// Whatever `work` must keep alive for the rest of the child's life it
/// allocates and never frees.
inline ForkedChild Fork(const std::function<std::string()>& work, AfterReport after) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  ForkedChild child;
  child.pid = ::fork();
  if (child.pid == 0) {
    ::close(ends[0]);
    const std::string report = work();
    (void)!::write(ends[1], report.data(), report.size());
    ::close(ends[1]);
    if (after == AfterReport::kExit) ::_exit(0);
    for (;;) ::pause();
  }
  ::close(ends[1]);
  if (child.pid > 0) {
    char buffer[1024];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
      child.report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(ends[0]);
  if (child.pid > 0 && after == AfterReport::kExit) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
  }
  return child;
}

}  // namespace engine_test
