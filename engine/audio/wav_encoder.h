#pragma once
// WavEncoder: 16-bit PCM samples to the bytes of a RIFF/WAVE file, the
// format every audio backend loads from memory.

#include <cstdint>
#include <vector>

namespace engine::audio {

class WavEncoder {
 public:
  /// A mono WAV file of `samples` at `sampleRate` samples per second.
  static std::vector<uint8_t> EncodeMono16(const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace engine::audio
