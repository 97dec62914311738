// Templates and Instantiate, lookups, scene loads and the transform tree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/clone_context.h"
#include "engine/component.h"
#include "engine/errors.h"
#include "engine/headless_app.h"

namespace {

using engine::GameObject;
using engine::HeadlessApp;
using engine::Vector2;

// These tests drive the scene of a fresh HeadlessApp: they build a small tree, change it through
// its objects or transforms, then read the result back by lookup. The components declared here are
// probes. One counts its Awake calls, so a test can tell when an object came to life; one keeps
// pointers into its own tree, so cloning has something to remap; one cannot be cloned, so cloning
// has something to refuse.
struct Wing : engine::Cloneable<Wing> {
  int span = 0;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// Holds a reference into its own tree that must follow the copy.
struct Pilot : engine::Cloneable<Pilot> {
  Wing* wing = nullptr;
  GameObject* seat = nullptr;
  // Called on the copy while its pointers still name objects in the source tree; Map swaps each
  // for its counterpart in the new tree. Without this the copied pilot would keep pointing at the
  // template's wing and seat.
  void OnCloned(const engine::CloneContext& context) override {
    wing = context.Map(wing);
    seat = context.Map(seat);
  }
};

// Derives from Component directly and not through Cloneable, which is what makes Instantiate throw
// for a tree that holds it.
struct NotCopyable : engine::Component {};

TEST(Instantiate, DeepCopiesTreeAndRemapsInnerReferences) {
  HeadlessApp app;
  engine::Scene& scene = app.GetScene();
  GameObject& tmpl = scene.CreateTemplate("plane");
  tmpl.SetTag("Player");
  tmpl.GetTransform().SetLocalPosition({1, 2});
  GameObject& seat = scene.CreateObject("seat", &tmpl);
  auto& wing = seat.AddComponent<Wing>();
  wing.span = 7;
  auto& pilot = tmpl.AddComponent<Pilot>();
  pilot.wing = &wing;
  pilot.seat = &seat;
  // The wing sits on a child, so this also shows that being a template reaches down the tree.
  EXPECT_EQ(wing.awakes, 0) << "templates never run";
  EXPECT_EQ(scene.Find("plane"), nullptr) << "templates are not found";

  GameObject& copy = scene.Instantiate(tmpl);
  EXPECT_EQ(copy.Name(), "plane");
  EXPECT_EQ(copy.Tag(), "Player");
  EXPECT_FALSE(copy.IsTemplate());
  EXPECT_EQ(copy.GetTransform().Position(), (Vector2{1, 2}));
  auto* copiedPilot = copy.GetComponent<Pilot>();
  ASSERT_NE(copiedPilot, nullptr);
  GameObject* copiedSeat = copy.FindChild("seat");
  ASSERT_NE(copiedSeat, nullptr);
  // Compared by address, because the template's seat has the same name and a name check could not
  // tell the two apart.
  EXPECT_EQ(copiedPilot->seat, copiedSeat);
  EXPECT_EQ(copiedPilot->wing, copiedSeat->GetComponent<Wing>());
  EXPECT_EQ(copiedPilot->wing->span, 7);
  EXPECT_EQ(copiedPilot->wing->awakes, 1);
  EXPECT_EQ(wing.awakes, 0);
  // Template and copy share the name "plane", so getting the copy back proves the lookup skips the
  // template.
  EXPECT_EQ(scene.Find("plane"), &copy);

  // The position given here replaces the template's own (1, 2) instead of being added to it.
  GameObject& second = scene.Instantiate(tmpl, Vector2{5, -1}, 90.0f);
  EXPECT_NE(&second, &copy);
  EXPECT_EQ(second.GetTransform().Position(), (Vector2{5, -1}));
  EXPECT_EQ(second.GetTransform().Rotation(), 90.0f);
}

TEST(Instantiate, UncopyableComponentFailsWithoutAddingAnything) {
  HeadlessApp app;
  GameObject& tmpl = app.GetScene().CreateTemplate("t");
  // The uncopyable component sits on a child, so a failure found late must also leave no
  // half-built root behind.
  app.GetScene().CreateObject("child", &tmpl).AddComponent<NotCopyable>();
  const std::size_t before = app.GetScene().ObjectCount();
  EXPECT_THROW(app.GetScene().Instantiate(tmpl), engine::CloneError);
  EXPECT_EQ(app.GetScene().ObjectCount(), before);
}

TEST(Instantiate, InactiveTemplateGivesInactiveCopy) {
  HeadlessApp app;
  GameObject& tmpl = app.GetScene().CreateTemplate("t");
  tmpl.SetActive(false);
  auto& w = tmpl.AddComponent<Wing>();
  (void)w;
  GameObject& copy = app.GetScene().Instantiate(tmpl);
  EXPECT_FALSE(copy.ActiveSelf());
  // Awake is held back while the copy is inactive and runs on its first activation, so the count
  // goes from 0 to 1.
  EXPECT_EQ(copy.GetComponent<Wing>()->awakes, 0);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Wing>()->awakes, 1);
}

TEST(SceneLookup, FindByNameTypeAndTagSkipsInactive) {
  HeadlessApp app;
  engine::Scene& scene = app.GetScene();
  // Both objects share a name and the inactive one is created first. A search that includes
  // inactive objects therefore returns a, while the default search must pass over it to reach b.
  GameObject& a = scene.CreateObject("same");
  GameObject& b = scene.CreateObject("same");
  a.SetActive(false);
  b.SetTag("Obsticle");
  b.AddComponent<Wing>();
  a.AddComponent<Wing>();
  EXPECT_EQ(scene.Find("same"), &b);
  EXPECT_EQ(scene.Find("same", true), &a);
  EXPECT_EQ(scene.FindWithTag("Obsticle"), &b);
  EXPECT_EQ(scene.FindObjectsOfType<Wing>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Wing>(true).size(), 2u);
  EXPECT_EQ(scene.FindObjectOfType<Wing>(), b.GetComponent<Wing>());
  EXPECT_EQ(scene.Find("missing"), nullptr);
}

TEST(SceneLoad, KeepsDontDestroyOnLoadRootsAndRunsBuilder) {
  HeadlessApp app;
  engine::Scene& scene = app.GetScene();
  GameObject& keeper = scene.CreateObject("OrvexSDK");
  GameObject& keeperChild = scene.CreateObject("inner", &keeper);
  scene.DontDestroyOnLoad(keeperChild);  // keeps the root, with a warning
  scene.CreateObject("level1");
  int built = 0;
  // The builder captures the counter by reference, so it must run while this test's locals are
  // alive; the LoadScene call below runs it before returning.
  app.RegisterScene("game", [&](engine::Scene& s) {
    ++built;
    s.CreateObject("level2");
  });
  ASSERT_TRUE(app.LoadScene("game"));
  EXPECT_EQ(built, 1);
  // The scene reference taken before the load is still used here: a load changes the contents and
  // keeps the same Scene object.
  EXPECT_NE(scene.Find("OrvexSDK"), nullptr);
  EXPECT_NE(scene.Find("inner"), nullptr);
  EXPECT_EQ(scene.Find("level1"), nullptr);
  EXPECT_NE(scene.Find("level2"), nullptr);
  // An unregistered name is reported by the return value, not by an exception.
  EXPECT_FALSE(app.LoadScene("nope"));
}

TEST(SceneLoad, LoadRequestedDuringFrameHappensAtItsEnd) {
  HeadlessApp app;
  struct Loader : engine::Component {
    bool fired = false;
    void Update() override {
      if (fired) return;
      fired = true;
      // Loading at once would destroy this component while its own Update is still running, so the
      // request has to wait.
      GetApp().GetScene().LoadScene([](engine::Scene& s) { s.CreateObject("next"); });
      // Nothing changed yet.
      EXPECT_EQ(GetApp().GetScene().Find("next"), nullptr);
      EXPECT_NE(GetApp().GetScene().Find("loader"), nullptr);
    }
  };
  app.GetScene().CreateObject("loader").AddComponent<Loader>();
  app.RunFrame();
  // By the time RunFrame returns the builder has run, and the loader, which was not marked to
  // survive, is gone.
  EXPECT_NE(app.GetScene().Find("next"), nullptr);
  EXPECT_EQ(app.GetScene().Find("loader"), nullptr);
}

TEST(TransformTree, WorldValuesComposeThroughParents) {
  HeadlessApp app;
  GameObject& parent = app.GetScene().CreateObject("parent");
  parent.GetTransform().SetLocalPosition({10, 0});
  parent.GetTransform().SetLocalRotation(90);
  parent.GetTransform().SetLocalScale({2, 2});
  GameObject& child = app.GetScene().CreateObject("child", &parent);
  child.GetTransform().SetLocalPosition({1, 0});
  const Vector2 p = child.GetTransform().Position();
  // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by the
  // parent's (10, 0) to (10, 2).
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child.GetTransform().Rotation(), 90);

  // Setting a world position undoes the parent's transform: (0, 0) less (10, 0) is (-10, 0),
  // turned back 90 degrees (0, 10), halved (0, 5), which becomes the local position.
  child.GetTransform().SetPosition({0, 0});
  const Vector2 back = child.GetTransform().Position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);

  // Translate moves along the object's own (rotated) axes.
  child.GetTransform().Translate({-1, 0});
  const Vector2 moved = child.GetTransform().Position();
  // With a world rotation of 90 degrees the step (-1, 0) becomes (0, -1). Its length stays 1, so
  // the parent's scale of 2 does not stretch it.
  EXPECT_NEAR(moved.x, 0, 1e-5);
  EXPECT_NEAR(moved.y, -1, 1e-5);
}

TEST(TransformTree, ReparentingKeepsWorldPositionWhenAsked) {
  HeadlessApp app;
  GameObject& a = app.GetScene().CreateObject("a");
  a.GetTransform().SetLocalPosition({5, 5});
  GameObject& o = app.GetScene().CreateObject("o");
  o.GetTransform().SetLocalPosition({1, 1});
  o.SetParent(&a, true);
  EXPECT_EQ(o.Parent(), &a);
  EXPECT_NEAR(o.GetTransform().Position().x, 1, 1e-5);
  // Keeping the world position (1, 1) under a parent at (5, 5) gives the local position 1 - 5 =
  // -4.
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, -4, 1e-5);
  // o is already a child of a, so this would close a cycle in the tree.
  EXPECT_THROW(a.SetParent(&o), engine::SceneError);
  o.SetParent(nullptr);
  EXPECT_EQ(app.GetScene().Roots().back(), &o);
}

TEST(TransformTree, DeactivatingParentDisablesChildren) {
  HeadlessApp app;
  GameObject& panel = app.GetScene().CreateObject("panel");
  GameObject& label = app.GetScene().CreateObject("label", &panel);
  panel.SetActive(false);
  // The child's own flag is untouched, so it can come back with its parent; only the combined
  // state turns false, and that is the one Find obeys.
  EXPECT_TRUE(label.ActiveSelf());
  EXPECT_FALSE(label.ActiveInHierarchy());
  EXPECT_EQ(app.GetScene().Find("label"), nullptr);
}

}  // namespace
