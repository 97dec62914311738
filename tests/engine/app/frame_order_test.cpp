// The fixed order of one frame, seen from every hook at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/messages.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"

namespace {

using engine::HeadlessApp;

// Shared by all hooks in these tests, so the order of its entries is the order in which the hooks
// ran. It outlives a single test and must be cleared before use.
std::vector<std::string> journal;

struct Recorder : engine::Component {
  void Awake() override {
    RegisterMessage("Ping", [](const std::string&) { journal.push_back("message"); });
  }
  void Update() override { journal.push_back("update"); }
};

struct RecordingSystem : engine::FrameSystem {
  int order;
  std::string name;
  RecordingSystem(int o, std::string n) : order(o), name(std::move(n)) {}
  void Step(double) override { journal.push_back(name); }
  int Order() const override { return order; }
};

struct RecordingRender : engine::RenderHook {
  void Render(engine::App& app) override {
    // The render sees the frame's final state: end-of-frame destroys are done.
    journal.push_back(app.GetScene().Find("doomed", true) ? "render (doomed alive)" : "render");
  }
};

// Suspends before its first entry, so starting it logs nothing; afterwards it adds one entry per
// resumed frame.
engine::Routine Resumer() {
  for (;;) {
    co_await engine::NextFrame{};
    journal.push_back("routine");
  }
}

TEST(FrameOrder, InputMessagesUpdateSystemsTimersRoutinesEndRender) {
  journal.clear();
  HeadlessApp app;
  engine::Button& button = engine::UiFactory::CreateButton(nullptr, "b", "", engine::UiLayout::At({0, 0}, {0, 0}, {50, 50}));
  button.onClick.AddListener([] { journal.push_back("click"); });
  auto& recorder = app.GetScene().CreateObject("recorder").AddComponent<Recorder>();
  app.AddSystem(std::make_unique<RecordingSystem>(10, "physics"));
  // Added after physics but with the lower order, -1 against 10, so it must step first: Order()
  // decides, not insertion.
  app.AddSystem(std::make_unique<RecordingSystem>(-1, "early system"));
  RecordingRender render;
  app.SetRenderHook(&render);
  app.RunFrame();  // Start runs; the routine below waits from frame 1
  recorder.StartRoutine(Resumer());
  // With a delay of 0 the timer does not fire here but in the timer phase of the next frame.
  recorder.Invoke("t", [] { journal.push_back("timer"); }, 0);
  engine::GameObject& doomed = app.GetScene().CreateObject("doomed");
  struct Doomed : engine::Component {
    void OnDestroy() override { journal.push_back("destroy"); }
  };
  doomed.AddComponent<Doomed>();
  // Requested in the timer phase, yet "destroy" is expected after "routine", which shows that
  // destruction waits for the end of the frame.
  recorder.Invoke("kill", [&doomed] { doomed.GetScene().Destroy(doomed); }, 0);
  engine::Messages::Send("recorder", "Ping", "");
  // The point lies inside the 50 by 50 button, and press and release in one frame still make a
  // click.
  app.GetInput().QueuePointerDown({25, 25});
  app.GetInput().QueuePointerUp({25, 25});
  // Drops what the first frame logged, so that only the frame below is compared.
  journal.clear();

  app.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "message", "update", "early system", "physics",
                                               "timer", "routine", "destroy", "render"}));
  // The hook is a local declared after the app and is destroyed before it, so the app must let go
  // of it first.
  app.SetRenderHook(nullptr);
}

TEST(FrameOrder, ClockIsSampledOncePerFrame) {
  HeadlessApp app;
  app.SetFrameSeconds(0.25);
  struct Sampler : engine::Component {
    std::vector<double> seen;
    void Update() override { seen.push_back(GetApp().GetClock().Time()); }
  };
  auto& s = app.GetScene().CreateObject("s").AddComponent<Sampler>();
  app.RunFrames(3);
  EXPECT_EQ(s.seen, (std::vector<double>{0.25, 0.5, 0.75}));
  EXPECT_EQ(app.GetClock().FrameCount(), 3);
  app.GetClock().SetTimeScale(2.0f);
  app.RunFrame();
  EXPECT_DOUBLE_EQ(app.GetClock().DeltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(app.GetClock().UnscaledDeltaTime(), 0.25);
  // Three frames of 0.25 give 0.75, and the fourth at double speed adds 0.5. Real time ignores the
  // scale: 4 * 0.25 = 1.0.
  EXPECT_DOUBLE_EQ(app.GetClock().Time(), 1.25);
  EXPECT_DOUBLE_EQ(app.GetClock().RealtimeSinceStartup(), 1.0);
}

TEST(FrameOrder, MaximumDeltaTimeCapsGameTimeOnly) {
  engine::AppOptions options = HeadlessApp::DefaultOptions();
  options.maximumDeltaTime = 0.1;
  HeadlessApp app(options);
  // A two-second frame: game time advances by the cap of 0.1, while the unscaled delta keeps the
  // full 2.0.
  app.RunFrame(2.0);
  EXPECT_DOUBLE_EQ(app.GetClock().DeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(app.GetClock().UnscaledDeltaTime(), 2.0);
}

TEST(FrameOrder, FailingSystemIsLoggedAndTheFrameGoesOn) {
  HeadlessApp app;
  engine::LogCapture capture;
  struct Broken : engine::FrameSystem {
    void Step(double) override { throw std::runtime_error("world exploded"); }
  };
  app.AddSystem(std::make_unique<Broken>());
  int fired = 0;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Recorder>();
  // Timers run after systems, so this one firing proves that the frame continued past the
  // exception.
  owner.Invoke("t", [&] { ++fired; }, 0);
  app.RunFrame();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(capture.Count("world exploded"), 1u);
  // A system that throws stays installed.
  EXPECT_NE(app.GetSystem<Broken>(), nullptr);
}

TEST(FrameOrder, ShutdownInsideAFrameOnlyRequestsQuit) {
  HeadlessApp app;
  struct Quitter : engine::Component {
    // Called while the scene is being updated, so it only sets the quit request; the app still
    // counts as playing and its objects remain after the frame.
    void Update() override { GetApp().Shutdown(); }
  };
  app.GetScene().CreateObject("q").AddComponent<Quitter>();
  app.RunFrame();
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_TRUE(app.IsPlaying());
  EXPECT_NE(app.GetScene().Find("q"), nullptr);
}

}  // namespace
