#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic:
    default: return b2_dynamicBody;
  }
}

// The pose of `object` in the local space of its ancestor `root`, composed
// from the stored local transforms in between (so it stays bit-identical
// from frame to frame while nobody moves those objects).
Collider2D::Pose RelativePose(const GameObject& object, const GameObject& root) {
  Collider2D::Pose pose;
  pose.scale = object.GetTransform().LossyScale();
  Vector2 position{};
  float angle = 0;
  for (const GameObject* o = &object; o && o != &root; o = o->Parent()) {
    const Transform& t = o->GetTransform();
    // Apply the parent's local transform to the pose accumulated so far.
    const Vector2 scaled = position.Scaled(t.LocalScale());
    position = t.LocalPosition() + scaled.Rotated(t.LocalRotation());
    angle += t.LocalRotation();
  }
  // The body's frame carries the root's position and rotation but not its
  // scale, so the root's scale still applies to the offsets below it.
  pose.position = position.Scaled(root.GetTransform().LossyScale());
  pose.angleRadians = angle * kDegToRad;
  return pose;
}

}  // namespace

// Records sensor contacts while Box2D steps; touches nothing else.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(TriggerTracker& tracker) : tracker_(tracker) {}
  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }

 private:
  void Record(b2Contact* contact, bool begin) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    const uint64_t idA = a->GetUserData().pointer, idB = b->GetUserData().pointer;
    if (begin) {
      tracker_.Begin(idA, idB, TriggerTracker::Source::Contacts);
    } else {
      tracker_.End(idA, idB, TriggerTracker::Source::Contacts);
    }
  }
  TriggerTracker& tracker_;
};

PhysicsWorld::PhysicsWorld(App& app)
    : app_(&app),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<ContactRecorder>(triggers_)) {
  world_->SetContactListener(recorder_.get());
  // A small game: keeping every body awake is cheap and means a resting body
  // still notices a trigger that moves onto it.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (they should not) must not reach it.
  for (auto& [id, body] : bodies_) {
    (void)id;
    body->world_ = nullptr;
    body->body_ = nullptr;
  }
  for (auto& [id, collider] : colliders_) {
    (void)id;
    collider->world_ = nullptr;
    collider->fixture_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->builtFor_ = nullptr;
    collider->registered_ = false;
  }
  world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(App& app) {
  if (auto* world = app.GetSystem<PhysicsWorld>()) return *world;
  return app.AddSystem(std::make_unique<PhysicsWorld>(app));
}

Vector2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) { world_->SetGravity(ToB2(gravity)); }

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  return triggers_.IsTouching(a.InstanceId(), b.InstanceId());
}

void PhysicsWorld::Shutdown() { shutDown_ = true; }

// --- bodies ---

b2Body& PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
  const Transform& t = rb.GetTransform();
  if (!rb.body_) {
    b2BodyDef def;
    def.type = ToB2(rb.bodyType_);
    def.position = ToB2(t.Position());
    def.angle = t.Rotation() * kDegToRad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.bullet = rb.bullet_;
    def.fixedRotation = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezeRotation);
    rb.body_ = world_->CreateBody(&def);
    ApplyMass(rb);
  } else {
    rb.body_->SetEnabled(true);
    rb.body_->SetTransform(ToB2(t.Position()), t.Rotation() * kDegToRad);
  }
  rb.syncedPosition_ = t.Position();
  rb.syncedRotation_ = t.Rotation();
  rb.frozenPosition_ = t.Position();
  rb.synced_ = true;
  return *rb.body_;
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
  rb.world_ = this;
  bodies_.Set(rb.InstanceId(), &rb);
  EnsureBody(rb);
}

// A body that leaves the world (its object deactivated) keeps its motion in
// the component and holds nothing of the world: no pointer to it can outlive
// the world. Enabling it again builds a new body with that motion.
void PhysicsWorld::Unregister(Rigidbody2D& rb) {
  if (rb.body_) {
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
  }
  DestroyBody(rb);
  rb.world_ = nullptr;
  rb.synced_ = false;
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
  bodies_.Erase(rb.InstanceId());
  if (!rb.body_) return;
  // Box2D frees the fixtures with the body: forget them on our side first.
  for (auto& [id, collider] : colliders_) {
    (void)id;
    if (collider->builtFor_ == &rb && !collider->ownBody_) {
      collider->fixture_ = nullptr;
      collider->builtFor_ = nullptr;
    }
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  const bool hasShapes = body->GetFixtureList() != nullptr && data.mass > 0;
  if (hasShapes) {
    // Keep the shapes' distribution, scaled to the body's mass.
    const float ratio = rb.mass_ / data.mass;
    data.mass = rb.mass_;
    data.I *= ratio;
  } else {
    // No shapes yet: a small disc's inertia so torque still turns it.
    data.mass = rb.mass_;
    data.center.SetZero();
    data.I = 0.125f * rb.mass_;
  }
  body->SetMassData(&data);
}

void PhysicsWorld::ApplyConstraints(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body || body->GetType() == b2_staticBody) return;
  const bool fx = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
  const bool fy = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
  if (!fx && !fy) return;
  b2Vec2 v = body->GetLinearVelocity();
  if (fx) v.x = 0;
  if (fy) v.y = 0;
  body->SetLinearVelocity(v);
  b2Vec2 p = body->GetPosition();
  const b2Vec2 wanted(fx ? rb.frozenPosition_.x : p.x, fy ? rb.frozenPosition_.y : p.y);
  if (wanted.x != p.x || wanted.y != p.y) body->SetTransform(wanted, body->GetAngle());
}

void PhysicsWorld::SyncBodies() {
  for (auto& [id, rb] : bodies_) {
    (void)id;
    if (!rb->body_) continue;
    const Transform& t = rb->GetTransform();
    const Vector2 position = t.Position();
    const float rotation = t.Rotation();
    if (!rb->synced_ || position != rb->syncedPosition_ || rotation != rb->syncedRotation_) {
      // Game code moved the object: teleport the body there.
      rb->body_->SetTransform(ToB2(position), rotation * kDegToRad);
      rb->syncedPosition_ = position;
      rb->syncedRotation_ = rotation;
      rb->frozenPosition_ = position;
      rb->synced_ = true;
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& [id, rb] : bodies_) {
    (void)id;
    if (!rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
    Transform& t = rb->GetGameObject().GetTransform();
    t.SetPosition(FromB2(rb->body_->GetPosition()));
    t.SetRotation(rb->body_->GetAngle() * kRadToDeg);
    // Read back what the transform holds, so the next sync sees no change.
    rb->syncedPosition_ = t.Position();
    rb->syncedRotation_ = t.Rotation();
  }
}

// --- colliders ---

void PhysicsWorld::Register(Collider2D& collider) {
  collider.world_ = this;
  collider.registered_ = true;
  colliders_.Set(collider.InstanceId(), &collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
  DestroyFixture(collider);
  colliders_.Erase(collider.InstanceId());
  triggers_.Forget(collider.InstanceId());
  collider.registered_ = false;
  collider.world_ = nullptr;
}

void PhysicsWorld::DestroyFixture(Collider2D& collider) {
  if (collider.ownBody_) {
    world_->DestroyBody(collider.ownBody_);
  } else if (collider.fixture_ && collider.builtFor_ && collider.builtFor_->body_) {
    collider.builtFor_->body_->DestroyFixture(collider.fixture_);
    ApplyMass(*collider.builtFor_);
  }
  collider.ownBody_ = nullptr;
  collider.fixture_ = nullptr;
  collider.builtFor_ = nullptr;
  collider.builtKey_ = 0;
}

void PhysicsWorld::BuildFixture(Collider2D& collider, Rigidbody2D* rb) {
  const GameObject& object = collider.GetGameObject();
  b2Body* body = nullptr;
  Collider2D::Pose pose;
  if (rb) {
    body = rb->body_;
    pose = RelativePose(object, rb->GetGameObject());
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(object.GetTransform().Position());
    def.angle = object.GetTransform().Rotation() * kDegToRad;
    collider.ownBody_ = world_->CreateBody(&def);
    body = collider.ownBody_;
    pose.scale = object.GetTransform().LossyScale();
  }
  b2FixtureDef def;
  def.isSensor = collider.isTrigger;
  def.density = std::max(0.0f, collider.density);
  def.friction = collider.friction;
  def.restitution = collider.bounciness;
  def.userData.pointer = static_cast<uintptr_t>(collider.InstanceId());
  collider.fixture_ = collider.CreateFixture(*body, def, pose);
  collider.builtFor_ = rb;
  if (rb) ApplyMass(*rb);
}

void PhysicsWorld::SyncColliders() {
  for (auto& [id, collider] : colliders_) {
    (void)id;
    Rigidbody2D* rb = collider->AttachedRigidbody();
    if (rb && (!rb->body_ || !bodies_.Contains(rb->InstanceId()))) rb = nullptr;
    const GameObject& object = collider->GetGameObject();
    uint64_t key = collider->ShapeKey();
    key = Mix(key, reinterpret_cast<uintptr_t>(rb));
    if (rb) {
      const Collider2D::Pose pose = RelativePose(object, rb->GetGameObject());
      for (float f : {pose.position.x, pose.position.y, pose.angleRadians, pose.scale.x, pose.scale.y}) {
        key = Mix(key, Bits(f));
      }
    } else {
      const Vector2 scale = object.GetTransform().LossyScale();
      key = Mix(Mix(key, Bits(scale.x)), Bits(scale.y));
    }
    key |= 1;  // never 0, which means "not built"
    if (collider->fixture_ && collider->builtFor_ == rb && collider->builtKey_ == key) {
      if (collider->ownBody_) {
        // A static collider follows its object.
        const Vector2 p = object.GetTransform().Position();
        const float angle = object.GetTransform().Rotation() * kDegToRad;
        const b2Vec2& current = collider->ownBody_->GetPosition();
        if (current.x != p.x || current.y != p.y || collider->ownBody_->GetAngle() != angle) {
          collider->ownBody_->SetTransform(ToB2(p), angle);
        }
      }
      continue;
    }
    DestroyFixture(*collider);
    BuildFixture(*collider, rb);
    collider->builtKey_ = key;
  }
}

// --- stepping ---

void PhysicsWorld::Step(double deltaSeconds) {
  if (shutDown_) return;
  SyncBodies();
  SyncColliders();
  if (!(deltaSeconds > 0)) return;
  const int count = std::max(1, int(std::ceil(deltaSeconds / kMaxSubstep - 1e-9)));
  const float h = float(deltaSeconds / count);
  for (auto& [id, rb] : bodies_) {
    (void)id;
    ApplyConstraints(*rb);
  }
  for (int i = 0; i < count; ++i) {
    stepping_ = true;
    world_->Step(h, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    ++substeps_;
    for (auto& [id, rb] : bodies_) {
      (void)id;
      ApplyConstraints(*rb);
    }
  }
  // Box2D updates contacts at the start of a step; one more pass without
  // time brings them up to the poses the step ended with.
  stepping_ = true;
  world_->Step(0.0f, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  WriteBack();
  FindKinematicOverlaps();
  SendTriggers();
}

namespace {

// Collects the fixtures whose boxes overlap a query box (into a buffer the
// world keeps).
class BoxQuery : public b2QueryCallback {
 public:
  explicit BoxQuery(std::vector<b2Fixture*>& found) : found_(found) { found_.clear(); }
  bool ReportFixture(b2Fixture* fixture) override {
    found_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& found_;
};

}  // namespace

void PhysicsWorld::FindKinematicOverlaps() {
  // Box2D only makes contacts when a dynamic body takes part; trigger pairs
  // of kinematic and static colliders are found here.
  std::vector<TriggerTracker::Pair>& now = overlapScratch_;
  now.clear();
  for (auto& [id, collider] : colliders_) {
    b2Fixture* fixture = collider->fixture_;
    if (!fixture || !collider->isTrigger) continue;
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
    BoxQuery query(queryScratch_);
    world_->QueryAABB(&query, fixture->GetAABB(0));
    for (b2Fixture* other : queryScratch_) {
      b2Body* otherBody = other->GetBody();
      if (otherBody == body || otherBody->GetType() == b2_dynamicBody) continue;
      const uint64_t otherId = other->GetUserData().pointer;
      Collider2D* otherCollider = colliders_.Find(otherId);
      if (!otherCollider) continue;
      // At least one side must have a Rigidbody2D.
      if (!collider->builtFor_ && !otherCollider->builtFor_) continue;
      if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                         otherBody->GetTransform())) {
        continue;
      }
      now.push_back(TriggerTracker::MakePair(id, otherId));
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  triggers_.SetOverlaps(now);
}

void PhysicsWorld::SendTriggers() {
  triggers_.TakeEntered(enteredScratch_);
  if (enteredScratch_.empty()) return;
  // Handlers run after this list is complete; they cannot step the world,
  // so nothing refills it while they run.
  std::vector<Delivery>& deliveries = deliveries_;
  deliveries.clear();
  auto add = [&](Collider2D& self, Collider2D& other) {
    GameObject* own = &self.GetGameObject();
    GameObject* receivers[2] = {own, nullptr};
    if (Rigidbody2D* rb = self.builtFor_; rb && &rb->GetGameObject() != own) receivers[1] = &rb->GetGameObject();
    for (GameObject* receiver : receivers) {
      if (!receiver) continue;
      deliveries.push_back({receiver->InstanceId(), other.GetGameObject().InstanceId(), other.InstanceId(),
                            Ref<GameObject>(receiver), Ref<Collider2D>(&other)});
    }
  };
  for (const auto& [a, b] : enteredScratch_) {
    Collider2D* ca = colliders_.Find(a);
    Collider2D* cb = colliders_.Find(b);
    if (!ca || !cb) continue;
    add(*ca, *cb);
    add(*cb, *ca);
  }
  // Ids are unique per receiver and collider, so a plain sort is stable enough.
  std::sort(deliveries.begin(), deliveries.end(), [](const Delivery& x, const Delivery& y) {
    return std::tie(x.receiverId, x.otherObjectId, x.otherColliderId) <
           std::tie(y.receiverId, y.otherObjectId, y.otherColliderId);
  });
  Scene& scene = app_->GetScene();
  for (Delivery& d : deliveries) {
    GameObject* receiver = d.receiver.Get();
    Collider2D* other = d.other.Get();
    if (!receiver || !other) continue;  // destroyed by an earlier handler
    scene.SendTriggerEnter2D(*receiver, *other);
  }
  deliveries.clear();
}

}  // namespace engine
