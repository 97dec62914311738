// The subscriber contract as a game object meets it on a callback object:
// remove-then-add on every wake, self-removal during a raise, and a failing
// subscriber ending the handling of that one message.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/callbacks/splash_screen_callbacks.h"

namespace orvex {
namespace {

// Both members are references, so the callback object and the log must be declared before a
// Listener and outlive it. A subscription is identified by the listener's address together with
// the member function, so the same object has to be used for adding and removing.
struct Listener {
  SplashScreenCallbacks& callbacks;
  std::vector<std::string>& log;
  std::string name;
  bool removeSelfOnData = false;

  void Wake() {
    // On the first wake there is nothing to remove and the call must do no harm. On a later wake
    // it drops the earlier entry, which keeps the count at one however often Wake runs.
    callbacks.OnSplashScreenData.Remove(this, &Listener::OnData);
    callbacks.OnSplashScreenData.Add(this, &Listener::OnData);
  }
  void OnData(const std::string& payload) {
    log.push_back(name + ":" + payload);
    // This runs while the raise that called OnData is still going through its subscribers.
    if (removeSelfOnData) callbacks.OnSplashScreenData.Remove(this, &Listener::OnData);
  }
};

TEST(CallbackSubscribersTest, WakingTwiceWithRemoveThenAddSubscribesOnce) {
  SplashScreenCallbacks callbacks;
  std::vector<std::string> log;
  Listener a{callbacks, log, "a"};
  a.Wake();
  a.Wake();
  callbacks.fireSplashScreenData("1");
  EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

TEST(CallbackSubscribersTest, AddingTwiceWithoutRemoveCallsTwiceUntilOneRemoval) {
  SplashScreenCallbacks callbacks;
  std::vector<std::string> log;
  Listener a{callbacks, log, "a"};
  callbacks.OnSplashScreenData.Add(&a, &Listener::OnData);
  callbacks.OnSplashScreenData.Add(&a, &Listener::OnData);
  callbacks.fireSplashScreenData("1");
  // One call takes away one of the two equal entries, so payload 1 is logged twice and payload 2
  // once.
  callbacks.OnSplashScreenData.Remove(&a, &Listener::OnData);
  callbacks.fireSplashScreenData("2");
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}

TEST(CallbackSubscribersTest, SelfRemovalDuringARaiseTakesEffectAtTheNextRaise) {
  SplashScreenCallbacks callbacks;
  std::vector<std::string> log;
  Listener a{callbacks, log, "a", /*removeSelfOnData=*/true};
  Listener b{callbacks, log, "b"};
  a.Wake();
  b.Wake();
  // Here a logs and unsubscribes itself, yet b after it is still reached. The second raise finds
  // only b.
  callbacks.fireSplashScreenData("1");
  callbacks.fireSplashScreenData("2");
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(CallbackSubscribersTest, AFailingSubscriberStopsThatRaiseOnly) {
  SplashScreenCallbacks callbacks;
  std::vector<std::string> log;
  bool fail = true;
  callbacks.OnSplashScreenData.Add("first", [&](const std::string& p) {
    log.push_back("first:" + p);
    if (fail) throw std::runtime_error("subscriber failed");
  });
  callbacks.OnSplashScreenData.Add("second", [&](const std::string& p) { log.push_back("second:" + p); });
  // The exception passes out through the fire call before the second subscriber is reached, so no
  // "second:1" appears in the log.
  EXPECT_THROW(callbacks.fireSplashScreenData("1"), std::runtime_error);
  fail = false;
  callbacks.fireSplashScreenData("2");
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "second:2"}));
}

TEST(CallbackSubscribersTest, NoSubscribersNothingQueuedForLateOnes) {
  SplashScreenCallbacks callbacks;
  callbacks.fireSplashScreenData("early");
  callbacks.fireSplashScreenOpen();
  std::vector<std::string> log;
  Listener late{callbacks, log, "late"};
  late.Wake();
  EXPECT_TRUE(log.empty());
  callbacks.fireSplashScreenData("now");
  EXPECT_EQ(log, (std::vector<std::string>{"late:now"}));
}

}  // namespace
}  // namespace orvex
