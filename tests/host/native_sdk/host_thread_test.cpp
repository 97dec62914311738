// The host under concurrent use: the game's calls on one thread, a screen's
// store reads, writes and replies on another, the host thread answering.

#include <thread>

#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

using bridge::JValue;

class HostThreads : public HostFixture {};

TEST_F(HostThreads, CallsRepliesAndStoreAccessFromTwoThreads) {
  Start();
  constexpr int kRequests = 200;
  std::thread screen([&] {
    ScreenStore& store = host_->Context().Store();
    for (int i = 0; i < kRequests; ++i) {
      store.SetScreenValue("laterCount", std::to_string(i));
      (void)store.CurrencyBalance(25);
      (void)store.DailyBonus();
      host_->Context().Reply("DailyBonusClosed", "");
    }
  });
  for (int i = 0; i < kRequests; ++i) {
    Call("addCurrencyToWallet", AddArgs(25, 1, "t" + std::to_string(i)));
    if (i % 50 == 0) Get("getWallet");
  }
  screen.join();
  host_->WaitIdle();
  app_->RunFrame();
  int updates = 0, replies = 0;
  for (const auto& [name, text] : *received_) {
    updates += name == "PlayerDataUpdated";
    replies += name == "DailyBonusClosed";
  }
  EXPECT_EQ(updates, kRequests);
  EXPECT_EQ(replies, kRequests);
  EXPECT_EQ(Balance(25), kRequests);
  EXPECT_EQ(host_->Context().Store().ScreenValue("laterCount"), std::to_string(kRequests - 1));
  EXPECT_TRUE(StoreProblems().empty());
}

}  // namespace
}  // namespace host::testing
