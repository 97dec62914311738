// The main-thread executor on one thread: queue order, the next-frame rule
// for actions queued by actions, skipped free functions, the failure rule,
// InvokeInUpdate, and the executor object's lifecycle.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/signal.h"

namespace velmora::ads {
namespace {

// A free function captures nothing, so it reports through this pointer. While it is null, a call
// leaves no trace.
std::vector<std::string>* freeFunctionLog = nullptr;
void FreeFunction() {
  if (freeFunctionLog != nullptr) freeFunctionLog->push_back("free");
}

// The queue is static and outlives each test, so it is reset on both sides. An action left behind
// would hold a pointer to a fixture that no longer exists.
class ExecutorTest : public ::testing::Test {
 protected:
  ExecutorTest() { testing::ResetExecutorForTests(); }
  ~ExecutorTest() override {
    testing::ResetExecutorForTests();
    freeFunctionLog = nullptr;
  }

  // Passes true so that a disabled executor is counted as well; the test that disables one relies
  // on this when it expects 2.
  int ExecutorObjects() {
    return static_cast<int>(app_.GetScene().FindObjectsOfType<VelmoraAdsEventExecutor>(true).size());
  }

  engine::HeadlessApp app_;
  std::vector<std::string> ran_;
};

TEST_F(ExecutorTest, ActionsQueuedBeforeInitializeRunInOrderInTheFirstFrameAfterIt) {
  for (const char* name : {"a", "b", "c"}) VelmoraAdsEventExecutor::EnqueueEvent([this, name] { ran_.push_back(name); });
  // With no executor object in the scene nothing drains the queue, so these frames must leave the
  // actions waiting.
  app_.RunFrames(2);
  EXPECT_TRUE(ran_.empty());

  VelmoraAdsEventExecutor::Initialize();
  app_.RunFrame();
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b", "c"}));
  // One more frame shows that actions which have run are gone from the queue.
  app_.RunFrame();
  EXPECT_EQ(ran_.size(), 3u);
}

// Work queued during a drain waits for the next one, so an action that queues itself again cannot
// keep a frame from ending.
TEST_F(ExecutorTest, ActionQueuedByAnActionRunsInTheNextFrame) {
  VelmoraAdsEventExecutor::Initialize();
  VelmoraAdsEventExecutor::EnqueueEvent([this] {
    ran_.push_back("outer");
    VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("inner"); });
  });
  app_.RunFrame();
  EXPECT_EQ(ran_, std::vector<std::string>{"outer"});
  app_.RunFrame();
  EXPECT_EQ(ran_, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ExecutorTest, FreeFunctionIsSkippedAndTheBoundActionAfterItRuns) {
  // Without this pointer a call to the free function would go unnoticed. With it, a call would add
  // "free" to ran_ and break the exact comparison below.
  freeFunctionLog = &ran_;
  VelmoraAdsEventExecutor::Initialize();
  VelmoraAdsEventExecutor::EnqueueEvent(&FreeFunction);
  VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("bound"); });
  app_.RunFrame();
  EXPECT_EQ(ran_, std::vector<std::string>{"bound"});
}

TEST_F(ExecutorTest, MemberActionRunsOnItsReceiver) {
  struct Counter {
    int count = 0;
    void Bump() { ++count; }
  } counter;
  VelmoraAdsEventExecutor::Initialize();
  // The receiver is passed by address, so it has to stay alive until the frame that runs the
  // action.
  VelmoraAdsEventExecutor::EnqueueEvent(&counter, &Counter::Bump);
  app_.RunFrame();
  EXPECT_EQ(counter.count, 1);
}

// The exception leaves the drain with "third" still in the batch, and that batch is not put back.
// The three frames after "later" give "third" every chance to reappear, and the exact list shows
// that it does not.
TEST_F(ExecutorTest, FailingActionDropsTheRestOfItsBatchForGood) {
  VelmoraAdsEventExecutor::Initialize();
  VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("first"); });
  VelmoraAdsEventExecutor::EnqueueEvent([] { throw std::runtime_error("broken ad handler"); });
  VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("third"); });
  app_.RunFrame();  // the engine logs the failure and goes on
  EXPECT_EQ(ran_, std::vector<std::string>{"first"});
  VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("later"); });
  app_.RunFrames(3);
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "later"}));
}

TEST_F(ExecutorTest, EmptyActionIsRefused) {
  // An empty function is refused when it is queued, where the caller can see the error. Thrown
  // during a drain, it would cost the actions behind it their turn.
  EXPECT_THROW(VelmoraAdsEventExecutor::EnqueueEvent(std::function<void()>()), std::invalid_argument);
  // The lock was not left taken: queueing still works.
  VelmoraAdsEventExecutor::Initialize();
  VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("ok"); });
  app_.RunFrame();
  EXPECT_EQ(ran_, std::vector<std::string>{"ok"});
}

TEST_F(ExecutorTest, InitializeTwiceMakesOneObjectThatSurvivesSceneLoads) {
  VelmoraAdsEventExecutor::Initialize();
  VelmoraAdsEventExecutor::Initialize();
  EXPECT_EQ(ExecutorObjects(), 1);
  engine::GameObject* object = app_.GetScene().Find(VelmoraAdsEventExecutor::ObjectName);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(app_.GetScene().IsDontDestroyOnLoad(*object));
}

// The queue does not belong to one executor object: an action queued while none is active waits
// for the next one made.
TEST_F(ExecutorTest, AfterTheExecutorIsDisabledInitializeMakesANewOneThatDrainsTheSameQueue) {
  VelmoraAdsEventExecutor::Initialize();
  auto* first = app_.GetScene().FindObjectOfType<VelmoraAdsEventExecutor>();
  ASSERT_NE(first, nullptr);
  first->SetEnabled(false);
  EXPECT_FALSE(VelmoraAdsEventExecutor::IsActive());
  VelmoraAdsEventExecutor::EnqueueEvent([this] { ran_.push_back("waiting"); });
  app_.RunFrame();
  EXPECT_TRUE(ran_.empty());

  VelmoraAdsEventExecutor::Initialize();
  // The disabled executor stays in the scene next to its replacement, hence 2. "waiting" must
  // still run once, not once for each object.
  EXPECT_EQ(ExecutorObjects(), 2);
  app_.RunFrame();
  EXPECT_EQ(ran_, std::vector<std::string>{"waiting"});
}

TEST_F(ExecutorTest, DestroyedExecutorObjectCountsAsAbsent) {
  VelmoraAdsEventExecutor::Initialize();
  engine::Destroy(*app_.GetScene().Find(VelmoraAdsEventExecutor::ObjectName));
  // A whole frame passes before the check, so the test says nothing about IsActive in the frame
  // that calls Destroy.
  app_.RunFrame();
  EXPECT_FALSE(VelmoraAdsEventExecutor::IsActive());
  VelmoraAdsEventExecutor::Initialize();
  EXPECT_TRUE(VelmoraAdsEventExecutor::IsActive());
}

TEST_F(ExecutorTest, InvokeInUpdateRunsEveryListenerAtTheNextDrain) {
  engine::Signal<> event;
  event.Add("one", [this] { ran_.push_back("one"); });
  event.Add("two", [this] { ran_.push_back("two"); });
  VelmoraAdsEventExecutor::Initialize();
  VelmoraAdsEventExecutor::InvokeInUpdate(event);
  // InvokeInUpdate queues the event even when it is called on the main thread, so no listener has
  // run yet.
  EXPECT_TRUE(ran_.empty());
  app_.RunFrame();
  EXPECT_EQ(ran_, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace velmora::ads
