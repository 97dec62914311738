/*
 * Owns the object tree and the templates, and drives component callbacks and destruction. Objects
 * are held by unique_ptr in roots_, in a parent's children_ or in templates_. Callbacks run
 * through Guarded, which counts them in dispatchDepth_; DeferChanges reads that count, so a
 * destroy requested inside a callback is only queued. FlushDestroyQueue later tears down and frees
 * what was queued, at the end of the frame or at once when nothing is running. On the way up,
 * AwakeAndEnable uses awoken_ and enableCalled_ to keep Awake to one call and to pair OnEnable
 * with OnDisable.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/clone_context.h"
#include "engine/component.h"
#include "engine/errors.h"
#include "engine/log.h"

namespace engine {
namespace {

// Pre-order walk over a subtree (the object itself first). `fn` may add
// children or components; it must not free anything (frees are deferred).
template <class Fn>
void WalkSubtree(GameObject& object, bool onlyActiveSelf, Fn&& fn) {
  fn(object);
  // ChildCount is read again on each pass, so children that `fn` appends to this object are walked
  // too.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    // Only children are tested, not the object the walk starts from. CallDisable depends on this:
    // its start object may already have its own flag off and must still be processed.
    if (onlyActiveSelf && !child.ActiveSelf()) continue;
    WalkSubtree(child, onlyActiveSelf, fn);
  }
}

// Pre-order walk over the live objects under `object` (itself first):
// destroy-requested ones are skipped, and inactive ones unless
// `includeInactive`. A plain template, so a walk allocates nothing.
template <class Fn>
void VisitLive(GameObject& object, bool includeInactive, Fn& fn) {
  // Returning here cuts off the whole subtree, so a child of a destroy-requested object is not
  // reached either. The same holds for an inactive parent below, which is why testing ActiveSelf
  // is enough when the walk starts at a root.
  if (object.IsDestroyRequested()) return;
  if (!includeInactive && !object.ActiveSelf()) return;
  fn(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitLive(object.Child(i), includeInactive, fn);
}

// Counts a callback or builder on the stack for as long as it runs.
struct DispatchScope {
  explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
  // Runs on every way out of the scope, an exception included, so the depth returns to its earlier
  // value. Nested scopes add up, and only 0 means that nothing is running.
  ~DispatchScope() { --depth_; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  int& depth_;
};

}  // namespace

Scene::Scene(App& app) : app_(&app) {}

// Clearing in the body frees the objects while the queues and other members still exist; left to
// member destruction, those declared after roots_ would be gone first. No OnDisable or OnDestroy
// is sent from here.
Scene::~Scene() {
  roots_.clear();
  templates_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // Taken before the unique_ptr is moved. The move hands over the pointer, not the object, so the
  // reference stays valid.
  GameObject& ref = *object;
  if (parent) {
    if (&parent->GetScene() != this) throw SceneError("CreateObject: parent of another scene");
    ref.parent_ = parent;
    // Anything created below a template belongs to that template, which keeps the flag uniform
    // over a whole tree.
    ref.isTemplate_ = parent->isTemplate_;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return ref;
}

GameObject& Scene::CreateTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  object->isTemplate_ = true;
  GameObject& ref = *object;
  templates_.push_back(std::move(object));
  return ref;
}

void Scene::DestroyTemplate(GameObject& templateRoot) {
  // Matches by address among template roots only, so a child of a template ends in the warning.
  // After the erase, `templateRoot` refers to a freed object and must not be used again.
  auto it = std::find_if(templates_.begin(), templates_.end(),
                         [&](const auto& p) { return p.get() == &templateRoot; });
  if (it == templates_.end()) {
    Log::Warning("Scene: DestroyTemplate: '" + templateRoot.Name() + "' is not a template root");
    return;
  }
  templates_.erase(it);
}

std::vector<GameObject*> Scene::Templates() const {
  std::vector<GameObject*> out;
  for (const auto& t : templates_) out.push_back(t.get());
  return out;
}

GameObject* Scene::FindTemplate(std::string_view name) const {
  // With duplicate names the oldest template wins, since templates_ is in creation order.
  for (const auto& t : templates_) {
    if (t->Name() == name) return t.get();
  }
  return nullptr;
}

// --- instantiate ---

std::unique_ptr<GameObject> Scene::CopyTree(const GameObject& original, CloneContext& context) {
  auto copy = std::make_unique<GameObject>(*this, original.name_);
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.SetLocalPosition(original.transform_.LocalPosition());
  copy->transform_.SetLocalRotation(original.transform_.LocalRotation());
  copy->transform_.SetLocalScale(original.transform_.LocalScale());
  // Pairs the original with its copy. The pairs are used only after the whole tree has been
  // copied, when InstantiatePlaced hands the context to the components.
  context.AddObject(&original, copy.get());
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> c = component->Clone();
    if (!c) throw CloneError("component " + component->TypeName() + " returned no copy");
    // Linked by hand instead of through OnAttached, so no Awake can run while the tree is still
    // half built.
    c->object_ = copy.get();
    context.AddComponent(component.get(), c.get());
    copy->components_.push_back(std::move(c));
  }
  for (const auto& child : original.children_) {
    std::unique_ptr<GameObject> childCopy = CopyTree(*child, context);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  return InstantiatePlaced(original, parent, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, Vector2 position, float rotation,
                               GameObject* parent) {
  const Placement placement{position, rotation};
  return InstantiatePlaced(original, parent, &placement);
}

GameObject& Scene::InstantiatePlaced(const GameObject& original, GameObject* parent,
                                     const Placement* placement) {
  if (parent && &parent->GetScene() != this) throw SceneError("Instantiate: parent of another scene");
  // The whole copy is built detached, so a CloneError leaves the scene as it was.
  CloneContext context;
  std::unique_ptr<GameObject> copy = CopyTree(original, context);
  const bool isTemplate = parent && parent->isTemplate_;
  // The flag follows the destination, not the source: a template copied into the live tree becomes
  // live, and an object copied under a template becomes part of it.
  WalkSubtree(*copy, false, [&](GameObject& o) { o.isTemplate_ = isTemplate; });
  GameObject& ref = *copy;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  // Placed before it wakes, so Awake sees its final position.
  if (placement) {
    // Set after the copy has been linked to its parent, because these are world values and the
    // parent's transform affects what they mean locally.
    ref.GetTransform().SetPosition(placement->position);
    ref.GetTransform().SetRotation(placement->rotation);
  }
  // A separate walk after the copy is complete, so a component can look up the copy of one that
  // comes later in the tree. Components are reached by index because OnCloned may add more and
  // make the vector reallocate.
  WalkSubtree(ref, false, [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      Guarded(c, "OnCloned", [&] {
        c.RebindClonedListeners(context);
        c.OnCloned(context);
      });
    }
  });
  // An inactive copy gets no Awake here; it gets it when it is first activated, through
  // OnActiveChanged.
  if (ref.ActiveInHierarchy()) CallEnable(ref);
  return ref;
}

// --- lifecycle dispatch ---

void Scene::Guarded(Component& component, const char* method, const std::function<void()>& fn) {
  // While any component code runs, its caller (and maybe it) is still on the
  // stack: destroys it asks for are queued, not done at once.
  const DispatchScope scope(dispatchDepth_);
  // Nothing thrown by a component gets past this point, so loops over components carry on with the
  // next one.
  try {
    fn();
  } catch (...) {
    Log::Exception(std::current_exception(), component.TypeName() + "." + method + " ()");
  }
}

void Scene::AwakeAndEnable(Component& c) {
  if (c.destroyed_) return;
  // Awake does not ask for enabled_, so a disabled component on an active object still gets it.
  // The flag is set before the call; otherwise Awake toggling its own object could enter here
  // again and run twice.
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  // Read after Awake, which may have disabled the component or deactivated its object. If Awake
  // already led to OnEnable through a nested call, enableCalled_ prevents a second one.
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.object_->ActiveInHierarchy()) {
    c.enableCalled_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Scene::CallEnable(GameObject& object) {
  WalkSubtree(object, true, [&](GameObject& o) {
    // A callback earlier in the walk may have deactivated this object or one above it, which the
    // walk's own test of the child's flag would not show.
    if (!o.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) AwakeAndEnable(*o.components_[i]);
  });
}

void Scene::CallDisable(GameObject& object) {
  WalkSubtree(object, true, [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      // Routines die with the activity of their object.
      app_->GetRoutines().StopAll(c.InstanceId());
      // Only a component that got OnEnable gets OnDisable. Clearing the flag first keeps a nested
      // change from sending it twice, and lets a later activation send OnEnable again.
      if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
      }
    }
  });
}

void Scene::OnAttached(Component& component) {
  // A component added to an inactive object waits; CallEnable wakes it when the object becomes
  // active.
  if (component.object_->ActiveInHierarchy()) AwakeAndEnable(component);
}

void Scene::OnActiveChanged(GameObject& object, bool wasActive) {
  const bool nowActive = object.ActiveInHierarchy();
  // Compares activity in the hierarchy, not the object's own flag. Switching a child on below an
  // inactive parent leaves both values false, so no callback is due.
  if (nowActive == wasActive) return;
  if (nowActive) {
    CallEnable(object);
  } else {
    CallDisable(object);
  }
}

void Scene::OnEnabledChanged(Component& c) {
  if (c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
  if (c.enabled_) {
    AwakeAndEnable(c);
  } else if (c.enableCalled_) {
    // On an inactive object this is never reached, as CallDisable has already sent OnDisable
    // there.
    c.enableCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Scene::RunStartAndUpdate() {
  // Only the components that exist now take part; ones created during this
  // step start in the next frame. Nothing is freed during a frame, so the
  // raw pointers stay valid.
  std::vector<Component*>& snapshot = updateSnapshot_;  // reused: no allocation per frame
  snapshot.clear();
  auto collect = [&](GameObject& o) {
    for (const auto& c : o.components_) snapshot.push_back(c.get());
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) VisitLive(*roots_[i], false, collect);
  // Asked right before each call rather than while collecting, because any earlier callback may
  // have disabled, deactivated or destroyed a component in the snapshot.
  auto eligible = [](const Component* c) {
    return !c->destroyed_ && c->enabled_ && c->awoken_ && !c->object_->destroyRequested_ &&
           c->object_->ActiveInHierarchy();
  };
  // Two passes, so the Starts of this step come before its Updates and an Update can rely on what
  // another component's Start prepared. A component that becomes eligible after this loop has
  // passed it keeps started_ false and gets neither call until a later step.
  for (Component* c : snapshot) {
    if (!c->started_ && eligible(c)) {
      c->started_ = true;
      Guarded(*c, "Start", [c] { c->Start(); });
    }
  }
  for (Component* c : snapshot) {
    if (c->started_ && eligible(c)) Guarded(*c, "Update", [c] { c->Update(); });
  }
  snapshot.clear();
}

void Scene::SendTriggerEnter2D(GameObject& target, Collider2D& other) {
  if (target.destroyRequested_ || !target.ActiveInHierarchy()) return;
  const std::size_t count = target.components_.size();
  // The count taken beforehand keeps components added by a handler from receiving this event; the
  // second bound covers a list that became shorter meanwhile.
  for (std::size_t i = 0; i < count && i < target.components_.size(); ++i) {
    Component& c = *target.components_[i];
    if (c.destroyed_) continue;
    Guarded(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
  }
}

void Scene::SendApplicationQuit() {
  std::vector<Component*> all;
  // Inactive objects are included, but only components that had Awake are told. The list is
  // complete before the first call, so handlers can change the tree without disturbing the walk.
  Visit([&](GameObject& o) {
    for (const auto& c : o.components_) all.push_back(c.get());
  }, true);
  for (Component* c : all) {
    if (c->awoken_ && !c->destroyed_) Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
}

// --- destruction ---

bool Scene::DeferChanges() const { return app_->InFrame() || dispatchDepth_ > 0; }

void Scene::Destroy(GameObject& object, double delaySeconds) {
  if (object.isTemplate_) {
    Log::Warning("Scene: Destroy ignored for template object '" + object.Name() +
                 "' (use DestroyTemplate)");
    return;
  }
  if (object.destroyRequested_) return;
  if (delaySeconds > 0) {
    // A delayed destroy leaves the object unmarked, so until it is due the object is still found,
    // updated and triggered.
    AddDelayed({app_->GetClock().Time() + delaySeconds, delayedSequence_++, Ref<GameObject>(object), {}});
    return;
  }
  // Marking happens now even when the freeing waits, which hides the subtree from lookups, updates
  // and triggers at once. Only the top object is queued, because it owns its children.
  WalkSubtree(object, false, [](GameObject& o) { o.destroyRequested_ = true; });
  destroyQueue_.push_back(Ref<GameObject>(object));
  if (!DeferChanges()) FlushDestroyQueue();
}

void Scene::Destroy(Component& component, double delaySeconds) {
  if (!component.object_ || component.object_->isTemplate_) {
    Log::Warning("Scene: Destroy ignored for a component of a template or of no object");
    return;
  }
  if (component.destroyed_) return;
  if (delaySeconds > 0) {
    AddDelayed({app_->GetClock().Time() + delaySeconds, delayedSequence_++, {}, Ref<Component>(component)});
    return;
  }
  // Nothing is marked here; destroyed_ is set by DestroyNow. The same component can therefore be
  // queued twice, and the flush skips the entry it finds already done.
  componentDestroyQueue_.push_back(Ref<Component>(component));
  if (!DeferChanges()) FlushDestroyQueue();
}

void Scene::AddDelayed(DelayedDestroy entry) {
  // Kept in due order (ties: request order, as sequences only grow), so the
  // end of a frame takes the due ones off the front without sorting.
  auto at = std::upper_bound(delayed_.begin(), delayed_.end(), entry.due,
                             [](double due, const DelayedDestroy& d) { return due < d.due; });
  // With dues 1, 2, 2 in the list, a new 2 goes in at index 3, behind its equals, and a 1.5 at
  // index 1.
  delayed_.insert(at, std::move(entry));
}

void Scene::TearDown(GameObject& object) {
  // OnDisable for the whole subtree first, then OnDestroy, as components of
  // one object may still talk to each other while they are being disabled.
  std::vector<Component*> all;
  WalkSubtree(object, false, [&](GameObject& o) {
    // Marked again because children may have been added after the destroy was requested.
    o.destroyRequested_ = true;
    for (const auto& c : o.components_) all.push_back(c.get());
  });
  for (Component* c : all) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      Guarded(*c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  // A child queued ahead of its parent is torn down on its own and again with the parent;
  // destroyed_ turns the second call into a no-op.
  for (Component* c : all) DestroyNow(*c);
}

void Scene::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  // Needed for a component destroyed on its own, as that path does not go through TearDown.
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Set before OnDestroy, so a nested call can neither destroy the component again nor wake or
  // enable it.
  c.destroyed_ = true;
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  // After OnDestroy, which may still have scheduled something.
  app_->GetTimers().CancelAll(c.InstanceId());
  app_->GetRoutines().StopAll(c.InstanceId());
  c.messages_.clear();
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == list.end()) return nullptr;
  // Moved out before the erase, so the object's destructor runs in the caller and not while the
  // vector is shifting its elements. Returns null when the object is not in the list it should be
  // in.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void Scene::FlushDestroyQueue() {
  if (clearing_) return;  // the outer flush picks up what OnDestroy queued
  clearing_ = true;
  // OnDestroy handlers may queue more; keep going until nothing is left.
  for (int round = 0; round < 1000 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // The queue is taken over as a whole, so requests made by the handlers go into an empty one
    // and are handled in the next round. The round limit stops handlers that keep queueing from
    // hanging the frame; what is left stays queued for a later flush.
    std::vector<Ref<Component>> components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (!c || c->destroyed_) continue;
      DestroyNow(*c);
      GameObject& owner = *c->object_;
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      if (it != owner.components_.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        owner.components_.erase(it);
      }
    }
    std::vector<Ref<GameObject>> objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // All objects of the round are torn down before the loop below frees any, so an OnDestroy can
    // still reach the other objects queued with it.
    for (Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.Get()) TearDown(*o);
    }
    for (Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.Get()) {
        std::unique_ptr<GameObject> doomed = Detach(*o);
      }
    }
  }
  clearing_ = false;
}

void Scene::RunEndOfFrame(double gameTime) {
  // A builder may destroy objects or ask for another load, which takes another round. Without
  // pending loads one round is enough; after 100 the rest waits for the next call.
  for (int round = 0; round < 100; ++round) {
    // Delayed destroys that are due, in due order (delayed_ is kept sorted).
    auto split = std::partition_point(delayed_.begin(), delayed_.end(),
                                      [gameTime](const DelayedDestroy& d) { return d.due <= gameTime; });
    std::vector<DelayedDestroy> due;
    // The comparison includes the boundary: at game time 2, dues 1 and 2 are taken and 3 stays.
    if (split != delayed_.begin()) {
      due.assign(std::make_move_iterator(delayed_.begin()), std::make_move_iterator(split));
      delayed_.erase(delayed_.begin(), split);
    }
    for (DelayedDestroy& d : due) {
      if (GameObject* o = d.object.Get()) {
        if (!o->destroyRequested_) {
          WalkSubtree(*o, false, [](GameObject& x) { x.destroyRequested_ = true; });
          destroyQueue_.push_back(d.object);
        }
      } else if (d.component.Get()) {
        componentDestroyQueue_.push_back(d.component);
      }
    }
    FlushDestroyQueue();
    if (pendingLoads_.empty()) break;
    // Taken out first, so a LoadScene called by a builder lands in the emptied list and runs in
    // the next round.
    std::vector<SceneBuilder> loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (SceneBuilder& builder : loads) {
      // Roots returns a copy of the list. With several loads pending, each one first removes the
      // unkept roots that the previous builder made.
      for (GameObject* root : Roots()) {
        if (!root->dontDestroyOnLoad_ && !root->destroyRequested_) {
          WalkSubtree(*root, false, [](GameObject& x) { x.destroyRequested_ = true; });
          destroyQueue_.push_back(Ref<GameObject>(root));
        }
      }
      // The old roots are freed before the builder runs, so it starts with only the kept ones.
      FlushDestroyQueue();
      // The builder is on the stack while it runs: what it destroys is freed
      // in the next round, after it returned.
      const DispatchScope scope(dispatchDepth_);
      // A failed builder is logged and not rolled back: what it created before the exception stays
      // in the scene.
      try {
        builder(*this);
      } catch (...) {
        Log::Exception(std::current_exception(), "engine::Scene.LoadScene ()");
      }
    }
  }
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root != &object) {
    Log::Warning("Scene: DontDestroyOnLoad on child '" + object.Name() + "' keeps its root '" +
                 root->Name() + "'");
  }
  // Only the root carries the flag, because a scene load tests nothing but roots.
  root->dontDestroyOnLoad_ = true;
}

bool Scene::IsDontDestroyOnLoad(const GameObject& object) const {
  const GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  return root->dontDestroyOnLoad_;
}

void Scene::LoadScene(SceneBuilder builder) {
  pendingLoads_.push_back(std::move(builder));
  // Between frames this runs the whole end-of-frame step, so delayed destroys that are due by now
  // are carried out as well.
  if (!DeferChanges()) RunEndOfFrame(app_->GetClock().Time());
}

void Scene::Clear() {
  for (GameObject* root : Roots()) {
    if (!root->destroyRequested_) {
      WalkSubtree(*root, false, [](GameObject& x) { x.destroyRequested_ = true; });
      destroyQueue_.push_back(Ref<GameObject>(root));
    }
  }
  // Delayed entries go with the tree they were meant for. pendingLoads_ is left alone, so a load
  // already requested still builds its scene afterwards.
  delayed_.clear();
  if (!DeferChanges()) FlushDestroyQueue();
}

// --- lookups ---

void Scene::Visit(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  // Walks by index because `fn` may create roots. The vector may then reallocate, but the objects
  // themselves do not move.
  for (std::size_t i = 0; i < roots_.size(); ++i) VisitLive(*roots_[i], includeInactive, fn);
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  // The walk cannot stop early, so a lookup visits the whole live tree even after a hit; the test
  // of `found` keeps the first match.
  Visit([&](GameObject& o) {
    if (!found && o.Name() == name) found = &o;
  }, includeInactive);
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  Visit([&](GameObject& o) {
    if (!found && o.Tag() == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  Visit([&](GameObject& o) {
    if (o.Tag() == tag) out.push_back(&o);
  });
  return out;
}

std::vector<GameObject*> Scene::Roots() const {
  // A separate list, so callers can change roots_ while they loop over the result.
  std::vector<GameObject*> out;
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

std::size_t Scene::ObjectCount() const {
  std::size_t n = 0;
  // Inactive objects count; those marked for destruction no longer do, even before they are freed.
  Visit([&](GameObject&) { ++n; }, true);
  return n;
}

// --- shortcuts ---

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
  return App::Current().GetScene().Instantiate(original, parent);
}
void Destroy(GameObject& object, double delaySeconds) {
  App::Current().GetScene().Destroy(object, delaySeconds);
}
void Destroy(Component& component, double delaySeconds) {
  App::Current().GetScene().Destroy(component, delaySeconds);
}
void DontDestroyOnLoad(GameObject& object) { App::Current().GetScene().DontDestroyOnLoad(object); }
GameObject* FindObject(std::string_view name) { return App::Current().GetScene().Find(name); }

}  // namespace engine
