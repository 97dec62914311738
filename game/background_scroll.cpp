/*
 * Places a background strip each frame from the position captured at Start and the stored speed.
 */
#include "game/background_scroll.h"

#include <cmath>

#include "engine/app.h"
#include "game/prefs_keys.h"

namespace skyhop {

void BackgroundScroll::Start() { startPosition = GetTransform().Position(); }

void BackgroundScroll::Update() {
  engine::App& app = GetApp();
  scrollSpeed = app.GetPrefs().GetFloat(prefs::kSpeed, 1.0f);
  if (!(backgroundWidth > 0.0f)) return;
  double offset = std::fmod(app.GetClock().Time() * scrollSpeed, static_cast<double>(backgroundWidth));
  // fmod keeps the dividend's sign: with width 10, -3 becomes 7, so the strip still shifts left.
  if (offset < 0) offset += backgroundWidth;
  GetTransform().SetPosition({startPosition.x - static_cast<float>(offset), startPosition.y});
}

}  // namespace skyhop
