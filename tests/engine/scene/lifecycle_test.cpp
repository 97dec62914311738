// Lifecycle order and the frame's structural rules: what runs when, what
// objects created or destroyed mid-frame do, and failure isolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"
#include "engine/errors.h"
#include "engine/log_capture.h"

namespace {

using engine::GameObject;
using engine::HeadlessApp;

// Writes every lifecycle call to a shared journal as "<name>.<Call>".
class Journal : public engine::Cloneable<Journal> {
 public:
  // The journal is borrowed, not owned. It must outlive the component, because OnDisable and
  // OnDestroy still write to it.
  explicit Journal(std::vector<std::string>* log) : log_(log) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // Runs after the note, so whatever the hook causes appears behind this component's own Update
    // in the journal.
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Empty unless a test sets it, and then Update only notes the call. It lets a test act from
  // inside a running frame.
  std::function<void(Journal&)> onUpdate;

 private:
  void Note(const char* what) { log_->push_back(Name() + "." + what); }
  std::vector<std::string>* log_;
};

TEST(Lifecycle, FullOrderAcrossFramesAndDestroy) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  GameObject& a = app.GetScene().CreateObject("a");
  a.AddComponent<Journal>(&log);
  // Adding a component to an active object runs Awake and OnEnable before AddComponent returns;
  // Start waits for the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

  app.RunFrames(2);
  // Start runs once, just before the first Update, so the second frame adds only another Update.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

  log.clear();
  app.GetScene().Destroy(a);  // between frames: at once
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(app.GetScene().Find("a"), nullptr);
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  GameObject& parent = app.GetScene().CreateObject("p");
  // Switched off before the child exists, so the component is added under an inactive parent and
  // even its Awake is held back.
  parent.SetActive(false);
  GameObject& child = app.GetScene().CreateObject("c", &parent);
  child.AddComponent<Journal>(&log);
  app.RunFrame();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  // Off and on again before any frame has run: OnDisable and OnEnable repeat, Awake does not, and
  // the pending Start still runs just once.
  parent.SetActive(false);
  parent.SetActive(true);
  app.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                           "c.Start", "c.Update"}));
}

TEST(Lifecycle, DisabledComponentGetsNoStartOrUpdate) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  auto& j = app.GetScene().CreateObject("x").AddComponent<Journal>(&log);
  // Disabled after Awake but before the first frame, so Start is still owed and is held until the
  // component is enabled again.
  j.SetEnabled(false);
  app.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
  j.SetEnabled(true);
  app.RunFrame();
  // Read from the back: the frame's last two entries must be Start and then Update, whatever
  // enabling noted before them.
  EXPECT_EQ(log.back(), "x.Update");
  EXPECT_EQ(log[log.size() - 2], "x.Start");
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  auto& spawner = app.GetScene().CreateObject("spawner").AddComponent<Journal>(&log);
  int spawned = 0;
  spawner.onUpdate = [&](Journal& self) {
    // Creates on the first Update only; otherwise the second frame would spawn another object and
    // add its calls to the journal.
    if (spawned++ == 0) {
      GameObject& fresh = self.GetApp().GetScene().CreateObject("fresh");
      fresh.AddComponent<Journal>(&log);
      // Exists at once: found, awake and enabled, but not updated this frame.
      EXPECT_EQ(self.GetApp().GetScene().Find("fresh"), &fresh);
    }
  };
  app.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"spawner.Awake", "spawner.OnEnable", "spawner.Start",
                                           "spawner.Update", "fresh.Awake", "fresh.OnEnable"}));
  log.clear();
  app.RunFrame();
  // Pending Start calls run ahead of the frame's Updates, so fresh.Start precedes spawner.Update
  // although the spawner comes first in the scene.
  EXPECT_EQ(log, (std::vector<std::string>{"fresh.Start", "spawner.Update", "fresh.Update"}));
}

TEST(Lifecycle, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  auto& killer = app.GetScene().CreateObject("killer").AddComponent<Journal>(&log);
  GameObject& victim = app.GetScene().CreateObject("victim");
  victim.AddComponent<Journal>(&log);
  // Gets Start and a first Update out of the way, so that the cleared journal holds nothing but
  // the frame with the destroy.
  app.RunFrame();
  log.clear();
  killer.onUpdate = [&](Journal& self) {
    self.GetApp().GetScene().Destroy(victim);
    // Still there until the end of the frame, but no longer found.
    EXPECT_TRUE(victim.IsDestroyRequested());
    EXPECT_EQ(self.GetApp().GetScene().Find("victim"), nullptr);
    killer.onUpdate = nullptr;
  };
  app.RunFrame();
  // The victim comes after the killer in scene order; once destroy is
  // requested it gets no Update in this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"killer.Update", "victim.OnDisable", "victim.OnDestroy"}));
  // Only the killer is left, so the removal was complete by the time RunFrame returned.
  EXPECT_EQ(app.GetScene().ObjectCount(), 1u);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  GameObject& o = app.GetScene().CreateObject("o");
  o.AddComponent<Journal>(&log);
  // The plain reference dangles once the object is freed, so the checks below ask the Ref instead.
  engine::Ref<GameObject> ref(o);
  app.GetScene().Destroy(o, 0.5);
  // 0.45 falls short of the 0.5 delay; the next 0.1 brings the total to 0.55 and passes it.
  app.Advance(0.45);
  EXPECT_TRUE(ref);
  app.Advance(0.1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "o.OnDestroy");
}

TEST(Lifecycle, ChildrenAreDisabledBeforeAnyIsDestroyed) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  GameObject& root = app.GetScene().CreateObject("root");
  root.AddComponent<Journal>(&log);
  app.GetScene().CreateObject("kid", &root).AddComponent<Journal>(&log);
  log.clear();
  app.GetScene().Destroy(root);
  // Two passes over the tree, parent before child in each: first the OnDisable calls, then the
  // OnDestroy calls.
  EXPECT_EQ(log, (std::vector<std::string>{"root.OnDisable", "kid.OnDisable", "root.OnDestroy", "kid.OnDestroy"}));
}

TEST(Lifecycle, ThrowingComponentIsLoggedAndOthersRun) {
  std::vector<std::string> log;
  HeadlessApp app;
  engine::LogCapture capture;
  struct Faulty : engine::Component {
    void Update() override { throw std::runtime_error("wing fell off"); }
  };
  app.GetScene().CreateObject("faulty").AddComponent<Faulty>();
  // Added after the faulty object, so its Updates show that the frame goes on past the throw.
  app.GetScene().CreateObject("fine").AddComponent<Journal>(&log);
  app.RunFrames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "fine.Update"), 2);
  const auto lines = capture.Lines();
  // One line for each of the two frames: a component that throws stays enabled and is called again
  // in the next frame.
  ASSERT_EQ(capture.CountAt(engine::LogLevel::Exception), 2u);
  EXPECT_EQ(lines[0].message, "runtime_error: wing fell off");
  EXPECT_NE(lines[0].stackTrace.find("Faulty.Update ()"), std::string::npos);
}

TEST(Lifecycle, DestroyedComponentAloneLeavesTheObject) {
  std::vector<std::string> log;  // outlives the app, which logs at shutdown
  HeadlessApp app;
  GameObject& o = app.GetScene().CreateObject("o");
  auto& j = o.AddComponent<Journal>(&log);
  // Between frames a component is destroyed at once, just like an object, so the lookup below
  // already misses it.
  app.GetScene().Destroy(j);
  EXPECT_EQ(o.GetComponent<Journal>(), nullptr);
  EXPECT_EQ(app.GetScene().Find("o"), &o);
  // The "o" comes from the object's name; the entry is the component's own OnDestroy, and the
  // object itself lives on.
  EXPECT_EQ(log.back(), "o.OnDestroy");
}

TEST(Lifecycle, RefTurnsNullWhenTargetIsDestroyed) {
  std::vector<std::string> log;
  HeadlessApp app;
  GameObject& o = app.GetScene().CreateObject("o");
  engine::Ref<Journal> component(o.AddComponent<Journal>(&log));
  engine::Ref<GameObject> object(o);
  EXPECT_TRUE(component && object);
  // The object takes its components with it, so this one call turns both Refs null.
  app.GetScene().Destroy(o);
  EXPECT_FALSE(component);
  EXPECT_FALSE(object);
  EXPECT_EQ(component.Get(), nullptr);
}

TEST(Lifecycle, ShutdownSendsQuitThenDestroysEverything) {
  std::vector<std::string> log;
  {
    // The inner scope ends the app, and with it runs the shutdown, before the journal is checked.
    HeadlessApp app;
    struct Quitter : Journal {
      using Journal::Journal;
      // Note is private to Journal, so the quit call is recorded through Journal::Update and shows
      // up as "q.Update". The journal is cleared after the frame, so the entry expected below can
      // only come from quitting.
      void OnApplicationQuit() override { Journal::Update(); }
    };
    app.GetScene().CreateObject("q").AddComponent<Quitter>(&log);
    app.RunFrame();
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"q.Update", "q.OnDisable", "q.OnDestroy"}));
}

TEST(Lifecycle, OnlyOneAppAtATime) {
  HeadlessApp app;
  EXPECT_EQ(&engine::App::Current(), &app);
  // The constructor throws, so the second app never comes to exist, and the failed attempt must
  // leave the first one current.
  EXPECT_THROW(HeadlessApp second, engine::NoAppError);
  EXPECT_EQ(&engine::App::Current(), &app);
}

}  // namespace
