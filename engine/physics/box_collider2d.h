#pragma once
// BoxCollider2D: a rectangle of `size` world units centred on `offset`.

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  /// Width and height, world units before the object's scale.
  Vector2 size{1.0f, 1.0f};

  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Pose& pose) const override;
  uint64_t ShapeKey() const override;
};

}  // namespace engine
