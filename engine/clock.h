#pragma once
// Clock: the app's time, sampled once at the start of each frame so every
// component, timer and routine of the frame sees the same values. Seconds.

#include <cstdint>

namespace engine {

class Clock {
 public:
  /// Game time since the first frame: the sum of scaled frame times.
  double Time() const { return time_; }
  /// This frame's game time step: unscaled step x time scale (capped by the
  /// maximum delta time when one is set).
  double DeltaTime() const { return deltaTime_; }
  /// This frame's real step, unscaled and uncapped.
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Sum of the unscaled steps.
  double UnscaledTime() const { return unscaledTime_; }
  /// Real time since the app started, as measured by the frame driver (the
  /// headless app counts its steps, so it is deterministic there).
  double RealtimeSinceStartup() const { return unscaledTime_; }
  /// Multiplier from real to game time (1 normal, 0 paused). >= 0.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Largest game step per frame (0: no cap). Long stalls of a window then
  /// do not throw the game forward.
  double MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds < 0 ? 0 : seconds; }
  /// Frames begun so far (the first frame is 1).
  int64_t FrameCount() const { return frameCount_; }

  /// Samples a new frame that is `unscaledDeltaSeconds` after the previous one
  /// (negative values count as 0).
  void BeginFrame(double unscaledDeltaSeconds) {
    if (!(unscaledDeltaSeconds > 0)) unscaledDeltaSeconds = 0;
    unscaledDeltaTime_ = unscaledDeltaSeconds;
    unscaledTime_ += unscaledDeltaSeconds;
    double step = unscaledDeltaSeconds;
    if (maximumDeltaTime_ > 0 && step > maximumDeltaTime_) step = maximumDeltaTime_;
    deltaTime_ = step * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1.0f;
  double maximumDeltaTime_ = 0;
  int64_t frameCount_ = 0;
};

}  // namespace engine
