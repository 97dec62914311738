#pragma once
// AudioSource: a sound player on a scene object (the background music, the
// plane's effects). Its state lives here, headless: tests read IsPlaying and
// the flags; the window backend (engine/sdl/sdl_audio.h) makes the sound.
//
// Clips are named (AudioClips). A non-looping clip stops playing on its own
// after its length in real (unscaled) time; a clip of unknown length plays
// until stopped. Pausing keeps the position; muting keeps playing silently
// (so unmuting resumes where the music is, like a volume of 0).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
 public:
  /// A one-shot effect queued for the backend.
  struct OneShot {
    std::string clip;
    float volumeScale = 1.0f;
  };
  /// At most this many one-shots wait for the backend; older ones are dropped
  /// (without a backend nobody drains them).
  static constexpr std::size_t kMaxQueuedOneShots = 8;

  /// Clip name (see AudioClips).
  std::string clip;
  /// Silent while true; playback goes on.
  bool mute = false;
  /// Start over at the end of the clip.
  bool loop = false;
  /// Volume in [0, 1].
  float volume = 1.0f;
  /// Play when the component wakes or is enabled again.
  bool playOnAwake = false;

  AudioSource() = default;
  /// Copies the settings only: a copy starts stopped.
  AudioSource(const AudioSource& other);

  /// Plays `clip` from its start (restarts when already playing).
  void Play();
  /// Pauses; UnPause continues from the same position.
  void Pause();
  void UnPause();
  /// Stops and rewinds.
  void Stop();
  /// Playing and not paused.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return playing_ && paused_; }
  /// Seconds played since the last Play (pauses excluded).
  double PlaybackTime() const { return position_; }
  /// The volume the listener hears now: 0 when muted, stopped or paused.
  float EffectiveVolume() const;

  /// Plays `effect` once over whatever this source plays (not affected by
  /// Stop or Pause of the source; scaled by `volume` and silenced by `mute`).
  void PlayOneShot(std::string effect, float volumeScale = 1.0f);

  /// Increases with every Play: the backend restarts the sound when it changes.
  uint64_t PlayGeneration() const { return generation_; }
  /// The one-shots queued since the last call (backend).
  std::vector<OneShot> TakeOneShots();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  bool awoken_ = false;
  double position_ = 0;
  uint64_t generation_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
