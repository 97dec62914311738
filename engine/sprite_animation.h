#pragma once
// SpriteAnimation: flips the SpriteRenderer of its object through the frames
// of a clip, on game time. Frame i of a clip at f frames per second shows
// during [i/f, (i+1)/f) seconds after Play; a looping clip starts over, a
// non-looping one holds its last frame and stops playing.

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

/// A named list of frames (image names) and its speed.
struct SpriteAnimationClip {
  std::string name;
  std::vector<std::string> frames;
  float framesPerSecond = 10.0f;
  bool loop = true;
};

class SpriteAnimation : public Cloneable<SpriteAnimation> {
 public:
  SpriteAnimation() = default;
  explicit SpriteAnimation(SpriteAnimationClip clip) : clip_(std::move(clip)) {}

  /// Replaces the clip; restarts at frame 0 (playing) when `restart`.
  void SetClip(SpriteAnimationClip clip, bool restart = true);
  const SpriteAnimationClip& Clip() const { return clip_; }

  /// Plays from frame 0.
  void Play();
  /// Stops at the current frame.
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  /// Index of the frame shown (0 when the clip is empty).
  int CurrentFrame() const { return frame_; }
  /// Image name of the frame shown ("" when the clip is empty).
  std::string CurrentSprite() const;

  void Start() override;
  void Update() override;

 private:
  void Apply();
  SpriteAnimationClip clip_;
  double elapsed_ = 0;
  int frame_ = 0;
  bool playing_ = true;
};

}  // namespace engine
