#pragma once
// CloneContext: during Instantiate, maps each object and component of the
// template tree to its copy, so Component::OnCloned can re-point references
// that lead into the copied tree. References outside the tree map to
// themselves.

#include <unordered_map>

namespace engine {

class GameObject;
class Component;

class CloneContext {
 public:
  /// The copy of `original` when it is part of the copied tree, else `original`.
  GameObject* Map(GameObject* original) const;
  /// The copy of `original` (same dynamic type) when it is part of the copied
  /// tree, else `original`.
  template <class T>
  T* Map(T* original) const {
    return static_cast<T*>(MapComponent(original));
  }

  void AddObject(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void AddComponent(const Component* original, Component* copy) { components_[original] = copy; }

 private:
  Component* MapComponent(Component* original) const;
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
