#pragma once
// Collider2D: the shape of a scene object for the physics world. A collider
// belongs to the Rigidbody2D on its object or the nearest parent; without
// one it is a static collider that follows its object's transform.
//
// Triggers (isTrigger) do not push anything: when a trigger and another
// collider start to overlap, the physics world sends OnTriggerEnter2D after
// its step to both objects (see PhysicsWorld for the rules and the order).
//
// Settings are public fields, as in the scene data; a change takes effect
// at the next physics step. Sizes are world units (metres) before the
// object's scale. Main thread only.

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/vector2.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  /// Reports overlaps instead of colliding.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space, world units.
  Vector2 offset{0.0f, 0.0f};
  /// Mass per square metre used to spread the body's mass over its shapes.
  float density = 1.0f;
  /// Coulomb friction (0 ice .. 1 rubber) and bounciness (0 .. 1).
  float friction = 0.4f;
  float bounciness = 0.0f;

  Collider2D() = default;
  /// Copies the settings; the copy builds its own shape.
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  /// The Rigidbody2D this collider moves with, or nullptr (static collider).
  Rigidbody2D* AttachedRigidbody() const;
  /// The tag of the owning object.
  const std::string& Tag() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- used by the physics world ---
  /// Where the collider's object sits in its body's local space.
  struct Pose {
    Vector2 position;        ///< metres
    float angleRadians = 0;  ///< counter-clockwise
    Vector2 scale{1, 1};     ///< the object's world scale
  };
  /// Creates this collider's fixture on `body` from `def` (material and
  /// sensor flag already set), with the shape placed by `pose`.
  virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Pose& pose) const = 0;
  /// A fingerprint of the shape settings; when it changes the world rebuilds
  /// the fixture at the next step.
  virtual uint64_t ShapeKey() const;
  b2Fixture* Fixture() const { return fixture_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  Rigidbody2D* builtFor_ = nullptr;  // the body the fixture was built on
  uint64_t builtKey_ = 0;            // ShapeKey and pose when it was built
  bool registered_ = false;
};

}  // namespace engine
