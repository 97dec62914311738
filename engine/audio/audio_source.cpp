/*
 * Tracks playback as two flags, a position and a generation counter, without producing sound.
 * Update advances the position by unscaled time and wraps or stops at the clip's end, while a
 * backend polls the state and drains the one-shot queue.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/audio/audio_clips.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      mute(other.mute),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
  position_ = 0;
  ++generation_;
}

void AudioSource::Pause() {
  // Only a playing source can be paused, so UnPause never starts a stopped one.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

float AudioSource::EffectiveVolume() const {
  if (!IsPlaying() || mute) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::PlayOneShot(std::string effect, float volumeScale) {
  // Dropping the oldest entry first keeps the queue at its limit.
  if (oneShots_.size() >= kMaxQueuedOneShots) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({std::move(effect), volumeScale});
}

std::vector<AudioSource::OneShot> AudioSource::TakeOneShots() {
  std::vector<OneShot> taken;
  // The swap hands over the queue and leaves it empty, so no effect is returned twice.
  taken.swap(oneShots_);
  return taken;
}

void AudioSource::Awake() {
  awoken_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // Awake already started a playOnAwake source for the first enable.
  if (playOnAwake && awoken_ && !playing_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!IsPlaying()) return;
  position_ += GetApp().GetClock().UnscaledDeltaTime();
  const double length = audio::AudioClips::DurationSeconds(clip);
  if (length <= 0) return;  // unknown length: plays until stopped
  if (position_ >= length) {
    if (loop) {
      // Removes every whole pass at once after a long frame: position 7.5 with length 3 becomes
      // 1.5.
      position_ -= length * static_cast<int>(position_ / length);
    } else {
      Stop();
    }
  }
}

}  // namespace engine
