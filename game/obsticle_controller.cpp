/*
 * Schedules its object's delayed destruction once, when the component starts.
 */
#include "game/obsticle_controller.h"

#include "engine/scene.h"

namespace skyhop {

void ObsticleController::Start() { GetGameObject().GetScene().Destroy(GetGameObject(), kLifetime); }

}  // namespace skyhop
