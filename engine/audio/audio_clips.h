#pragma once
// AudioClips: the game's built-in sounds by name, as WAV bytes in memory.
// They are synthesized on first use (Chiptune) and kept for the process.
//
//   "music"   the looping background tune
//   "tap"     a tap that lifts the plane
//   "score"   a gap passed
//   "crash"   the plane hit an obstacle
//   "click"   a UI button
//
// Thread-safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioClips {
 public:
  static constexpr const char* kMusic = "music";
  static constexpr const char* kTap = "tap";
  static constexpr const char* kScore = "score";
  static constexpr const char* kCrash = "crash";
  static constexpr const char* kClick = "click";
  /// Sample rate of every built-in clip.
  static constexpr int kSampleRate = 44100;

  /// The clip names above, in that order.
  static const std::vector<std::string>& Names();
  /// WAV bytes of the clip `name`, or nullptr for an unknown name.
  static const std::vector<uint8_t>* Find(std::string_view name);
  /// Length of the clip in seconds, or 0 for an unknown name.
  static double DurationSeconds(std::string_view name);
};

}  // namespace engine::audio
