#pragma once
// GameObject: a named node of the scene tree. It owns its children and its
// components; the scene owns the roots. Objects are created through the
// scene (Scene::CreateObject, Instantiate) and destroyed through Destroy,
// which takes effect at the end of the current frame (or at once between
// frames). Main thread only.
//
// Activity: `ActiveSelf` is the object's own flag; `ActiveInHierarchy` is
// true when it and all its parents are active and it is part of the scene
// (templates are never active in the hierarchy).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
 public:
  /// Use Scene::CreateObject; public only for the scene's containers.
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// The tag ("Untagged" by default); colliders are told apart by it.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  /// Changes the own flag. When the hierarchy activity changes, components
  /// get Awake (first time) and OnEnable, or OnDisable, at once; deactivation
  /// stops the routines of every component below.
  void SetActive(bool active);

  /// True for objects created as templates (and their children).
  bool IsTemplate() const { return isTemplate_; }
  /// True once Destroy was requested (the object still exists until the end
  /// of the frame but gets no more updates or messages).
  bool IsDestroyRequested() const { return destroyRequested_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  engine::Scene& GetScene() const { return *scene_; }

  // --- hierarchy ---
  GameObject* Parent() const { return parent_; }
  /// Moves this object under `parent` (nullptr: a scene root), as the last
  /// child. With `keepWorldPosition` the world position is kept, otherwise the
  /// local values are. Throws SceneError on a cycle or across scenes.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_.at(index); }
  /// Direct children, in order.
  std::vector<GameObject*> Children() const;
  /// A descendant by path ("Panel/Title"), active or not; nullptr when absent.
  GameObject* FindChild(std::string_view path) const;
  /// Index among the parent's children (or the scene roots).
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  /// Moves to the end of the siblings: drawn last, so on top, and hit first.
  void SetAsLastSibling();
  /// True when `ancestor` is this object or one of its parents.
  bool IsChildOf(const GameObject& ancestor) const;

  // --- components ---
  /// Adds a component built from `args`. On an object active in the hierarchy
  /// Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  /// First component of type T (or derived), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// First T on this object or below (depth first, in order). This object is
  /// always searched; children whose own flag is inactive (and everything below
  /// them) only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  /// Every T on this object and below (depth first, in order), with the same
  /// activity rule as GetComponentInChildren.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or one of its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->template GetComponent<T>()) return t;
    }
    return nullptr;
  }
  /// The components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool destroyRequested_ = false;
  bool dontDestroyOnLoad_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

}  // namespace engine
