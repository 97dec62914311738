#pragma once
// SdlAudio: plays the scene's AudioSources through SDL_mixer. Each frame it
// compares every source's state (playing, paused, muted, volume, one-shots)
// with what it plays and catches up. Without an audio device it logs one
// warning and stays silent; the game runs the same.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class Scene;

class SdlAudio {
 public:
  /// Channels mixed at once (music, effects, one-shots).
  static constexpr int kChannels = 24;

  /// Opens the default audio device.
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// True when sound is played.
  bool Available() const { return open_; }
  /// Brings playback in line with the sources of `scene` (main thread, once a frame).
  void Sync(Scene& scene);
  /// Channels playing now.
  int PlayingChannels() const;

 private:
  struct Voice {
    int channel = -1;
    uint64_t generation = 0;
    bool paused = false;
    std::string clip;
    bool seen = false;
  };
  Mix_Chunk* Chunk(const std::string& clip);
  bool Owns(uint64_t source, int channel) const;
  int Start(uint64_t source, Mix_Chunk* chunk, bool loop);

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<uint64_t, Voice> voices_;
  std::vector<uint64_t> owners_;  // source id per channel (0: a one-shot or nobody)
};

}  // namespace engine
