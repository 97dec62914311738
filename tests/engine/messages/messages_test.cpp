// Delivery of named messages on the main thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"
#include "engine/log_capture.h"
#include "engine/messages.h"

namespace {

using engine::HeadlessApp;
using engine::Messages;

// Registers "PlayerDataUpdated" and "Fail" and records what it got.
struct Receiver : engine::Component {
  // Points to the test's own list and must be set before the first delivery, because the handler
  // writes through it unchecked.
  std::vector<std::string>* got = nullptr;
  std::string prefix;
  void Awake() override {
    // The handler captures this and reads got and prefix when a message arrives, so tests can set
    // both after AddComponent.
    RegisterMessage("PlayerDataUpdated", [this](const std::string& text) { got->push_back(prefix + text); });
    RegisterMessage("Fail", [](const std::string&) { throw std::runtime_error("bad payload"); });
  }
};

TEST(Messages, DeliveredInOrderAtTheNextFrame) {
  HeadlessApp app;
  std::vector<std::string> got;
  auto& r = app.GetScene().CreateObject("OrvexSDK").AddComponent<Receiver>();
  r.got = &got;
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "1");
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "2");
  EXPECT_TRUE(got.empty()) << "nothing is delivered outside a frame";
  // Send only puts the messages into the queue of the running app; the next frame empties it.
  EXPECT_EQ(app.GetMessages().Pending(), 2u);
  app.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(app.GetMessages().Pending(), 0u);
}

TEST(Messages, EveryComponentWithTheMethodIsCalled) {
  HeadlessApp app;
  std::vector<std::string> got;
  engine::GameObject& o = app.GetScene().CreateObject("OrvexSDK");
  auto& a = o.AddComponent<Receiver>();
  a.got = &got;
  a.prefix = "a:";
  auto& b = o.AddComponent<Receiver>();
  b.got = &got;
  b.prefix = "b:";
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "x");
  app.RunFrame();
  // Both components sit on one object and registered the same name. Each gets the message, in the
  // order in which they were added.
  EXPECT_EQ(got, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST(Messages, UnknownTargetsAreOneLineEachAndNothingElse) {
  HeadlessApp app;
  engine::LogCapture capture;
  std::vector<std::string> got;
  auto& r = app.GetScene().CreateObject("OrvexSDK").AddComponent<Receiver>();
  r.got = &got;
  engine::GameObject& hidden = app.GetScene().CreateObject("Hidden");
  hidden.AddComponent<Receiver>().got = &got;
  // Switched off after its component was added, so being inactive is the only thing that keeps the
  // message from it.
  hidden.SetActive(false);
  Messages::Send("Nobody", "PlayerDataUpdated", "1");
  Messages::Send("OrvexSDK", "NoSuchMethod", "2");
  Messages::Send("Hidden", "PlayerDataUpdated", "3");  // inactive objects are not found
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "4");
  app.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"4"}));
  // One warning each for the unknown object, the unknown method and the inactive object. None of
  // them stops message "4" behind them.
  EXPECT_EQ(capture.CountAt(engine::LogLevel::Warning), 3u);
  EXPECT_TRUE(capture.Contains("'Nobody'"));
  EXPECT_TRUE(capture.Contains("'NoSuchMethod'"));
}

TEST(Messages, ThrowingHandlerEndsOnlyItsMessage) {
  HeadlessApp app;
  engine::LogCapture capture;
  std::vector<std::string> got;
  auto& r = app.GetScene().CreateObject("OrvexSDK").AddComponent<Receiver>();
  r.got = &got;
  Messages::Send("OrvexSDK", "Fail", "{");
  // Queued behind the failing message for the same object, to show that the exception does not
  // stop the rest of the queue.
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "after");
  app.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"after"}));
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Exception);
  // The exception's type is printed without its namespace, followed by the text from what().
  EXPECT_EQ(lines[0].message, "runtime_error: bad payload");
  // There is no real stack here; the field names the object and the method that was called.
  EXPECT_EQ(lines[0].stackTrace, "OrvexSDK.Fail ()");
}

TEST(Messages, SentDuringDeliveryWaitsForTheNextFrame) {
  HeadlessApp app;
  std::vector<std::string> got;
  struct Echo : engine::Component {
    std::vector<std::string>* got = nullptr;
    void Awake() override {
      RegisterMessage("Ping", [this](const std::string& t) {
        got->push_back(t);
        // Each reply adds one character, so the chain ends at "a!!", which has length 3.
        if (t.size() < 3) Messages::Send("echo", "Ping", t + "!");
      });
    }
  };
  app.GetScene().CreateObject("echo").AddComponent<Echo>().got = &got;
  Messages::Send("echo", "Ping", "a");
  app.RunFrame();
  // The reply "a!" was sent while the queue was being delivered and must wait. Otherwise a handler
  // that answers itself could keep one frame busy forever.
  EXPECT_EQ(got, (std::vector<std::string>{"a"}));
  // Two of these frames deliver the remaining replies; the third shows that the chain has ended.
  app.RunFrames(3);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "a!", "a!!"}));
}

TEST(Messages, HandlersOfDestroyedComponentsAreGone) {
  HeadlessApp app;
  std::vector<std::string> got;
  engine::GameObject& o = app.GetScene().CreateObject("OrvexSDK");
  o.AddComponent<Receiver>().got = &got;
  // The message is already queued when its target is destroyed. The target is looked up at
  // delivery, so the handler must not be called with a dead component.
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "1");
  app.GetScene().Destroy(o);
  app.RunFrame();
  EXPECT_TRUE(got.empty());
}

TEST(Messages, WithoutAnAppMessagesAreDroppedWithALine) {
  engine::LogCapture capture;
  Messages::Send("OrvexSDK", "PlayerDataUpdated", "lost");
  EXPECT_TRUE(capture.Contains("no running app"));
  // Created after the message was dropped: nothing is kept for an app that starts later.
  HeadlessApp app;
  EXPECT_EQ(app.GetMessages().Pending(), 0u);
}

}  // namespace
