/*
 * Scrolls its object left, rereading the stored speed each frame so that a change also reaches
 * obstacles already moving.
 */
#include "game/move_left.h"

#include "engine/app.h"
#include "game/prefs_keys.h"

namespace skyhop {

void MoveLeft::Update() {
  engine::App& app = GetApp();
  const float speed = app.GetPrefs().GetFloat(prefs::kSpeed, 1.0f);
  const float step = obsticleMoveSpeed * static_cast<float>(app.GetClock().DeltaTime()) * speed;
  GetTransform().Translate({-step, 0.0f});
}

}  // namespace skyhop
