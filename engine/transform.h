#pragma once
// Transform: where a GameObject is. Local values are relative to the parent
// object (or the world for roots); world values compose the parents'
// translation, rotation and scale. World space is y-up, in world units; the
// camera maps world units to the screen.

#include "engine/vector2.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  /// Position relative to the parent, world units.
  Vector2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector2 p) { localPosition_ = p; }
  /// Rotation relative to the parent, degrees counter-clockwise.
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  /// Scale relative to the parent (1, 1 = unscaled).
  Vector2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector2 s) { localScale_ = s; }

  /// World position (through every parent).
  Vector2 Position() const;
  /// Moves the object so its world position is `p`.
  void SetPosition(Vector2 p);
  /// World rotation in degrees (sum of the parents' rotations).
  float Rotation() const;
  void SetRotation(float degrees);
  /// World scale (product of the parents' scales; rotation is ignored).
  Vector2 LossyScale() const;

  /// Moves by `delta` along the object's own axes (rotated by its world
  /// rotation), world units.
  void Translate(Vector2 delta);
  /// Moves by `delta` in world axes.
  void TranslateWorld(Vector2 delta) { SetPosition(Position() + delta); }

  /// A point given in this object's local space, in world space.
  Vector2 TransformPoint(Vector2 local) const;
  /// A world point in this object's local space.
  Vector2 InverseTransformPoint(Vector2 world) const;

  GameObject& Owner() const { return *owner_; }

 private:
  friend class GameObject;
  GameObject* owner_;
  Vector2 localPosition_{};
  float localRotation_ = 0.0f;
  Vector2 localScale_{1.0f, 1.0f};
};

}  // namespace engine
