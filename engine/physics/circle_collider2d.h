#pragma once
// CircleCollider2D: a circle of `radius` world units centred on `offset`.
// Under a non-uniform object scale the larger of the two scales applies.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  /// Radius, world units before the object's scale.
  float radius = 0.5f;

  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Pose& pose) const override;
  uint64_t ShapeKey() const override;
};

}  // namespace engine
