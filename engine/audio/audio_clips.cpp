/*
 * Keeps the built-in sounds in one map from name to WAV bytes and length, which both lookups read.
 * The first lookup builds all the clips together, so it bears the whole synthesis cost; Names
 * alone builds nothing.
 */
#include "engine/audio/audio_clips.h"

#include <map>
#include <mutex>

#include "engine/audio/chiptune.h"
#include "engine/audio/wav_encoder.h"

namespace engine::audio {
namespace {

struct Clip {
  std::vector<uint8_t> wav;
  double seconds = 0;
};

const std::map<std::string, Clip, std::less<>>& Library() {
  // A function-local static is initialized once even when threads race, and nothing changes the
  // map afterwards, so lookups need no lock.
  static const std::map<std::string, Clip, std::less<>> library = [] {
    std::map<std::string, Clip, std::less<>> clips;
    const int rate = AudioClips::kSampleRate;
    auto add = [&](const char* name, const std::vector<int16_t>& pcm) {
      // The length comes from the sample count: 22050 samples at 44100 Hz last 0.5 seconds.
      clips[name] = Clip{WavEncoder::EncodeMono16(pcm, rate), double(pcm.size()) / rate};
    };
    add(AudioClips::kMusic, Chiptune::Music(rate));
    add(AudioClips::kTap, Chiptune::Tap(rate));
    add(AudioClips::kScore, Chiptune::Score(rate));
    add(AudioClips::kCrash, Chiptune::Crash(rate));
    add(AudioClips::kClick, Chiptune::Click(rate));
    return clips;
  }();
  return library;
}

}  // namespace

const std::vector<std::string>& AudioClips::Names() {
  static const std::vector<std::string> names{kMusic, kTap, kScore, kCrash, kClick};
  return names;
}

const std::vector<uint8_t>* AudioClips::Find(std::string_view name) {
  const auto& library = Library();
  const auto it = library.find(name);
  // The pointer refers into the static map, so callers must not free it.
  return it == library.end() ? nullptr : &it->second.wav;
}

double AudioClips::DurationSeconds(std::string_view name) {
  const auto& library = Library();
  const auto it = library.find(name);
  return it == library.end() ? 0.0 : it->second.seconds;
}

}  // namespace engine::audio
