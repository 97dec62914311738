// The physics world driven through real frames of a headless app: bodies,
// forces, and above all the trigger contract the game's scoring rests on.
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless_app.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using namespace engine;

// Writes "<receiver><-<other>" for every trigger enter it gets.
struct TriggerLog : Cloneable<TriggerLog> {
  explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override { log_->push_back(Name() + "<-" + other.Name()); }
  // Points to the fixture's list, which all loggers of a test share, so the list also shows the
  // order of messages between objects.
  std::vector<std::string>* log_;
};

// Each test gets a fresh app and world. Plane() and Zone() attach a TriggerLog to what they build,
// and Take() reads what those loggers wrote.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : world(PhysicsWorld::Of(app)) {}

  // A dynamic body with a circle collider, floating (no gravity).
  GameObject& Plane(Vector2 at, const std::string& name = "plane") {
    GameObject& o = app.GetScene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<Rigidbody2D>().SetGravityScale(0);
    o.AddComponent<CircleCollider2D>().radius = 0.4f;
    o.AddComponent<TriggerLog>(&log);
    return o;
  }
  // A box trigger without a body (a static collider).
  GameObject& Zone(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr,
                   const std::string& tag = "Untagged") {
    GameObject& o = app.GetScene().CreateObject(name, parent);
    o.SetTag(tag);
    // With a parent, `at` is an offset from it; without one, it is a world position.
    if (parent) {
      o.GetTransform().SetLocalPosition(at);
    } else {
      o.GetTransform().SetPosition(at);
    }
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    o.AddComponent<TriggerLog>(&log);
    return o;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // Swapping leaves the shared list empty, so each check sees only the messages since the last
    // one.
    out.swap(log);
    return out;
  }

  // Must stay declared before world: members are initialised in this order, and the world is
  // obtained from the app.
  HeadlessApp app;
  PhysicsWorld& world;
  std::vector<std::string> log;
};

TEST_F(PhysicsTest, OfReturnsTheOneWorldOfTheApp) {
  EXPECT_EQ(&PhysicsWorld::Of(app), &world);
  // Of() registers the world as a system of the app, so both ways of asking give the same object.
  EXPECT_EQ(app.GetSystem<PhysicsWorld>(), &world);
  EXPECT_FLOAT_EQ(world.Gravity().y, -9.81f);
}

TEST_F(PhysicsTest, ACrossingEntersExactlyOnceOnBothObjects) {
  GameObject& plane = Plane({-3, 0});
  Zone("gap", {0, 0}, {0.5f, 3});
  plane.GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
  app.RunFrames(60);  // one second: in, through and out of the gap
  // The plane covers about 0.1 units per frame and overlaps the gap from x = -0.65 to 0.65, so it
  // stays in touch for several frames but is reported once. The plane comes first because it was
  // created first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-gap", "gap<-plane"}));
  EXPECT_GT(plane.GetTransform().Position().x, 2.0f);
  // The pair is forgotten once the plane has left, or a later crossing could not be reported as
  // new.
  EXPECT_EQ(world.TouchingTriggerPairs(), 0u);
}

TEST_F(PhysicsTest, StayingInsideDoesNotEnterAgainButLeavingAndComingBackDoes) {
  GameObject& plane = Plane({0, 0});
  Zone("zone", {0, 0}, {4, 4});
  app.RunFrames(30);
  EXPECT_EQ(Take().size(), 2u) << "one enter for each side, however long it stays";
  // The zone ends at x = 2 and the plane's radius is 0.4, so at 10 they are well apart.
  plane.GetTransform().SetPosition({10, 0});  // teleported out
  app.RunFrames(2);
  // Leaving ends the contact without an enter message, which is what allows the next overlap to
  // count as new.
  EXPECT_TRUE(Take().empty());
  plane.GetTransform().SetPosition({0.5f, 0});  // and back in
  app.RunFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-zone", "zone<-plane"}));
}

TEST_F(PhysicsTest, DeactivatingATriggerEndsTheContactSoReactivatingEntersAgain) {
  Plane({0, 0});
  GameObject& gap = Zone("gap", {0, 0}, {2, 2});
  app.RunFrame();
  EXPECT_EQ(Take().size(), 2u);
  gap.SetActive(false);
  app.RunFrames(3);
  EXPECT_TRUE(Take().empty()) << "an inactive trigger reports nothing";
  // Switching the trigger off drops the pair even though the plane never moved away.
  EXPECT_EQ(world.TouchingTriggerPairs(), 0u);
  gap.SetActive(true);
  app.RunFrame();
  // The plane has been in the same place all along, so this enter comes from the reactivation
  // alone.
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-gap", "gap<-plane"}));
}

// The obstacle half and the gap both overlap the plane in one step: the
// messages come by creation order of the receiving object, then of the other
// collider's object; not in whatever order Box2D found the contacts.
struct OrderCase {
  const char* name;
  // Whether the gap is created before the obstacle half; this is the only difference between the
  // cases.
  bool gapFirst;
  std::vector<std::string> expected;
};

// Runs the physics fixture once for each OrderCase.
class TriggerOrderTest : public PhysicsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TriggerOrderTest, OneStepDeliversInCreationOrder) {
  const OrderCase& c = GetParam();
  GameObject& plane = Plane({-8, 0});
  GameObject& pair = app.GetScene().CreateObject("pair");
  pair.GetTransform().SetPosition({20, 0});
  // The zones below have no body of their own. They belong to this one and move together when the
  // pair's transform is set.
  pair.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  if (c.gapFirst) Zone("gap", {0, 0}, {0.6f, 3}, &pair, "ScoreChecker");
  // This box reaches from y = 0.6 to 2.6. The plane will be placed at y = 0.45 with radius 0.4 and
  // so reaches 0.85, which overlaps both this box and the gap.
  Zone("top", {0, 1.6f}, {1.2f, 2}, &pair, "Obsticle");
  if (!c.gapFirst) Zone("gap", {0, 0}, {0.6f, 3}, &pair, "ScoreChecker");
  // One frame with the plane and the pair 28 units apart, so that both overlaps are new in the
  // frame after the move.
  app.RunFrame();
  EXPECT_TRUE(Take().empty());
  // Both start to overlap the plane within the same step.
  plane.GetTransform().SetPosition({0, 0.45f});
  pair.GetTransform().SetPosition({0, 0});
  app.RunFrame();
  // The plane leads in both cases because it is the oldest object. Only the order of top and gap
  // changes with gapFirst.
  EXPECT_EQ(Take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerOrderTest,
    ::testing::Values(OrderCase{"ObstacleBeforeGap", false, {"plane<-top", "plane<-gap", "top<-plane", "gap<-plane"}},
                      OrderCase{"GapBeforeObstacle", true, {"plane<-gap", "plane<-top", "gap<-plane", "top<-plane"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler that deactivates what it touched, the way a scored gap is switched off.
struct Scorer : Component {
  int score = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.CompareTag("ScoreChecker")) {
      ++score;
      // This happens while messages are being delivered, so the gap's own message for the same
      // contact may still be waiting.
      other.GetGameObject().SetActive(false);
    }
  }
};

TEST_F(PhysicsTest, AHandlerMayDeactivateTheOtherObjectItSkipsItsOwnEnter) {
  GameObject& plane = Plane({0, 0});
  auto& scorer = plane.AddComponent<Scorer>();
  Zone("gap", {0, 0}, {1, 3}, nullptr, "ScoreChecker");
  // The plane stays in place for five frames, yet the score must be 1: a gap that was switched off
  // cannot score again.
  app.RunFrames(5);
  EXPECT_EQ(scorer.score, 1);
  // The plane's message goes first. By the time the gap's turn comes it is inactive, so its
  // message is dropped.
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-gap"})) << "the inactive gap gets no message";
}

// A kill zone destroys what reaches it.
struct KillZone : Component {
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.CompareTag("Obsticle")) Destroy(other.GetGameObject());
  }
};

// Box2D makes no contacts between a kinematic and a static body by itself, so this pins that the
// world reports such a pair all the same. The obstacle is moved through its transform, not by a
// velocity.
TEST_F(PhysicsTest, KinematicObstacleMovedByTransformReachesAStaticKillZone) {
  GameObject& zone = Zone("killZone", {-10, 0}, {1, 10});
  zone.AddComponent<KillZone>();
  GameObject& obstacle = app.GetScene().CreateObject("obstacle");
  obstacle.SetTag("Obsticle");
  obstacle.GetTransform().SetPosition({-5, 0});
  obstacle.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  obstacle.AddComponent<BoxCollider2D>().size = {1, 2};
  // A static collider next to the zone never reports: neither side has a body.
  GameObject& wall = app.GetScene().CreateObject("wall");
  wall.GetTransform().SetPosition({-10, 3});
  wall.AddComponent<BoxCollider2D>();
  // The obstacle's edge starts at x = -5.5 and the zone's is at -9.5, so at 0.2 per frame they
  // meet after about 20 frames; 60 is just a cap. Looking the object up in each round matters,
  // because the reference may not be used once it is destroyed.
  for (int i = 0; i < 60 && app.GetScene().Find("obstacle"); ++i) {
    obstacle.GetTransform().TranslateWorld({-0.2f, 0});
    app.RunFrame();
  }
  EXPECT_EQ(app.GetScene().Find("obstacle"), nullptr) << "destroyed by the kill zone";
  // The zone hears only of the obstacle. The wall overlaps it from the start but is never
  // reported.
  EXPECT_EQ(Take(), (std::vector<std::string>{"killZone<-obstacle"}));
}

TEST_F(PhysicsTest, TriggerOnAChildOfABodyAlsoTellsTheBodysObject) {
  Plane({-8, 0});
  GameObject& pair = app.GetScene().CreateObject("pair");
  // The pair has a logger and a body but no collider of its own, so what it hears can only come
  // from its child.
  pair.AddComponent<TriggerLog>(&log);
  pair.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  Zone("gap", {0, 0}, {1, 3}, &pair);
  app.RunFrame();
  app.GetScene().Find("plane")->GetTransform().SetPosition({0, 0});
  app.RunFrame();
  // Three receivers for one contact, in creation order: the plane, the pair that owns the body,
  // and the gap that owns the collider. The plane is told of the gap, not of the pair.
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-gap", "pair<-plane", "gap<-plane"}));
}

TEST_F(PhysicsTest, TemplatesStayOutOfTheWorldAndCopiesCollide) {
  GameObject& templ = app.GetScene().CreateTemplate("obstacleTemplate");
  templ.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& gap = app.GetScene().CreateObject("Gap", &templ);
  auto& box = gap.AddComponent<BoxCollider2D>();
  box.isTrigger = true;
  box.size = {1, 3};
  gap.AddComponent<TriggerLog>(&log);
  app.RunFrame();
  // A template's components exist but must not enter the simulation, or unseen originals would
  // collide with things.
  EXPECT_EQ(world.ColliderCount(), 0u);
  EXPECT_EQ(world.BodyCount(), 0u);
  Plane({3, 0});
  // The copy is placed right on the plane, so the next frame should report the contact.
  app.GetScene().Instantiate(templ, Vector2{3, 0}, 0.0f);
  app.RunFrame();
  // The plane's circle and the copy's box. The template's own box still does not count.
  EXPECT_EQ(world.ColliderCount(), 2u);
  // The copied logger still points to the fixture's list, which is why the copy's message appears
  // here.
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-Gap", "Gap<-plane"}));
}

// The first handler already destroys the zone that the other contacts refer to. The delivery has
// to cope with objects that were destroyed earlier in the same round.
TEST_F(PhysicsTest, DestroyingBodiesAndCollidersInAHandlerIsSafe) {
  struct Wrecker : Component {
    void OnTriggerEnter2D(Collider2D& other) override {
      Destroy(other.GetGameObject());
      Destroy(GetGameObject());
    }
  };
  for (int i = 0; i < 4; ++i) {
    // The planes stand 0.1 apart, from x = 0 to 0.3, so all four touch the zone in the first step.
    GameObject& p = Plane({float(i) * 0.1f, 0}, "plane" + std::to_string(i));
    p.AddComponent<Wrecker>();
  }
  Zone("zone", {0, 0}, {3, 3});
  app.RunFrames(3);
  EXPECT_EQ(app.GetScene().Find("zone"), nullptr);
  EXPECT_EQ(world.ColliderCount(), 0u);
  // Only its own handler can destroy a plane, so a count of zero means that all four were still
  // told of the zone.
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(world.TouchingTriggerPairs(), 0u);
}

// --- bodies ---

TEST_F(PhysicsTest, GravityPullsDynamicBodiesScaledByGravityScale) {
  GameObject& falling = app.GetScene().CreateObject("falling");
  falling.AddComponent<Rigidbody2D>();
  GameObject& floating = app.GetScene().CreateObject("floating");
  floating.AddComponent<Rigidbody2D>().SetGravityScale(0);
  GameObject& heavy = app.GetScene().CreateObject("heavy");
  heavy.AddComponent<Rigidbody2D>().SetGravityScale(2);
  app.RunFrames(60);
  // One second of free fall: y = -g t^2 / 2, within the integrator's error.
  EXPECT_NEAR(falling.GetTransform().Position().y, -9.81f / 2, 0.1f);
  EXPECT_NEAR(falling.GetComponent<Rigidbody2D>()->Velocity().y, -9.81f, 0.01f);
  EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 0.0f);
  // With twice the gravity the fall is twice as long: 2 * 9.81 / 2 = 9.81.
  EXPECT_NEAR(heavy.GetTransform().Position().y, -9.81f, 0.2f);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceByMass) {
  auto& light = app.GetScene().CreateObject("light").AddComponent<Rigidbody2D>();
  auto& heavy = app.GetScene().CreateObject("heavy").AddComponent<Rigidbody2D>();
  heavy.SetMass(2);
  light.SetVelocity({1, -3});
  light.AddForce({0, 5}, ForceMode2D::Impulse);  // the velocity is not cleared first
  heavy.AddForce({0, 5}, ForceMode2D::Impulse);
  // The velocities are read without running a frame, so an impulse must take effect at once.
  EXPECT_FLOAT_EQ(light.Velocity().x, 1.0f);
  // The impulse is divided by the mass and added to the present velocity: -3 + 5 / 1 = 2. The
  // heavy body gets 5 / 2 = 2.5.
  EXPECT_FLOAT_EQ(light.Velocity().y, 2.0f);
  EXPECT_FLOAT_EQ(heavy.Velocity().y, 2.5f);
}

TEST_F(PhysicsTest, ForceModeTorqueActsForOneStepOnly) {
  GameObject& o = app.GetScene().CreateObject("spinner");
  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  o.AddComponent<CircleCollider2D>().radius = 0.5f;
  body.AddTorque(200.0f, ForceMode2D::Force);
  EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f) << "nothing happens before the step";
  app.RunFrame();
  // The spin after the one step in which the torque acted. It must neither grow nor fade in the
  // frames that follow.
  const float spin = body.AngularVelocity();
  EXPECT_GT(spin, 0.0f) << "counter-clockwise";
  app.RunFrames(5);
  EXPECT_FLOAT_EQ(body.AngularVelocity(), spin) << "no torque after that step";
  EXPECT_GT(o.GetTransform().Rotation(), 0.0f);
}

TEST_F(PhysicsTest, ConstraintsFreezeRotationAndPosition) {
  GameObject& o = app.GetScene().CreateObject("frozen");
  o.GetTransform().SetPosition({2, 1});
  auto& body = o.AddComponent<Rigidbody2D>();
  o.AddComponent<BoxCollider2D>();
  body.SetConstraints(RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionX);
  // The sideways velocity and the torque below both push against a frozen direction, so the
  // constraints have something to stop.
  body.SetVelocity({5, 0});
  body.AddTorque(500.0f);
  app.RunFrames(30);
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 2.0f);
  // Only x and the rotation are frozen. Half a second of free fall is about 1.2 units, which takes
  // the body from y = 1 to below zero.
  EXPECT_LT(o.GetTransform().Position().y, 0.0f) << "still falls";
  EXPECT_FLOAT_EQ(o.GetTransform().Rotation(), 0.0f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  GameObject& o = app.GetScene().CreateObject("plane");
  auto& body = o.AddComponent<Rigidbody2D>();
  app.RunFrames(30);
  // Half a second of free fall covers about 1.2 units. The check makes sure that the body really
  // moved before it is put back.
  ASSERT_LT(o.GetTransform().Position().y, -1.0f);
  // What a game reset does: back to the start pose, velocities cleared.
  o.GetTransform().SetPosition({-2, 0});
  o.GetTransform().SetRotation(0);
  // Moving the transform does not clear the motion, so without this the body would go on falling
  // at its old speed.
  body.SetVelocity({0, 0});
  body.SetAngularVelocity(0);
  app.RunFrame();
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, -2.0f);
  // One step of gravity moves the body by about 0.003 units, hence the small tolerance.
  EXPECT_NEAR(o.GetTransform().Position().y, 0.0f, 0.01f);
  // The body itself must agree with the transform, or the next step would pull the object back to
  // the old place.
  EXPECT_FLOAT_EQ(body.Position().x, -2.0f);
}

TEST_F(PhysicsTest, LongFramesAreSplitIntoShortSubsteps) {
  app.GetScene().CreateObject("body").AddComponent<Rigidbody2D>();
  // The checks below use the difference, so sub-steps from earlier frames would not matter.
  const uint64_t before = world.SubstepCount();
  app.RunFrame(0.05);  // three sub-steps of 1/60 s
  EXPECT_EQ(world.SubstepCount() - before, 3u);
  app.RunFrame(0.0);  // a paused frame simulates nothing
  EXPECT_EQ(world.SubstepCount() - before, 3u);
}

TEST_F(PhysicsTest, SettingsMadeOnAnInactiveObjectApplyWhenItWakes) {
  GameObject& o = app.GetScene().CreateObject("sleeper");
  o.SetActive(false);
  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  // The object is inactive, so the component has to keep the result itself until it joins the
  // world: 3 / 1 gives a velocity of 3.
  body.AddForce({3, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(body.Velocity().x, 3.0f);
  app.RunFrame();
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 0.0f) << "inactive: not simulated";
  o.SetActive(true);
  app.RunFrames(60);
  // One second at 3 units per second, counted from the moment the object was activated.
  EXPECT_NEAR(o.GetTransform().Position().x, 3.0f, 0.01f);
}

TEST_F(PhysicsTest, SolidCollidersStopADynamicBody) {
  GameObject& ball = app.GetScene().CreateObject("ball");
  ball.GetTransform().SetPosition({0, 3});
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>().radius = 0.5f;
  GameObject& ground = app.GetScene().CreateObject("ground");
  ground.GetTransform().SetPosition({0, -1});
  // Without a Rigidbody2D the ground is a static collider. It is 2 high and centred at y = -1, so
  // its top is at 0 and the ball with radius 0.5 rests at 0.5.
  ground.AddComponent<BoxCollider2D>().size = {10, 2};
  // The ball falls 2.5 units, which takes about 0.7 s; the rest of the two seconds lets it settle.
  app.RunFrames(120);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "resting on the ground's top at y = 0";
}

}  // namespace

namespace {

// A deactivated body leaves the world entirely: it holds no Box2D body (so
// no pointer into the world outlives it), keeps its motion, and comes back
// with it and with its collider working.
TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
  GameObject& plane = Plane({0, 0});
  auto& body = *plane.GetComponent<Rigidbody2D>();
  body.SetVelocity({1.5f, 0});
  app.RunFrame();
  ASSERT_NE(body.Body(), nullptr);
  plane.SetActive(false);
  // No frame runs in between: the body has to leave the world during SetActive itself.
  EXPECT_EQ(body.Body(), nullptr);
  // Checked in Box2D and in the world's own count, since the two could drift apart.
  EXPECT_EQ(world.Box2D().GetBodyCount(), 0);
  EXPECT_EQ(world.BodyCount(), 0u);
  // With no Box2D body left to ask, the component answers from the motion it has kept.
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.5f);

  Zone("Gap", {3, 0}, {1, 1});
  plane.SetActive(true);
  ASSERT_NE(body.Body(), nullptr);
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.5f);
  // At 1.5 units per second the plane gets from about x = 0 to 3. The gap begins at 2.5 and the
  // radius is 0.4, so they touch at about 2.1, after 1.4 s.
  app.Advance(2.0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"plane<-Gap", "Gap<-plane"}));
}

}  // namespace
