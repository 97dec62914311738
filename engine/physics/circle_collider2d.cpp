/*
 * Builds a Box2D circle from radius, offset and pose, and mixes the radius into the base key so
 * that changing it replaces the fixture.
 */
#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Pose& pose) const {
  const float scale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
  const Vector2 centre = pose.position + offset.Scaled(pose.scale).Rotated(pose.angleRadians * 180.0f / 3.14159265f);
  b2CircleShape shape;
  // Radius 0.5 at scale (-2, 1) gives 1; a zero radius still leaves 0.005.
  shape.m_radius = std::max(0.005f, std::fabs(radius) * scale);
  shape.m_p.Set(centre.x, centre.y);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

uint64_t CircleCollider2D::ShapeKey() const {
  uint64_t h = Collider2D::ShapeKey();
  uint32_t u;
  std::memcpy(&u, &radius, sizeof u);
  h ^= u + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace engine
