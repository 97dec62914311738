/*
 * Keeps the tree of named objects consistent while nodes are switched on and off, moved,
 * reordered, searched and given components. Ownership sits in lists of unique_ptr, a parent's
 * children or the scene's roots, while parent_ is a plain back pointer, so a move must update
 * both. Activity is not stored but worked out by walking up parent_. Changes that may affect it
 * therefore record the old answer first and hand it to the scene, which is also told of each
 * attached component.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/errors.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Children and components go with their object; the scene has already run
// their lifecycle (or they never ran, for templates).
GameObject::~GameObject() {
  // Clearing here, not in the implicit member destruction, keeps transform_ alive meanwhile: it is
  // declared last and would otherwise be destroyed first.
  children_.clear();
  components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
  if (isTemplate_) return false;
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  scene_->OnActiveChanged(*this, wasActive);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  if (parent) {
    if (&parent->GetScene() != scene_) throw SceneError("SetParent: '" + name_ + "' and '" + parent->Name() + "' belong to different scenes");
    // IsChildOf counts the object itself, so this also rejects making an object its own parent.
    // All these checks run before anything is changed.
    if (parent->IsChildOf(*this)) throw SceneError("SetParent: '" + parent->Name() + "' is below '" + name_ + "'");
    if (parent->isTemplate_ != isTemplate_) throw SceneError("SetParent: cannot mix templates and live objects ('" + name_ + "')");
  } else if (isTemplate_) {
    throw SceneError("SetParent: a template child cannot become a scene root ('" + name_ + "')");
  }
  if (!parent_ && isTemplate_) throw SceneError("SetParent: template root '" + name_ + "' cannot be moved");
  const Vector2 worldPosition = transform_.Position();
  const float worldRotation = transform_.Rotation();
  const bool wasActive = ActiveInHierarchy();

  std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : scene_->RootList();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) throw SceneError("SetParent: '" + name_ + "' is not in the scene");
  // Ownership is taken out before the erase; erasing a slot that still held the pointer would
  // delete this object in the middle of the call.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  std::vector<std::unique_ptr<GameObject>>& to = parent ? parent->children_ : scene_->RootList();
  to.push_back(std::move(self));
  parent_ = parent;

  if (keepWorldPosition) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  }
  if (wasActive != ActiveInHierarchy()) scene_->OnActiveChanged(*this, wasActive);
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

// Takes the first child matching each part and never backtracks: with two children named "Panel",
// "Panel/Title" searches only the first. An empty path gives nullptr.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : current->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::size_t GameObject::SiblingIndex() const {
  if (!parent_ && isTemplate_) return 0;
  const auto& list = parent_ ? parent_->children_ : scene_->RootList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (!parent_ && isTemplate_) return;  // template roots have no siblings order that matters
  auto& list = parent_ ? parent_->children_ : scene_->RootList();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  // Clamped after the removal, so the index is the final position: in A, B, C, moving A to 2
  // leaves B, C and inserts at the end.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// -1 becomes the largest size_t, which the clamp turns into the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  // object_ is already set and the component listed, so this hook can add others beside it; they
  // land later in components_. The reference stays valid if the vector grows, since only the
  // pointers move.
  c.OnAddedToObject();
  scene_->OnAttached(c);
}

}  // namespace engine
