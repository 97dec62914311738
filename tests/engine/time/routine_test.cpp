// Routines: waits measured against the frame clock, children, completions,
// and above all: a routine whose owner is gone never runs again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"
#include "engine/log_capture.h"

namespace {

using engine::HeadlessApp;
using engine::Routine;

// Starts coroutines on a component of a headless app, steps the app's frames, and checks when each
// one resumes and when its frame is destroyed. StartRoutine runs the body at once up to its first
// wait; after that RunFrame, RunFrames or Advance carries it on. Finishing, StopRoutine,
// deactivating or destroying the owner, and app shutdown all end a routine, which shows as a drop
// in Count() or in Guard::alive. Guard::alive is shared by the whole test program, so its exact
// checks rely on each test leaving it at zero. Owner adds nothing to Component because the tests
// only need something to start routines on.
struct Owner : engine::Component {};

// Counts live instances: a destroyed routine frame must destroy its locals.
struct Guard {
  static inline int alive = 0;
  Guard() { ++alive; }
  // With copying deleted, and no move constructor generated either, each instance passes through
  // the counting constructor and the count cannot drift.
  Guard(const Guard&) = delete;
  ~Guard() { --alive; }
};

// The pointers are copied into the coroutine frame but what they point to is not, so the vector
// and the clock must outlive the routine.
Routine Steps(std::vector<int64_t>* frames, const engine::Clock* clock) {
  frames->push_back(clock->FrameCount());
  co_await engine::NextFrame{};
  frames->push_back(clock->FrameCount());
  co_await engine::NextFrame{};
  frames->push_back(clock->FrameCount());
}

TEST(Routines, NextFrameResumesOncePerFrame) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  app.RunFrame();  // frame 1
  std::vector<int64_t> frames;
  engine::RoutineHandle h = owner.StartRoutine(Steps(&frames, &app.GetClock()));
  EXPECT_EQ(frames, (std::vector<int64_t>{1})) << "runs at once until its first wait";
  EXPECT_TRUE(app.GetRoutines().IsRunning(h));
  // Frames 2 and 3 deliver the two remaining entries; frame 4 shows that a finished routine adds
  // nothing more.
  app.RunFrames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_FALSE(app.GetRoutines().IsRunning(h));
  EXPECT_EQ(app.GetRoutines().Count(), 0u);
}

Routine Wait(double seconds, double* resumedAt, const engine::Clock* clock) {
  co_await engine::WaitSeconds{seconds};
  *resumedAt = clock->Time();
}

TEST(Routines, WaitSecondsUsesGameTime) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  // Game time starts at zero and runs forward, so -1 can only mean that the routine has not
  // resumed.
  double resumedAt = -1;
  owner.StartRoutine(Wait(4.0, &resumedAt, &app.GetClock()));
  app.Advance(3.99);
  EXPECT_EQ(resumedAt, -1);
  app.Advance(0.02);
  EXPECT_GE(resumedAt, 4.0);
  // The wait ends in the first frame at or after 4.0 s, hence at most one 1/60 s frame late. The
  // 1e-9 absorbs rounding in the summed frame times.
  EXPECT_LT(resumedAt, 4.0 + 1.0 / 60.0 + 1e-9);
}

TEST(Routines, ZeroSecondWaitStillLastsAFrame) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  double resumedAt = -1;
  owner.StartRoutine(Wait(0.0, &resumedAt, &app.GetClock()));
  EXPECT_EQ(resumedAt, -1);
  app.RunFrame();
  EXPECT_GT(resumedAt, 0);
}

Routine Guarded(int* progress) {
  // This local lives in the coroutine frame across the wait, so Guard::alive tells whether that
  // frame still exists.
  Guard guard;
  *progress = 1;
  co_await engine::WaitSeconds{1.0};
  *progress = 2;  // must never happen once the owner is gone
}

TEST(Routines, DestroyedOwnerNeverResumesAndFrameIsFreed) {
  HeadlessApp app;
  engine::GameObject& o = app.GetScene().CreateObject("o");
  auto& owner = o.AddComponent<Owner>();
  int progress = 0;
  owner.StartRoutine(Guarded(&progress));
  EXPECT_EQ(Guard::alive, 1);
  app.RunFrame();
  // Called between frames, Destroy takes effect at once: the guard is gone before another frame
  // runs.
  app.GetScene().Destroy(o);
  EXPECT_EQ(Guard::alive, 0) << "the frame's locals were destroyed";
  EXPECT_EQ(app.GetRoutines().Count(), 0u);
  // Two seconds is well past the routine's one-second wait, so a surviving routine would have set
  // progress to 2.
  app.Advance(2.0);
  EXPECT_EQ(progress, 1);
}

TEST(Routines, DestroyDuringFrameStopsAtEndOfFrame) {
  HeadlessApp app;
  engine::GameObject& o = app.GetScene().CreateObject("o");
  struct SelfDestruct : engine::Component {
    int* progress = nullptr;
    Routine Run() {
      *progress = 1;
      // After this wait the routine is resumed by the frame update, so the Destroy that follows
      // happens in the middle of a frame. It is deferred: the body still reaches 2, suspends
      // again, and is never resumed to write 3.
      co_await engine::NextFrame{};
      GetApp().GetScene().Destroy(GetGameObject());
      *progress = 2;
      co_await engine::NextFrame{};
      *progress = 3;
    }
  };
  auto& c = o.AddComponent<SelfDestruct>();
  int progress = 0;
  // Must be set before StartRoutine, since Run writes through the pointer as soon as it starts.
  c.progress = &progress;
  c.StartRoutine(c.Run());
  app.RunFrames(5);
  EXPECT_EQ(progress, 2);
  EXPECT_EQ(app.GetScene().Find("o"), nullptr);
}

TEST(Routines, DeactivatingTheObjectStopsItsRoutines) {
  HeadlessApp app;
  engine::GameObject& o = app.GetScene().CreateObject("o");
  auto& owner = o.AddComponent<Owner>();
  int progress = 0;
  owner.StartRoutine(Guarded(&progress));
  // Deactivating ends the routine rather than pausing it: after reactivation and two more seconds,
  // progress is still 1.
  o.SetActive(false);
  EXPECT_EQ(Guard::alive, 0);
  o.SetActive(true);
  app.Advance(2.0);
  EXPECT_EQ(progress, 1);
  // Starting on an inactive object does nothing (and says so).
  engine::LogCapture capture;
  o.SetActive(false);
  // The refused start returns a handle that tests false, and the Routine passed in is freed
  // without its body having run.
  EXPECT_FALSE(owner.StartRoutine(Guarded(&progress)));
  EXPECT_EQ(Guard::alive, 0);
  EXPECT_TRUE(capture.Contains("inactive"));
}

TEST(Routines, StopRoutineEndsOnlyThatOne) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int a = 0, b = 0;
  auto h = owner.StartRoutine(Guarded(&a));
  owner.StartRoutine(Guarded(&b));
  owner.StopRoutine(h);
  EXPECT_EQ(Guard::alive, 1);
  // Just past the one-second wait, so b finishes with 2 while the stopped a stays at 1.
  app.Advance(1.1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Guard::alive, 0);
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent start");
  // The child begins inside this expression, without waiting for a frame, and the parent stays
  // suspended until the child has ended.
  co_await Child(log);
  log->push_back("parent after child");
}

TEST(Routines, AwaitingAChildResumesWhenItEnds) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  std::vector<std::string> log;
  owner.StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // The child needs two frames; the others leave room for the parent to resume and finish.
  app.RunFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
  EXPECT_EQ(app.GetRoutines().Count(), 0u);
}

TEST(Routines, StoppingParentStopsTheChild) {
  HeadlessApp app;
  engine::GameObject& o = app.GetScene().CreateObject("o");
  auto& owner = o.AddComponent<Owner>();
  std::vector<std::string> log;
  auto h = owner.StartRoutine(Parent(&log));
  // A child being awaited is counted as a routine of its own, next to its parent.
  EXPECT_EQ(app.GetRoutines().Count(), 2u);
  owner.StopRoutine(h);
  EXPECT_EQ(app.GetRoutines().Count(), 0u);
  app.RunFrames(4);
  // Only the two start lines are there, so neither routine ran on after the stop.
  EXPECT_EQ(log.size(), 2u);
}

// The completion is taken by value, yet completing the caller's object wakes this routine, so
// copies share one state.
Routine AwaitCompletion(engine::Completion done, bool* resumed) {
  co_await done;
  *resumed = true;
}

TEST(Routines, CompletionResumesTheFrameAfterItIsDone) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  engine::Completion done;
  bool resumed = false;
  owner.StartRoutine(AwaitCompletion(done, &resumed));
  app.RunFrames(3);
  EXPECT_FALSE(resumed);
  done.Complete();
  app.RunFrame();
  EXPECT_TRUE(resumed);
}

Routine Until(const int* counter, bool* resumed) {
  // The condition reads through the pointer at each check, so it sees the changes the test makes
  // between frames.
  co_await engine::WaitUntil{[counter] { return *counter >= 3; }};
  *resumed = true;
}

TEST(Routines, WaitUntilChecksOncePerFrame) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int counter = 0;
  bool resumed = false;
  owner.StartRoutine(Until(&counter, &resumed));
  // The counter reaches 1 and then 2, each followed by a check that fails; the third step makes it
  // 3 and the same frame resumes the routine.
  for (int i = 0; i < 2; ++i) {
    ++counter;
    app.RunFrame();
  }
  EXPECT_FALSE(resumed);
  ++counter;
  app.RunFrame();
  EXPECT_TRUE(resumed);
}

Routine Throws() {
  // Waiting first makes the exception arise while the app is running a frame, not inside the
  // StartRoutine call.
  co_await engine::NextFrame{};
  throw std::runtime_error("download failed");
}

TEST(Routines, FailureEndsTheRoutineWithALogLine) {
  HeadlessApp app;
  engine::LogCapture capture;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  owner.StartRoutine(Throws());
  app.RunFrames(2);
  EXPECT_EQ(app.GetRoutines().Count(), 0u);
  // An ASSERT, because the next line indexes the first captured line and must not run on an empty
  // list.
  ASSERT_EQ(capture.CountAt(engine::LogLevel::Exception), 1u);
  EXPECT_EQ(capture.Lines()[0].message, "runtime_error: download failed");
}

TEST(Routines, UnstartedRoutineIsFreedWithoutRunning) {
  int progress = 0;
  {
    Routine r = Guarded(&progress);
    EXPECT_TRUE(r.Valid());
    EXPECT_EQ(Guard::alive, 0) << "lazy: nothing ran";
  }
  EXPECT_EQ(progress, 0);
}

TEST(Routines, AppShutdownDestroysPendingRoutines) {
  // Declared outside the app's scope so that it outlives the routine writing to it and can be read
  // after shutdown.
  int progress = 0;
  {
    HeadlessApp app;
    auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
    owner.StartRoutine(Guarded(&progress));
    EXPECT_EQ(Guard::alive, 1);
  }
  EXPECT_EQ(Guard::alive, 0);
  EXPECT_EQ(progress, 1);
}

}  // namespace

namespace {

// A capturing coroutine lambda handed to StartRoutine itself: its captures
// live with the frame (under ASan a dead closure is a stack or heap
// use-after-free on the first resume).
TEST(Routines, CapturingLambdaLivesWithItsFrame) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  std::vector<std::string> seen;
  {
    std::string word = "captured-" + std::to_string(42);  // on the heap
    int count = 3;
    // A coroutine lambda reaches its captures through the closure object, and this one is a
    // temporary that dies with the statement. The first resume comes later still, after word and
    // count have left scope, so the closure itself must be kept alive with the routine.
    owner.StartRoutine([&seen, word, count]() -> Routine {
      for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame{};
        seen.push_back(word + ":" + std::to_string(i));
      }
    });
  }
  app.RunFrames(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"captured-42:0", "captured-42:1", "captured-42:2"}));
}

// The closure is freed with the frame: when the routine ends, and when its
// owner goes first.
TEST(Routines, CapturedStateIsFreedWithTheFrame) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  auto token = std::make_shared<int>(1);
  owner.StartRoutine([token]() -> Routine { co_await engine::NextFrame{}; });
  owner.StartRoutine([token]() -> Routine {
    for (;;) co_await engine::NextFrame{};
  });
  // One owner is the test's own token and one is held by each closure. The first routine ends
  // within the two frames, leaving 2, and destroying the object frees the endless one, leaving 1.
  EXPECT_EQ(token.use_count(), 3);
  app.RunFrames(2);
  EXPECT_EQ(token.use_count(), 2);
  engine::Destroy(owner.GetGameObject());
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
