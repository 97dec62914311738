/*
 * Checks how daily bonus messages from the native side are turned into events. Each test
 * subscribes lambdas to a fresh callback object, calls its fire methods directly and compares what
 * was recorded, in order. Plain notifications and the reward text are handed on as they are, while
 * error messages are parsed first and throw when they can't be read.
 */
#include "sdk/callbacks/daily_bonus_callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(DailyBonusCallbacksTest, EachMessageReachesItsEvent) {
  DailyBonusCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnDailyBonusAvailable.Add("test", [&] { got.push_back("available"); });
  callbacks.OnDailyBonusNotAvailable.Add("test", [&] { got.push_back("not available"); });
  callbacks.OnDailyBonusOpen.Add("test", [&] { got.push_back("open"); });
  callbacks.OnDailyBonusClosed.Add("test", [&] { got.push_back("closed"); });
  callbacks.OnDailyBonusReward.Add("test", [&](const std::string& r) { got.push_back("reward " + r); });
  callbacks.OnDailyBonusError.Add("test", [&](const OrvexErrorMessage& e) {
    got.push_back("error " + std::to_string(e.id) + " " + e.name.value_or("-"));
  });

  // The text given here does not reach subscribers, since this event takes no arguments.
  callbacks.fireDailyBonusAvailable("native");
  callbacks.fireDailyBonusOpen();
  callbacks.fireDailyBonusClosed();
  // The reward is delivered as the raw JSON text, so parsing it is left to the subscriber.
  callbacks.fireDailyBonusReward(R"([{"id":25,"type":"CURRENCY","amount":50}])");
  callbacks.fireDailyBonusNotAvailable();
  callbacks.fireDailyBonusError(R"({"id":14,"name":"DailyBonusServerError"})");
  EXPECT_EQ(got, (std::vector<std::string>{"available", "open", "closed",
                                           R"(reward [{"id":25,"type":"CURRENCY","amount":50}])",
                                           "not available", "error 14 DailyBonusServerError"}));
}

TEST(DailyBonusCallbacksTest, UnreadableErrorRaisesNothing) {
  DailyBonusCallbacks callbacks;
  int raised = 0;
  callbacks.OnDailyBonusError.Add("test", [&](const OrvexErrorMessage&) { ++raised; });
  // A quoted number is not converted to the integer id; the parse fails before any subscriber is
  // called.
  EXPECT_THROW(callbacks.fireDailyBonusError(R"({"id":"14"})"), JsonError);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace orvex
