/*
 * Holds a body's settings and velocities in plain fields and mirrors them onto a Box2D body while
 * one exists. Getters for pose and velocity ask that body first and fall back to the transform or
 * the fields, so callers need not know which state applies. Setters store the value, then push it
 * to the body directly or through ApplySettings. Enabling registers with the app's PhysicsWorld,
 * which is also asked to destroy the body. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic:
    default: return b2_dynamicBody;
  }
}

}  // namespace

// Velocities come from the getters, so copying a moving body takes its live speed rather than the
// stored fields. world_ and body_ keep their null defaults, which stops two components from
// sharing one body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable<Rigidbody2D>(other),
      bodyType_(other.bodyType_),
      constraints_(other.constraints_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      bullet_(other.bullet_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
  if (world_ && body_) world_->DestroyBody(*this);
}

Vector2 Rigidbody2D::Velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    // No body yet: an impulse still changes the velocity it will start with.
    if (mode == ForceMode2D::Impulse) velocity_ += force * (1.0f / mass_);
    // Only an impulse is kept: 6 newton-seconds on 2 kg adds 3 m/s, while a Force is dropped.
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    // The true wakes a sleeping body, on which Box2D would otherwise ignore the call.
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  } else {
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  // Unlike in AddForce, an impulse without a body is dropped too.
  if (bodyType_ != RigidbodyType2D::Dynamic || !body_) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  ApplySettings();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  frozenPosition_ = Position();
  ApplySettings();
}

void Rigidbody2D::SetMass(float kilograms) {
  // Written as a negation so that NaN is caught along with zero and negatives; AddForce divides by
  // mass_.
  if (!(kilograms > 0)) kilograms = 0.0001f;
  mass_ = kilograms;
  ApplySettings();
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

Vector2 Rigidbody2D::Position() const {
  if (!body_) return GetTransform().Position();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  return body_ ? body_->GetAngle() * kRadToDeg : GetTransform().Rotation();
}

void Rigidbody2D::ApplySettings() {
  if (!body_ || !world_) return;
  if (body_->GetType() != ToB2(bodyType_)) body_->SetType(ToB2(bodyType_));
  body_->SetGravityScale(gravityScale_);
  body_->SetBullet(bullet_);
  body_->SetFixedRotation(HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation));
  // Comes last because SetType and SetFixedRotation can make Box2D recompute the mass from the
  // fixtures, overwriting an earlier value.
  world_->ApplyMass(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Of(GetApp()).Register(*this); }

void Rigidbody2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->DestroyBody(*this);
}

}  // namespace engine
