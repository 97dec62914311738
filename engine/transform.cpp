/*
 * Derives world position, rotation and scale by recursing through the owner's parents on every
 * call. No world value is cached, so a change on a parent shows at once and the cost grows with
 * depth. The setters go the other way, storing the local value for a given world one.
 */
#include "engine/transform.h"

#include "engine/game_object.h"

namespace engine {

Vector2 Transform::Position() const {
  const GameObject* parent = owner_->Parent();
  return parent ? parent->GetTransform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector2 p) {
  const GameObject* parent = owner_->Parent();
  localPosition_ = parent ? parent->GetTransform().InverseTransformPoint(p) : p;
}

float Transform::Rotation() const {
  const GameObject* parent = owner_->Parent();
  return parent ? parent->GetTransform().Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  const GameObject* parent = owner_->Parent();
  localRotation_ = parent ? degrees - parent->GetTransform().Rotation() : degrees;
}

Vector2 Transform::LossyScale() const {
  const GameObject* parent = owner_->Parent();
  return parent ? parent->GetTransform().LossyScale().Scaled(localScale_) : localScale_;
}

// The delta is rotated but not scaled, so its length stays in world units.
void Transform::Translate(Vector2 delta) { TranslateWorld(delta.Rotated(Rotation())); }

Vector2 Transform::TransformPoint(Vector2 local) const {
  // Scale, then rotate, then translate; InverseTransformPoint() undoes these steps in reverse
  // order.
  return Position() + local.Scaled(LossyScale()).Rotated(Rotation());
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  const Vector2 unrotated = (world - Position()).Rotated(-Rotation());
  const Vector2 scale = LossyScale();
  // A zero scale collapses the axis; map onto 0 rather than dividing by zero.
  return {scale.x != 0 ? unrotated.x / scale.x : 0.0f, scale.y != 0 ? unrotated.y / scale.y : 0.0f};
}

}  // namespace engine
