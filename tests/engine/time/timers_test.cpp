// Invoke / InvokeRepeating on game time: schedules that keep their rhythm,
// cancellation with the owner, and failure isolation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"
#include "engine/log_capture.h"

namespace {

using engine::HeadlessApp;

struct Owner : engine::Component {};

TEST(Timers, OneShotFiresOnceWhenItsTimeHasCome) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int fired = 0;
  owner.Invoke("GameOver", [&] { ++fired; }, 2.0);
  EXPECT_TRUE(owner.IsInvoking("GameOver"));
  app.Advance(1.99);
  EXPECT_EQ(fired, 0);
  app.Advance(0.02);
  EXPECT_EQ(fired, 1);
  app.Advance(5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(owner.IsInvoking("GameOver"));
}

TEST(Timers, RepeatingKeepsItsScheduleWithoutDrift) {
  // 0.7 s is not a multiple of the 1/60 s frame: a timer that restarted its
  // period from the frame time would fall behind by up to a frame each time.
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  std::vector<double> firedAt;
  owner.InvokeRepeating("Spawn", [&] { firedAt.push_back(app.GetClock().Time()); }, 0.5, 0.7);
  app.Advance(100.0);
  // Due at 0.5 + 0.7k for every k with 0.5 + 0.7k <= 100.
  const std::size_t expected = static_cast<std::size_t>(std::floor((100.0 - 0.5) / 0.7)) + 1;
  ASSERT_EQ(firedAt.size(), expected);
  for (std::size_t k = 0; k < firedAt.size(); ++k) {
    const double due = 0.5 + 0.7 * static_cast<double>(k);
    // Fired in the first frame at or after its due time: within one frame.
    EXPECT_GE(firedAt[k] + 1e-9, due) << k;
    EXPECT_LT(firedAt[k], due + 1.0 / 60.0 + 1e-9) << k;
  }
}

TEST(Timers, LongFrameFiresEveryPeriodThatPassed) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int fired = 0;
  owner.InvokeRepeating("Tick", [&] { ++fired; }, 0.1, 0.1);
  app.RunFrame(1.0);  // one stalled frame of a second
  EXPECT_EQ(fired, 10);
  app.RunFrame(0.1);
  EXPECT_EQ(fired, 11);
}

TEST(Timers, DueTimersFireInDueOrder) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  std::vector<std::string> order;
  owner.Invoke("late", [&] { order.push_back("late"); }, 0.3);
  owner.Invoke("early", [&] { order.push_back("early"); }, 0.1);
  owner.Invoke("mid", [&] { order.push_back("mid"); }, 0.2);
  app.RunFrame(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "mid", "late"}));
}

TEST(Timers, ZeroDelayWaitsForTheNextFrame) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int fired = 0;
  owner.Invoke("now", [&] {
    ++fired;
    owner.Invoke("now", [&] { ++fired; }, 0);  // scheduled while timers fire
  }, 0);
  app.RunFrame();
  EXPECT_EQ(fired, 1);
  app.RunFrame();
  EXPECT_EQ(fired, 2);
}

TEST(Timers, CancelByKeyLeavesOthers) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int a = 0, b = 0;
  owner.InvokeRepeating("a", [&] { ++a; }, 0.1, 0.1);
  owner.InvokeRepeating("b", [&] { ++b; }, 0.1, 0.1);
  app.Advance(0.25);
  owner.CancelInvoke("a");
  app.Advance(1.0);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 12);
}

TEST(Timers, TimerCancellingItselfStops) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int fired = 0;
  owner.InvokeRepeating("self", [&] {
    if (++fired == 3) owner.CancelInvoke("self");
  }, 0.1, 0.1);
  app.Advance(2.0);
  EXPECT_EQ(fired, 3);
}

TEST(Timers, DestroyedOwnerCancelsItsTimers) {
  HeadlessApp app;
  engine::GameObject& o = app.GetScene().CreateObject("o");
  auto& owner = o.AddComponent<Owner>();
  int fired = 0;
  owner.Invoke("later", [&] { ++fired; }, 0.5);
  owner.InvokeRepeating("rep", [&] { ++fired; }, 0.5, 0.5);
  EXPECT_EQ(app.GetTimers().Count(), 2u);
  app.GetScene().Destroy(o);
  EXPECT_EQ(app.GetTimers().Count(), 0u);
  app.Advance(2.0);
  EXPECT_EQ(fired, 0);
}

TEST(Timers, TimeScaleStretchesTimers) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int fired = 0;
  owner.Invoke("x", [&] { ++fired; }, 1.0);
  app.GetClock().SetTimeScale(0.5f);
  app.Advance(1.9);
  EXPECT_EQ(fired, 0);
  app.Advance(0.2);
  EXPECT_EQ(fired, 1);
}

TEST(Timers, ThrowingTimerIsLoggedAndKeepsRepeating) {
  HeadlessApp app;
  engine::LogCapture capture;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  int calls = 0;
  owner.InvokeRepeating("Boom", [&] {
    ++calls;
    throw std::logic_error("bad");
  }, 0.1, 0.1);
  app.Advance(0.35);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(capture.CountAt(engine::LogLevel::Exception), 3u);
  EXPECT_NE(capture.Lines()[0].stackTrace.find("Owner.Boom ()"), std::string::npos);
}

}  // namespace

namespace {

// Several repeating timers firing more than once in one long frame still
// fire in due-time order across each other.
TEST(Timers, LongFrameInterleavesRepeatingTimersByDueTime) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  std::vector<std::string> order;
  // Binary fractions, so the due times add up exactly.
  owner.InvokeRepeating("a", [&] { order.push_back("a"); }, 0.125, 0.25);  // .125 .375
  owner.InvokeRepeating("b", [&] { order.push_back("b"); }, 0.25, 0.125);  // .25 .375 .5
  owner.Invoke("c", [&] { order.push_back("c"); }, 0.3125);
  app.RunFrame(0.5);
  // Ties (0.375) go in scheduling order.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b", "b"}));
}

// Work done by a callback while timers fire: a timer it schedules waits for
// the next frame, a timer it cancels does not fire, and a callback that
// schedules many timers (the list grows under it) keeps running safely.
TEST(Timers, CallbacksScheduleAndCancelDuringTheStep) {
  HeadlessApp app;
  auto& owner = app.GetScene().CreateObject("o").AddComponent<Owner>();
  std::vector<std::string> order;
  int spawned = 0;
  owner.Invoke("first", [&] {
    order.push_back("first");
    owner.CancelInvoke("second");
    for (int i = 0; i < 200; ++i) owner.Invoke("spawned", [&] { ++spawned; }, 0);
    order.push_back("first-end");
  }, 0.1);
  owner.Invoke("second", [&] { order.push_back("second"); }, 0.2);
  owner.InvokeRepeating("every", [&] { order.push_back("every"); }, 0.0, 0.0);
  app.RunFrame(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"every", "first", "first-end"}));
  EXPECT_EQ(spawned, 0);
  EXPECT_FALSE(owner.IsInvoking("second"));
  app.RunFrame(0.1);
  EXPECT_EQ(spawned, 200);
  EXPECT_EQ(app.GetTimers().Count(), 1u);
}

}  // namespace
