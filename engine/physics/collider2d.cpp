/*
 * Ties a collider to the physics world: enabling registers it, and whichever of disabling,
 * OnDestroy or destruction comes first unregisters it. The world builds the fixture later, in its
 * step, and compares ShapeKey to decide on rebuilds.
 */
#include "engine/physics/collider2d.h"

#include <cstring>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

uint64_t Mix(uint64_t h, float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  h ^= u + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

// World pointer, fixture and registration keep their defaults, so a copy never shares Box2D
// objects with its source.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      density(other.density),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider2D::~Collider2D() {
  if (world_ && registered_) world_->Unregister(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody2D>(); }

const std::string& Collider2D::Tag() const { return GetGameObject().Tag(); }

void Collider2D::OnEnable() { PhysicsWorld::Of(GetApp()).Register(*this); }

void Collider2D::OnDisable() {
  // Unregister clears both fields, which makes later teardown calls no-ops.
  if (world_ && registered_) world_->Unregister(*this);
}

void Collider2D::OnDestroy() {
  if (world_ && registered_) world_->Unregister(*this);
}

uint64_t Collider2D::ShapeKey() const {
  uint64_t h = isTrigger ? 0x51u : 0x17u;
  for (float f : {offset.x, offset.y, density, friction, bounciness}) h = Mix(h, f);
  return h;
}

}  // namespace engine
