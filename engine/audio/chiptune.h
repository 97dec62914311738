#pragma once
// Chiptune: the game's music and sound effects, synthesized by code at
// start-up (square, triangle and noise voices like an old handheld console).
// Output is mono 16-bit PCM at the given sample rate.

#include <cstdint>
#include <vector>

namespace engine::audio {

class Chiptune {
 public:
  /// The background music: an 8-bar cheerful loop (I-V-vi-IV) at 132 beats
  /// per minute, about 14.5 seconds; the end joins the start without a click.
  static std::vector<int16_t> Music(int sampleRate);
  /// A short rising blip for a tap (about 0.09 s).
  static std::vector<int16_t> Tap(int sampleRate);
  /// A two-note chime for a scored gap (about 0.3 s).
  static std::vector<int16_t> Score(int sampleRate);
  /// A noisy falling crash (about 0.6 s).
  static std::vector<int16_t> Crash(int sampleRate);
  /// A soft tick for UI buttons (about 0.04 s).
  static std::vector<int16_t> Click(int sampleRate);
};

}  // namespace engine::audio
