#pragma once
// Rigidbody2D: puts its object (and the colliders on it and its children)
// under the physics world's control. Dynamic bodies fall with gravity and
// react to forces and collisions, and the world writes their pose back to
// the transform after each step; kinematic and static bodies follow their
// transform (moving one by its transform is a teleport, as in the scene data).
//
// Units: world units are metres; velocities are metres per second; angular
// velocity is degrees per second (counter-clockwise); mass is kilograms;
// forces are newtons, impulses newton-seconds, torques newton-metres.
//
// Settings made before the body exists (inactive object) are kept and
// applied when it is created. Main thread only; never called back from
// inside a physics step.

#include <cstdint>

#include "engine/component.h"
#include "engine/vector2.h"

class b2Body;

namespace engine {

class PhysicsWorld;

/// How a body moves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce / AddTorque act.
enum class ForceMode2D {
  /// Applied during the next physics step only (a force over one step).
  Force,
  /// Changes the velocity at once (momentum = force x 1 s).
  Impulse
};

/// Freezes parts of the motion (bit flags).
enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

class Rigidbody2D : public Cloneable<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  /// Copies the settings and velocities; the copy builds its own body.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  /// Linear velocity, metres per second.
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Angular velocity, degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Applies `force` through the centre of mass: a force over the next step
  /// (ForceMode2D::Force) or an instant change of momentum (Impulse).
  /// Ignored on kinematic and static bodies.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Applies a torque (newton-metres, counter-clockwise): over the next step
  /// (Force) or as an instant angular impulse (Impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// Multiplier of the world's gravity for this body (0 floats).
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  RigidbodyConstraints2D Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  /// Kilograms (> 0), spread over the colliders by their area and density.
  float Mass() const { return mass_; }
  void SetMass(float kilograms);
  /// Fast bodies get continuous collision against other dynamic bodies too.
  bool IsBullet() const { return bullet_; }
  void SetBullet(bool bullet);

  /// The body's position (metres) and rotation (degrees) as of the last step
  /// or transform change.
  Vector2 Position() const;
  float Rotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The Box2D body (nullptr before the object was first active).
  b2Body* Body() const { return body_; }

 private:
  friend class PhysicsWorld;
  void ApplySettings();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  bool bullet_ = false;
  // Kept while there is no body.
  Vector2 velocity_{};
  float angularVelocity_ = 0.0f;
  // The pose the world last wrote to or read from the transform; a
  // different transform pose means game code moved the object.
  Vector2 syncedPosition_{};
  float syncedRotation_ = 0.0f;
  bool synced_ = false;
  Vector2 frozenPosition_{};
};

}  // namespace engine
