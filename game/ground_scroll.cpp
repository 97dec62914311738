#include "game/ground_scroll.h"

#include <cmath>

#include "engine/app.h"
#include "game/prefs_keys.h"

namespace skyhop {

void GroundScroll::Start() { startPosition_ = GetTransform().Position(); }

void GroundScroll::Update() {
  if (!(tileWidth > 0.0f)) return;
  engine::App& app = GetApp();
  const double speed = app.GetPrefs().GetFloat(prefs::kSpeed, 1.0f);
  // Accumulated per frame like the obstacles' motion, so a change of speed
  // does not make the ground jump under them.
  offset_ = std::fmod(offset_ + scrollSpeed * speed * app.GetClock().DeltaTime(), static_cast<double>(tileWidth));
  if (offset_ < 0) offset_ += tileWidth;
  GetTransform().SetPosition({startPosition_.x - static_cast<float>(offset_), startPosition_.y});
}

}  // namespace skyhop
