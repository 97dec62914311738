#pragma once
// Scene: the tree of GameObjects of one app, plus the object templates.
//
// Structural changes made while a frame runs (Destroy, scene loads) take
// effect in the end-of-frame step; made between frames they take effect at
// once, unless a component callback or scene builder is running (Awake
// destroying its own object, the builder of LoadScene): then they wait for
// the end of the next frame (a scene load's own builder: until it returned). Objects created during a frame exist at once (Find sees them, Awake
// and OnEnable have run) but get their Start and first Update in the next
// frame. Templates live outside the tree: they never run, are never found,
// and survive scene loads; Instantiate copies them (or any live object).
//
// The lifecycle dispatch (Awake ... OnDestroy, OnTriggerEnter2D) happens only
// here, and every call is guarded: a throwing component is logged at level
// Exception and the others go on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/vector2.h"

namespace engine {

class App;
class Component;
class Collider2D;

/// Builds the objects of a scene into `scene`.
using SceneBuilder = std::function<void(Scene& scene)>;

class Scene {
 public:
  explicit Scene(App& app);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  App& GetApp() const { return *app_; }

  /// A new empty object under `parent` (nullptr: a root). Active.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A new template root: never active in the scene; copy it with Instantiate.
  GameObject& CreateTemplate(std::string name);
  /// Frees a template (and its children) at once.
  void DestroyTemplate(GameObject& templateRoot);
  /// Templates, in creation order.
  std::vector<GameObject*> Templates() const;
  /// The template root named `name`, or nullptr.
  GameObject* FindTemplate(std::string_view name) const;

  /// A deep copy of `original` (a template or a live object) under `parent`
  /// (nullptr: a root): same names, tags, flags, transforms; components
  /// copied with Clone, then OnCloned on every copy; then Awake/OnEnable when
  /// the copy is active. Throws CloneError when a component cannot be cloned
  /// (nothing is added then).
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// As above, with the copy's world position and rotation set.
  GameObject& Instantiate(const GameObject& original, Vector2 position, float rotation,
                          GameObject* parent = nullptr);

  /// Destroys `object` and its children after `delaySeconds` of game time
  /// (0: at the end of this frame). OnDisable, then OnDestroy, on each
  /// component; timers and routines end; the object leaves the tree.
  void Destroy(GameObject& object, double delaySeconds = 0);
  /// Removes one component the same way.
  void Destroy(Component& component, double delaySeconds = 0);
  /// Keeps a root object (and its children) through LoadScene.
  void DontDestroyOnLoad(GameObject& object);
  bool IsDontDestroyOnLoad(const GameObject& object) const;

  /// Replaces the scene: destroys every root not kept by DontDestroyOnLoad,
  /// then runs `builder`. Deferred to the end of the frame inside a frame.
  void LoadScene(SceneBuilder builder);
  /// Destroys every root, kept ones included (templates stay).
  void Clear();

  // --- lookups (active, not destroy-requested objects; scene order) ---
  /// First active object named `name`; with `includeInactive` also inactive ones.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  /// First active object with tag `tag`.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// First component of type T on an active object.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(
        [&](GameObject& o) {
          if (found) return;
          found = o.template GetComponent<T>();
        },
        includeInactive);
    return found;
  }
  /// Every component of type T on active objects, in scene order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    Visit(
        [&](GameObject& o) {
          for (T* t : o.template GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
  }
  /// Calls `fn` on every live object in scene order (pre-order: parents
  /// before children, siblings in order), skipping destroy-requested ones and,
  /// unless `includeInactive`, inactive subtrees.
  void Visit(const std::function<void(GameObject&)>& fn, bool includeInactive = false) const;
  /// Root objects, in order.
  std::vector<GameObject*> Roots() const;
  /// Number of live objects in the tree (templates not counted).
  std::size_t ObjectCount() const;

  /// Sends OnTriggerEnter2D(other) to every component of `target` when
  /// `target` is active and not destroy-requested. Physics calls this after
  /// its step.
  void SendTriggerEnter2D(GameObject& target, Collider2D& other);

  // --- frame steps (App drives these) ---
  /// Start for every eligible component not yet started, then Update for every
  /// started one; only components that existed when the step began.
  void RunStartAndUpdate();
  /// Applies due delayed destroys, queued destroys and a pending scene load.
  void RunEndOfFrame(double gameTime);
  /// OnApplicationQuit on every component of the tree.
  void SendApplicationQuit();
  /// True while the app is inside a frame or any component callback or scene
  /// builder is running: destroys and scene loads are queued then and take
  /// effect at the end of the (next) frame, or when a scene load between
  /// frames has finished running its builder.
  bool DeferChanges() const;

  // --- used by GameObject and Component ---
  void OnAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void OnEnabledChanged(Component& component);
  /// Runs `fn` on `component` with the failure guard; `method` names the call
  /// in the log ("Update").
  void Guarded(Component& component, const char* method, const std::function<void()>& fn);
  /// Roots vector of the scene (for sibling moves).
  std::vector<std::unique_ptr<GameObject>>& RootList() { return roots_; }

 private:
  struct DelayedDestroy {
    double due;
    uint64_t sequence;
    Ref<GameObject> object;
    Ref<Component> component;
  };

  void CallEnable(GameObject& object);
  void CallDisable(GameObject& object);
  void AwakeAndEnable(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void TearDown(GameObject& object);
  void FlushDestroyQueue();
  void AddDelayed(DelayedDestroy entry);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  struct Placement {
    Vector2 position;
    float rotation;
  };
  GameObject& InstantiatePlaced(const GameObject& original, GameObject* parent,
                                const Placement* placement);
  std::unique_ptr<GameObject> CopyTree(const GameObject& original, class CloneContext& context);

  App* app_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  uint64_t delayedSequence_ = 0;
  std::vector<SceneBuilder> pendingLoads_;
  bool clearing_ = false;
  std::vector<Component*> updateSnapshot_;
  // Lifecycle callbacks and scene builders on the stack right now.
  int dispatchDepth_ = 0;
};

// Shortcuts on the current app's scene (App::Current()).
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
void Destroy(GameObject& object, double delaySeconds = 0);
void Destroy(Component& component, double delaySeconds = 0);
void DontDestroyOnLoad(GameObject& object);
GameObject* FindObject(std::string_view name);

}  // namespace engine
