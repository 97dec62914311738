#pragma once
// PhysicsWorld: the app's 2D physics (Box2D), stepped as a frame system
// after the components' Update.
//
// Units: one world unit is one metre. The default camera shows 10 m of
// height on the 720-pixel reference canvas, so 1 m = 72 reference pixels.
// Default gravity (0, -9.81) m/s^2.
//
// A step of a frame:
//   1. sync     colliders are (re)built where they were added, enabled or
//               changed; objects moved by game code are moved in the world
//   2. simulate the frame time in equal sub-steps of at most 1/60 s
//               (forces given with ForceMode2D::Force act in the first one)
//   3. write    dynamic and kinematic bodies' poses go to their transforms
//   4. triggers overlaps that began are sent as OnTriggerEnter2D
//
// Trigger rules: a pair of colliders is reported when at least one is a
// trigger and at least one has a Rigidbody2D (of any type); two static
// colliders never report. Each pair enters exactly once per crossing: it can
// enter again only after the overlap ended (a trigger deactivated or
// destroyed ends its overlaps). Each enter is sent to the object of each
// collider (and to the object of its Rigidbody2D when that is another one),
// with the other collider as argument. The messages of one step are sent in
// a stable order: by the receiving object's creation order, then by the
// other collider's object's creation order (then the colliders' own). So,
// within a template, an obstacle part created before the gap trigger is
// reported before it.
//
// The Box2D world never changes inside its callbacks: contacts are recorded
// during the step and handled after it. Game code runs only in step 4, when
// Box2D is idle, so it may create, move, disable or destroy anything.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/frame_system.h"
#include "engine/object.h"
#include "engine/physics/trigger_tracker.h"
#include "engine/vector2.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class App;
class GameObject;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public FrameSystem {
 public:
  /// Longest simulated sub-step, seconds.
  static constexpr double kMaxSubstep = 1.0 / 60.0;
  /// Box2D solver iterations per sub-step.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(App& app);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of `app`, added to it as a frame system on first use.
  static PhysicsWorld& Of(App& app);

  /// Gravity, metres per second squared.
  Vector2 Gravity() const;
  void SetGravity(Vector2 gravity);

  void Step(double deltaSeconds) override;
  int Order() const override { return 0; }
  void Shutdown() override;

  /// Sub-steps simulated since the world was made.
  uint64_t SubstepCount() const { return substeps_; }
  /// Trigger pairs overlapping now.
  std::size_t TouchingTriggerPairs() const { return triggers_.TouchingCount(); }
  /// True when the two colliders' overlap is being tracked as touching.
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  /// Colliders and bodies in the world (enabled and active).
  std::size_t ColliderCount() const { return colliders_.size(); }
  std::size_t BodyCount() const { return bodies_.size(); }

  // --- used by the components ---
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  /// The Box2D world (for the components' own calls; never during a step).
  b2World& Box2D() { return *world_; }
  bool IsStepping() const { return stepping_; }

 private:
  class ContactRecorder;

  void SyncBodies();
  void SyncColliders();
  void BuildFixture(Collider2D& collider, Rigidbody2D* rigidbody);
  void DestroyFixture(Collider2D& collider);
  void ApplyMass(Rigidbody2D& body);
  void ApplyConstraints(Rigidbody2D& body);
  void WriteBack();
  void FindKinematicOverlaps();
  void SendTriggers();
  b2Body& EnsureBody(Rigidbody2D& body);
  void DestroyBody(Rigidbody2D& body);

  // Components by instance id, in id order (a stable order), in one
  // vector: registering again after a deactivation reuses its capacity.
  template <class T>
  class IdMap {
   public:
    using Entry = std::pair<uint64_t, T*>;
    void Set(uint64_t id, T* value) {
      auto it = Lower(id);
      if (it != entries_.end() && it->first == id) {
        it->second = value;
      } else {
        entries_.insert(it, Entry{id, value});
      }
    }
    void Erase(uint64_t id) {
      auto it = Lower(id);
      if (it != entries_.end() && it->first == id) entries_.erase(it);
    }
    T* Find(uint64_t id) const {
      auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                 [](const Entry& e, uint64_t v) { return e.first < v; });
      return it != entries_.end() && it->first == id ? it->second : nullptr;
    }
    bool Contains(uint64_t id) const { return Find(id) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

   private:
    typename std::vector<Entry>::iterator Lower(uint64_t id) {
      return std::lower_bound(entries_.begin(), entries_.end(), id,
                              [](const Entry& e, uint64_t v) { return e.first < v; });
    }
    std::vector<Entry> entries_;
  };

  App* app_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  IdMap<Rigidbody2D> bodies_;
  IdMap<Collider2D> colliders_;
  // Reused every step, so a steady frame allocates nothing.
  std::vector<TriggerTracker::Pair> overlapScratch_;
  std::vector<b2Fixture*> queryScratch_;
  std::vector<TriggerTracker::Pair> enteredScratch_;
  // One OnTriggerEnter2D to send, with what orders it.
  struct Delivery {
    uint64_t receiverId;
    uint64_t otherObjectId;
    uint64_t otherColliderId;
    Ref<GameObject> receiver;
    Ref<Collider2D> other;
  };
  std::vector<Delivery> deliveries_;
  TriggerTracker triggers_;
  uint64_t substeps_ = 0;
  bool stepping_ = false;
  bool shutDown_ = false;

  friend class Rigidbody2D;
  friend class Collider2D;
};

}  // namespace engine
