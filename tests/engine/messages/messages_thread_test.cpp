// Messages::Send from many threads while the main thread runs frames: every
// message arrives, once, and each sender's messages keep their order.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/component.h"
#include "engine/headless_app.h"
#include "engine/messages.h"

namespace {

struct Sink : engine::Component {
  std::vector<std::string> got;
  void Awake() override {
    RegisterMessage("OnResponseReceived", [this](const std::string& text) { got.push_back(text); });
  }
};

TEST(MessagesThreads, ManySendersNothingLostOrderKept) {
  engine::HeadlessApp app;
  auto& sink = app.GetScene().CreateObject("OrvexSDK").AddComponent<Sink>();
  constexpr int kSenders = 6;
  constexpr int kPerSender = 2000;
  std::atomic<int> finished{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < kSenders; ++s) {
    senders.emplace_back([s, &finished] {
      for (int i = 0; i < kPerSender; ++i) {
        engine::Messages::Send("OrvexSDK", "OnResponseReceived", std::to_string(s) + ":" + std::to_string(i));
      }
      finished.fetch_add(1);
    });
  }
  // Drain while they send.
  while (finished.load() < kSenders) app.RunFrame();
  for (auto& t : senders) t.join();
  app.RunFrame();

  ASSERT_EQ(sink.got.size(), static_cast<std::size_t>(kSenders * kPerSender));
  std::map<int, int> next;
  for (const std::string& text : sink.got) {
    const auto colon = text.find(':');
    const int sender = std::stoi(text.substr(0, colon));
    const int index = std::stoi(text.substr(colon + 1));
    EXPECT_EQ(index, next[sender]) << "sender " << sender;
    next[sender] = index + 1;
  }
  for (int s = 0; s < kSenders; ++s) EXPECT_EQ(next[s], kPerSender);
}

TEST(MessagesThreads, SendersRacingWithAppLifetimesReachTheRunningApp) {
  // Apps come and go while a thread keeps sending: each app receives what was
  // sent during its life, and sends between apps are dropped, never crash.
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0};
  std::unique_ptr<std::thread> sender;
  for (int round = 0; round < 20; ++round) {
    engine::HeadlessApp app;
    auto& sink = app.GetScene().CreateObject("OrvexSDK").AddComponent<Sink>();
    if (!sender) {
      sender = std::make_unique<std::thread>([&] {
        while (!stop.load()) {
          engine::Messages::Send("OrvexSDK", "OnResponseReceived", "m");
          sent.fetch_add(1);
        }
      });
    }
    const int before = sent.load();
    while (sent.load() < before + 50) std::this_thread::yield();
    app.RunFrames(2);
    EXPECT_FALSE(sink.got.empty()) << "round " << round;
  }
  stop.store(true);
  sender->join();
}

}  // namespace
