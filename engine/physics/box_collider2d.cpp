/*
 * Turns a box's size, offset and pose into a Box2D polygon fixture, and folds the size into the
 * base key so that a resize gets a new fixture at the next step.
 */
#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>

namespace engine {

// Half extents drop the sign of a mirrored scale: size 2 at scale -3 gives 3.
b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Pose& pose) const {
  // Box2D rejects degenerate polygons; keep a sliver instead.
  const float hx = std::max(0.005f, std::fabs(size.x * pose.scale.x) / 2);
  const float hy = std::max(0.005f, std::fabs(size.y * pose.scale.y) / 2);
  const Vector2 centre = pose.position + offset.Scaled(pose.scale).Rotated(pose.angleRadians * 180.0f / 3.14159265f);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, b2Vec2(centre.x, centre.y), pose.angleRadians);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

uint64_t BoxCollider2D::ShapeKey() const {
  uint64_t h = Collider2D::ShapeKey();
  for (float f : {size.x, size.y}) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    h ^= u + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return h;
}

}  // namespace engine
