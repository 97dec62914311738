/*
 * Turns accumulated game time into a frame index and copies that frame's image name into the
 * object's SpriteRenderer; every change of frame, from SetClip, Play or Update, is shown through
 * Apply.
 */
#include "engine/sprite_animation.h"

#include <cmath>

#include "engine/app.h"
#include "engine/sprite_renderer.h"

namespace engine {

void SpriteAnimation::SetClip(SpriteAnimationClip clip, bool restart) {
  clip_ = std::move(clip);
  if (restart) {
    elapsed_ = 0;
    frame_ = 0;
    playing_ = true;
  } else if (frame_ >= static_cast<int>(clip_.frames.size())) {
    // Without a restart elapsed_ is kept, so while playing the next Update works the frame out
    // again from it.
    frame_ = 0;
  }
  Apply();
}

void SpriteAnimation::Play() {
  elapsed_ = 0;
  frame_ = 0;
  playing_ = true;
  Apply();
}

std::string SpriteAnimation::CurrentSprite() const {
  if (clip_.frames.empty()) return "";
  return clip_.frames[static_cast<std::size_t>(frame_) % clip_.frames.size()];
}

void SpriteAnimation::Start() { Apply(); }

void SpriteAnimation::Update() {
  const int count = static_cast<int>(clip_.frames.size());
  if (!playing_ || count == 0 || !(clip_.framesPerSecond > 0)) return;
  elapsed_ += GetApp().GetClock().DeltaTime();
  // At 10 frames per second, 0.5 s gives index 5: frame 1 of a looping four-frame clip, frame 3 of
  // a non-looping one.
  const auto index = static_cast<int64_t>(std::floor(elapsed_ * clip_.framesPerSecond));
  if (clip_.loop) {
    frame_ = static_cast<int>(index % count);
  } else if (index >= count) {
    frame_ = count - 1;
    playing_ = false;
  } else {
    frame_ = static_cast<int>(index);
  }
  Apply();
}

void SpriteAnimation::Apply() {
  if (!Attached() || clip_.frames.empty()) return;
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = CurrentSprite();
}

}  // namespace engine
