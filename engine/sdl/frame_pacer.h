#pragma once
// FramePacer: waits out the rest of a frame by sleeping, never by spinning,
// so a window without vsync (or a minimised one, whose presents return at
// once) uses the CPU only for the frame's own work.

#include <chrono>
#include <thread>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// Sleeps until `frameStart + frameSeconds` (returns at once when that has
  /// passed). Linux's sleeps wake within tens of microseconds of the time
  /// asked for, close enough for a frame; no busy wait covers the rest.
  static void WaitUntilDue(Clock::time_point frameStart, double frameSeconds) {
    const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(frameSeconds));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
  }
};

}  // namespace engine
