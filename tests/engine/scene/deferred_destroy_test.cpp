// Destroy asked for by component code or a scene builder between frames
// waits until that code has returned: the object (and the caller's `this`)
// stays valid on the stack. Under ASan the old at-once free showed as a
// use-after-free in each of these cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"

namespace {

using engine::GameObject;
using engine::HeadlessApp;

std::vector<std::string> journal;

// Runs `onAwake` in Awake and notes what it sees after it, from its own
// members (freed memory if the destroy was done at once).
struct SelfDestroyer : engine::Component {
  std::function<void(SelfDestroyer&)> onAwake;
  explicit SelfDestroyer(std::function<void(SelfDestroyer&)> fn) : onAwake(std::move(fn)) {}
  void Awake() override {
    onAwake(*this);
    journal.push_back("self.after-destroy:" + GetGameObject().Name());
  }
  void OnDestroy() override { journal.push_back("self.OnDestroy"); }
};

class DeferredDestroy : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(DeferredDestroy, ComponentDestroyingItsObjectOrItselfInAwake) {
  struct Case {
    const char* name;
    std::function<void(SelfDestroyer&)> destroy;
  };
  const Case cases[] = {
      {"object", [](SelfDestroyer& c) { engine::Destroy(c.GetGameObject()); }},
      {"component", [](SelfDestroyer& c) { engine::Destroy(c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    HeadlessApp app;
    GameObject& object = app.GetScene().CreateObject("o");
    object.AddComponent<SelfDestroyer>(c.destroy);
    // Awake finished before anything was freed.
    EXPECT_EQ(journal, (std::vector<std::string>{"self.after-destroy:o"}));
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"self.after-destroy:o", "self.OnDestroy"}));
  }
}

TEST_F(DeferredDestroy, DestroyedObjectIsHiddenUntilFreed) {
  HeadlessApp app;
  GameObject& object = app.GetScene().CreateObject("gone");
  object.AddComponent<SelfDestroyer>([](SelfDestroyer& c) { engine::Destroy(c.GetGameObject()); });
  EXPECT_EQ(app.GetScene().Find("gone"), nullptr);
  app.RunFrame();
  EXPECT_EQ(app.GetScene().ObjectCount(), 0u);
}

// The "one copy survives scene loads" pattern: a builder makes a second
// copy, whose Awake sees the first and destroys itself; the builder goes on
// using the object it created.
TEST_F(DeferredDestroy, SceneBuilderBeforeTheFirstFrame) {
  HeadlessApp app;
  app.RegisterScene("menu", [](engine::Scene& scene) {
    GameObject& keeper = scene.CreateObject("keeper");
    keeper.AddComponent<SelfDestroyer>([](SelfDestroyer& self) {
      for (GameObject* root : self.GetGameObject().GetScene().Roots()) {
        if (root != &self.GetGameObject() && root->Name() == "keeper") engine::Destroy(self.GetGameObject());
      }
    });
    keeper.SetTag("built");
    journal.push_back("builder.after:" + keeper.Name() + ":" + keeper.Tag());
  });
  GameObject& first = app.GetScene().CreateObject("keeper");
  engine::DontDestroyOnLoad(first);
  ASSERT_TRUE(app.LoadScene("menu"));
  EXPECT_EQ(journal, (std::vector<std::string>{"self.after-destroy:keeper", "builder.after:keeper:built",
                                               "self.OnDestroy"}));
  EXPECT_EQ(app.GetScene().Roots(), (std::vector<GameObject*>{&first}));
}

// A destroy from OnApplicationQuit (outside any frame) while the scene walks
// its components to send it.
TEST_F(DeferredDestroy, DuringApplicationQuit) {
  struct Quitter : engine::Component {
    void OnApplicationQuit() override {
      engine::Destroy(GetGameObject());
      journal.push_back("quit:" + Name());
    }
  };
  HeadlessApp app;
  GameObject& o = app.GetScene().CreateObject("q");
  o.AddComponent<Quitter>();
  o.AddComponent<Quitter>();
  app.Shutdown();
  EXPECT_EQ(journal, (std::vector<std::string>{"quit:q", "quit:q"}));
}

}  // namespace
