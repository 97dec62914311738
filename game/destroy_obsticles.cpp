/*
 * Removes obstacles that reach a trigger, asking the scene that owns the object to destroy it.
 */
#include "game/destroy_obsticles.h"

#include "engine/physics/collider2d.h"
#include "engine/scene.h"

namespace skyhop {

void DestroyObsticles::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.GetGameObject();
  if (object.CompareTag("Obsticle")) object.GetScene().Destroy(object);
}

}  // namespace skyhop
